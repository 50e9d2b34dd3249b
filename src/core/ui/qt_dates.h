// Day numbers to and from the date pickers' QDate, through the program's one date code,
// and the date picker the dialogs share.
#pragma once
#include <QDate>
#include <QDateEdit>

#include "core/day_numbers.h"
#include "core/today.h"
#include "core/ui/date_field.h"

namespace pk {

// The calendar date of the whole day (a time of day is dropped).
inline QDate ToQDate(double day_number) {
  const CalendarDate d = FromDayNumber(day_number);
  return QDate(d.year, d.month, d.day);
}

inline double DayNumberOf(const QDate& date) {
  return ToDayNumber(date.year(), date.month(), date.day());
}

// A date picker in the program's year-month-day form with a calendar drop-down, on the
// program's today until the caller sets another. A click selects the part of the date
// under the pointer (DateField).
inline QDateEdit* NewDatePicker(const char* name, QWidget* parent) {
  auto* picker = new DateField(parent);
  picker->setDate(ToQDate(MachineToday()));
  picker->setObjectName(name);
  picker->setCalendarPopup(true);
  picker->setDisplayFormat("yyyy-MM-dd");
  return picker;
}

}  // namespace pk
