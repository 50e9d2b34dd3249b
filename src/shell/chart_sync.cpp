// The synchronisation tick.
#include "shell/chart_sync.h"

#include <stdexcept>

#include "core/translation.h"
#include "shell/command_rows.h"

namespace pk {

namespace {

void Synchronise(const ChartWindowSync& w, ChartSyncShared& s, ChartSyncPort& port) {
  if (ChartRecordOf(s.Chart, w.GraphIndex) == nullptr)
    throw std::out_of_range("chart window without a settings record");
  // This window's record becomes the active one.
  s.Chart.ActiveChartIndex = w.GraphIndex;
  s.SuppressObjectClick = true;
  port.MakeCurrentChartForm();
  // The group's click fills the object list; the object's click loads the object.
  port.SetGroupPosition(w.pActiveIndex);
  s.SuppressObjectClick = false;
  port.SetObjectPosition(w.pObjIndex);
  // The chart is live again and the next redraw sets the selectors.
  s.ChartsLive = true;
  s.SyncCombosOnRedraw = true;
  s.SuppressObjectClick = false;
  // The period button, and a redraw only when the caption shows another period.
  const ChartSettings& chart = s.Chart.ChartTable[static_cast<size_t>(w.GraphIndex)];
  static constexpr const char* kPeriodWords[] = {"Dag", "Vecka", "Månad"};
  if (chart.Period >= kPeriodDay && chart.Period <= kPeriodMonth) {
    port.ApplyStates({{PeriodButtonRow(chart.Period)->button, std::nullopt, true}});
    const std::string word = TranslateText(kPeriodWords[chart.Period - 1], s.Chart.Language);
    if (port.CurrentChartCaption().find(word) == std::string::npos) port.RedrawGraph();
  }
  // The pane toggles, scale and close marks follow this window's record: states only,
  // no command runs.
  port.ApplyStates(ChartRowStates(chart, ChartRowsFor::Activation));
  // The indicator selectors name what this window draws: a choice made in them then
  // changes this window, and only the indicator the user picked.
  port.ShowIndicators(chart.Indicator1, chart.Indicator2);
  // The window's tag names its object again, and its lines are stored for that object.
  port.RebuildTag();
  port.StoreTrendLines();
  w.SyncState = kSyncDone;
}

}  // namespace

SyncTickOutcome RunSyncTick(const ChartWindowSync& w, ChartSyncShared& s, ChartSyncPort& port) {
  try {
    if (s.ComboBusy) return SyncTickOutcome::Busy;
    // A window made an icon while it is the active child is still the one the commands and
    // the selectors follow.
    const bool shown = port.IsVisible() || (port.IsMinimised() && port.IsActiveChild());
    if (!shown && !(!s.ChartsLive && s.NewChartObjectSelected)) {
      w.SyncState = kSyncInactive;
      return SyncTickOutcome::Hidden;
    }
    s.ChartsLive = true;
    s.NewChartObjectSelected = false;
    if (!s.Chart.FloatingPriceBox) port.HideFloatingBox();
    if (!port.IsActiveChild()) {
      if (!port.IsCurrentChartForm()) w.SyncState = kSyncInactive;
      return SyncTickOutcome::Inactive;
    }
    // Another window drawn meanwhile (a resize, an arrangement) is the current chart now:
    // this one is brought in step again even where the selectors read the same.
    const bool current = port.IsCurrentChartForm();
    if (port.ObjectPosition() == w.pObjIndex && w.SyncState == kSyncDone &&
        port.GroupPosition() == w.pActiveIndex && current) {
      return SyncTickOutcome::Unchanged;
    }
    // The user looks at a group that lists nothing while this window keeps its object and
    // that object's group: the selectors stay on the user's choice.
    if (w.SyncState == kSyncDone && port.ObjectPosition() < 0 && current) return SyncTickOutcome::Unchanged;
    Synchronise(w, s, port);
    return SyncTickOutcome::Synchronised;
  } catch (...) {
    return SyncTickOutcome::Failed;
  }
}

}  // namespace pk
