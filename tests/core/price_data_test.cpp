// The price data class: series by code, date lookups, ranges and index errors.
#include "core/price_data.h"

#include <gtest/gtest.h>

#include "core/day_numbers.h"
#include "price_test_helpers.h"

namespace pk {
namespace {

using test::Bar;
using test::Series;

// January 2006: Monday 2 to Friday 6, Monday 9 to Wednesday 11 (two weeks, one month).
PriceSeries TwoWeeks() {
  // Unlike the series test's data, bar 2's high is 17 and bar 5's volume is 50, so week one has
  // high 17, low 8 and volume 1050, and week two high 16, low 5 and volume 60.
  return Series({Bar(2006, 1, 2, 10, 11, 9, 100), Bar(2006, 1, 3, 12, 17, 10, 200),
                 Bar(2006, 1, 4, 11, 12, 8, 300), Bar(2006, 1, 5, 13, 14, 12, 400),
                 Bar(2006, 1, 6, 14, 14, 13, 50), Bar(2006, 1, 9, 15, 16, 14, 10),
                 Bar(2006, 1, 10, 16, 14, 15, 20), Bar(2006, 1, 11, 17, 13, 5, 30)});
}

class PriceDataTest : public ::testing::Test {
 protected:
  // SetDailySeries also yields the weekly and monthly series, which the index checks below rely
  // on.
  PriceDataTest() {
    data_.SetName("Sjöbank");
    data_.SetObjIndex(4);
    data_.SetDailySeries(TwoWeeks());
  }
  CPriceData data_;
};

TEST_F(PriceDataTest, SeriesAndIndexesByCode) {
  EXPECT_EQ(data_.GetName(), "Sjöbank");
  EXPECT_EQ(data_.IndexFirstDaily(), 1);
  EXPECT_EQ(data_.IndexLastDaily(), 8);
  EXPECT_EQ(data_.IndexFirstWeekly(), 1);
  EXPECT_EQ(data_.IndexLastWeekly(), 2);
  EXPECT_EQ(data_.IndexFirstMonthly(), 1);
  EXPECT_EQ(data_.IndexLastMonthly(), 1);
  // Code 1 is daily, 2 weekly and 3 monthly; codes 0 and 4 set both first and last to 0.
  const std::tuple<std::int32_t, std::int32_t, std::int32_t> rows[] = {
      {1, 1, 8}, {2, 1, 2}, {3, 1, 1}, {0, 0, 0}, {4, 0, 0}};
  for (const auto& [code, first, last] : rows) {
    std::int32_t index = -5;
    data_.IndexFirst(code, index);
    EXPECT_EQ(index, first) << code;
    data_.IndexLast(code, index);
    EXPECT_EQ(index, last) << code;
  }
  EXPECT_EQ(*data_.GetRecord(kDailySeries, 3), TwoWeeks()[3]);
  EXPECT_EQ(data_.GetRecord(kWeeklySeries, 2)->Date, ToDayNumber(2006, 1, 9));
  EXPECT_EQ(data_.GetMonthlyRecord(1)->Close, 17);
  // An unknown code, or code 0 with an index far out of range, still yields a record, an empty
  // bar, rather than an error.
  EXPECT_EQ(*data_.GetRecord(4, 1), PriceBar{});
  EXPECT_EQ(*data_.GetRecord(0, 999), PriceBar{});
}

TEST_F(PriceDataTest, IndexOutsideASeriesIsAnError) {
  // Valid daily indices are 1 to 8, so -1 and 9 both fail.
  for (std::int32_t index : {-1, 9})
    EXPECT_EQ(data_.GetDailyRecord(index).status().code(), ErrorCode::InvalidArgument);
  EXPECT_FALSE(data_.GetRecord(kWeeklySeries, 3).ok());
  EXPECT_FALSE(data_.GetMonthlyRecord(2).ok());
  float minimum = -1, maximum = -1;
  // A range reaching index 9 fails, as does a weekly range from index 0; minimum staying -1 shows
  // that failures write nothing.
  EXPECT_FALSE(data_.GetMinAndMaxDaily(2, 9, minimum, maximum).ok());
  EXPECT_FALSE(data_.GetMinAndMaxVolume(kWeeklySeries, 0, 3, minimum, maximum).ok());
  EXPECT_EQ(minimum, -1);
  // A freshly constructed object has no daily bars, so index 1 is out of range.
  EXPECT_FALSE(CPriceData().GetRecord(kDailySeries, 1).ok());  // nothing set yet
}

TEST_F(PriceDataTest, ExactDayLookups) {
  // Exact lookups ignore the time of day, so 4 January plus 0.6 still finds index 3; a Saturday
  // has no bar and gives -1.
  EXPECT_EQ(data_.IndexFromDateDaily(ToDayNumber(2006, 1, 4) + 0.6), 3);
  EXPECT_EQ(data_.IndexFromDateDaily(ToDayNumber(2006, 1, 7)), -1);
  EXPECT_EQ(data_.IndexFromDateWeekly(ToDayNumber(2006, 1, 9)), 2);
  EXPECT_EQ(data_.IndexFromDateWeekly(ToDayNumber(2006, 1, 4)), -1);  // weeks carry their first day
  EXPECT_EQ(data_.IndexFromDateMonthly(ToDayNumber(2006, 1, 1)), 1);
  std::int32_t index = 7;
  // An unknown code writes 0 to the index.
  data_.IndexFromDate(5, ToDayNumber(2006, 1, 4), index);
  EXPECT_EQ(index, 0);
  data_.IndexFromDate(kDailySeries, ToDayNumber(2006, 1, 11), index);
  EXPECT_EQ(index, 8);

  CPriceData twice;
  twice.SetDailySeries(Series({Bar(2006, 1, 2, 1), Bar(2006, 1, 3, 2), Bar(2006, 1, 3, 3)}));
  EXPECT_EQ(twice.IndexFromDateDaily(ToDayNumber(2006, 1, 3)), 3);  // the later index wins
}

TEST_F(PriceDataTest, AtOrBeforeLookups) {
  // Weekly lookups find the week dated on or before the day, 6 January giving week 1 and 10
  // January week 2; code 0 gives 0.
  const std::tuple<std::int32_t, double, std::int32_t> rows[] = {
      {kDailySeries, ToDayNumber(2006, 1, 7), 5},  // Saturday: the Friday before
      {kDailySeries, ToDayNumber(2006, 1, 8), 5},  // Sunday
      {kDailySeries, ToDayNumber(2006, 1, 9), 6},
      {kDailySeries, ToDayNumber(2005, 6, 1), 1},  // before the series
      {kDailySeries, ToDayNumber(2006, 1, 2), 1},
      {kDailySeries, ToDayNumber(2007, 1, 1), 8},  // after the series
      {kDailySeries, ToDayNumber(2006, 1, 11) + 0.9, 8},
      {kWeeklySeries, ToDayNumber(2006, 1, 6), 1},
      {kWeeklySeries, ToDayNumber(2006, 1, 10), 2},
      {kMonthlySeries, ToDayNumber(2006, 3, 1), 1},
      {0, ToDayNumber(2006, 1, 4), 0},
  };
  for (const auto& [code, date, expected] : rows) {
    std::int32_t index = -9;
    data_.IndexAtOrBeforeDate(code, date, index);
    EXPECT_EQ(index, expected) << code << " " << DateToIsoText(date);
  }

  // Dates out of order: the first i from 1 upwards with day(i) <= d < day(i + 1).
  CPriceData unordered;
  unordered.SetDailySeries(
      Series({Bar(2006, 1, 2, 1), Bar(2006, 1, 9, 1), Bar(2006, 1, 4, 1), Bar(2006, 1, 10, 1)}));
  std::int32_t index = 0;
  // Dates are 2, 9, 4 and 10 January: for 5 January index 1 holds since 2 <= 5 < 9; for 9 January
  // index 1 fails (9 < 9 is false), index 2 fails (9 < 4 is false) and index 3 holds since 4 <= 9
  // < 10.
  unordered.IndexAtOrBeforeDate(kDailySeries, ToDayNumber(2006, 1, 5), index);
  EXPECT_EQ(index, 1);
  unordered.IndexAtOrBeforeDate(kDailySeries, ToDayNumber(2006, 1, 9), index);
  EXPECT_EQ(index, 3);
  CPriceData empty;
  empty.SetDailySeries(PriceSeries(1));
  // With no bars at all the result is -1, unlike a date before the first bar, which gives 1.
  empty.IndexAtOrBeforeDate(kDailySeries, ToDayNumber(2006, 1, 5), index);
  EXPECT_EQ(index, -1);
}

TEST_F(PriceDataTest, PriceAndVolumeRanges) {
  float minimum = 0, maximum = 0;
  ASSERT_TRUE(data_.GetMinAndMaxWeekly(1, 2, minimum, maximum).ok());
  EXPECT_EQ(maximum, 17);  // held by the first weekly bar
  EXPECT_EQ(minimum, 5);
  // Bars 2 and 3 have lows 10 and 8 and highs 17 and 12.
  ASSERT_TRUE(data_.GetMinAndMaxDaily(2, 3, minimum, maximum).ok());
  EXPECT_EQ(minimum, 8);
  EXPECT_EQ(maximum, 17);
  ASSERT_TRUE(data_.GetMinAndMaxMontlhy(1, 1, minimum, maximum).ok());
  EXPECT_EQ(minimum, 5);
  EXPECT_EQ(maximum, 17);
  // Bars 6 to 8 have lows 14, 15 and 5 and highs 16, 14 and 13.
  ASSERT_TRUE(data_.GetMinAndMax(kDailySeries, 6, 8, minimum, maximum).ok());
  EXPECT_EQ(minimum, 5);
  EXPECT_EQ(maximum, 16);
  // Volumes of bars 4 to 7 are 400, 50, 10 and 20.
  ASSERT_TRUE(data_.GetMinAndMaxVolume(kDailySeries, 4, 7, minimum, maximum).ok());
  EXPECT_EQ(minimum, 10);
  EXPECT_EQ(maximum, 400);
  ASSERT_TRUE(data_.GetMinAndMaxVolume(kWeeklySeries, 1, 2, minimum, maximum).ok());
  EXPECT_EQ(minimum, 60);
  EXPECT_EQ(maximum, 1050);

  minimum = maximum = -3;
  // Codes 9 and 0 report success yet leave both outputs at -3.
  EXPECT_TRUE(data_.GetMinAndMax(9, 1, 2, minimum, maximum).ok());
  EXPECT_TRUE(data_.GetMinAndMaxVolume(0, 1, 2, minimum, maximum).ok());
  EXPECT_EQ(minimum, -3);
  EXPECT_EQ(maximum, -3);
}

// Weekday values 1 and 7 are the two left out, leaving 261 bars; 1 January and 31 December 2007
// are both Mondays, so the year spans 52 full weeks plus a week of one bar, 53 in all.
TEST(PriceData, AYearWithBarsInEveryMonthHasTwelveMonths) {
  PriceSeries daily(1);
  for (double d = ToDayNumber(2007, 1, 1); d <= ToDayNumber(2007, 12, 31); d += 1)
    if (Weekday(d) != 1 && Weekday(d) != 7) {
      PriceBar bar;
      bar.Date = d;
      daily.push_back(bar);
    }
  CPriceData data;
  data.SetDailySeries(daily);
  EXPECT_EQ(data.IndexLastDaily(), 261);
  EXPECT_EQ(data.IndexLastMonthly(), 12);
  EXPECT_EQ(data.IndexLastWeekly(), 53);

  data.SetDailySeries(TwoWeeks());  // a new series replaces all three
  EXPECT_EQ(data.IndexLastMonthly(), 1);
  EXPECT_EQ(data.IndexLastWeekly(), 2);
}

}  // namespace
}  // namespace pk
