// The view routines that fit the visible bars to the pane width.
#include "chart/chart_view.h"

#include <gtest/gtest.h>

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

TEST(AlignViewToFirst, KeepsTheFirstBarUnlessTheViewPassesTheNewest) {
  ChartView view = View(950, 0);
  AlignViewToFirst(kPane125, view, 1000);
  EXPECT_EQ(view, View(876, 1000));

  view = View(200, 0);
  AlignViewToFirst(kPane125, view, 1000);
  EXPECT_EQ(view, View(200, 324));
}

TEST(ViewRoutines, LeaveOtherFieldsAlone) {
  ChartView view{950, 0, 4, 3, 2};
  AlignViewToFirst(kPane125, view, 1000);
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

    view = View(300, 0);
    AlignViewToFirst(pane, view, 300);
    EXPECT_EQ(view, View(300, 300));
  }
  ChartView view = View(1, 1, 0);
  EXPECT_EQ(ShowLastBars(PaneWithPlot(500), view, 1000), 500);
  EXPECT_EQ(view, View(501, 1000, 0));
}

// A remembered last bar or a scroll position outside the series is brought back into it.
TEST(ViewRoutines, BringOutsidePositionsBackIntoTheSeries) {
  ChartView view = View(0, 1500);
  AlignViewToLast(kPane125, view, 1000);
  EXPECT_EQ(view, View(1000, 1000)) << "First " << view.First << " Last " << view.Last;

  view = View(-5, 0);
  AlignViewToFirst(kPane125, view, 1000);
  EXPECT_EQ(view, View(1, 125));
}

}  // namespace
}  // namespace pk
