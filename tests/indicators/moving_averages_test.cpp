// The moving averages, the too-few-prices message frame and the indicator name lists.
#include "indicators/moving_averages.h"

#include <gtest/gtest.h>

#include "indicators/indicator_names.h"
#include "indicators/indicator_test_util.h"

namespace pk {
namespace {

using test::BarsFromCloses;
using test::SameSeries;
using test::Series;

// One hand-worked exponential-average row. PrintTo makes gtest label a failing parameter by its
// description rather than by a dump of its bytes.
struct EmaCase {
  const char* what;
  IndicatorSeries in;
  int n;
  IndicatorSeries expected;
  friend void PrintTo(const EmaCase& c, std::ostream* os) { *os << c.what; }
};

class EmaHandCases : public ::testing::TestWithParam<EmaCase> {};

TEST_P(EmaHandCases, SeededWithTheFirstValue) {
  const EmaCase& c = GetParam();
  // The output starts at -7 in every slot, so any slot the average fails to write shows up in the
  // comparison. The count passed is size minus one because slot 0 is not one of the values. The
  // series are read from index 1, as the closes loop further down shows.
  IndicatorSeries out(c.in.size(), -7.0f);
  EmaOfSeries(c.in, out, c.n, static_cast<int>(c.in.size()) - 1);
  // Slot 0 is outside the counted values. Zeroing it keeps whatever EmaOfSeries leaves there out
  // of the check.
  out[0] = 0.0f;
  EXPECT_TRUE(SameSeries(out, c.expected)) << c.what;
}

// The smoothing factor is 2/(n+1). For n = 3, k = 0.5: 2, then 2+0.5·(4−2)=3, 3+0.5·(6−3)=4.5,
// 4.5+0.5·(6−4.5)=5.25. For n = 9, k = 0.2: 10, then 10+0.2·10=12. With n = 1, k is 1, so each
// value replaces the last. A single bar is only the seed.
INSTANTIATE_TEST_SUITE_P(
    Rows, EmaHandCases,
    ::testing::Values(EmaCase{"k = 0.5", Series({2, 4, 6, 6}), 3, Series({2, 3, 4.5f, 5.25f})},
                      EmaCase{"n = 1 copies the input", Series({5, 7, 1}), 1, Series({5, 7, 1})},
                      EmaCase{"n above the count, k = 0.2", Series({10, 20}), 9, Series({10, 12})},
                      EmaCase{"one bar", Series({3}), 5, Series({3})}));

TEST(EmaOfSeries, WorksInPlace) {
  IndicatorSeries s = Series({2, 4, 6, 6});
  // Each output needs only the previous output and the current input, so writing over the input as
  // it goes gives the same row as a separate output.
  EmaOfSeries(s, s, 3, 4);
  EXPECT_TRUE(SameSeries(s, Series({2, 3, 4.5f, 5.25f})));
}

TEST(EmaOfClose, ResetsTheCountToTheBarsAndHandsItBack) {
  const PriceSeries bars = BarsFromCloses({2, 4, 6, 6});
  // Whatever count is passed in (below, equal to or above the three-bar length), EmaOfClose writes
  // the real bar count, 4, back through the reference and averages all four bars. The output sized
  // to one slot must grow to hold them.
  for (int given : {1, 3, 9}) {
    IndicatorSeries out;
    SizeSeries(out, 1);
    int count = given;
    EmaOfClose(bars, out, 3, count);
    EXPECT_EQ(count, 4) << given;
    EXPECT_TRUE(SameSeries(out, Series({2, 3, 4.5f, 5.25f}))) << given;
  }
}

// One hand-worked simple-average row over bars. Bars are used because SmaOfClose reads their
// closes.
struct SmaCase {
  const char* what;
  PriceSeries bars;
  int n;
  IndicatorSeries expected;
  friend void PrintTo(const SmaCase& c, std::ostream* os) { *os << c.what; }
};

class SmaHandCases : public ::testing::TestWithParam<SmaCase> {};

TEST_P(SmaHandCases, ExpandingMeanThenCarriedWindowSum) {
  const SmaCase& c = GetParam();
  // A one-slot output holding -7 shows that the routine resizes it and overwrites every slot.
  IndicatorSeries out = Series({-7});
  // Only a length above the bar count counts as too few prices. Lengths of 0 and below are not
  // refused, yet they still give zeros, as the last rows show.
  const bool refused = c.n > BarCount(c.bars);
  EXPECT_EQ(IsTooFewPrices(SmaOfClose(c.bars, out, c.n, BarCount(c.bars), {})), refused);
  EXPECT_TRUE(SameSeries(out, c.expected)) << c.what;

  // The same over a float series.
  IndicatorSeries closes(1, 0.0f);
  for (int i = 1; i <= BarCount(c.bars); ++i) closes.push_back(c.bars[i].Close);
  IndicatorSeries out2;
  EXPECT_EQ(IsTooFewPrices(SmaOfSeries(closes, out2, c.n, BarCount(c.bars), {})), refused);
  EXPECT_TRUE(SameSeries(out2, c.expected)) << c.what;
}

// The first n−1 bars get the running mean, then the window mean. For n = 3: 1, (1+2)/2=1.5,
// (1+2+3)/3=2, (2+3+4)/3=3, and so on. When n equals the count, every bar is still in the warm-up:
// 2, 3, (2+4+9)/3=5.
INSTANTIATE_TEST_SUITE_P(
    Rows, SmaHandCases,
    ::testing::Values(
        SmaCase{"warm-up then window", BarsFromCloses({1, 2, 3, 4, 5, 6}), 3, Series({1, 1.5f, 2, 3, 4, 5})},
        SmaCase{"n = count: running mean on every bar", BarsFromCloses({2, 4, 9}), 3, Series({2, 3, 5})},
        SmaCase{"n = 1", BarsFromCloses({2, 4, 9}), 1, Series({2, 4, 9})},
        // 1e8 + 1 is 1e8 in float32; the carried sum never recovers the lost unit, so the
        // window of two ones averages 0.5, not 1.
        SmaCase{"the float32 sum drifts", BarsFromCloses({1e8f, 1, 1, 1}), 2,
                Series({1e8f, 5e7f, 0.5f, 0.5f})},
        SmaCase{"n = count + 1: zeros", BarsFromCloses({2, 4, 9}), 4, Series({0, 0, 0})},
        SmaCase{"n = 0: zeros", BarsFromCloses({2, 4, 9}), 0, Series({0, 0, 0})},
        SmaCase{"n = -1: zeros", BarsFromCloses({2, 4, 9}), -1, Series({0, 0, 0})}));

TEST(SmaOfSeries, InputMayBeTheOutput) {
  IndicatorSeries s = Series({1, 2, 3, 4, 5, 6});
  // The expected row equals the separate-output warm-up row, so reading and writing the same
  // series must not disturb the values the window still needs.
  EXPECT_TRUE(SmaOfSeries(s, s, 3, 6, {}).ok());
  EXPECT_TRUE(SameSeries(s, Series({1, 1.5f, 2, 3, 4, 5})));
}

// The quiet rule of the too-few-prices message, on the simple averages; the EMAs have no
// test and no message at all.
TEST(AverageMessages, FollowTheQuietRuleAndNeverComeFromTheEmas) {
  // Each row runs two refused calls, one per simple average. A message is shown twice unless the
  // context is quiet and errors are not forced on.
  const PriceSeries bars = BarsFromCloses({2, 4, 9});
  IndicatorSeries in = Series({2, 4, 9});
  struct Row {
    bool quiet, show_errors;
    std::size_t shown;
  };
  for (const Row& row :
       {Row{false, false, 2}, Row{true, false, 0}, Row{true, true, 2}, Row{false, true, 2}}) {
    test::MessageCapture cap;
    IndicatorSeries out;
    EXPECT_TRUE(IsTooFewPrices(SmaOfClose(bars, out, 4, 3, cap.Context(row.quiet, row.show_errors))));
    EXPECT_TRUE(IsTooFewPrices(SmaOfSeries(in, out, 4, 3, cap.Context(row.quiet, row.show_errors))));
    ASSERT_EQ(cap.presenter.shown().size(), row.shown) << row.quiet << row.show_errors;
    for (const MessageRequest& r : cap.presenter.shown()) {
      EXPECT_EQ(r.text, test::TooFewPrices("medelvärdet"));
      EXPECT_EQ(r.title, "Felmeddelande");
      EXPECT_EQ(r.icon, MessageIcon::Exclamation);
      EXPECT_EQ(r.buttons, MessageButtons::Ok);
    }
  }
  // The exponential averages are run with lengths 1, 3, 50, 0 and −1 and on an empty series. None
  // of them may show anything.
  test::MessageCapture cap;
  IndicatorSeries out = Series({0, 0, 0});
  int count = 3;
  for (int n : {1, 3, 50, 0, -1}) {
    EmaOfSeries(in, out, n, 3);
    EmaOfClose(bars, out, n, count);
  }
  EmaOfSeries(Series({}), out, 3, 0);
  EXPECT_TRUE(cap.presenter.shown().empty());
}

TEST(AverageLengths, BelowOneLeavesEverythingAloneAndShowsNothing) {
  test::MessageCapture cap;
  const PriceSeries bars = BarsFromCloses({2, 4, 9});
  // A length below one treats the two averages differently. The exponential ones leave the -7
  // output untouched. The simple one succeeds and zeroes the output, all without a message.
  for (int n : {0, -1, -1000}) {
    IndicatorSeries out = Series({-7, -7, -7});
    EmaOfSeries(Series({2, 4, 9}), out, n, 3);
    EXPECT_TRUE(SameSeries(out, Series({-7, -7, -7}))) << n;
    int count = 3;
    EmaOfClose(bars, out, n, count);
    EXPECT_TRUE(SameSeries(out, Series({-7, -7, -7}))) << n;
    EXPECT_TRUE(SmaOfClose(bars, out, n, 3, cap.Chart()).ok());
    EXPECT_TRUE(SameSeries(out, Series({0, 0, 0}))) << n;
  }
  EXPECT_TRUE(cap.presenter.shown().empty());
}

TEST(AverageCounts, NeverReadBeyondTheBars) {
  const PriceSeries bars = BarsFromCloses({2, 4, 9});
  IndicatorSeries out;
  // The count 50 is cut to the three bars. With n = 2: 2, (2+4)/2=3, (4+9)/2=6.5.
  EXPECT_TRUE(SmaOfClose(bars, out, 2, 50, {}).ok());  // a count above the bars means all of them
  EXPECT_TRUE(SameSeries(out, Series({2, 3, 6.5f})));
  // A negative count is refused, and the output is left at the single unused slot.
  EXPECT_TRUE(IsTooFewPrices(SmaOfClose(bars, out, 2, -5, {})));
  EXPECT_EQ(out.size(), 1u);
  IndicatorSeries short_out;
  // With k = 0.5 and the count cut to three values: 2, 3, 3+0.5·(9−3)=6.
  EmaOfSeries(Series({2, 4, 9}), short_out, 3, 99);  // a too-short output grows
  EXPECT_TRUE(SameSeries(short_out, Series({2, 3, 6})));
}

TEST(IndicatorNameLists, HoldTheFixedTextsInOrder) {
  IndicatorNameLists lists;
  FillIndicatorNameList(lists);
  FillSignalIndicatorNameList(lists);
  // Both lists are 1-based. The count of 22 names sits beside a vector of 23 whose slot 0 is
  // unused. The signal list has 11 names after its own unused slot.
  EXPECT_EQ(lists.IndicatorNameCount, 22);
  ASSERT_EQ(lists.IndicatorNames.size(), 23u);
  EXPECT_EQ(lists.IndicatorNames[1], "Accumulation/Distribution");
  EXPECT_EQ(lists.IndicatorNames[7], "Moving Average");
  EXPECT_EQ(lists.IndicatorNames[15], "Rate-Of-Change");
  EXPECT_EQ(lists.IndicatorNames[6], "Ease Of Movement");
  EXPECT_EQ(lists.IndicatorNames[20], "Volatilitet");
  EXPECT_EQ(lists.IndicatorNames[22], "Volume Rate-Of-Change");
  ASSERT_EQ(lists.SignalIndicatorNames.size(), 12u);
  const std::vector<std::string> signal(lists.SignalIndicatorNames.begin() + 1,
                                        lists.SignalIndicatorNames.end());
  EXPECT_EQ(signal,
            (std::vector<std::string>{"Ease Of Movement", "MACD", "Momentum", "Money Flow Index",
                                      "Moving Average", "Parabolic", "Price Oscillator", "Rate-Of-Change",
                                      "Relative Strength Index", "Stochastic", "TRIX"}));
  // Filling again (a second start-up step) gives the same lists, not longer ones.
  FillIndicatorNameList(lists);
  // A second fill must rebuild the list, not append to it.
  EXPECT_EQ(lists.IndicatorNames.size(), 23u);
}

}  // namespace
}  // namespace pk
