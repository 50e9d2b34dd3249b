// A price series shared by its copies.
#include "core/shared_price_series.h"

#include <cmath>
#include <limits>

namespace pk {

bool SharedPriceSeries::DaysAscending() const {
  const int known = shared_->DaysAscending.load(std::memory_order_relaxed);
  if (known >= 0) return known != 0;
  const PriceSeries& bars = shared_->Bars;
  bool ascending = true;
  double before = -std::numeric_limits<double>::infinity();
  // A day that is not a number compares with nothing: such bars are not in order.
  for (std::size_t k = 1; ascending && k < bars.size(); ++k) {
    const double day = std::floor(bars[k].Date);
    ascending = before <= day;
    before = day;
  }
  shared_->DaysAscending.store(ascending ? 1 : 0, std::memory_order_relaxed);
  return ascending;
}

PriceSeries& SharedPriceSeries::Own() {
  if (shared_.use_count() > 1) shared_ = std::make_shared<Shared>(shared_->Bars);
  shared_->DaysAscending.store(-1, std::memory_order_relaxed);
  return shared_->Bars;
}

}  // namespace pk
