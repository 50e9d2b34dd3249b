// A price series shared by its copies.
#include "core/shared_price_series.h"

namespace pk {

PriceSeries& SharedPriceSeries::Own() {
  if (shared_.use_count() > 1) shared_ = std::make_shared<Shared>(shared_->Bars);
  return shared_->Bars;
}

}  // namespace pk
