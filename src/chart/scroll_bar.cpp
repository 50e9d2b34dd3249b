// The chart window's scroll bar model.
#include "chart/scroll_bar.h"

#include <algorithm>
#include <string>

#include "chart/chart_view.h"
#include "core/basic_conversions.h"
#include "core/small_routines.h"

namespace pk {

std::int32_t GetScrollValue(ChartScrollBar& scroll) {
  const double percent = scroll.PrivateScrollValue;
  const std::int32_t max = scroll.Bar.Max;
  // The percentage is compared with 100 (not with Max), so a restored position keeps its
  // place whatever the bar's range.
  if (percent != 0 && percent <= 100) return CLng(max * percent / 100);
  scroll.PrivateScrollValue = 100;
  return max;
}

void SetScrollbar(ChartScrollBar& scroll, bool& scroll_events_enabled, const PaneRect& whole_area,
                  const ChartView& view, std::int32_t total, const ApplyScrollBar& apply) {
  const std::int32_t v = VisibleBarCount(whole_area, view, total);
  scroll_events_enabled = false;
  ScrollBarModel& bar = scroll.Bar;
  if (v == total) {
    bar.Visible = false;
    bar.Value = GetScrollValue(scroll);
  } else {
    bar.Visible = true;
    bar.Top = whole_area.Height - 21;
    bar.Width = whole_area.Width - 68;
    bar.Left = whole_area.Left + 4;
    bar.Height = 15;
    bar.Min = 1;
    bar.Max = total - v + 1;
    // The value is the view's first bar, which the next redraw reads back.
    bar.Value = std::clamp(view.First, bar.Min, std::max(bar.Min, bar.Max));
  }
  if (apply) apply(bar);
  scroll_events_enabled = true;
}

bool ScrollBarChanged(ChartScrollBar& scroll, bool scroll_events_enabled, std::int32_t value) {
  if (!scroll_events_enabled) return false;
  scroll.Bar.Value = value;
  // Worked out in double, kept as a 32-bit float.
  scroll.PrivateScrollValue =
      scroll.Bar.Max != 0 ? static_cast<float>(static_cast<double>(value) / scroll.Bar.Max * 100) : 0;
  return true;
}

}  // namespace pk
