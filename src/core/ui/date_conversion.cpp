// The one conversion between day numbers and QDate.
#include "core/ui/date_conversion.h"

#include "core/day_numbers.h"

namespace pk {

QDate ToQDate(double day_number) {
  const CalendarDate d = FromDayNumber(day_number);
  return QDate(d.year, d.month, d.day);
}

double DayNumberOf(const QDate& date) {
  return ToDayNumber(date.year(), date.month(), date.day());
}

}  // namespace pk
