// Today's date as a day number, behind a seam so that dialogs opening on today can be
// tested on a fixed day.
#pragma once
#include <functional>
#include <optional>

namespace pk {

// Gives today's day number; empty means the machine's date.
using TodayFunction = std::function<double()>;

// The program's one clock of today: the machine's local calendar date as a whole day
// number, or the day a FixedToday holds while one lives.
double MachineToday();

// While it lives, MachineToday gives `day` whatever the machine's date: the seam that lets
// a test open a window on today without reading the clock (and so never fails across
// midnight). The previous state comes back when it goes.
class FixedToday {
 public:
  explicit FixedToday(double day);
  ~FixedToday();
  FixedToday(const FixedToday&) = delete;
  FixedToday& operator=(const FixedToday&) = delete;

 private:
  std::optional<double> previous_;
};
// `today`'s answer, or the machine's date when it is empty.
inline double TodayOf(const TodayFunction& today) {
  return today ? today() : MachineToday();
}

}  // namespace pk
