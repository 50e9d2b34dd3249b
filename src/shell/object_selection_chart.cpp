// The chart side of the object selection.
#include "shell/object_selection_chart.h"

namespace pk {

// Fills seven of the nine services; RefreshParameterDialog and UpdateObjectCommandStates stay
// empty, so the object selection skips those steps until other code sets them. Every lambda holds
// `state` (and `driver`) by reference, so both must outlive the returned services.
ObjectSelectionServices ChartServicesForObjectSelection(ChartDriver& driver, ShellState& state) {
  ObjectSelectionServices s;
  s.HasCurrentChart = [&state] { return state.Runtime.CurrentChartForm != nullptr; };
  // Both positions are written only while a chart window is current; with none the call does
  // nothing.
  s.SetChartPositions = [&state](int group_position, int object_position) {
    if (ChartWindowPort* window = state.Runtime.CurrentChartForm) {
      window->Vars().pActiveIndex = group_position;
      window->Vars().pObjIndex = object_position;
    }
  };
  s.SetChartGroupPosition = [&state](int group_position) {
    if (ChartWindowPort* window = state.Runtime.CurrentChartForm)
      window->Vars().pActiveIndex = group_position;
  };
  s.ChartPositions = [&state]() -> std::pair<int, int> {
    if (ChartWindowPort* window = state.Runtime.CurrentChartForm)
      return {window->Vars().pActiveIndex, window->Vars().pObjIndex};
    // With no current chart window both positions read as -1.
    return {-1, -1};
  };
  // The redraw takes the object its selector steps leave shown, at its newest bars.
  s.RedrawChart = [&state, &driver](std::int32_t /*object_index*/) {
    if (ChartWindowPort* window = state.Runtime.CurrentChartForm) driver.RedrawGraph(window);
  };
  s.HideTrendLineControls = [&driver] { driver.HideTrendLineControls(); };
  s.HideStockLabels = [&state](std::int32_t set) { state.Labels.HideStockLabels(set); };
  return s;
}

}  // namespace pk
