// Day numbers to and from the date pickers' QDate, through the program's one date code.
#pragma once
#include <QDate>

#include "core/day_numbers.h"

namespace pk {

// The calendar date of the whole day (a time of day is dropped).
inline QDate ToQDate(double day_number) {
  const CalendarDate d = FromDayNumber(day_number);
  return QDate(d.year, d.month, d.day);
}

inline double DayNumberOf(const QDate& date) { return ToDayNumber(date.year(), date.month(), date.day()); }

}  // namespace pk
