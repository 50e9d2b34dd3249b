// Conversions between day numbers and calendar dates, through std::chrono.
#include "core/day_numbers.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/basic_conversions.h"

namespace pk {

namespace {
using namespace std::chrono;
// 1899-12-30 counted from 1970-01-01.
constexpr long kEpochOffset = 25569;
}  // namespace

double ToDayNumber(int year, int month, int day) {
  const sys_days days =
      year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                     std::chrono::day{static_cast<unsigned>(day)}};
  // sys_days counts from 1970-01-01, which is day 25569 here. So 2024-02-01, which is 19754 days
  // after 1970-01-01, gives 19754 + 25569 = 45323.
  return static_cast<double>(days.time_since_epoch().count() + kEpochOffset);
}

bool IsCalendarDayNumber(double day_number) {
  // Both bounds are computed once. The upper bound is the day after 9999-12-31, so the range is
  // half-open.
  static const double first = ToDayNumber(kFirstCalendarYear, 1, 1);
  static const double last = ToDayNumber(kLastCalendarYear, 12, 31) + 1;
  return day_number >= first && day_number < last;  // false for NaN too
}

CalendarDate FromDayNumber(double day_number) {
  if (!IsCalendarDayNumber(day_number)) return kNoCalendarDate;
  // The whole day is the integer part; a negative number keeps its fraction as the time.
  const long whole = static_cast<long>(std::trunc(day_number));
  const year_month_day ymd{sys_days{days{whole - kEpochOffset}}};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

bool IsValidDate(int year, int month, int day) {
  // This range check comes before the unsigned casts, so a negative month or day never wraps. ok()
  // then rejects days the month lacks, such as 30 February or 29 February outside leap years.
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  return year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                        std::chrono::day{static_cast<unsigned>(day)}}
      .ok();
}

std::string DateToIsoText(double day_number) {
  if (!IsCalendarDayNumber(day_number)) return {};
  const CalendarDate d = FromDayNumber(day_number);
  // Result grids write thousands of dates: four-digit years without printf.
  if (d.year >= 0 && d.year <= 9999) {
    std::string text = "0000-00-00";
    // Writes `digits` digits of value leftward, ending at index `last`. For example, put(3, 2008,
    // 4) fills indexes 3, 2, 1 and 0 with 8, 0, 0, 2.
    const auto put = [&text](std::size_t last, int value, std::size_t digits) {
      for (std::size_t k = 0; k < digits; ++k, value /= 10)
        text[last - k] = static_cast<char>('0' + value % 10);
    };
    put(3, d.year, 4);
    put(6, d.month, 2);
    put(9, d.day, 2);
    return text;
  }
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buffer;
}

std::string DateToYearMonthText(double day_number) {
  if (!IsCalendarDayNumber(day_number)) return {};
  const CalendarDate d = FromDayNumber(day_number);
  char buffer[16];
  // The double modulo keeps two digits even for negative years; for example, 2008 gives "08".
  std::snprintf(buffer, sizeof buffer, "%02d%02d", ((d.year % 100) + 100) % 100, d.month);
  return buffer;
}

std::string DateToCompactText(double day_number) {
  if (!IsCalendarDayNumber(day_number)) return {};
  const CalendarDate d = FromDayNumber(day_number);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", d.year, d.month, d.day);
  return buffer;
}

double DayNumberFromYmd(long ymd) {
  // For example, 20080305 splits into 2008, 3 and 5.
  return ToDayNumber(static_cast<int>(ymd / 10000), static_cast<int>(ymd / 100 % 100),
                     static_cast<int>(ymd % 100));
}

long YmdFromDayNumber(double day_number) {
  const CalendarDate d = FromDayNumber(day_number);
  // A day number outside the calendar yields kNoCalendarDate, so the result is 0. For example, 5
  // March 2008 gives 2008 * 10000 + 300 + 5 = 20080305.
  return static_cast<long>(d.year) * 10000 + d.month * 100 + d.day;
}

std::optional<CalendarDate> ParseDateText(std::string_view text) {
  std::string_view t = TrimBlanks(text);
  // Reads 1..max_digits digits and the separator after them (none after the day).
  auto number = [&t](size_t min_digits, size_t max_digits, bool dash, int& value) {
    size_t n = 0;
    value = 0;
    while (n < t.size() && n < max_digits && t[n] >= '0' && t[n] <= '9') value = value * 10 + (t[n++] - '0');
    if (n < min_digits) return false;
    t.remove_prefix(n);
    if (!dash) return t.empty();
    if (t.empty() || t.front() != '-') return false;
    t.remove_prefix(1);
    return true;
  };
  CalendarDate d;
  if (!number(4, 4, true, d.year) || !number(1, 2, true, d.month) || !number(1, 2, false, d.day))
    return std::nullopt;
  // A date with the right shape but no real day, such as "2008-02-30", is refused here.
  if (!IsValidDate(d.year, d.month, d.day)) return std::nullopt;
  return d;
}

}  // namespace pk
