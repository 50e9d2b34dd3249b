// Fitting the chart's view window to the width of the panes.
#include "chart/chart_view.h"

#include <algorithm>

#include "core/basic_conversions.h"

namespace pk {

namespace {

// The count the positioning works with: at least one bar, so that First stays within the
// series when the plot is narrower than one pitch.
std::int32_t PositioningCount(const PaneRect& pane, const ChartView& view, std::int32_t total) {
  return std::max<std::int32_t>(VisibleBarCount(pane, view, total), 1);
}

void KeepInSeries(ChartView& view, std::int32_t total) {
  if (total < 1) return;
  view.First = std::clamp(view.First, 1, total);
  view.Last = std::clamp(view.Last, view.First, total);
}

}  // namespace

std::int32_t VisibleBarCount(const PaneRect& pane, const ChartView& view, std::int32_t total) {
  const double plot_width = static_cast<double>(pane.Width) - pane.Left - 72;
  const std::int32_t pitch = std::max<std::int32_t>(view.Pitch, 1);
  const std::int32_t fitting = std::max<std::int32_t>(CLng(plot_width / pitch), 0);
  return std::min(fitting, std::max<std::int32_t>(total, 0));
}

std::int32_t ShowLastBars(const PaneRect& pane, ChartView& view, std::int32_t total) {
  const std::int32_t visible = VisibleBarCount(pane, view, total);
  const std::int32_t v = PositioningCount(pane, view, total);
  view.First = total > v ? total - v + 1 : 1;
  view.Last = total;
  KeepInSeries(view, total);
  return visible;
}

void AlignViewToLast(const PaneRect& pane, ChartView& view, std::int32_t total) {
  const std::int32_t v = PositioningCount(pane, view, total);
  // A last bar kept past the series' end (a price file rewritten shorter) stands for the
  // newest bar: the view shows the last bars that fit, not the newest bar alone.
  if (total >= 1) view.Last = std::min(view.Last, total);
  const std::int32_t first = view.Last - v + 1;
  if (first > 1) {
    view.First = first;
  } else {
    // Past bar 1 the view would show bars that are not there: it starts at bar 1, and its
    // last bar is the last that fits, which the panes draw to and scale by.
    view.First = 1;
    view.Last = std::min(v, total);
  }
  KeepInSeries(view, total);
}

void PositionChartView(WindowView& own, std::int32_t object_index, const PaneRect& price_pane,
                       ChartView& view, std::int32_t total) {
  std::int32_t kept = 0;
  if (own.Period == 0 || object_index != own.ObjectIndex || view.Period != own.Period) {
    ShowLastBars(price_pane, view, total);
  } else {
    // One rule for a resize and a zoom: the last bar stays where the user left it, so a round
    // trip of sizes or pitches brings back the same bars.
    kept = own.Newest ? total : own.KeptLast;
    view.Last = kept;
    AlignViewToLast(price_pane, view, total);
  }
  const bool newest = view.Last >= total;
  own = {object_index, view.Period, view.Pitch, view.First, view.Last, newest, newest ? view.Last : kept};
}

}  // namespace pk
