// The print and preview commands of the main window.
#include "shell/ui/print_commands.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "chart/plot_state.h"
#include "chartwindow/chart_window_port.h"
#include "core/ui/main_window_controls.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/utility_commands.h"

namespace pk {

// Gives nothing when the main window has no MDI area or the area has no current child window;
// otherwise the page's context comes from the shell state rather than from that child window.
std::optional<PrintChartContext> MainWindowPrintSource::CurrentChart() const {
  const QMdiSubWindow* child = main_.MdiArea() ? main_.MdiArea()->currentSubWindow() : nullptr;
  if (child == nullptr) return std::nullopt;
  PrintChartContext chart;
  // The page is the chart's, named as its window, whatever window of the area is active
  // (the screen or the optimiser may be).
  const ChartWindowPort* current = state_.Runtime.CurrentChartForm;
  // With no current chart form, the child window's title names the page.
  chart.Caption = current != nullptr ? current->Caption() : child->windowTitle().toStdString();
  chart.ActivePrices = state_.Objects.ActivePrices;
  chart.CurrentObjectIndex = state_.Objects.CurrentObjectIndex;
  const std::int32_t index = state_.Chart.ActiveChartIndex;
  // Without a settings record for the active index, chart.Chart stays default-constructed, and the
  // period test below reads that default.
  if (const ChartSettings* record = ChartRecordOf(state_.Chart, index)) chart.Chart = *record;
  chart.LabelSet = LabelSetOf(state_.Chart, index);
  const TrendLineTable& lines = state_.Runtime.TrendLines.Table;
  const std::int32_t period = chart.Chart.Period;
  // Lines are copied only for an existing plane and a period in 1..kTrendLinePeriods, slots
  // 1..kTrendLineTableSlots in order, so TrendLines is either empty or holds every slot of that
  // period.
  if (lines.HasPlane(index) && period >= 1 && period <= kTrendLinePeriods)
    for (int slot = 1; slot <= kTrendLineTableSlots; ++slot)
      chart.TrendLines.push_back(lines.Line(index, period, slot));
  chart.FirstVisibleBar = FirstVisibleBar(state_.Runtime.Plot);
  chart.LastVisibleBar = LastVisibleBar(state_.Runtime.Plot);
  return chart;
}

PrintCommands::PrintCommands(MainMDI& main, ShellState& state, SettingsStore& settings,
                             MessagePresenter& presenter, PrintDialogs* dialogs)
    : main_(main), source_(main, state) {
  // source_ and qt_dialogs_ are declared before printing_, so they are destroyed after it and the
  // pointers handed in stay valid for as long as printing_ exists.
  ChartPrintingEnv env;
  env.Settings = &settings;
  env.Presenter = &presenter;
  env.Language = &state.Language();
  env.Chart = &source_;
  env.Labels = &state.Labels;
  env.Steps = &state.ScaleSteps;
  env.Dialogs = dialogs != nullptr ? dialogs : &qt_dialogs_;
  // The printing runs this at its end to undo the DisableToolbars done by the command below.
  env.EnableToolbars = [&main] { EnableToolbars(MainWindowControlsOf(main)); };
  env.Parent = &main;
  printing_ = std::make_unique<ChartPrinting>(std::move(env));
  // Both handlers capture this, so the command table must not run them once this object is gone.
  main_.Commands().Attach(CommandRowOf("ID_Print"), [this] { PrintCommand(); });
  main_.Commands().Attach(CommandRowOf("ID_Preview"), [this] { PrintPreviewCommand(); });
}

void PrintCommands::PrintCommand() {
  DisableToolbars(MainWindowControlsOf(main_));
  printing_->PrintChart();
}

void PrintCommands::PrintPreviewCommand() {
  DisableToolbars(MainWindowControlsOf(main_));
  printing_->PrintPreview();
}

}  // namespace pk
