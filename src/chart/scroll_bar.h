// The chart window's horizontal scroll bar as a plain model: SetScrollbar fits it to the
// view after each redraw, and the window's change handler turns a user's move into a
// remembered percentage and a redraw. The chart window copies the model onto its widget.
#pragma once
#include <cstdint>
#include <functional>

#include "chart/chart_records.h"

namespace pk {

// Positions and sizes are pixels of the chart window. Value is the first visible bar.
struct ScrollBarModel {
  bool Visible = false;
  std::int32_t Value = 0;
  std::int32_t Min = 0;
  std::int32_t Max = 0;
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t LargeChange = 100;
  bool operator==(const ScrollBarModel&) const = default;
};

// One chart window's scroll bar and the position it remembers as a percentage of Max
// (PrivateScrollValue, 0 until the user first moves the bar).
struct ChartScrollBar {
  ScrollBarModel Bar;
  float PrivateScrollValue = 0;
};

// The window's getScrollValue: Max x PrivateScrollValue / 100 (rounded half to even) when
// the percentage is not 0 and not above 100; otherwise the percentage becomes 100 and Max
// comes back.
std::int32_t GetScrollValue(ChartScrollBar& scroll);

// Copies the model onto the window's real scroll bar. SetScrollbar calls it while
// ScrollEventsEnabled is false, so the change events the widget raises meanwhile are
// ignored.
using ApplyScrollBar = std::function<void(const ScrollBarModel&)>;

// Fits the scroll bar to the view: every bar fits (VisibleBarCount = total) -> hidden, Value
// = GetScrollValue; otherwise shown at left L + 4, top H - 21, width W - 68, height 15 of
// `whole_area`, range 1..total - visible + 1 and Value = view.First brought into that
// range. `scroll_events_enabled` (the process-wide ScrollEventsEnabled) is false while the
// bar is changed and applied, true afterwards.
void SetScrollbar(ChartScrollBar& scroll, bool& scroll_events_enabled, const PaneRect& whole_area,
                  const ChartView& view, std::int32_t total, const ApplyScrollBar& apply);

// The window's change handler for a new value of the bar: nothing while scroll events are
// disabled (false back); otherwise the value is kept, PrivateScrollValue = Value / Max x 100,
// and true asks the window to redraw the chart.
bool ScrollBarChanged(ChartScrollBar& scroll, bool scroll_events_enabled, std::int32_t value);

}  // namespace pk
