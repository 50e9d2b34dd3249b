// The chart window's horizontal scroll bar as a plain model: SetScrollbar fits it to the
// window's view after each redraw, and the window's change handler turns a user's move into
// the view's new first bar and a redraw. The chart window copies the model onto its widget.
#pragma once
#include <cstdint>
#include <functional>

#include "chart/chart_records.h"
#include "chart/chart_view.h"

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

// One chart window's scroll bar and the bars the window shows. The view is the window's
// own: only the user's move of the bar, and the drawing that fits it to the window's object,
// period, pitch and size, change it; the bar shows it.
struct ChartScrollBar {
  ScrollBarModel Bar;
  WindowView View;
};

// Copies the model onto the window's real scroll bar. SetScrollbar calls it while
// ScrollEventsEnabled is false, so the change events the widget raises meanwhile are
// ignored.
using ApplyScrollBar = std::function<void(const ScrollBarModel&)>;

// Fits the scroll bar to the view: every bar fits (VisibleBarCount = total) -> hidden, Value
// = view.First; otherwise shown at left L + 4, top H - 21, width W - 68, height 15 of
// `whole_area`, range 1..total - visible + 1 and Value = view.First brought into that
// range. `scroll_events_enabled` (the process-wide ScrollEventsEnabled) is false while the
// bar is changed and applied, true afterwards.
void SetScrollbar(ChartScrollBar& scroll, bool& scroll_events_enabled, const PaneRect& whole_area,
                  const ChartView& view, std::int32_t total, const ApplyScrollBar& apply);

// The window's change handler for a new value of the bar: nothing while scroll events are
// disabled (false back); otherwise the value is kept and becomes the first bar of the
// window's view, which keeps its number of bars, and true asks the window to redraw the chart.
bool ScrollBarChanged(ChartScrollBar& scroll, bool scroll_events_enabled, std::int32_t value);

}  // namespace pk
