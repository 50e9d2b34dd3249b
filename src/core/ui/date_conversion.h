// Day numbers to and from QDate, for date pickers and other Qt date widgets.
#pragma once
#include <QDate>

namespace pk {

QDate ToQDate(double day_number);
double DayNumberOf(const QDate& date);

}  // namespace pk
