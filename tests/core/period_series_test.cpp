// Weekly and monthly series, the change since an earlier period and the range scans.
#include "core/period_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "core/day_numbers.h"
#include "price_test_helpers.h"
#include "support/testdata.h"

namespace pk {
namespace {

using test::Bar;
using test::Series;

// Expected period bars in these tests carry Open 0, so the helper clears whatever open Bar gives;
// comparing whole bars then also checks that the grouping leaves Open at 0.
PriceBar Period(int y, int m, int d, float close, float high, float low, float volume) {
  PriceBar bar = Bar(y, m, d, close, high, low, volume);
  bar.Open = 0;
  return bar;
}

// January 2006: Monday 2 to Friday 6, Monday 9 to Wednesday 11.
PriceSeries TwoWeeks() {
  // Element 0 of the series is the empty placeholder, so these eight weekday bars sit at indices 1
  // to 8, which the index arithmetic in the tests below relies on.
  return Series({Bar(2006, 1, 2, 10, 11, 9, 100), Bar(2006, 1, 3, 12, 15, 10, 200),
                 Bar(2006, 1, 4, 11, 12, 8, 300), Bar(2006, 1, 5, 13, 14, 12, 400),
                 Bar(2006, 1, 6, 14, 14, 13, 500), Bar(2006, 1, 9, 15, 16, 14, 10),
                 Bar(2006, 1, 10, 16, 20, 15, 20), Bar(2006, 1, 11, 17, 18, 5, 30)});
}

// Week one folds indices 1 to 5 into close 14 (its last bar), highest high 15, lowest low 8 and
// volume 100 + 200 + 300 + 400 + 500 = 1500; week two gives close 17, high 20, low 5 and volume
// 60; each is dated by its first bar, 2 and 9 January.
TEST(MakeWeeklySeries, WeeksAreDatedByTheirFirstBar) {
  PriceSeries daily = TwoWeeks();
  // Extra set on one day must not reach its week, since the expected bars keep the Extra that
  // Period gives.
  daily[1].Extra = 3;
  // The output already holds three unrelated bars, so the expectation only holds if the call
  // replaces the whole vector rather than appending to it.
  PriceSeries weekly = Series({Bar(1999, 1, 1, 1), Bar(1999, 1, 8, 1), Bar(1999, 1, 15, 1)});
  MakeWeeklySeries(daily, weekly);
  EXPECT_EQ(weekly, Series({Period(2006, 1, 2, 14, 15, 8, 1500), Period(2006, 1, 9, 17, 20, 5, 60)}));
}

// The rows show that a gap of more than seven days alone does not start a week (Tuesday 3 then
// Thursday 12 January), nor does a repeated weekday (Tuesdays 3 and 10 January), while a Sunday
// after a Friday and the Monday after that Sunday each start one.
TEST(MakeWeeklySeries, OnlyTheOrderOfWeekdaysBeginsAWeek) {
  struct Row {
    const char* what;
    std::vector<PriceBar> bars;
    std::vector<double> week_dates;
  };
  const Row rows[] = {
      {"Tuesday start after a Monday holiday",
       {Bar(2006, 1, 13, 1), Bar(2006, 1, 17, 1), Bar(2006, 1, 18, 1)},
       {ToDayNumber(2006, 1, 13), ToDayNumber(2006, 1, 17)}},
      {"Tuesday then Thursday of the next week",
       {Bar(2006, 1, 3, 1), Bar(2006, 1, 12, 1)},
       {ToDayNumber(2006, 1, 3)}},
      {"Tuesday then the next Tuesday", {Bar(2006, 1, 3, 1), Bar(2006, 1, 10, 1)}, {ToDayNumber(2006, 1, 3)}},
      {"a Sunday forms a week of its own",
       {Bar(2006, 1, 6, 1), Bar(2006, 1, 8, 1), Bar(2006, 1, 9, 1)},
       {ToDayNumber(2006, 1, 6), ToDayNumber(2006, 1, 8), ToDayNumber(2006, 1, 9)}},
      {"new year",
       {Bar(2005, 12, 29, 1), Bar(2006, 1, 2, 1)},
       {ToDayNumber(2005, 12, 29), ToDayNumber(2006, 1, 2)}},
      {"last bar begins a week",
       {Bar(2006, 1, 5, 1), Bar(2006, 1, 6, 1), Bar(2006, 1, 9, 1)},
       {ToDayNumber(2006, 1, 5), ToDayNumber(2006, 1, 9)}},
      {"one bar", {Bar(2006, 1, 5, 1)}, {ToDayNumber(2006, 1, 5)}},
      {"no bars", {}, {}},
  };
  for (const Row& row : rows) {
    PriceSeries weekly;
    MakeWeeklySeries(Series(row.bars), weekly);
    // ASSERT ends the row before weekly[w + 1] can be read past the end when the count is wrong;
    // BarCount leaves out element 0.
    ASSERT_EQ(BarCount(weekly), static_cast<int>(row.week_dates.size())) << row.what;
    // Even the row with no bars must produce element 0, an empty bar, so the output is never an
    // empty vector.
    EXPECT_EQ(weekly[0], PriceBar{}) << row.what;
    for (size_t w = 0; w < row.week_dates.size(); ++w)
      EXPECT_EQ(weekly[w + 1].Date, row.week_dates[w]) << row.what;
  }
}

// Every calendar day from 28 January to 4 March is present, weekends included; Close and High rise
// by one per day, so a month's last close and its highest high both come from its last day.
TEST(MakeMonthlySeries, MonthsAreDatedTheFirst) {
  PriceSeries daily;
  for (double d = ToDayNumber(2006, 1, 28); d <= ToDayNumber(2006, 3, 4); d += 1) {
    PriceBar bar = Bar(2006, 1, 1, static_cast<float>(d - 38700), static_cast<float>(d - 38690), 1, 1);
    bar.Date = d + 0.5;  // a time of day does not matter
    daily.push_back(bar);
  }
  // The loop pushes bars from index 0, so the empty placeholder is inserted in front afterwards to
  // move them to indices 1 onward.
  daily.insert(daily.begin(), PriceBar{});
  PriceSeries monthly;
  MakeMonthlySeries(daily, monthly);
  ASSERT_EQ(BarCount(monthly), 3);
  // Dates carrying half a day still yield the whole day number of the first of each month.
  EXPECT_EQ(monthly[1].Date, ToDayNumber(2006, 1, 1));
  EXPECT_EQ(monthly[2].Date, ToDayNumber(2006, 2, 1));
  EXPECT_EQ(monthly[3].Date, ToDayNumber(2006, 3, 1));
  // Volume is 1 per day, so January's sum of 4 counts 28, 29, 30 and 31 January.
  EXPECT_EQ(monthly[1].Volume, 4);  // 28 to 31 January, the first day included
  EXPECT_EQ(monthly[2].Close, static_cast<float>(ToDayNumber(2006, 2, 28) - 38700));
  EXPECT_EQ(monthly[3].High, static_cast<float>(ToDayNumber(2006, 3, 4) - 38690));
}

// A lone December bar and a lone 1 February bar each form a month of their own; January folds 30
// and 31 January into close 11, high 13, low 9 and volume 100 + 200 = 300.
TEST(MakeMonthlySeries, LastBarBeginningAMonthFormsItsOwnBar) {
  PriceSeries monthly;
  MakeMonthlySeries(Series({Bar(2005, 12, 30, 5, 6, 4, 7), Bar(2006, 1, 30, 10, 12, 9, 100),
                            Bar(2006, 1, 31, 11, 13, 10, 200), Bar(2006, 2, 1, 20, 22, 18, 300)}),
                    monthly);
  EXPECT_EQ(monthly, Series({Period(2005, 12, 1, 5, 6, 4, 7), Period(2006, 1, 1, 11, 13, 9, 300),
                             Period(2006, 2, 1, 20, 22, 18, 300)}));
  // A series holding only element 0 yields only element 0, and the three months from the previous
  // call are gone.
  MakeMonthlySeries(PriceSeries(1), monthly);
  EXPECT_EQ(monthly, PriceSeries(1));
}

// A day's volume that is no number or infinite is left out of its week's and its month's
// sum, so that the volume indicators pass over that day and not the whole period; a week
// without a usable volume keeps one that is not finite, which they pass over too.
TEST(MakeWeeklySeries, ADamagedVolumeIsLeftOutOfItsPeriod) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // All three non-finite kinds are tried, since a finiteness check has to reject NaN as well as
  // both infinities.
  for (const float damaged : {std::numeric_limits<float>::quiet_NaN(), kInf, -kInf}) {
    PriceSeries daily = TwoWeeks();
    daily[1].Volume = damaged;  // the day that starts both periods
    // Indices 1 and 3 hold volumes 100 and 300, so week one sums 200 + 400 + 500 = 1100 and the
    // month, spanning all eight days, 1100 + 60 = 1160; closes, highs and lows stay as before.
    daily[3].Volume = damaged;
    PriceSeries weekly, monthly;
    MakeWeeklySeries(daily, weekly);
    MakeMonthlySeries(daily, monthly);
    EXPECT_EQ(weekly, Series({Period(2006, 1, 2, 14, 15, 8, 1100), Period(2006, 1, 9, 17, 20, 5, 60)}))
        << damaged;
    EXPECT_EQ(monthly, Series({Period(2006, 1, 1, 17, 20, 5, 1160)})) << damaged;
    // Indices 6, 7 and 8 are every day of the second week, so that week has no usable volume left.
    for (const int day : {6, 7, 8}) daily[static_cast<size_t>(day)].Volume = damaged;
    MakeWeeklySeries(daily, weekly);
    // Week one keeps its 1100 while every day of week two is damaged.
    EXPECT_EQ(weekly[1].Volume, 1100) << damaged;
    // Only non-finiteness is checked, not whether the result is NaN or an infinity.
    EXPECT_FALSE(std::isfinite(weekly[2].Volume)) << damaged;
  }
}

// Real weekday data without long gaps: the weekly series is the grouping by calendar week
// from Monday, the monthly one by year and month, both computed here on their own.
TEST(PeriodSeriesRealData, GoogMatchesCalendarGrouping) {
  PK_REQUIRE_TESTDATA("prices/backtesting-py/GOOG.csv");
  const PriceSeries daily = test::ReadCsvPrices(test::TestDataDir() / "prices/backtesting-py/GOOG.csv");
  ASSERT_EQ(BarCount(daily), 2148);

  // Running aggregate of one group: high starts at -1 and low at 1e30, so the first bar's prices
  // replace them as long as prices lie between those values.
  struct Group {
    double date = 0;
    float close = 0, high = -1, low = 1e30f;
    double volume = 0;
  };
  // Builds the expected series by grouping bars under key_of and dating each group with date_of;
  // bars are visited in index order, so the last bar seen sets the close.
  auto group_by = [&](auto key_of, auto date_of) {
    std::map<long, Group> groups;
    for (int i = 1; i <= BarCount(daily); ++i) {
      const PriceBar& b = daily[static_cast<size_t>(i)];
      Group& g = groups[key_of(b.Date)];
      // A group whose volume sum is still 0 has taken no volume yet, and the bar that finds it so
      // sets its date.
      if (g.volume == 0) g.date = date_of(b.Date);
      g.close = b.Close;
      g.high = std::max(g.high, b.High);
      g.low = std::min(g.low, b.Low);
      // Volume is summed in double and cast to float once at the end, and the whole bar is
      // compared exactly below.
      g.volume += b.Volume;
    }
    // std::map iterates keys in ascending order, so the groups come out in date order after the
    // empty element 0.
    PriceSeries out(1);
    for (const auto& [key, g] : groups) {
      PriceBar bar;
      bar.Date = g.date;
      bar.Close = g.close;
      bar.High = g.high;
      bar.Low = g.low;
      bar.Volume = static_cast<float>(g.volume);
      out.push_back(bar);
    }
    return out;
  };
  // Day 2 (1 January 1900) was a Monday.
  const PriceSeries calendar_weeks = group_by(
      [](double d) { return static_cast<long>(std::floor((d - 2) / 7)); }, [](double d) { return d; });
  // year * 12 + month is distinct and rising for each month, for example March 2006 gives 24075.
  const PriceSeries calendar_months = group_by(
      [](double d) {
        const CalendarDate c = FromDayNumber(d);
        return static_cast<long>(c.year) * 12 + c.month;
      },
      [](double d) {
        const CalendarDate c = FromDayNumber(d);
        // Monthly bars are dated the first of their month, matching the dates MakeMonthlySeries
        // gives.
        return ToDayNumber(c.year, c.month, 1);
      });

  PriceSeries weekly, monthly;
  MakeWeeklySeries(daily, weekly);
  MakeMonthlySeries(daily, monthly);
  // 2148 daily bars fold into 446 weeks and 104 months.
  EXPECT_EQ(BarCount(weekly), 446);
  EXPECT_EQ(BarCount(monthly), 104);
  ASSERT_EQ(weekly.size(), calendar_weeks.size());
  // Whole-bar equality also requires Open and Extra to match the defaults of the bars built in
  // group_by.
  for (size_t w = 0; w < weekly.size(); ++w) ASSERT_EQ(weekly[w], calendar_weeks[w]) << "week " << w;
  ASSERT_EQ(monthly.size(), calendar_months.size());
  for (size_t m = 0; m < monthly.size(); ++m) ASSERT_EQ(monthly[m], calendar_months[m]) << "month " << m;
}

// As the rows describe, code 0 goes back a day, 1 a week, 2 a month and 3 a year; the result is a
// fraction, so a close of 15 against 10 gives 0.5.
TEST(PercentChangeSince, FindsTheBarOnOrBeforeOnePeriodEarlier) {
  struct Row {
    const char* what;
    std::vector<PriceBar> bars;
    std::int32_t code;
    float expected;
    Flag16 found;
  };
  // A month before 31 March lands on a 31 February that does not exist, and the rows expect the
  // days February lacks to carry into March: 2 March in 2008 with 29 days, 3 March in 2009 with
  // 28; 29 February 2007 likewise becomes 1 March.
  const Row rows[] = {
      {"a month before 31 March 2008 is 2 March",
       {Bar(2008, 3, 1, 8), Bar(2008, 3, 2, 10), Bar(2008, 3, 3, 12), Bar(2008, 3, 31, 15)},
       2,
       0.5f,
       kFlagTrue},
      {"a month before 31 March 2009 is 3 March",
       {Bar(2009, 3, 2, 8), Bar(2009, 3, 3, 10), Bar(2009, 3, 4, 20), Bar(2009, 3, 31, 15)},
       2,
       0.5f,
       kFlagTrue},
      {"a year before 29 February 2008 is 1 March 2007",
       {Bar(2007, 2, 28, 5), Bar(2007, 3, 1, 10), Bar(2007, 3, 2, 20), Bar(2008, 2, 29, 12)},
       3,
       12.0f / 10.0f - 1.0f,
       kFlagTrue},
      {"a day before a Monday finds the Friday",
       {Bar(2008, 3, 28, 4), Bar(2008, 3, 31, 5)},
       0,
       0.25f,
       kFlagTrue},
      {"a week",
       {Bar(2008, 3, 21, 7), Bar(2008, 3, 24, 8), Bar(2008, 3, 31, 3)},
       1,
       3.0f / 8.0f - 1.0f,
       kFlagTrue},
      {"a series shorter than a week", {Bar(2008, 3, 25, 7), Bar(2008, 3, 31, 3)}, 1, 0, kFlagFalse},
      {"the earlier close is 0", {Bar(2008, 3, 28, 0), Bar(2008, 3, 31, 5)}, 0, 0, kFlagFalse},
      {"any other code targets day 0", {Bar(2008, 3, 28, 4), Bar(2008, 3, 31, 5)}, 4, 0, kFlagFalse},
  };
  for (const Row& row : rows) {
    const PriceSeries series = Series(row.bars);
    // Preset to 7, neither flag value, so each row proves the function writes found, failures
    // included.
    Flag16 found = 7;
    const float change = PercentChangeSince(series, BarCount(series), row.code, found);
    EXPECT_EQ(change, row.expected) << row.what;
    EXPECT_EQ(found, row.found) << row.what;
  }
}

TEST(PercentChangeSince, WalksFromTheUpperBoundAndComparesWholeDays) {
  // Dates out of order show where the walk starts: bar 3 is found, not bar 1.
  PriceSeries series = Series({Bar(2008, 3, 3, 10), Bar(2008, 3, 13, 20), Bar(2008, 3, 8, 40)});
  Flag16 found = 0;
  // Index 2 is 13 March with close 20, so the day target is 12 March; the walk starts at the last
  // element, 8 March with close 40, which is already on or before the target, giving 20 / 40 - 1 =
  // -0.5.
  EXPECT_EQ(PercentChangeSince(series, 2, 0, found), -0.5f);
  EXPECT_EQ(found, kFlagTrue);

  series = Series({Bar(2008, 3, 3, 3), Bar(2008, 3, 4, 7)});
  series[1].Date += 0.75;  // later on the target day still counts
  // Index 2 is 4 March with close 7; bar 1 at 3 March plus 0.75 still matches the target 3 March,
  // so the change is 7 / 3 - 1.
  EXPECT_EQ(PercentChangeSince(series, 2, 0, found), 7.0f / 3.0f - 1.0f);  // float32 arithmetic
  EXPECT_EQ(found, kFlagTrue);

  // -1 and 3 lie outside indices 1 to 2 of this series; both give 0 with found false.
  for (std::int32_t outside : {-1, 3}) {
    EXPECT_EQ(PercentChangeSince(series, outside, 0, found), 0);
    EXPECT_EQ(found, kFlagFalse);
  }
}

// The first index of the range counts: range 1 to 3 gives low min(1, 5, 2) = 1 and high max(30,
// 20, 25) = 30, and a one-bar range gives that bar's own low and high.
TEST(RangeScans, HighLowRangeStartsWithTheFirstBar) {
  const PriceSeries series = Series({Bar(2006, 1, 2, 10, 30, 1), Bar(2006, 1, 3, 10, 20, 5),
                                     Bar(2006, 1, 4, 10, 25, 2), Bar(2006, 1, 5, 9, 40, 0.5f)});
  float low = -1, high = -1;
  ASSERT_TRUE(GetHighLowRange(series, 1, 3, low, high).ok());
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 30);
  ASSERT_TRUE(GetHighLowRange(series, 2, 4, low, high).ok());
  EXPECT_EQ(low, 0.5f);
  EXPECT_EQ(high, 40);
  ASSERT_TRUE(GetHighLowRange(series, 3, 3, low, high).ok());
  EXPECT_EQ(low, 2);
  EXPECT_EQ(high, 25);
  // Index 5 is past the fourth bar and -1 is below 0; each fails with InvalidArgument and writes
  // no output, as low staying -7 shows.
  for (auto [first, last] : {std::pair{1, 5}, std::pair{-1, 2}, std::pair{5, 5}}) {
    low = high = -7;
    EXPECT_EQ(GetHighLowRange(series, first, last, low, high).code(), ErrorCode::InvalidArgument);
    EXPECT_EQ(low, -7);
  }
}

TEST(RangeScans, MinMaxInRangeCoversTheWholeRange) {
  // A plain vector has no placeholder: index 0 holds 100, which must stay outside the range 1 to
  // 4.
  const std::vector<float> values = {100, 4, 9, 6, 7, 50};
  float minimum = 0, maximum = 0;
  // The element at the first index is the smallest: it counts.
  ASSERT_TRUE(GetMinMaxInRange(values, 1, 4, minimum, maximum).ok());
  EXPECT_EQ(minimum, 4);
  EXPECT_EQ(maximum, 9);
  ASSERT_TRUE(GetMinMaxInRange(values, 2, 5, minimum, maximum).ok());
  EXPECT_EQ(minimum, 6);
  EXPECT_EQ(maximum, 50);
  // Index 6 is one past the last element; the failure leaves maximum at 50 from the previous call.
  EXPECT_FALSE(GetMinMaxInRange(values, 1, 6, minimum, maximum).ok());
  EXPECT_EQ(maximum, 50);
}

TEST(RangeScans, MaxAndMinOfSeries) {
  // MaxOfSeries scans from element 0; an empty vector gives -3e38, and a smaller value such as
  // -3.3e38 still gives -3e38, which acts as a floor.
  EXPECT_EQ(MaxOfSeries(std::vector<float>{9, 1, 2}), 9);  // element 0 counts
  EXPECT_EQ(MaxOfSeries(std::vector<float>{}), -3e38f);
  EXPECT_EQ(MaxOfSeries(std::vector<float>{-3e38f * 1.1f}), -3e38f);
  const std::vector<float> values = {-9, 0, 5, 3};
  // MinOfSeries scans elements 1 up to the count given, never element 0 (-9 here); kFlagTrue
  // passes over zeros, so 0, 5 and 3 give 3, while kFlagFalse lets the 0 win.
  EXPECT_EQ(MinOfSeries(values, 3, kFlagTrue), 3);
  EXPECT_EQ(MinOfSeries(values, 3, kFlagFalse), 0);
  EXPECT_EQ(MinOfSeries(values, 2, kFlagTrue), 5);   // the count, not the upper bound
  EXPECT_EQ(MinOfSeries(values, 99, kFlagTrue), 3);  // never past the array
  // When every element is a zero passed over, or the count is 0, nothing is left and the result is
  // 3e38.
  EXPECT_EQ(MinOfSeries(std::vector<float>{0, 0, 0}, 2, kFlagTrue), 3e38f);
  EXPECT_EQ(MinOfSeries(values, 0, kFlagFalse), 3e38f);
}

// Every scan that scales a chart pane passes over values that are no number or infinite: a
// damaged record leaves the range the other values give.
TEST(RangeScans, ValuesThatAreNotFiniteArePassedOver) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  for (const float damaged : {kInf, -kInf, std::numeric_limits<float>::quiet_NaN()}) {
    // The damaged value sits at index 2, inside the range 1 to 4, so the finite values 4, 9 and 6
    // alone set minimum and maximum.
    const std::vector<float> values = {0, 4, damaged, 9, 6};
    float minimum = 0, maximum = 0;
    ASSERT_TRUE(GetMinMaxInRange(values, 1, 4, minimum, maximum).ok());
    EXPECT_EQ(minimum, 4) << damaged;
    EXPECT_EQ(maximum, 9) << damaged;
    ASSERT_TRUE(GetMinMaxInRange(values, 2, 2, minimum, maximum).ok());
    EXPECT_TRUE(std::isnan(minimum) && std::isnan(maximum)) << damaged;  // no finite value: none
    EXPECT_EQ(MaxOfSeries(values), 9) << damaged;
    EXPECT_EQ(MinOfSeries(values, 4, kFlagFalse), 4) << damaged;

    for (const bool in_high : {false, true}) {
      PriceSeries series = Series({Bar(2006, 1, 2, 10, 30, 1), Bar(2006, 1, 3, 10, 20, 5),
                                   Bar(2006, 1, 4, 10, 25, 2), Bar(2006, 1, 5, 9, 40, 0.5f)});
      (in_high ? series[2].High : series[2].Low) = damaged;
      float low = -1, high = -1;
      ASSERT_TRUE(GetHighLowRange(series, 1, 3, low, high).ok());
      EXPECT_EQ(low, 1) << damaged << (in_high ? " high" : " low");
      EXPECT_EQ(high, 30) << damaged << (in_high ? " high" : " low");
      // A bar whose one bound is damaged: the other stands for it.
      ASSERT_TRUE(GetHighLowRange(series, 2, 2, low, high).ok());
      // With the high damaged, low 5 serves as both bounds; with the low damaged, high 20 does.
      EXPECT_EQ(low, in_high ? 5 : 20) << damaged;
      EXPECT_EQ(high, in_high ? 5 : 20) << damaged;
    }
  }
}

}  // namespace
}  // namespace pk
