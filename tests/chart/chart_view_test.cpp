// The view routines that fit the visible bars to the pane width.
#include "chart/chart_view.h"

#include <gtest/gtest.h>

#include "chart/scroll_bar.h"

namespace pk {
namespace {

// A pane whose plot is `plot` pixels wide (Width - Left - 72).
PaneRect PaneWithPlot(int plot) {
  return PaneRect{1, 400, 400, plot + 73};
}

ChartView View(int first, int last, int pitch = 4) {
  return ChartView{first, last, pitch, 2, 1};
}

TEST(VisibleBarCount, RoundsHalfToEvenAndStopsAtTheBarCount) {
  struct Row {
    int plot, pitch, total, expected;
  };
  for (const Row& r : std::initializer_list<Row>{{502, 4, 1000, 126},  // 125.5 rounds to the even 126
                                                 {498, 4, 1000, 124},  // 124.5 rounds to the even 124
                                                 {500, 4, 1000, 125},
                                                 {502, 4, 100, 100},  // fewer bars than fit
                                                 {1, 4, 1000, 0},     // narrower than one pitch
                                                 {-50, 4, 1000, 0},   // a window smaller than its margins
                                                 {10, 0, 1000, 10},   // a pitch below 1 counts as 1
                                                 {10, -3, 1000, 10},
                                                 {502, 4, 0, 0}})
    EXPECT_EQ(VisibleBarCount(PaneWithPlot(r.plot), View(1, 1, r.pitch), r.total), r.expected)
        << "plot " << r.plot << " pitch " << r.pitch << " total " << r.total;
}

// Plot 500 at pitch 4: 125 bars fit.
const PaneRect kPane125 = PaneWithPlot(500);

TEST(ShowLastBars, ShowsTheNewestBars) {
  ChartView view = View(3, 7);
  EXPECT_EQ(ShowLastBars(kPane125, view, 1000), 125);
  EXPECT_EQ(view, View(876, 1000));

  view = View(50, 60);
  EXPECT_EQ(ShowLastBars(kPane125, view, 100), 100);
  EXPECT_EQ(view, View(1, 100));
}

TEST(AlignViewToLast, KeepsTheLastBarUnlessTheViewReachesBarOne) {
  ChartView view = View(0, 100);
  AlignViewToLast(kPane125, view, 1000);
  EXPECT_EQ(view, View(1, 125)) << "a view that reaches bar 1 shows the first bars that fit";

  view = View(0, 100);
  AlignViewToLast(kPane125, view, 100);
  EXPECT_EQ(view, View(1, 100));

  view = View(0, 500);
  AlignViewToLast(kPane125, view, 1000);
  EXPECT_EQ(view, View(376, 500));
}

TEST(ViewRoutines, LeaveOtherFieldsAlone) {
  ChartView view{0, 950, 4, 3, 2};
  AlignViewToLast(kPane125, view, 1000);
  EXPECT_EQ(view, (ChartView{826, 950, 4, 3, 2}));
  view = ChartView{0, 0, 4, 3, 2};
  ShowLastBars(kPane125, view, 1000);
  EXPECT_EQ(view, (ChartView{876, 1000, 4, 3, 2}));
}

// No bar fits (v = 0) or the pitch is 0: the view still lies within the series, one bar wide.
TEST(ViewRoutines, StayInsideTheSeriesWhenNoBarFits) {
  for (const PaneRect& pane : {PaneWithPlot(1), PaneWithPlot(-40)}) {
    ChartView view = View(1, 1);
    EXPECT_EQ(ShowLastBars(pane, view, 300), 0);
    EXPECT_EQ(view, View(300, 300));

    view = View(0, 120);
    AlignViewToLast(pane, view, 300);
    EXPECT_EQ(view, View(120, 120));
  }
  ChartView view = View(1, 1, 0);
  EXPECT_EQ(ShowLastBars(PaneWithPlot(500), view, 1000), 500);
  EXPECT_EQ(view, View(501, 1000, 0));
}

// A remembered last bar outside the series is brought back into it: past the newest bar it
// is the newest, with the bars that fit before it; before bar 1 the view starts at bar 1.
TEST(ViewRoutines, BringOutsidePositionsBackIntoTheSeries) {
  ChartView view = View(0, 1500);
  AlignViewToLast(kPane125, view, 1000);
  EXPECT_EQ(view, View(876, 1000)) << "First " << view.First << " Last " << view.Last;

  view = View(0, 500);
  AlignViewToLast(kPane125, view, 100);
  EXPECT_EQ(view, View(1, 100)) << "First " << view.First << " Last " << view.Last;

  view = View(0, -5);
  AlignViewToLast(kPane125, view, 1000);
  EXPECT_EQ(view, View(1, 125));
}

// One window drawn again and again: each row is what made it draw (another object, period,
// pitch or width, bars added, or the user's move of the scroll bar to a first bar) and the
// bars it shows then. A resize and a zoom keep the last bar the user left the view at.
TEST(PositionChartView, EachDrawingKeepsTheWindowsOwnView) {
  struct Row {
    const char* what;
    int object, period, pitch, plot, total;
    int scrolled_to;  // 0: the user did not move the bar
    int first, last;
    bool newest;
    int kept;  // the last bar the next resize or zoom keeps
  };
  const Row rows[] = {
      {"the first drawing", 7, 1, 4, 500, 1000, 0, 876, 1000, true, 1000},
      {"narrower at the newest end", 7, 1, 4, 400, 1000, 0, 901, 1000, true, 1000},
      {"scrolled back", 7, 1, 4, 400, 1000, 500, 500, 599, false, 599},
      {"wider", 7, 1, 4, 600, 1000, 0, 450, 599, false, 599},
      {"narrower", 7, 1, 4, 400, 1000, 0, 500, 599, false, 599},
      {"zoomed in", 7, 1, 5, 400, 1000, 0, 520, 599, false, 599},
      {"bars added", 7, 1, 5, 400, 1010, 0, 520, 599, false, 599},
      {"another period", 7, 2, 5, 400, 210, 0, 131, 210, true, 210},
      {"back to the first period", 7, 1, 5, 400, 1010, 0, 931, 1010, true, 1010},
      {"zoomed out at the newest end", 7, 1, 4, 400, 1010, 0, 911, 1010, true, 1010},
      {"bars added at the newest end", 7, 1, 4, 400, 1020, 0, 921, 1020, true, 1020},
      {"zoomed in as bars are added at the newest end", 7, 1, 5, 400, 1030, 0, 951, 1030, true, 1030},
      {"zoomed out as bars are added at the newest end", 7, 1, 4, 400, 1040, 0, 941, 1040, true, 1040},
      {"wider as bars are added at the newest end", 7, 1, 4, 600, 1050, 0, 901, 1050, true, 1050},
      {"narrower at the newest end again", 7, 1, 4, 400, 1050, 0, 951, 1050, true, 1050},
      {"scrolled to the oldest bar", 7, 1, 4, 400, 1050, 1, 1, 100, false, 100},
      {"wider at the oldest end", 7, 1, 4, 600, 1050, 0, 1, 150, false, 100},
      {"narrower at the oldest end", 7, 1, 4, 400, 1050, 0, 1, 100, false, 100},
      {"zoomed out at the oldest end", 7, 1, 2, 400, 1050, 0, 1, 200, false, 100},
      {"scrolled from the oldest end", 7, 1, 2, 400, 1050, 11, 11, 210, false, 210},
      {"zoomed in again", 7, 1, 4, 400, 1050, 0, 111, 210, false, 210},
      {"scrolled to the newest bar", 7, 1, 4, 400, 1050, 951, 951, 1050, true, 1050},
      {"another object", 8, 1, 4, 400, 500, 0, 401, 500, true, 500},
      {"all bars fit", 8, 1, 4, 2400, 500, 0, 1, 500, true, 500},
      {"narrower again", 8, 1, 4, 400, 500, 0, 401, 500, true, 500},
      // Its price file rewritten shorter while the window keeps its view: the last bars that
      // fit, not the newest bar alone.
      {"another object, 80 bars fit", 9, 1, 4, 320, 1000, 0, 921, 1000, true, 1000},
      {"scrolled back to 421", 9, 1, 4, 320, 1000, 421, 421, 500, false, 500},
      {"the series now 100 bars", 9, 1, 4, 320, 100, 0, 21, 100, true, 100},
      {"the series now 50 bars", 9, 1, 4, 320, 50, 0, 1, 50, true, 50},
  };
  ChartScrollBar scroll;
  for (const Row& row : rows) {
    bool enabled = true;
    if (row.scrolled_to != 0) {
      ASSERT_TRUE(ScrollBarChanged(scroll, enabled, row.scrolled_to));
    }
    ChartView view{0, 0, row.pitch, 2, row.period};
    PositionChartView(scroll.View, row.object, PaneWithPlot(row.plot), view, row.total);
    EXPECT_EQ(view, (ChartView{row.first, row.last, row.pitch, 2, row.period})) << row.what;
    EXPECT_EQ(scroll.View,
              (WindowView{row.object, row.period, row.pitch, row.first, row.last, row.newest, row.kept}))
        << row.what;
  }
}

}  // namespace
}  // namespace pk
