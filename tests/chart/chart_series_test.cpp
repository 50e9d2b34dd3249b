// The chart's bar series for its period, on both price scales.
#include "chart/chart_series.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/chart_settings.h"
#include "core/day_numbers.h"

namespace pk {
namespace {

PriceBar Bar(int year, int month, int day, float close) {
  // Open is one below the close, high two above and low two below, so a week's high and low come
  // from its highest and lowest closes.
  return {ToDayNumber(year, month, day), close - 1, close, close + 2, close - 2, 1000, 0};
}

// Weekdays from Monday 8 January 2024 to Friday 9 February 2024 (five weeks, two months).
PriceSeries FiveWeeks() {
  PriceSeries bars = EmptyPriceSeries();
  // 33 calendar days from 8 January reach 9 February.
  for (int d = 0; d < 33; ++d) {
    const double day = ToDayNumber(2024, 1, 8) + d;
    // Weekday numbers 1 and 7 are skipped, leaving 25 bars. Close, high and low rise by one each
    // calendar day, and every bar has volume 100.
    if (Weekday(day) == 1 || Weekday(day) == 7) continue;
    bars.push_back({day, 9, 10.0f + d, 12.0f + d, 8.0f + d, 100, 0});
  }
  return bars;
}

// Only period and scale are set; every other field keeps ChartSettings' defaults.
ChartSettings Chart(int period, bool exponential = false) {
  ChartSettings chart;
  chart.Period = period;
  chart.ExponentialPrice = exponential;
  return chart;
}

TEST(BuildChartSeries, BuildsTheSeriesOfThePeriod) {
  const PriceSeries daily = FiveWeeks();
  ChartData data;
  // The day period passes the bars through unchanged, into both the display series and the period
  // bars.
  BuildChartSeries(Chart(kPeriodDay), daily, data);
  EXPECT_EQ(data.ChartSeries, daily);
  EXPECT_EQ(data.ChartPeriodBars, daily);

  BuildChartSeries(Chart(kPeriodWeek), daily, data);
  // Bars count from 1, as the loop in the exponential test shows, so [2] is the second week. It
  // starts 15 January, and its volume 500 is five days at 100.
  ASSERT_EQ(BarCount(data.ChartSeries), 5);
  EXPECT_EQ(data.ChartSeries[2].Date, ToDayNumber(2024, 1, 15));
  EXPECT_EQ(data.ChartSeries[2].Volume, 500);
  EXPECT_EQ(data.ChartPeriodBars, data.ChartSeries);

  BuildChartSeries(Chart(kPeriodMonth), daily, data);
  // Two months. [2] is February, dated the 1st and closing at the last daily close.
  ASSERT_EQ(BarCount(data.ChartSeries), 2);
  EXPECT_EQ(data.ChartSeries[2].Date, ToDayNumber(2024, 2, 1));
  EXPECT_EQ(data.ChartSeries[2].Close, daily.back().Close);
}

TEST(BuildChartSeries, DaysOfOneWeekGiveOneWeeklyBar) {
  PriceSeries daily = EmptyPriceSeries();
  for (int day = 8; day <= 12; ++day) daily.push_back(Bar(2024, 1, day, 10.0f + day));
  ChartData data;
  BuildChartSeries(Chart(kPeriodWeek), daily, data);
  ASSERT_EQ(BarCount(data.ChartSeries), 1);
  // Closes run 18 to 22, so the week closes at 22. Its high is 22 + 2 = 24 and its low 18 - 2 =
  // 16.
  EXPECT_EQ(data.ChartSeries[1].Close, 22.0f);
  EXPECT_EQ(data.ChartSeries[1].High, 24.0f);
  EXPECT_EQ(data.ChartSeries[1].Low, 16.0f);
}

TEST(BuildChartSeries, AnUnknownPeriodLeavesBothSeriesAsTheyWere) {
  ChartData data;
  // The weekly exponential build sets LogarithmicScale. Periods 0, 4 and -1 then change nothing,
  // not even that flag, though Chart(period) asks for the linear scale.
  BuildChartSeries(Chart(kPeriodWeek, true), FiveWeeks(), data);
  const ChartData before = data;
  for (int period : {0, 4, -1}) {
    BuildChartSeries(Chart(period), FiveWeeks(), data);
    EXPECT_EQ(data.ChartSeries, before.ChartSeries) << period;
    EXPECT_EQ(data.ChartPeriodBars, before.ChartPeriodBars) << period;
    EXPECT_TRUE(data.LogarithmicScale) << period;
  }
}

TEST(BuildChartSeries, ExponentialScaleHoldsLogarithmsBesidePrices) {
  PriceSeries daily = FiveWeeks();
  daily[3].Close = 0;  // a zero close stays 0
  ChartData data;
  // The logarithms go into ChartSeries only; ChartPeriodBars keeps the prices.
  BuildChartSeries(Chart(kPeriodDay, true), daily, data);

  EXPECT_TRUE(data.LogarithmicScale);
  EXPECT_EQ(data.ChartPeriodBars, daily);
  ASSERT_EQ(BarCount(data.ChartSeries), BarCount(daily));
  for (int i = 1; i <= BarCount(daily); ++i) {
    const PriceBar& bar = data.ChartSeries[i];
    EXPECT_FLOAT_EQ(bar.High, std::log(daily[i].High)) << i;
    EXPECT_FLOAT_EQ(bar.Low, std::log(daily[i].Low)) << i;
    // Open, volume and date pass through; high, low and close are transformed.
    EXPECT_EQ(bar.Open, daily[i].Open) << i;
    EXPECT_EQ(bar.Volume, daily[i].Volume) << i;
    EXPECT_EQ(bar.Date, daily[i].Date) << i;
  }
  // The zero close stays 0 instead of becoming log(0).
  EXPECT_EQ(data.ChartSeries[3].Close, 0.0f);
  EXPECT_FLOAT_EQ(data.ChartSeries[4].Close, std::log(daily[4].Close));

  // Back to the linear scale: the series are prices again, not logarithms of logarithms.
  BuildChartSeries(Chart(kPeriodDay, false), daily, data);
  EXPECT_FALSE(data.LogarithmicScale);
  EXPECT_EQ(data.ChartSeries, daily);
}

}  // namespace
}  // namespace pk
