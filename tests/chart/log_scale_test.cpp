// The natural-logarithm conversion of the exponential price chart.
#include "chart/log_scale.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace pk {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

// Taking the logarithm of e in float gives a value that FloatEq accepts as 1.
const float kE = static_cast<float>(std::exp(1.0));

// The bars are {Date, Open, Close, High, Low, Volume, Extra}. A count of 2 converts bars[1] and
// bars[2], the two entries after the leading entry of EmptyPriceSeries.
TEST(LogPriceRecords, ConvertsCloseHighAndLowOnly) {
  PriceSeries bars = EmptyPriceSeries();
  bars.push_back({45000, 7.5f, kE, 100.0f, 0.0f, 1200, 3});
  bars.push_back({45001, 2.0f, 0.0f, -4.0f, 1.0f, 0, 0});
  bars.push_back({45002, 2.0f, 5.0f, 5.0f, 5.0f, 9, 9});  // beyond the count: untouched
  LogPriceRecords(bars, 2);

  EXPECT_EQ(bars[0], PriceBar{});
  EXPECT_FLOAT_EQ(bars[1].Close, 1.0f);
  EXPECT_FLOAT_EQ(bars[1].High, std::log(100.0f));
  EXPECT_EQ(bars[1].Low, 0.0f);
  EXPECT_EQ(bars[1].Date, 45000);
  EXPECT_EQ(bars[1].Open, 7.5f);
  EXPECT_EQ(bars[1].Volume, 1200);
  EXPECT_EQ(bars[1].Extra, 3);
  // 0 and -4 become 0, and a Low of 1 also gives 0 because log 1 is 0.
  EXPECT_EQ(bars[2], (PriceBar{45001, 2.0f, 0.0f, 0.0f, 0.0f, 0, 0}));
  EXPECT_EQ(bars[3].Close, 5.0f);
}

// A count of 5 converts indices 1 to 5 and leaves index 0 (99) and index 6 (7) as they are. NaN
// fails the above-zero test and becomes 0, like 0 and -2.
TEST(LogSeries, LogarithmAboveZeroElseZero) {
  ChartLine series{99, kE, 0, -2, 1, std::nanf(""), 7};
  LogSeries(series, 5);
  EXPECT_THAT(series, ElementsAre(99, FloatEq(1), 0, 0, 0, 0, 7));
}

// One bar, or a line of two entries, with a count of 5: conversion stops at the last entry and
// reads nothing beyond it.
TEST(LogScale, ACountBeyondTheSeriesStopsAtItsEnd) {
  PriceSeries bars = EmptyPriceSeries();
  bars.push_back({1, 1, kE, kE, kE, 1, 0});
  LogPriceRecords(bars, 5);
  EXPECT_FLOAT_EQ(bars[1].Close, 1.0f);
  ChartLine series{0, kE};
  LogSeries(series, 5);
  EXPECT_FLOAT_EQ(series[1], 1.0f);
}

}  // namespace
}  // namespace pk
