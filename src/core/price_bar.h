// One day (or week or month) of prices, and the 1-based price series built of them.
#pragma once
#include <vector>

namespace pk {

struct PriceBar {
  double Date = 0;  // day number
  float Open = 0;
  float Close = 0;
  float High = 0;
  float Low = 0;
  float Volume = 0;
  float Extra = 0;  // carried along; no calculation reads it
  bool operator==(const PriceBar&) const = default;
};

// Element 0 is an unused zero bar; the bars are 1..BarCount(), oldest first, so the
// last element is the newest day.
using PriceSeries = std::vector<PriceBar>;
inline int BarCount(const PriceSeries& series) {
  return series.empty() ? 0 : static_cast<int>(series.size()) - 1;
}
inline PriceSeries EmptyPriceSeries() {
  return PriceSeries(1);
}

}  // namespace pk
