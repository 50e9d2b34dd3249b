// Price and date to pixel conversions on a known linear and exponential scaling.
#include "chart/chart_coordinates.h"

#include <gtest/gtest.h>

#include <cmath>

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
