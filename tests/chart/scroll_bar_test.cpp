// The chart window's scroll bar model: hidden when every bar fits, otherwise its range and
// place; change events ignored while it is set up; a user's move moves the window's view.
#include "chart/scroll_bar.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

// 182 bars of pitch 4 fit: (800 - 1 - 72) / 4 = 181.75.
constexpr PaneRect kWholeArea{1, 600, 600, 800};

TEST(SetScrollbar, ShownWithTheRangeOfFirstBarsAndItsPlace) {
  ChartScrollBar scroll;
  bool enabled = true;
  SetScrollbar(scroll, enabled, kWholeArea, ChartView{500, 681, 4, 2, 1}, 1000, {});
  const ScrollBarModel expected{true, 500, 1, 819, 5, 579, 732, 15, 100};
  EXPECT_EQ(scroll.Bar, expected);
  EXPECT_TRUE(enabled);
}

TEST(SetScrollbar, ValueFollowsTheViewIntoTheRange) {
  ChartScrollBar scroll;
  scroll.Bar.Value = 3;
  bool enabled = true;
  SetScrollbar(scroll, enabled, kWholeArea, ChartView{900, 1000, 4, 2, 1}, 1000, {});
  EXPECT_EQ(scroll.Bar.Value, 819);
}

TEST(SetScrollbar, HiddenWhenEveryBarFits) {
  ChartScrollBar scroll;
  scroll.Bar.Visible = true;
  scroll.Bar.Max = 819;
  scroll.Bar.Value = 400;
  bool enabled = true;
  SetScrollbar(scroll, enabled, kWholeArea, ChartView{1, 100, 4, 2, 1}, 100, {});
  EXPECT_FALSE(scroll.Bar.Visible);
  EXPECT_EQ(scroll.Bar.Value, 1);
  EXPECT_TRUE(enabled);
}

TEST(SetScrollbar, ChangeEventsWhileApplyingDoNothing) {
  ChartScrollBar scroll;
  scroll.View = {7, 1, 4, 500, 681, false};
  bool enabled = true;
  int applied = 0;
  bool redraw_asked = false;
  SetScrollbar(scroll, enabled, kWholeArea, ChartView{500, 681, 4, 2, 1}, 1000,
               [&](const ScrollBarModel& bar) {
                 ++applied;
                 EXPECT_FALSE(enabled);
                 EXPECT_EQ(bar.Max, 819);
                 // The widget reports its new range and value back, as a real scroll bar does.
                 redraw_asked = ScrollBarChanged(scroll, enabled, 17);
               });
  EXPECT_EQ(applied, 1);
  EXPECT_FALSE(redraw_asked);
  EXPECT_EQ(scroll.View, (WindowView{7, 1, 4, 500, 681, false}));
  EXPECT_EQ(scroll.Bar.Value, 500);
  EXPECT_TRUE(enabled);
}

TEST(ScrollBarChanged, UserMoveMovesTheViewAndAsksForARedraw) {
  ChartScrollBar scroll;
  scroll.Bar.Max = 800;
  scroll.View = {7, 1, 4, 800, 1000, true};
  EXPECT_TRUE(ScrollBarChanged(scroll, true, 200));
  EXPECT_EQ(scroll.Bar.Value, 200);
  EXPECT_EQ(scroll.View, (WindowView{7, 1, 4, 200, 400, false, 400})) << "as many bars as were shown";
}

}  // namespace
}  // namespace pk
