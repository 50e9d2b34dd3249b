// The volatility indicators, Bollinger bands and Parabolic SAR: hand-worked float32
// cases, the edge cases, messages and lengths below 1.
#include "indicators/volatility_indicators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "indicators/indicator_test_util.h"
#include "support/price_walk.h"

namespace pk {
namespace {

using test::BarsFromCloses;
using test::BarsFromHlcv;
using test::Filled;
using test::NearSeries;
using test::SameSeries;
using test::Series;

// Builds one bar per high and pairs it with the low at the same position, setting the close to
// that low and the volume to 0. Each bar is taken as element 1 of a one-bar series, since series
// are 1-based with slot 0 unused. The lows list must be at least as long as the highs, because its
// iterator is advanced without a check.
PriceSeries HighsAndLows(std::initializer_list<float> highs, std::initializer_list<float> lows) {
  PriceSeries bars = EmptyPriceSeries();
  auto low = lows.begin();
  for (float h : highs) {
    bars.push_back(BarsFromHlcv({{h, *low, *low, 0}})[1]);
    ++low;
  }
  return bars;
}

TEST(CalcParabolicSAR, ATouchReversesAtOnce) {
  // Low(2) = 0.02 x High(1) + 0.98 x Low(1): the candidate touches the bar.
  const PriceSeries bars = HighsAndLows({10, 9}, {8, 8.04f});
  IndicatorSeries sar;
  FlagSeries is_long;
  // The fourth argument is the bar count. Bar 1 starts long at its own low, 8. Bar 2's candidate,
  // 8.04, equals its low, and equality already counts as a reversal, so the SAR jumps to the
  // extreme high 10 and the flag turns false. Slot 0 of both outputs stays 0.
  CalcParabolicSAR(bars, sar, is_long, 2, 0.02f);
  EXPECT_TRUE(SameSeries(sar, Series({8, 10})));
  EXPECT_EQ(is_long, (FlagSeries{0, kFlagTrue, kFlagFalse}));
}

// A rising run (the factor steps 0.02, 0.12, then the cap 0.2), a long clamp to the lower
// of two lows (bar 5), a reversal (bar 7) that brings the factor back to 0.02 (bar 8), a
// short clamp to the lower of two highs (bar 8: 15.9, not 16) and a reversal back (bar 9).
TEST(CalcParabolicSAR, FactorStepsToTheCapClampsAndReverses) {
  const PriceSeries bars =
      HighsAndLows({11, 12, 13, 14, 15, 16, 15.9f, 15, 20}, {6, 7, 8, 9, 10, 11, 10, 9, 9.5f});
  IndicatorSeries sar;
  FlagSeries is_long;
  // The last argument is what each new extreme adds to the factor: 0.02 + 0.1 gives 0.12, and the
  // next step to 0.22 is cut to 0.2.
  CalcParabolicSAR(bars, sar, is_long, 9, 0.1f);
  // Traced: bar 3 is 6 + 0.12 x (12 - 6) = 6.72 and bar 4 is 6.72 + 0.2 x (13 - 6.72) = 7.976. Bar
  // 5's candidate of 9.18 is pulled down to 8. Bar 7's candidate is clamped to 10, its low touches
  // it, and the SAR flips to the extreme high 16. On bar 9 the high of 20 passes the short
  // candidate, so the SAR becomes the extreme low 9.
  EXPECT_TRUE(NearSeries(sar, Series({6, 6, 6.72f, 7.9760003f, 8, 9.3999996f, 16, 15.9f, 9})));
  const Flag16 t = kFlagTrue, f = kFlagFalse;
  EXPECT_EQ(is_long, (FlagSeries{0, t, t, t, t, t, t, f, f, t}));
}

// A single bar starts long at its low. An empty series with count 0 still leaves each output with
// its slot 0. The reused outputs are cut back from two entries to one.
TEST(CalcParabolicSAR, OneBarAndNone) {
  IndicatorSeries sar;
  FlagSeries is_long;
  CalcParabolicSAR(HighsAndLows({5}, {4}), sar, is_long, 1, 0.02f);
  EXPECT_TRUE(SameSeries(sar, Series({4})));
  EXPECT_EQ(is_long, (FlagSeries{0, kFlagTrue}));
  CalcParabolicSAR(EmptyPriceSeries(), sar, is_long, 0, 0.02f);
  EXPECT_EQ(sar.size(), 1u);
  EXPECT_EQ(is_long.size(), 1u);
}

// Default parameters, with only the Bollinger length and the band width in deviations replaced.
ParameterSet Bollinger(int len, float width) {
  ParameterSet p = InitParameterDefaults();
  p.BollingerMAV = len;
  p.BollingerSTD = width;
  return p;
}

TEST(CalcBollinger, PopulationDeviationAboutTheCurrentMiddle) {
  IndicatorSeries upper, lower, middle;
  EXPECT_TRUE(
      CalcBollinger(BarsFromCloses({1, 2, 3, 4, 6}), upper, lower, middle, 5, Bollinger(3, 2), {}).ok());
  // Before the length is reached, the middle is the mean of the bars so far and both bands equal
  // it. For bar 2 that is (1 + 2) / 2 = 1.5.
  EXPECT_TRUE(NearSeries(middle, Series({1, 1.5f, 2, 3, 4.3333335f})));
  // Window 1, 2, 3 about 2: sqrt(2 / 3) = 0.8164966.
  EXPECT_TRUE(NearSeries(upper, Series({1, 1.5f, 3.6329932f, 4.6329932f, 6.8277717f})));
  // Bar 5's window 3, 4, 6 has mean 4.3333 and squared deviations summing to 4.6667. Divided by 3,
  // not 2, that gives 1.5556, whose root 1.2472 times 2 puts the bands at 6.8278 and 1.8389.
  EXPECT_TRUE(NearSeries(lower, Series({1, 1.5f, 0.36700678f, 1.3670068f, 1.8388953f})));
}

TEST(CalcBollinger, LengthEqualToTheCountGivesBandsOnTheLastBarOnly) {
  const PriceSeries bars = test::RandomWalkBars(20);
  IndicatorSeries upper, lower, middle;
  // With the length equal to the count, bars 1 to 19 get zero-width bands and only bar 20 has a
  // full window. The strict checks rely on the walk's 20 closes not all being equal.
  EXPECT_TRUE(CalcBollinger(bars, upper, lower, middle, 20, Bollinger(20, 2), {}).ok());
  for (int i = 1; i < 20; ++i) {
    EXPECT_EQ(upper[i], middle[i]) << i;
    EXPECT_EQ(lower[i], middle[i]) << i;
  }
  EXPECT_GT(upper[20], middle[20]);
  EXPECT_LT(lower[20], middle[20]);
}

using test::OneLine;
using test::RefusalCase;

// Adapters that give each routine the shared table shape (bars, output, one length, context).
// Where a routine takes a bar count, the count comes from the bars themselves.
Status Atr(const PriceSeries& b, IndicatorSeries& o, int n, const IndicatorContext& ctx) {
  return CalcATR(b, o, n, BarCount(b), ctx);
}
// Fixes the rate-of-change span m and lets the table's length drive n. ChaikinVolatilitySpan does
// the reverse, so rows can probe either argument.
OneLine ChaikinVolatility(int m) {
  return [m](const PriceSeries& b, IndicatorSeries& o, int n, const IndicatorContext& ctx) {
    return CalcChaikinVolatility(b, o, n, m, BarCount(b), ctx);
  };
}
OneLine ChaikinVolatilitySpan(int n) {
  return [n](const PriceSeries& b, IndicatorSeries& o, int m, const IndicatorContext& ctx) {
    return CalcChaikinVolatility(b, o, n, m, BarCount(b), ctx);
  };
}
Status StdDev(const PriceSeries& b, IndicatorSeries& o, int n, const IndicatorContext& ctx) {
  return CalcLogReturnStdDev(b, o, n, BarCount(b), ctx);
}
// Passes the table's length through the parameter set's Volatility field. The period picks the
// scaling factor that the hand cases check.
OneLine Volatility(int period) {
  return [period](const PriceSeries& b, IndicatorSeries& o, int n, const IndicatorContext& ctx) {
    ParameterSet p = InitParameterDefaults();
    p.Volatility = n;
    return CalcVolatility(b, o, p, period, ctx);
  };
}
// Only the upper band reaches the caller. Lower and middle are scratch, and the width is fixed at
// 2.
Status BollingerUpper(const PriceSeries& b, IndicatorSeries& o, int n, const IndicatorContext& ctx) {
  IndicatorSeries lower, middle;
  return CalcBollinger(b, o, lower, middle, BarCount(b), Bollinger(n, 2), ctx);
}

// Each close is the previous float close times ratio, multiplied in double and rounded back to
// float. This makes the log returns equal except for rounding.
PriceSeries Geometric(float first, double ratio, int count) {
  PriceSeries bars = BarsFromCloses({first});
  for (int i = 2; i <= count; ++i)
    bars.push_back(BarsFromCloses({static_cast<float>(bars.back().Close * ratio)})[1]);
  return bars;
}

using test::HandCase;

class VolatilityHandCases : public ::testing::TestWithParam<HandCase> {};

TEST_P(VolatilityHandCases, Values) {
  test::ExpectHandCase(GetParam(), /*presize=*/false);
}

// log 2 / sqrt(3) for three bars holding two doublings and one flat day.
constexpr float kTwoOfThree = 0.40018871f;

// Traces: in the second ATR row, bar 3 is (0 + 3 + 2) / 3 = 1.6667 and bar 4 is (3 + 2 + 2) / 3.
// Chaikin's volatility with n = m = 1 sees ranges 2, 4, 0, 3: (4 - 2) / 2 gives +100 %, (0 - 4) /
// 4 gives -100 %, then the zero range one bar back carries -100. The value 0.49012908 is log 2 /
// sqrt(2). The volatility rows are kTwoOfThree times sqrt(250), sqrt(52) and sqrt(12), for example
// 0.40018871 x 15.811 = 6.3275.
INSTANTIATE_TEST_SUITE_P(
    Rows, VolatilityHandCases,
    ::testing::Values(
        // True ranges 0, 3, 2, 2: the gap up on bar 3 (20 after a close of 11) does not widen
        // it; bar 1 keeps its own 0 and bar n = 2 is the mean of bars 1 and 2.
        HandCase{"ATR: plain mean of true ranges that ignore gaps", Atr,
                 BarsFromHlcv({{10, 8, 9, 0}, {12, 9, 11, 0}, {20, 19, 19.5f, 0}, {20, 18, 18.5f, 0}}), 2,
                 Series({0, 1.5f, 2.5f, 2})},
        HandCase{"ATR n = count - 1: bars before n hold their own true range", Atr,
                 BarsFromHlcv({{10, 8, 9, 0}, {12, 9, 11, 0}, {20, 19, 19.5f, 0}, {20, 18, 18.5f, 0}}), 3,
                 Series({0, 3, 1.6666666f, 2.3333333f})},
        HandCase{"Chaikin's volatility: 0 on bars 1..m, a zero average m back carries", ChaikinVolatility(1),
                 HighsAndLows({2, 4, 5, 3}, {0, 0, 5, 0}), 1, Series({0, 100, -100, -100})},
        HandCase{"standard deviation: bars 1..n take bar n's value", StdDev, BarsFromCloses({1, 2, 4, 4, 8}),
                 3, Series({kTwoOfThree, kTwoOfThree, kTwoOfThree, kTwoOfThree, kTwoOfThree})},
        HandCase{"standard deviation: no logarithm of a zero ratio", StdDev, BarsFromCloses({1, 2, 0, 4}), 2,
                 Series({0.49012908f, 0.49012908f, 0.49012908f, 0})},
        HandCase{"standard deviation: n = 1 gives zeros", StdDev, BarsFromCloses({1, 2, 4, 4, 8}), 1,
                 Series({0, 0, 0, 0, 0})},
        // Equal returns give a difference of about -4.5e-10 for the square root: left at 0.
        HandCase{"standard deviation: a negative radicand leaves 0", StdDev, Geometric(1, 1.1, 5), 2,
                 Series({0.067394488f, 0.067394488f, 0, 0, 0})},
        HandCase{"volatility, daily: x sqrt(250)", Volatility(kPeriodDay), BarsFromCloses({1, 2, 4, 4, 8}), 3,
                 Filled(5, 6.3275390f)},
        HandCase{"volatility, weekly: x sqrt(52)", Volatility(kPeriodWeek), BarsFromCloses({1, 2, 4, 4, 8}),
                 3, Filled(5, 2.8858018f)},
        HandCase{"volatility, monthly: x sqrt(12)", Volatility(kPeriodMonth), BarsFromCloses({1, 2, 4, 4, 8}),
                 3, Filled(5, 1.3862944f)}));

class VolatilityRefusals : public ::testing::TestWithParam<RefusalCase> {};

// Each row runs on a walk of c.bars bars with a refused length. Bollinger refuses 19 bars at
// length 20. ATR and Chaikin's volatility refuse a length or span equal to the count, and a span
// of 9 over 5 bars. The standard deviation, including through the volatility, refuses a length
// above the count.
TEST_P(VolatilityRefusals, MessageUnderTheQuietRuleAndZeros) {
  const RefusalCase& c = GetParam();
  test::ExpectRefusalUnderTheQuietRule(c, test::RandomWalkBars(c.bars));
}

// Mended: a rate-of-change span m that is not below the count is refused like too few
// bars (the old routine wrote past its output there).
INSTANTIATE_TEST_SUITE_P(
    Rows, VolatilityRefusals,
    ::testing::Values(RefusalCase{"Bollinger", BollingerUpper, 19, 20},
                      RefusalCase{"Average True Range", Atr, 5, 5},
                      RefusalCase{"Chaikin's Volatility", ChaikinVolatility(2), 5, 5},
                      RefusalCase{"Chaikin's Volatility", ChaikinVolatilitySpan(2), 5, 5},
                      RefusalCase{"Chaikin's Volatility", ChaikinVolatilitySpan(2), 5, 9},
                      RefusalCase{"Standard Deviation", StdDev, 5, 6},
                      RefusalCase{"Standard Deviation", Volatility(kPeriodDay), 5, 6}));

// Each row is the smallest count that computes for a length refused above. That is one bar more
// for ATR and Chaikin's volatility, and the same count for Bollinger and the standard deviation.
TEST(VolatilityMinimumTests, FirstCountsThatCompute) {
  struct Row {
    const char* what;
    OneLine routine;
    int bars, n;
  };
  const Row rows[] = {{"Bollinger L <= count", BollingerUpper, 20, 20},
                      {"ATR n < count", Atr, 6, 5},
                      {"Chaikin's volatility n < count", ChaikinVolatility(2), 6, 5},
                      {"Chaikin's volatility m < count", ChaikinVolatilitySpan(2), 6, 5},
                      {"standard deviation n <= count", StdDev, 6, 6}};
  for (const Row& row : rows) {
    test::MessageCapture cap;
    IndicatorSeries out;
    EXPECT_TRUE(row.routine(test::RandomWalkBars(row.bars), out, row.n, cap.Chart()).ok());
    EXPECT_TRUE(cap.presenter.shown().empty()) << row.what;
    // Series are 1-based, so out[row.bars] is the last bar, and it must hold a nonzero computed
    // value.
    EXPECT_NE(out[row.bars], 0.0f) << row.what;
  }
}

TEST(VolatilityLengths, BelowOneGiveZerosWithoutAMessage) {
  const PriceSeries bars = test::RandomWalkBars(30);
  const std::pair<const char*, OneLine> rows[] = {{"Bollinger", BollingerUpper},
                                                  {"ATR", Atr},
                                                  {"Chaikin's volatility n", ChaikinVolatility(3)},
                                                  {"Chaikin's volatility m", ChaikinVolatilitySpan(3)},
                                                  {"standard deviation", StdDev},
                                                  {"volatility", Volatility(kPeriodDay)}};
  for (const auto& [what, routine] : rows) {
    for (int n : {0, -1}) {
      test::MessageCapture cap;
      // The -7 prefill makes any slot left unwritten show. Every slot must come back 0 for lengths
      // 0 and -1.
      IndicatorSeries out = Filled(30, -7.0f);
      EXPECT_TRUE(routine(bars, out, n, cap.Chart()).ok());
      EXPECT_TRUE(SameSeries(out, Filled(30, 0.0f))) << what << " " << n;
      EXPECT_TRUE(cap.presenter.shown().empty()) << what << " " << n;
    }
  }
}

}  // namespace
}  // namespace pk
