// The price indicators: hand-worked float32 cases of every warm-up, carry and zero-divisor
// rule, the edge cases, the too-few-prices messages and lengths below 1.
#include "indicators/price_indicators.h"

#include <gtest/gtest.h>

#include <functional>

#include "indicators/indicator_test_util.h"
#include "indicators/moving_averages.h"
#include "support/price_walk.h"

namespace pk {
namespace {

using test::BarsFromCloses;
using test::BarsFromHlcv;
using test::Filled;
using test::NearSeries;
using test::SameSeries;
using test::Series;

// A routine over bars with one length, filling one fresh series.
using test::OneLine;
using test::RefusalCase;

using test::HandCase;

class PriceIndicatorHandCases : public ::testing::TestWithParam<HandCase> {};

TEST_P(PriceIndicatorHandCases, Values) {
  test::ExpectHandCase(GetParam(), /*presize=*/true);
}

// Each adapter gives one Calc routine the OneLine shape of bars, output, length and context,
// passing BarCount(b) as the count. That way every table below can call any routine the same way.
Status Momentum(const PriceSeries& b, IndicatorSeries& o, int n, const IndicatorContext& ctx) {
  return CalcMomentum(b, o, n, BarCount(b), ctx);
}
Status Rsi(const PriceSeries& b, IndicatorSeries& o, int n, const IndicatorContext& ctx) {
  return CalcRSI(b, o, n, BarCount(b), ctx);
}
Status Roc(const PriceSeries& b, IndicatorSeries& o, int n, const IndicatorContext& ctx) {
  return CalcPriceROC(b, o, n, BarCount(b), ctx);
}
Status Dpo(const PriceSeries& b, IndicatorSeries& o, int n, const IndicatorContext& ctx) {
  return CalcDPO(b, o, n, BarCount(b), ctx);
}
Status Trix(const PriceSeries& b, IndicatorSeries& o, int n, const IndicatorContext& ctx) {
  return CalcTRIX(b, o, n, BarCount(b), ctx);
}
// The stochastic takes a second length, the slowing, so it is built as a lambda that captures it.
// The rows use slowing 1, which copies the raw %K, and slowing 3, which smooths it.
OneLine Stochastic(int slowing) {
  return [slowing](const PriceSeries& b, IndicatorSeries& o, int n, const IndicatorContext& ctx) {
    return CalcStochastic(b, o, n, BarCount(b), ctx, slowing);
  };
}
// CalcMACD takes no length, so the length argument is ignored. Its signal line lands in a local
// series that is dropped, so these tables check only the MACD line.
Status MacdLine(const PriceSeries& b, IndicatorSeries& o, int, const IndicatorContext& ctx) {
  IndicatorSeries signal;
  return CalcMACD(b, o, signal, BarCount(b), ctx);
}
// CalcTypicalPrice returns no Status, so the adapter reports Ok itself. The length is unused,
// which is why its hand row passes 0.
Status TypicalPrice(const PriceSeries& b, IndicatorSeries& o, int, const IndicatorContext&) {
  CalcTypicalPrice(b, o, BarCount(b));
  return Status::Ok();
}

// Windows for the stochastic: n = 3 gives raw %K 50, 50, 50, 100, 25.
const PriceSeries kStochasticBars =
    BarsFromHlcv({{10, 8, 9, 0}, {12, 9, 11, 0}, {11, 9, 10, 0}, {13, 10, 13, 0}, {13, 10, 10, 0}});

// Bars start at index 1, so BarsFromCloses({20})[1] is the single real bar of that series. The
// result is a step from 10 to 20 over 26 bars, exactly the count NeedsTwentySixBars shows CalcMACD
// accepts.
PriceSeries MacdBars() {  // one close of 10, then 25 of 20
  PriceSeries bars = BarsFromCloses({10});
  for (int i = 0; i < 25; ++i) bars.push_back(BarsFromCloses({20})[1]);
  return bars;
}

// In the momentum row with n = 2, bar 3 is 15 / 10 × 100 = 150 and bar 5 is 30 / 15 × 100 = 200.
// Bar 6 looks back to the close of 0 on bar 4, so it keeps 200. The ROC row follows the same path:
// bar 3 is (15 − 10) / 10 × 100 = 50 and bar 4 is −100.
INSTANTIATE_TEST_SUITE_P(
    Rows, PriceIndicatorHandCases,
    ::testing::Values(
        HandCase{"momentum: 100 on bars 1..n, ratio x 100, a zero close n back carries", Momentum,
                 BarsFromCloses({10, 20, 15, 0, 30, 45}), 2, Series({100, 100, 150, 0, 200, 200})},
        HandCase{"momentum n = count - 1: one computed bar", Momentum, BarsFromCloses({10, 20, 15}), 2,
                 Series({100, 100, 150})},
        HandCase{"rate of change: 100 on bars 1..n, percent change, a zero close n back carries", Roc,
                 BarsFromCloses({10, 20, 15, 0, 30, 45}), 2, Series({100, 100, 50, -100, 100, 100})},
        HandCase{"RSI: 50 on bars 1..n, averages start at 0", Rsi, BarsFromCloses({10, 11, 10, 12}), 2,
                 Series({50, 50, 33.333332f, 81.818184f})},
        HandCase{"RSI: an unchanged close shrinks both averages alike", Rsi, BarsFromCloses({10, 8, 10, 10}),
                 2, Series({50, 50, 66.666664f, 66.666664f})},
        HandCase{"RSI n = count: 50 everywhere", Rsi, BarsFromCloses({10, 11, 10, 12}), 4,
                 Series({50, 50, 50, 50})},
        // Mended: without any fall the RSI is at its top (the old line dropped to 0 and read
        // as oversold); with no move at all it sits in the middle.
        HandCase{"RSI: only rises give 100", Rsi, BarsFromCloses({10, 11, 12, 13}), 2,
                 Series({50, 50, 100, 100})},
        HandCase{"RSI: no move gives 50", Rsi, BarsFromCloses({10, 10, 10, 10}), 2, Series({50, 50, 50, 50})},
        HandCase{"stochastic: raw 50 before bar n, slowing 1 copies it", Stochastic(1), kStochasticBars, 3,
                 Series({50, 50, 50, 100, 25})},
        HandCase{"stochastic: smoothed by an EMA over the slowing length", Stochastic(3), kStochasticBars, 3,
                 Series({50, 50, 50, 75, 50})},
        HandCase{"stochastic: a window without range repeats the previous raw value", Stochastic(1),
                 BarsFromHlcv({{10, 8, 9, 0}, {5, 5, 5, 0}, {5, 5, 5, 0}, {5, 5, 5, 0}}), 2,
                 Series({50, 0, 0, 0})},
        HandCase{"stochastic: n = 1 and a flat first bar start from 0", Stochastic(1),
                 BarsFromHlcv({{5, 5, 5, 0}, {6, 4, 5.5f, 0}}), 1, Series({0, 75})},
        HandCase{"stochastic: a flat series holds 50", Stochastic(3),
                 BarsFromHlcv({{5, 5, 5, 0}, {5, 5, 5, 0}, {5, 5, 5, 0}, {5, 5, 5, 0}}), 2,
                 Series({50, 50, 50, 50})},
        // Mended: the lowest low is the window's own, however high prices are (the old
        // start value of 32000 made an index at 40000 read near 100).
        HandCase{"stochastic: prices above 32000", Stochastic(1), BarsFromHlcv({{40010, 40000, 40005, 0}}), 1,
                 Series({50})},
        HandCase{"DPO n = 4, k = 3: own average up to bar 3, then three bars back", Dpo,
                 BarsFromCloses({1, 2, 3, 4, 5, 6, 7, 8}), 4, Series({0, 0.5f, 1, 3, 3.5f, 4, 4.5f, 4.5f})},
        HandCase{"TRIX n = 1: percent change of the close, a zero previous value carries", Trix,
                 BarsFromCloses({10, 20, 0, 5, 10}), 1, Series({0, 100, -100, -100, 100})},
        HandCase{"TRIX n = 3: triple average 8, 9, 10.5, 12", Trix, BarsFromCloses({8, 16, 16, 16}), 3,
                 Series({0, 12.5f, 16.666666f, 14.285714f})},
        HandCase{"typical price: (L + H + C) / 3", TypicalPrice,
                 BarsFromHlcv({{2, 1, 3, 0}, {0.2f, 0.1f, 0.3f, 0}}), 0, Series({2, 0.2f})}));

// Bar 2 traced: the 12-bar average is 10 + 0.15384616 × 10 = 11.538462 and the 26-bar average is
// 10.740741, so the line is 0.7977209. The signal is then 0 + 0.2 × 0.7977209 = 0.1595442.
TEST(CalcMACD, HandCaseOfAStep) {
  // k12 = 0.15384616, k26 = 0.074074075, k9 = 0.2 as float32; bar 1 gives 0 on both lines.
  IndicatorSeries line, signal;
  EXPECT_TRUE(CalcMACD(MacdBars(), line, signal, 26, {}).ok());
  struct Row {
    int bar;
    float line, signal;
  };
  for (const Row& r : {Row{1, 0, 0}, Row{2, 0.79772091f, 0.15954418f}, Row{3, 1.4136248f, 0.41036031f},
                       Row{26, 1.3066349f, 1.6672919f}}) {
    EXPECT_FLOAT_EQ(line[r.bar], r.line) << r.bar;
    EXPECT_FLOAT_EQ(signal[r.bar], r.signal) << r.bar;
  }
}

// The hand case fixes a few bars; every bar must be the plain three averages.
TEST(CalcMACD, OnePassEqualsTheThreeAverages) {
  // The expected lines are built from separate EmaOfClose and EmaOfSeries runs. The line is filled
  // from bar 1, and slot 0 is left as SizeSeries sets it.
  const PriceSeries bars = test::RandomWalkBars(600);
  IndicatorSeries line, signal, e12, e26, expected_line, expected_signal;
  EXPECT_TRUE(CalcMACD(bars, line, signal, BarCount(bars), {}).ok());
  int count = BarCount(bars);
  SizeSeries(e12, count);
  SizeSeries(e26, count);
  EmaOfClose(bars, e12, 12, count);
  EmaOfClose(bars, e26, 26, count);
  SizeSeries(expected_line, count);
  for (int i = 1; i <= count; ++i) expected_line[i] = e12[i] - e26[i];
  SizeSeries(expected_signal, count);
  EmaOfSeries(expected_line, expected_signal, 9, count);
  EXPECT_TRUE(SameSeries(line, expected_line));
  EXPECT_TRUE(SameSeries(signal, expected_signal));
}

TEST(CalcTRIX, OnePassEqualsTheThreeAverages) {
  const PriceSeries bars = test::RandomWalkBars(600);
  IndicatorSeries trix, e1, e2, e3;
  EXPECT_TRUE(CalcTRIX(bars, trix, 15, BarCount(bars), {}).ok());
  int count = BarCount(bars);
  SizeSeries(e1, count);
  EmaOfClose(bars, e1, 15, count);
  SizeSeries(e2, count);
  EmaOfSeries(e1, e2, 15, count);
  SizeSeries(e3, count);
  EmaOfSeries(e2, e3, 15, count);
  // The expected TRIX is the change of the triple average, worked in double and rounded to float.
  // ASSERT_EQ needs the one-pass routine to match it bit for bit. Bar 1 has no earlier average and
  // must be 0.
  for (int i = 2; i <= count; ++i) {
    ASSERT_EQ(trix[i], static_cast<float>((static_cast<double>(e3[i]) - e3[i - 1]) / e3[i - 1] * 100.0)) << i;
  }
  EXPECT_EQ(trix[1], 0.0f);
}

TEST(CalcDPO, ComparesWithTheAverageThatEndedKBarsEarlier) {
  const PriceSeries bars = test::RandomWalkBars(80);
  struct Row {
    int n, k;
  };
  // Every row pairs n with k = n / 2 + 1 in integer division. For example, 20 and 21 both give 11,
  // and 4 gives 3.
  for (const Row& row : {Row{20, 11}, Row{21, 11}, Row{1, 1}, Row{4, 3}}) {
    IndicatorSeries dpo, avg;
    EXPECT_TRUE(CalcDPO(bars, dpo, row.n, 80, {}).ok());
    EXPECT_TRUE(SmaOfClose(bars, avg, row.n, 80, {}).ok());
    for (int i = 1; i <= 80; ++i) {
      // Bars up to k compare with their own average, and later bars with the average that ended k
      // bars earlier. With n = 4 and k = 3, bar 4 is 4 − avg[1] = 3 and bar 8 is 8 − (2 + 3 + 4 +
      // 5) / 4 = 4.5.
      const int j = i > row.k ? i - row.k : i;
      ASSERT_EQ(dpo[i], bars[i].Close - avg[j]) << "n " << row.n << " bar " << i;
    }
  }
}

// With 26 bars there is no message and a nonzero last bar. After one pop_back there are 25 bars,
// which gives the too-few-prices status and exactly one message. Both output series are then
// zeroed across 25 bars.
TEST(CalcMACD, NeedsTwentySixBars) {
  test::MessageCapture cap;
  PriceSeries bars = MacdBars();
  IndicatorSeries line, signal;
  EXPECT_TRUE(CalcMACD(bars, line, signal, 26, cap.Chart()).ok());
  EXPECT_TRUE(cap.presenter.shown().empty());
  EXPECT_NE(line[26], 0.0f);
  bars.pop_back();
  EXPECT_TRUE(IsTooFewPrices(CalcMACD(bars, line, signal, 25, cap.Chart())));
  EXPECT_EQ(cap.Texts(), std::vector<std::string>{test::TooFewPrices("MACD")});
  EXPECT_TRUE(SameSeries(line, Filled(25, 0)));
  EXPECT_TRUE(SameSeries(signal, Filled(25, 0)));
}

// A count below the bar total, 30 of 40, still gives the same series as the full count. Both MACD
// and TRIX fill all 40 bars whatever count they are given.
TEST(CalcMACD, AndTRIXRunOverEveryBarWhateverTheCount) {
  const PriceSeries bars = test::RandomWalkBars(40);
  IndicatorSeries line, signal, full_line, full_signal, trix, full_trix;
  EXPECT_TRUE(CalcMACD(bars, line, signal, 30, {}).ok());
  EXPECT_TRUE(CalcMACD(bars, full_line, full_signal, 40, {}).ok());
  EXPECT_TRUE(SameSeries(line, full_line));
  EXPECT_TRUE(SameSeries(signal, full_signal));
  EXPECT_TRUE(CalcTRIX(bars, trix, 5, 30, {}).ok());
  EXPECT_TRUE(CalcTRIX(bars, full_trix, 5, 40, {}).ok());
  EXPECT_TRUE(SameSeries(trix, full_trix));
}

// Each routine with too few bars: the message with its word under the quiet rule; its own
// series all 0, a caller's series untouched.

class PriceIndicatorRefusals : public ::testing::TestWithParam<RefusalCase> {};

// The last flag of each row matches the sizes_its_output column in the lengths test below. It is
// false for Momentum and RSI and true for the rest.
TEST_P(PriceIndicatorRefusals, MessageUnderTheQuietRuleAndZeros) {
  const RefusalCase& c = GetParam();
  test::ExpectRefusalUnderTheQuietRule(c, test::RandomWalkBars(c.bars));
}

// Each row is one bar below the boundary in PriceIndicatorMinimumTests. For example, Momentum
// refuses 5 bars at n = 5 but computes 6 bars at n = 5.
INSTANTIATE_TEST_SUITE_P(Rows, PriceIndicatorRefusals,
                         ::testing::Values(RefusalCase{"MACD", MacdLine, 25, 0, true},
                                           RefusalCase{"Momentum", Momentum, 5, 5, false},
                                           RefusalCase{"RSI", Rsi, 5, 6, false},
                                           RefusalCase{"Stochastic", Stochastic(3), 5, 6, true},
                                           RefusalCase{"Detrended Price Oscillator", Dpo, 5, 6, true},
                                           RefusalCase{"Rate-Of-Change", Roc, 5, 5, true},
                                           RefusalCase{"TRIX", Trix, 5, 5, true}));

// The boundary of each test: the first count that computes, without a message.
TEST(PriceIndicatorMinimumTests, StrictOrNotAsEachRoutineHasIt) {
  struct Row {
    const char* what;
    OneLine routine;
    int bars, n;
  };
  // Momentum, ROC and TRIX need n strictly below the bar count, while RSI, stochastic and DPO
  // accept n equal to it. The refusal rows with one bar fewer fail for both kinds.
  const Row rows[] = {{"momentum n < count", Momentum, 6, 5},
                      {"RSI n <= count", Rsi, 6, 6},
                      {"stochastic n <= count", Stochastic(3), 6, 6},
                      {"DPO n <= count", Dpo, 6, 6},
                      {"ROC n < count", Roc, 6, 5},
                      {"TRIX n < count", Trix, 6, 5}};
  for (const Row& row : rows) {
    test::MessageCapture cap;
    IndicatorSeries out;
    // The output is presized here because Momentum and RSI are the routines that do not size their
    // own output, as the lengths test shows.
    SizeSeries(out, row.bars);
    EXPECT_TRUE(row.routine(test::RandomWalkBars(row.bars), out, row.n, cap.Chart()).ok());
    EXPECT_TRUE(cap.presenter.shown().empty()) << row.what;
  }
}

// Lengths come from settings and workspace files; below 1 a routine refuses silently and
// never reads outside the series (run under AddressSanitizer to see the reads).
TEST(PriceIndicatorLengths, BelowOneGiveZerosWithoutAMessage) {
  const PriceSeries bars = test::RandomWalkBars(30);
  struct Row {
    const char* what;
    OneLine routine;
    bool sizes_its_output;
  };
  const Row rows[] = {{"momentum", Momentum, false},
                      {"RSI", Rsi, false},
                      {"stochastic", Stochastic(3), true},
                      {"DPO", Dpo, true},
                      {"ROC", Roc, true},
                      {"TRIX", Trix, true}};
  for (const Row& row : rows) {
    for (int n : {0, -1}) {
      test::MessageCapture cap;
      // The series is prefilled with −7 so the test can tell overwritten bars from untouched ones.
      // Routines that size their output must return 30 zeros, while Momentum and RSI must leave
      // every −7 in place.
      IndicatorSeries out = Filled(30, -7.0f);
      EXPECT_TRUE(row.routine(bars, out, n, cap.Chart()).ok());
      EXPECT_TRUE(SameSeries(out, Filled(30, row.sizes_its_output ? 0.0f : -7.0f))) << row.what << " " << n;
      EXPECT_TRUE(cap.presenter.shown().empty()) << row.what << " " << n;
    }
  }
  // A slowing length below 1 is checked with a valid n of 5 and gives the same silent result: all
  // 30 bars 0 and no message.
  for (int slowing : {0, -1}) {
    test::MessageCapture cap;
    IndicatorSeries out;
    EXPECT_TRUE(CalcStochastic(bars, out, 5, 30, cap.Chart(), slowing).ok());
    EXPECT_TRUE(SameSeries(out, Filled(30, 0.0f))) << slowing;
    EXPECT_TRUE(cap.presenter.shown().empty());
  }
}

TEST(PriceIndicatorCounts, EmptySeriesAndCountsBeyondTheBars) {
  const PriceSeries none = EmptyPriceSeries();
  const PriceSeries bars = BarsFromCloses({10, 11, 12});
  IndicatorSeries out;
  // With no bars and a count of 0, the output holds only slot 0, so its size is 1.
  CalcTypicalPrice(none, out, 0);
  EXPECT_EQ(out.size(), 1u);
  // A count of 99 over 3 bars still gives a size of 4, bars 1 to 3 plus slot 0, so the count does
  // not reach past the bars.
  CalcTypicalPrice(bars, out, 99);
  EXPECT_EQ(out.size(), 4u);
  EXPECT_TRUE(CalcPriceROC(bars, out, 1, 99, {}).ok());
  // With n = 1, bar 1 is the warm-up 100, bar 2 is (11 − 10) / 10 × 100 = 10, and bar 3 is (12 −
  // 11) / 11 × 100 = 9.0909.
  EXPECT_TRUE(NearSeries(out, Series({100, 10, 9.0909090f})));
  // The stochastic refuses an empty series even at n = 1. Its output then holds only slot 0.
  EXPECT_TRUE(IsTooFewPrices(CalcStochastic(none, out, 1, 0, {}, 1)));
  EXPECT_EQ(out.size(), 1u);
}

}  // namespace
}  // namespace pk
