// The price overlays on both price scales, and their too-few-bars path.
#include "chart/overlays.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/chart_series.h"
#include "chart/chart_settings.h"
#include "indicators/moving_averages.h"
#include "support/price_walk.h"

namespace pk {
namespace {

// The fixture uses daily bars, averages of 10 and 30 bars, and a 20-bar Bollinger average. Tests
// change these before computing.
class OverlaysTest : public ::testing::Test {
 protected:
  OverlaysTest() {
    chart_.Period = kPeriodDay;
    parameters_.MAV1 = 10;
    parameters_.MAV2 = 30;
    parameters_.BollingerMAV = 20;
  }
  // Messages go to the recording presenter, so tests can read which texts were shown and in what
  // order.
  IndicatorContext Context() { return ChartContext(Messenger{&presenter_, &language_}); }

  // All four overlay routines, as a recompute runs them.
  ChartData ComputeAll(const PriceSeries& bars) {
    ChartData data;
    // The chart series is built before the overlays are computed. The exponential test checks that
    // each overlay has the same length as ChartSeries.
    BuildChartSeries(chart_, bars, data);
    CalcMovingAverageOverlays(chart_, parameters_, Context(), data);
    CalcBollingerOverlay(parameters_, Context(), data);
    CalcParabolicOverlay(parameters_, data);
    return data;
  }

  ChartSettings chart_;
  ParameterSet parameters_;
  RecordingPresenter presenter_;
  LanguageState language_;
};

// The overlay series start as the sentinel {0, 9, 9}. Only MAV1's flag is set, so MAV1 is replaced
// and MAV2 keeps its sentinel.
TEST_F(OverlaysTest, OnlyTheAveragesWhoseFlagIsSetAreRecomputed) {
  const PriceSeries bars = test::RandomWalkBars(200);
  ChartData data;
  BuildChartSeries(chart_, bars, data);
  data.ChartMAV1 = {0, 9, 9};
  data.ChartMAV2 = {0, 9, 9};
  chart_.ShowPriceMAV1 = true;
  CalcMovingAverageOverlays(chart_, parameters_, Context(), data);

  // The expected series has one entry per element of bars, leading entry included. With the
  // fixture's default average kind, MAV1 equals EmaOfClose over 10 bars.
  IndicatorSeries expected(bars.size(), 0.0f);
  int count = BarCount(bars);
  EmaOfClose(bars, expected, 10, count);
  EXPECT_EQ(data.ChartMAV1, expected);
  EXPECT_EQ(data.ChartMAV2, (IndicatorSeries{0, 9, 9}));
}

// With 15 bars, the 20-bar MAV1 and the 20-bar Bollinger band are too long. They stay all zeros
// over 16 entries (15 bars plus the leading entry), and one message is shown for each, the
// average's first. The 5-bar MAV2 and the SAR are still computed.
TEST_F(OverlaysTest, TooFewBarsShowTheMessageLeaveZerosAndGoOn) {
  const PriceSeries bars = test::RandomWalkBars(15);
  chart_.ShowPriceMAV1 = chart_.ShowPriceMAV2 = true;
  parameters_.MAVUseExp = kFlagFalse;
  parameters_.MAV1 = 20;  // more than the 15 bars
  parameters_.MAV2 = 5;
  const ChartData data = ComputeAll(bars);

  EXPECT_EQ(data.ChartMAV1, IndicatorSeries(16, 0.0f));
  EXPECT_NE(data.ChartMAV2[15], 0.0f) << "the second average is still computed";
  EXPECT_EQ(data.BollingerMiddle, IndicatorSeries(16, 0.0f));
  EXPECT_NE(data.ParabolicSAR[15], 0.0f) << "the Parabolic SAR is still computed";
  ASSERT_EQ(presenter_.shown().size(), 2u);
  EXPECT_EQ(presenter_.shown()[0].text, "Det finns för få lagrade kurser för att beräkna medelvärdet");
  EXPECT_EQ(presenter_.shown()[1].text, "Det finns för få lagrade kurser för att beräkna Bollinger");
}

// On the exponential scale each overlay is the logarithm of the linear one, converted once.
TEST_F(OverlaysTest, ExponentialOverlaysAreTheLogarithmsOfTheLinearOnes) {
  PriceSeries bars = test::RandomWalkBars(400);
  chart_.ShowPriceMAV1 = chart_.ShowPriceMAV2 = true;
  // Both average kinds and all three periods are checked, each computed once on the linear scale
  // and once on the exponential scale from the same bars.
  for (Flag16 exponential_average : {kFlagTrue, kFlagFalse}) {
    for (int period : {kPeriodDay, kPeriodWeek, kPeriodMonth}) {
      parameters_.MAVUseExp = exponential_average;
      chart_.Period = period;
      chart_.ExponentialPrice = false;
      const ChartData linear = ComputeAll(bars);
      chart_.ExponentialPrice = true;
      const ChartData exponential = ComputeAll(bars);

      const std::pair<const IndicatorSeries*, const IndicatorSeries*> overlays[] = {
          {&linear.ChartMAV1, &exponential.ChartMAV1},
          {&linear.ChartMAV2, &exponential.ChartMAV2},
          {&linear.BollingerUpper, &exponential.BollingerUpper},
          {&linear.BollingerLower, &exponential.BollingerLower},
          {&linear.BollingerMiddle, &exponential.BollingerMiddle},
          {&linear.ParabolicSAR, &exponential.ParabolicSAR}};
      for (size_t k = 0; k < std::size(overlays); ++k) {
        const IndicatorSeries& lin = *overlays[k].first;
        const IndicatorSeries& exp = *overlays[k].second;
        ASSERT_EQ(lin.size(), exp.size());
        ASSERT_EQ(lin.size(), exponential.ChartSeries.size());
        // Index 0 is the leading entry and is skipped.
        for (size_t i = 1; i < lin.size(); ++i) {
          // The comparison is exact. The expected value is the logarithm, taken in double, of the
          // linear float value, and 0 where that value is not above zero.
          const float expected =
              lin[i] > 0 ? static_cast<float>(std::log(static_cast<double>(lin[i]))) : 0.0f;
          ASSERT_EQ(exp[i], expected) << "overlay " << k << " bar " << i << " period " << period;
        }
      }
    }
  }
}

// The chart never draws fewer than three bars, but a recompute over fewer must not fail.
TEST_F(OverlaysTest, NoOrOneBarGiveSeriesOfThatLength) {
  chart_.ShowPriceMAV1 = chart_.ShowPriceMAV2 = true;
  // Both 0 and 1 bars are run; each series still has bars + 1 entries, so the leading entry is
  // always present.
  for (int bars : {0, 1}) {
    const ChartData data = ComputeAll(test::RandomWalkBars(bars));
    const size_t size = static_cast<size_t>(bars) + 1;
    EXPECT_EQ(data.ChartMAV1.size(), size) << bars;
    EXPECT_EQ(data.BollingerUpper.size(), size) << bars;
    EXPECT_EQ(data.ParabolicSAR.size(), size) << bars;
  }
}

}  // namespace
}  // namespace pk
