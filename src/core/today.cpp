// The machine's date through the C library's local time.
#include "core/today.h"

#include <ctime>

#include "core/day_numbers.h"

namespace pk {

namespace {

std::optional<double> fixed_today;

}  // namespace

FixedToday::FixedToday(double day) : previous_(fixed_today) {
  fixed_today = day;
}

FixedToday::~FixedToday() {
  fixed_today = previous_;
}

double MachineToday() {
  if (fixed_today) return *fixed_today;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return ToDayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace pk
