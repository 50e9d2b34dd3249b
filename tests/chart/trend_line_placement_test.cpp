// Placing stored trend lines on a known price plot: hiding, clipping at each edge, the end
// flags, other periods left alone, and a degenerate line that stops the placement.
#include "chart/trend_line_placement.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "chart/chart_test_scaling.h"

namespace pk {
namespace {

using test::BarDate;

TrendLine Stored(double date1, float price1, double date2, float price2, std::uint32_t color = 0x00FF00) {
  TrendLine line;
  line.InUse = kFlagTrue;
  line.Date1 = date1;
  line.Price1 = price1;
  line.Date2 = date2;
  line.Price2 = price2;
  line.LineStyle = 1;
  line.Color = color;
  return line;
}

// What an item and end flags held before the placement, to see what it leaves alone.
const LineItem kOldItem{1, 2, 3, 4, 0x123456, kLineSolid, true, {}};
constexpr Flag16 kOldFlag = 7;

struct PlacementFixture : ::testing::Test {
  TrendLineTable table;
  TrendLineEndFlags flags;
  LineItems items;
  PricePlotState plot = test::KnownPlot();

  void SetUp() override {
    table.Reset(1);
    items.fill(kOldItem);
    for (int period = 1; period <= 3; ++period)
      for (int slot = 1; slot <= kTrendLineTableSlots; ++slot)
        flags.Ends(period, slot) = {kOldFlag, kOldFlag};
  }
};

TEST_F(PlacementFixture, EdgeCasesOfOnePlacement) {
  struct Row {
    const char* name;
    TrendLine line;
    bool visible;
    std::array<float, 4> ends;  // x1, y1, x2, y2 when visible
    Flag16 end1, end2;
  };
  // x = 50 + 4 (bar - 11); y = 400 - 2 (price - 100); plot x 50..249, y 50..400.
  const Row rows[] = {
      {"inside", Stored(BarDate(20), 150, BarDate(40), 200), true, {86, 300, 166, 200}, -1, -1},
      {"wholly above", Stored(BarDate(20), 300, BarDate(40), 310), false, {}, -1, -1},
      {"wholly below", Stored(BarDate(20), 10, BarDate(40), 20), false, {}, -1, -1},
      {"wholly left", Stored(BarDate(1), 150, BarDate(5), 160), false, {}, -1, -1},
      {"cut at PlotLeft", Stored(BarDate(1), 150, BarDate(21), 170), true, {50, 280, 90, 260}, 0, -1},
      {"second end cut at PlotLeft",
       Stored(BarDate(21), 170, BarDate(1), 150),
       true,
       {90, 260, 50, 280},
       -1,
       0},
      {"vertical through the top",
       Stored(BarDate(31), 150, BarDate(31), 400),
       true,
       {130, 300, 130, 50},
       -1,
       0},
      {"cut at the bottom", Stored(BarDate(11), 150, BarDate(61), 50), true, {50, 300, 150, 400}, -1, 0},
      {"cut at PlotRight, Int downwards",
       Stored(BarDate(91), 150, BarDate(41), 200),
       true,
       {249, 239, 170, 200},
       0,
       -1},
      // A date no bar carries stands at the last bar, x 406, right of the plot.
      {"dates outside the series", Stored(30000, 150, 50000, 200), false, {}, -1, -1},
      {"one date outside the series", Stored(30000, 150, BarDate(21), 150), true, {249, 300, 90, 300}, 0, -1},
  };
  int slot = 1;
  for (const Row& row : rows) table.Line(1, 1, slot++) = row.line;
  // Slot 20 is free; period 2 holds a line in slot 1 that placing period 1 must not touch.
  table.Line(1, 2, 1) = Stored(BarDate(20), 150, BarDate(40), 200);

  ASSERT_TRUE(PlaceTrendLines(items, flags, table, 1, 1, plot).ok());

  slot = 1;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const LineItem& item = items[static_cast<std::size_t>(slot - 1)];
    EXPECT_EQ(item.Visible, row.visible);
    EXPECT_EQ(item.BorderColor, 0x00FF00);
    if (row.visible) {
      EXPECT_EQ((std::array{item.X1, item.Y1, item.X2, item.Y2}), row.ends);
    }
    EXPECT_EQ(flags.Ends(1, slot).End1Visible, row.end1);
    EXPECT_EQ(flags.Ends(1, slot).End2Visible, row.end2);
    ++slot;
  }
  EXPECT_FALSE(items[19].Visible);  // free slot: hidden, flags untouched
  EXPECT_EQ(flags.Ends(1, 20).End1Visible, kOldFlag);
  EXPECT_EQ(flags.Ends(2, 1).End1Visible, kOldFlag);
  EXPECT_EQ(flags.Ends(2, 1).End2Visible, kOldFlag);
  EXPECT_EQ(items[30], kOldItem);  // item 30 is never placed
}

TEST_F(PlacementFixture, ExponentialScaleUsesTheLogarithmOfEachPrice) {
  plot = test::KnownPlot(true);
  table.Line(1, 3, 1) = Stored(BarDate(11), 1, BarDate(21), std::exp(2.0f));
  ASSERT_TRUE(PlaceTrendLines(items, flags, table, 1, 3, plot).ok());
  EXPECT_EQ((std::array{items[0].X1, items[0].Y1, items[0].X2, items[0].Y2}),
            (std::array<float, 4>{50, 400, 90, 200}));
}

// Each line is drawn in the style it was stored with, whatever its item showed before (a
// highlight, or the line of another object or period in that slot): a parallel copy
// dotted, every other line solid.
TEST_F(PlacementFixture, EachLineTakesTheStyleItWasStoredWith) {
  struct Row {
    const char* name;
    std::uint8_t stored;
    std::int32_t before;
    std::int32_t placed;
  };
  const Row rows[] = {
      {"a parallel copy on a fresh item", kLineDot, kLineSolid, kLineDot},
      {"a parallel copy on a highlighted item", kLineDot, kLineDashDotDot, kLineDot},
      {"a line on an item a copy used", kLineSolid, kLineDot, kLineSolid},
      {"a line on an item the erase tool dashed", kLineSolid, kLineDash, kLineSolid},
      {"a line stored with no style", 0, kLineDot, kLineSolid},
  };
  int slot = 1;
  for (const Row& row : rows) {
    TrendLine line = Stored(BarDate(20), 150, BarDate(40), 200);
    line.LineStyle = row.stored;
    table.Line(1, 1, slot) = line;
    items[static_cast<std::size_t>(slot - 1)].BorderStyle = row.before;
    ++slot;
  }
  ASSERT_TRUE(PlaceTrendLines(items, flags, table, 1, 1, plot).ok());
  slot = 1;
  for (const Row& row : rows)
    EXPECT_EQ(items[static_cast<std::size_t>(slot++ - 1)].BorderStyle, row.placed) << row.name;
}

TEST_F(PlacementFixture, DegenerateLineStopsThePlacementThere) {
  table.Line(1, 1, 1) = Stored(BarDate(20), 150, BarDate(40), 200);
  // From (10, 300) to (50, 420): cut at PlotLeft, the first end lands on the second, below
  // the plot; the bottom step would divide by zero.
  table.Line(1, 1, 2) = Stored(BarDate(1), 150, BarDate(11), 90, 0x0000FF);
  table.Line(1, 1, 3) = Stored(BarDate(20), 150, BarDate(40), 200);

  const Status status = PlaceTrendLines(items, flags, table, 1, 1, plot);
  EXPECT_FALSE(status.ok());
  EXPECT_TRUE(items[0].Visible);
  EXPECT_EQ(items[0].X1, 86);
  // The failing slot has its colour and flags of the steps done, but not its new ends.
  EXPECT_EQ(items[1].BorderColor, 0x0000FF);
  EXPECT_EQ(items[1].X1, kOldItem.X1);
  EXPECT_EQ(flags.Ends(1, 2).End1Visible, kFlagFalse);
  EXPECT_EQ(flags.Ends(1, 2).End2Visible, kFlagTrue);
  // Later slots keep their old state.
  EXPECT_EQ(items[2], kOldItem);
  EXPECT_EQ(flags.Ends(1, 3).End1Visible, kOldFlag);
}

TEST_F(PlacementFixture, UnplaceableInputsChangeNothingOrStopSafely) {
  table.Line(1, 1, 1) = Stored(BarDate(20), 3e38f, BarDate(40), 200);  // far off the scale
  EXPECT_FALSE(PlaceTrendLines(items, flags, table, 1, 1, plot).ok());
  EXPECT_EQ(items[0].X1, kOldItem.X1);

  items.fill(kOldItem);
  EXPECT_FALSE(PlaceTrendLines(items, flags, table, 5, 1, plot).ok());  // no such chart
  EXPECT_FALSE(PlaceTrendLines(items, flags, table, 1, 4, plot).ok());  // no such period
  EXPECT_EQ(items[0], kOldItem);

  table.Line(1, 1, 1) = Stored(BarDate(20), 150, BarDate(40), 200);
  plot.Scaling.FirstBar = 0;  // no first drawn bar to count from
  EXPECT_FALSE(PlaceTrendLines(items, flags, table, 1, 1, plot).ok());
  EXPECT_EQ(items[0].X1, kOldItem.X1);
}

}  // namespace
}  // namespace pk
