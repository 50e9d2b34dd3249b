// Price and date to pixel conversions on a known linear and exponential scaling.
#include "chart/chart_coordinates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "chart/chart_test_scaling.h"

namespace pk {
namespace {

TEST(PriceToY, LinearAndExponentialScalesRoundHalvesToEven) {
  const ChartScaling linear = test::KnownPlot().Scaling;
  const ChartScaling exponential = test::KnownPlot(true).Scaling;
  struct Row {
    const ChartScaling* scaling;
    float price;
    double y;
  };
  const Row rows[] = {
      {&linear, 150, 300},
      {&linear, 100, 400},
      {&linear, 99, 402},
      {&linear, 100.25f, 400},  // 0.5 pixel rounds to even 0
      {&linear, 100.75f, 398},  // 1.5 pixels round to even 2
      {&exponential, std::exp(1.0f), 300},
      {&exponential, 1, 400},
      {&exponential, 0, 400},  // no logarithm: counts as 0
      {&exponential, -5, 400},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(PriceToY(*row.scaling, row.price), row.y)
        << row.price << (row.scaling == &linear ? " linear" : " exp");
  }
}

TEST(DateToX, CountsBarsFromTheFirstDrawnBar) {
  const PricePlotState plot = test::KnownPlot();
  struct Row {
    double date;
    double x;
  };
  const Row rows[] = {
      {test::BarDate(11), 50},        {test::BarDate(12), 54},
      {test::BarDate(12) + 0.75, 54},  // the same whole day
      {test::BarDate(1), 10},          // before the first drawn bar
      {30000, test::BarX(100)},        // no bar carries it: the last bar
  };
  for (const Row& row : rows) EXPECT_EQ(DateToX(plot.Scaling, plot.ChartBars, row.date), row.x) << row.date;
}

TEST(DateToX, NothingWhenTheFirstDrawnBarIsMissing) {
  PricePlotState plot = test::KnownPlot();
  for (const std::int32_t first : {0, 101, -3}) {
    plot.Scaling.FirstBar = first;
    EXPECT_FALSE(DateToX(plot.Scaling, plot.ChartBars, test::BarDate(5)).has_value()) << first;
  }
}

}  // namespace
}  // namespace pk

namespace pk {
namespace {

// KnownPlot whose series ends with bar `last`: the plot's columns right of it hold no bar.
PricePlotState ShortPlot(int last, bool exponential = false) {
  PricePlotState plot = test::KnownPlot(exponential);
  plot.ChartBars.resize(static_cast<std::size_t>(last) + 1);
  return plot;
}

TEST(DateBarsAway, CountsFromTheDatesBarWithinTheSeries) {
  const PricePlotState plot = test::KnownPlot();
  struct Row {
    double date;
    std::int32_t bars;
    std::optional<double> moved;
  };
  const Row rows[] = {
      {test::BarDate(15), 2, test::BarDate(17)},
      {test::BarDate(15), -2, test::BarDate(13)},
      {test::BarDate(15) + 0.5, 0, test::BarDate(15)},  // the same whole day
      {test::BarDate(3), -2, test::BarDate(1)},         // off the plot, on the series
      {test::BarDate(3), -3, std::nullopt},             // before the first bar
      {test::BarDate(99), 2, std::nullopt},             // after the last
  };
  for (const Row& row : rows)
    EXPECT_EQ(DateBarsAway(plot.ChartBars, row.date, row.bars), row.moved) << row.date << " " << row.bars;
}

TEST(PriceMovedByPixels, MovesTheValueTheScaleDrawsWithoutRounding) {
  const ChartScaling linear = test::KnownPlot().Scaling;
  const ChartScaling exponential = test::KnownPlot(true).Scaling;
  struct Row {
    const ChartScaling* scaling;
    float price;
    double dy;
    float moved;
  };
  const Row rows[] = {
      {&linear, 150, -20, 160},
      {&linear, 150, 5, 147.5f},
      {&linear, 150, 0.5, 149.75f},  // between rows
      {&exponential, std::exp(1.0f), -100, std::exp(2.0f)},
      {&exponential, 0, -100, 0},  // no logarithm: stays
  };
  for (const Row& row : rows)
    EXPECT_FLOAT_EQ(PriceMovedByPixels(*row.scaling, row.price, row.dy), row.moved)
        << row.price << " " << row.dy << (row.scaling == &linear ? " linear" : " exp");
}

TEST(PriceAtShare, TakesTheShareOfTheWayTheScaleDraws) {
  const ChartScaling linear = test::KnownPlot().Scaling;
  const ChartScaling exponential = test::KnownPlot(true).Scaling;
  struct Row {
    const ChartScaling* scaling;
    float from, to;
    double share;
    float price;
  };
  const Row rows[] = {
      {&linear, 150, 200, 0.38, 169},
      {&linear, 200, 150, 0.5, 175},
      {&linear, 150, 200, 0, 150},
      {&linear, 10, 30, 0.62, 22.4f},  // rows below the plot
      {&exponential, std::exp(1.0f), std::exp(3.0f), 0.5, std::exp(2.0f)},
      {&exponential, 0, std::exp(2.0f), 0.5, std::exp(1.0f)},  // no logarithm: counts as 0
  };
  for (const Row& row : rows)
    EXPECT_FLOAT_EQ(PriceAtShare(*row.scaling, row.from, row.to, row.share), row.price)
        << row.from << " " << row.to << " " << row.share << (row.scaling == &linear ? " linear" : " exp");
}

TEST(IsInPriceArea, BoundsAreInside) {
  const ChartScaling s = test::KnownPlot().Scaling;
  struct Row {
    double x, y;
    bool inside;
  };
  const Row rows[] = {{50, 50, true},     {249, 400, true},    {50, 400, true},    {249, 50, true},
                      {49.9, 200, false}, {249.1, 200, false}, {100, 49.9, false}, {100, 400.1, false}};
  for (const Row& r : rows) EXPECT_EQ(IsInPriceArea(s, r.x, r.y), r.inside) << r.x << "," << r.y;
}

TEST(YToPrice, InvertsPriceToY) {
  const ChartScaling linear = test::KnownPlot().Scaling;
  const ChartScaling exponential = test::KnownPlot(true).Scaling;
  EXPECT_FLOAT_EQ(YToPrice(linear, 300), 150.0f);
  EXPECT_FLOAT_EQ(YToPrice(linear, 400), 100.0f);
  EXPECT_FLOAT_EQ(YToPrice(exponential, 300), std::exp(1.0f));
  for (const float price : {1.5f, 20.0f, 37.25f, 80.0f}) {
    const double y = PriceToY(exponential, price);
    // Up to the rounding of the pixel: one pixel is 1/100 of a logarithm unit.
    EXPECT_NEAR(std::log(YToPrice(exponential, y)), std::log(price), 0.005) << price;
  }
}

// X0 50, Pitch 4: bar 11 drawn at 50 covers 48..51 at its widest, bar 12 at 54 covers
// 52..55; a pixel is the square right of its coordinates. BarAtX counts columns over the
// whole series; the pointer reads only the drawn bars, bar 60 to the plot's edge 249.
TEST(XToDate, ColumnsAreCentredOnTheBarsAsDrawn) {
  const PricePlotState plot = test::KnownPlot();
  struct Row {
    double x;
    int bar;                         // BarAtX
    std::optional<std::int32_t> at;  // BarAtPoint on a row of the plot
  };
  const Row rows[] = {{48, 11, 11},    {50, 11, 11},   {51.9, 11, 11}, {52, 12, 12},
                      {53.4, 12, 12},  {55.9, 12, 12}, {47.9, 10, {}}, {44, 10, {}},
                      {247.9, 60, 60}, {248, 61, 60},  {249, 61, 60},  {250, 61, {}}};
  for (const Row& r : rows) {
    EXPECT_EQ(BarAtX(plot.Scaling, plot.ChartBars, r.x), r.bar) << r.x;
    EXPECT_EQ(XToDate(plot.Scaling, plot.ChartBars, r.x), test::BarDate(r.bar)) << r.x;
    EXPECT_EQ(BarAtPoint(plot.Scaling, plot.ChartBars, r.x, 200), r.at) << r.x;
    const std::optional<ChartPoint> point = PointOnChart(plot, r.x, 200);
    EXPECT_EQ(point ? std::optional(point->Date) : std::nullopt,
              r.at ? std::optional(test::BarDate(*r.at)) : std::nullopt)
        << r.x;
  }
  EXPECT_EQ(FirstVisibleDate(plot.Scaling, plot.ChartBars), test::BarDate(11));
}

// An odd pitch has its bar in the middle pixel of the column: pitch 5 at 50 covers 48..52.
TEST(XToDate, AnOddPitchCentresTheColumnOnTheBarsPixel) {
  PricePlotState plot = test::KnownPlot();
  plot.Scaling.Pitch = 5;
  plot.Scaling.X1 = 50 + 50 * 5 - 1;
  for (const auto& [x, bar] : {std::pair{47.9, 10}, {48.0, 11}, {52.9, 11}, {53.0, 12}, {57.9, 12}})
    EXPECT_EQ(BarAtX(plot.Scaling, plot.ChartBars, x), bar) << x;
}

TEST(XToDate, NoDateRightOfTheLastBar) {
  const PricePlotState plot = ShortPlot(30);
  EXPECT_EQ(XToDate(plot.Scaling, plot.ChartBars, test::BarX(30) + 1), test::BarDate(30));
  EXPECT_EQ(XToDate(plot.Scaling, plot.ChartBars, test::BarX(31)), std::nullopt);
  EXPECT_EQ(XToDate(plot.Scaling, plot.ChartBars, 249), std::nullopt);
  EXPECT_EQ(PointOnChart(plot, test::BarX(31), 200), std::nullopt);
  EXPECT_EQ(FirstVisibleDate(plot.Scaling, ShortPlot(5).ChartBars), std::nullopt);
}

TEST(ShowPriceAtPointer, ReadsTheBarUnderThePointer) {
  PricePlotState linear = test::KnownPlot();
  PriceBar& bar = linear.ChartBars[12];
  bar.High = 123.5f;
  bar.Low = 99.25f;
  bar.Close = 1234567.8f;
  bar.Volume = 250000;
  PointerTexts texts;
  PriceReadout r = ShowPriceAtPointer(linear, test::BarX(12), 200, false, texts);
  EXPECT_TRUE(r.OverBar);
  EXPECT_EQ(r.Panel, "2009-07-18 H=123,5 L=99,25 C=1234568");
  EXPECT_EQ(texts.Volume, "250000");

  PricePlotState exponential = test::KnownPlot(true);
  PriceBar& log_bar = exponential.ChartBars[12];
  log_bar.High = std::log(123.5f);
  log_bar.Low = std::log(99.25f);
  log_bar.Close = std::log(110.0f);
  log_bar.Volume = 250000;
  r = ShowPriceAtPointer(exponential, test::BarX(12), 200, true, texts);
  EXPECT_EQ(r.Panel, "2009-07-18 H=123,50 L=99,25 C=110,00");
  EXPECT_EQ(texts.Volume, "250000,00");
  EXPECT_EQ(texts.Date, "2009-07-18");
}

// A damaged record: what is no number or infinite reads blank, what is too large to read in
// full has an exponent, on either scale.
TEST(ShowPriceAtPointer, ADamagedRecordReadsBlankOrWithAnExponent) {
  for (const bool exponential : {false, true}) {
    PricePlotState plot = test::KnownPlot(exponential);
    PriceBar& bar = plot.ChartBars[12];
    bar.High = std::numeric_limits<float>::quiet_NaN();
    bar.Low = std::numeric_limits<float>::infinity();
    bar.Close = exponential ? std::log(110.0f) : 110.0f;
    bar.Volume = 3e38f;
    PointerTexts texts;
    const PriceReadout r = ShowPriceAtPointer(plot, test::BarX(12), 200, exponential, texts);
    EXPECT_EQ(r.Panel, exponential ? "2009-07-18 H= L= C=110,00" : "2009-07-18 H= L= C=110");
    EXPECT_EQ(texts.Volume, "3E+38");
    bar.Volume = std::numeric_limits<float>::infinity();
    ShowPriceAtPointer(plot, test::BarX(12), 200, exponential, texts);
    EXPECT_EQ(texts.Volume, "");
  }
}

TEST(ShowPriceAtPointer, OutsideOrOffTheBarsClearsThePanelAndKeepsTheTexts) {
  const PricePlotState plot = ShortPlot(30);
  PointerTexts texts;
  ASSERT_TRUE(ShowPriceAtPointer(plot, test::BarX(20), 200, false, texts).OverBar);
  const PointerTexts before = texts;
  for (const auto& [x, y] : {std::pair{20.0, 200.0}, {100.0, 401.0}, {test::BarX(31), 200.0}}) {
    const PriceReadout r = ShowPriceAtPointer(plot, x, y, false, texts);
    EXPECT_EQ(r.Panel, "") << x << "," << y;
    EXPECT_FALSE(r.OverBar);
    EXPECT_EQ(texts.Date, before.Date);
  }
}

}  // namespace
}  // namespace pk
