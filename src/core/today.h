// Today's date as a day number, behind a seam so that dialogs opening on today can be
// tested on a fixed day.
#pragma once
#include <functional>

namespace pk {

// Gives today's day number; empty means the machine's date.
using TodayFunction = std::function<double()>;

// The machine's local calendar date as a whole day number.
double MachineToday();
// `today`'s answer, or the machine's date when it is empty.
inline double TodayOf(const TodayFunction& today) { return today ? today() : MachineToday(); }

}  // namespace pk
