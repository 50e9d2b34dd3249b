// Day numbers: 64-bit floats counting days since 30 December 1899 (day 0), so that
// 1900-01-01 is day 2 and 2024-02-01 is day 45323. The one place that converts them.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace pk {

struct CalendarDate {
  int year = 1899;
  int month = 12;
  int day = 30;
  bool operator==(const CalendarDate&) const = default;
};

// The years a day number may name; a damaged file can hold any other number (1e300, NaN).
inline constexpr int kFirstCalendarYear = 1;
inline constexpr int kLastCalendarYear = 9999;
// What FromDayNumber gives for a day number outside the calendar: no date (year, month
// and day 0).
inline constexpr CalendarDate kNoCalendarDate{0, 0, 0};

// Exact for real dates; month and day are not rolled over (see DateSerial).
double ToDayNumber(int year, int month, int day);
inline double ToDayNumber(const CalendarDate& d) {
  return ToDayNumber(d.year, d.month, d.day);
}
// A day number within the years kFirstCalendarYear..kLastCalendarYear (not NaN).
bool IsCalendarDayNumber(double day_number);
// The calendar date of the whole day (the fraction, a time of day, is dropped);
// kNoCalendarDate outside the calendar.
CalendarDate FromDayNumber(double day_number);
bool IsValidDate(int year, int month, int day);
// The program's typed date form "YYYY-MM-DD" (month and day may have one digit, blanks
// around are allowed) when it names a real calendar date.
std::optional<CalendarDate> ParseDateText(std::string_view text);

// The texts below are empty for a day number outside the calendar: it shows as no date.
// "YYYY-MM-DD" (5 March 2008 gives "2008-03-05").
std::string DateToIsoText(double day_number);
// Two-digit year and two-digit month without separator (March 2008 gives "0803").
std::string DateToYearMonthText(double day_number);
// Stored dates in settings: "YYYYMMDD".
std::string DateToCompactText(double day_number);

// A "YYYYMMDD" integer (as price files and settings store them) and back.
double DayNumberFromYmd(long ymd);
long YmdFromDayNumber(double day_number);

}  // namespace pk
