// Fitting the chart's view window (which bars are shown) to the width of the panes.
#pragma once
#include <cstdint>

#include "chart/chart_records.h"

namespace pk {

// The number of bars that fit the plot of a pane: (Width - Left - 72) / Pitch rounded half to
// even, at most total. A pitch below 1 counts as 1; a plot narrower than half a pitch gives 0.
std::int32_t VisibleBarCount(const PaneRect& pane, const ChartView& view, std::int32_t total);

// The two routines below change view.First and view.Last only. With at least one bar they
// always leave 1 <= First <= Last <= total, also when no bar fits (then one bar is shown).

// Shows the newest bars; returns the visible count.
std::int32_t ShowLastBars(const PaneRect& pane, ChartView& view, std::int32_t total);
// Keeps view.Last and recomputes First; when the view reaches bar 1 it shows the first bars
// that fit. A last bar past the newest is the newest.
void AlignViewToLast(const PaneRect& pane, ChartView& view, std::int32_t total);

// The bars a chart window shows, its own: the object, period and bar pitch they were drawn
// for, the first and last bar drawn, whether the last is the newest, and the last bar that a
// resize or a zoom keeps. That is the drawn last bar unless the view was pushed against bar 1
// (a wider window or a smaller pitch shows the first bars that fit): then it stays the bar
// the user left the view at, so that sizing the window back brings back those bars. Period 0
// until the window is first drawn.
struct WindowView {
  std::int32_t ObjectIndex = 0;
  std::int32_t Period = 0;
  std::int32_t Pitch = 0;
  std::int32_t First = 0;
  std::int32_t Last = 0;
  bool Newest = false;
  std::int32_t KeptLast = 0;
  bool operator==(const WindowView&) const = default;
};

// Fits `view` (Pitch and Period the chart's) to the price pane from the window's own view,
// which then holds the view drawn. Another object or period, or a window not drawn before,
// shows the newest bars. Otherwise a resize and a zoom alike keep the kept last bar
// (AlignViewToLast): a wider window shows more older bars on the left, and a view that reaches
// bar 1 shows the first bars that fit; a view that reached the newest bar stays at the newest
// end, whatever the pane's width, the pitch or the bars added. A kept last bar past the end of
// a series now shorter (its price file rewritten) shows the newest bars that fit.
void PositionChartView(WindowView& own, std::int32_t object_index, const PaneRect& price_pane,
                       ChartView& view, std::int32_t total);

}  // namespace pk
