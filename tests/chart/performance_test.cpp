// The performance texts of the price pane.
#include "chart/performance.h"

#include <gtest/gtest.h>

#include "core/day_numbers.h"

namespace pk {
namespace {

PriceBar Close(int year, int month, int day, float close) {
  return {ToDayNumber(year, month, day), 0, close, 0, 0, 0, 0};
}

TEST(CalcPerformanceFigures, PercentagesAndNotAvailable) {
  // Less than a year of bars: the one-year text has no earlier bar.
  PriceSeries daily = EmptyPriceSeries();
  daily.push_back(Close(2023, 6, 1, 50));
  daily.push_back(Close(2024, 2, 28, 125.388603f));  // one month back: -3,50 %
  daily.push_back(Close(2024, 3, 21, 110));          // one week back: 10,00 %
  daily.push_back(Close(2024, 3, 27, 100));          // one day back: 21,00 %
  daily.push_back(Close(2024, 3, 28, 121));

  ChartData data;
  CalcPerformanceFigures(daily, data);
  EXPECT_EQ(data.PerformanceTexts, (std::array<std::string, 4>{"21,00 %", "10,00 %", "-3,50 %", "N/A"}));
}

TEST(CalcPerformanceFigures, ZeroCloseAndTooShortSeriesGiveNotAvailable) {
  PriceSeries daily = EmptyPriceSeries();
  daily.push_back(Close(2023, 3, 28, 0));  // a year back, but its close is 0
  daily.push_back(Close(2024, 3, 27, 120));
  daily.push_back(Close(2024, 3, 28, 121));
  ChartData data;
  CalcPerformanceFigures(daily, data);
  EXPECT_EQ(data.PerformanceTexts[kPerformanceDay], "0,83 %");
  EXPECT_EQ(data.PerformanceTexts[kPerformanceWeek], "N/A");
  EXPECT_EQ(data.PerformanceTexts[kPerformanceYear], "N/A");

  CalcPerformanceFigures(EmptyPriceSeries(), data);
  EXPECT_EQ(data.PerformanceTexts, (std::array<std::string, 4>{"N/A", "N/A", "N/A", "N/A"}));
}

}  // namespace
}  // namespace pk
