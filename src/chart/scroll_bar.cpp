// The chart window's scroll bar model.
#include "chart/scroll_bar.h"

#include <algorithm>

namespace pk {

void SetScrollbar(ChartScrollBar& scroll, bool& scroll_events_enabled, const PaneRect& whole_area,
                  const ChartView& view, std::int32_t total, const ApplyScrollBar& apply) {
  const std::int32_t v = VisibleBarCount(whole_area, view, total);
  scroll_events_enabled = false;
  ScrollBarModel& bar = scroll.Bar;
  if (v == total) {
    bar.Visible = false;
    bar.Value = view.First;
  } else {
    bar.Visible = true;
    bar.Top = whole_area.Height - 21;
    bar.Width = whole_area.Width - 68;
    bar.Left = whole_area.Left + 4;
    bar.Height = 15;
    bar.Min = 1;
    bar.Max = total - v + 1;
    // The value shows the view's first bar.
    bar.Value = std::clamp(view.First, bar.Min, std::max(bar.Min, bar.Max));
  }
  if (apply) apply(bar);
  scroll_events_enabled = true;
}

bool ScrollBarChanged(ChartScrollBar& scroll, bool scroll_events_enabled, std::int32_t value) {
  if (!scroll_events_enabled) return false;
  scroll.Bar.Value = value;
  // The user chose this first bar: as many bars as are shown now end at the bar the next
  // drawing keeps, and the view leaves the newest end unless it still reaches it.
  WindowView& view = scroll.View;
  view.KeptLast = value + std::max(view.Last - view.First, 0);
  view.First = value;
  view.Last = view.KeptLast;
  view.Newest = false;
  return true;
}

}  // namespace pk
