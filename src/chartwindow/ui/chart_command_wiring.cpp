// The chart commands on the chart windows.
#include "chartwindow/ui/chart_command_wiring.h"

namespace pk {

// The hooks keep references to the driver, the state and the commands, so all three must outlive
// every chart window and its timer; a hook handed a widget that is not a Frm_OwnGraph does
// nothing.
void ConnectChartCommands(ChartCommandsUi& commands, ChartWindows& windows, ShellState& state) {
  ChartDriverHooks& d = commands.Driver();
  ChartDriver& driver = windows.Driver();
  // The current form and object index are read when the hook runs, not when it is wired, so a
  // redraw always follows the window and object chosen last.
  d.RedrawGraph = [&driver, &state] {
    driver.RedrawGraph(state.Runtime.CurrentChartForm, state.Objects.CurrentObjectIndex);
  };
  d.RedrawWindow = [&driver, &state](QWidget* window) {
    if (auto* chart = qobject_cast<Frm_OwnGraph*>(window))
      driver.RedrawGraph(chart, state.Objects.CurrentObjectIndex);
  };
  d.ShowGraphForm = [&windows](bool new_window) { windows.ShowGraphFormCommand(new_window); };
  d.HideStockLabels = [&state](std::int32_t set) { state.Labels.HideStockLabels(set); };
  d.CurrentChartForm = [&state]() -> QWidget* {
    return ChartWindows::WindowOf(state.Runtime.CurrentChartForm);
  };
  d.SetCurrentChartForm = [&state](QWidget* window) {
    if (auto* chart = qobject_cast<Frm_OwnGraph*>(window)) state.Runtime.CurrentChartForm = chart;
  };
  d.RebuildTag = [&driver](QWidget* window) {
    if (auto* chart = qobject_cast<Frm_OwnGraph*>(window)) chart->Vars().Tag = driver.BuildTag();
  };
  // The stored result is dropped; callers learn nothing of a failed store.
  d.StoreTrendLines = [&driver] { (void)driver.StoreTrendLines(); };
  // Each window's tick passes its own graph, active and object indexes, scroll value and sync
  // state, so the commands can bring that window in step.
  windows.OnTimer1Tick = [&commands](Frm_OwnGraph& window) {
    ChartWindowVars& v = window.Vars();
    commands.Timer1_Timer(&window, ChartWindowSync{v.GraphIndex, v.pActiveIndex, v.pObjIndex,
                                                   v.Scroll.PrivateScrollValue, v.SyncState});
  };
}

}  // namespace pk
