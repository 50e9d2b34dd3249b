// Day numbers and the date texts built on them.
#include "core/day_numbers.h"

#include <gtest/gtest.h>

#include "core/small_routines.h"

namespace pk {
namespace {

// Day 0 is 1899-12-30, so 1900-01-01 is day 2 and earlier dates get negative numbers.
// FromDayNumber inverts ToDayNumber for each row.
TEST(DayNumbers, KnownDays) {
  struct Row {
    int y, m, d;
    double number;
  };
  for (const Row& r : std::initializer_list<Row>{{1899, 12, 30, 0},
                                                 {1900, 1, 1, 2},
                                                 {2024, 2, 1, 45323},
                                                 {2000, 2, 29, 36585},
                                                 {1899, 12, 29, -1}}) {
    EXPECT_EQ(ToDayNumber(r.y, r.m, r.d), r.number);
    EXPECT_EQ(FromDayNumber(r.number), (CalendarDate{r.y, r.m, r.d}));
  }
  EXPECT_EQ(FromDayNumber(45323.75), (CalendarDate{2024, 2, 1}));  // a time of day is dropped
}

// The ISO text pads the year to four digits. The year-month text keeps the last two digits of the
// year followed by the two-digit month. The compact forms pack the date as yyyymmdd, in text or as
// an integer.
TEST(DayNumbers, Texts) {
  EXPECT_EQ(DateToIsoText(ToDayNumber(2008, 3, 5)), "2008-03-05");
  EXPECT_EQ(DateToIsoText(ToDayNumber(2011, 11, 9)), "2011-11-09");
  EXPECT_EQ(DateToIsoText(0), "1899-12-30");
  EXPECT_EQ(DateToIsoText(ToDayNumber(100, 1, 1)), "0100-01-01");
  EXPECT_EQ(DateToIsoText(ToDayNumber(9999, 12, 31) + 0.75), "9999-12-31");
  EXPECT_EQ(DateToYearMonthText(ToDayNumber(2008, 3, 5)), "0803");
  EXPECT_EQ(DateToYearMonthText(ToDayNumber(2011, 11, 9)), "1111");
  EXPECT_EQ(DateToYearMonthText(ToDayNumber(2000, 1, 1)), "0001");
  EXPECT_EQ(DateToCompactText(ToDayNumber(2024, 2, 1)), "20240201");
  EXPECT_EQ(DayNumberFromYmd(20240201), 45323);
  EXPECT_EQ(YmdFromDayNumber(45323), 20240201);
}

// A date is valid only when the month is 1 to 12 and the day lies within that month's length, with
// leap years counted.
TEST(DayNumbers, Validity) {
  EXPECT_TRUE(IsValidDate(2024, 2, 29));
  EXPECT_FALSE(IsValidDate(2023, 2, 29));
  EXPECT_FALSE(IsValidDate(2023, 13, 1));
  EXPECT_FALSE(IsValidDate(2023, 4, 31));
  EXPECT_FALSE(IsValidDate(2023, 1, 0));
}

// Distance is symmetric in its two points; an offset of 3 and 4 gives 5.
TEST(SmallRoutines, PointDistance) {
  EXPECT_FLOAT_EQ(PointDistance(0, 0, 3, 4), 5.0f);
  EXPECT_FLOAT_EQ(PointDistance(3, 4, 0, 0), 5.0f);
}

}  // namespace
}  // namespace pk
