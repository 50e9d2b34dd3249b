// Where ReadPriceFile gets a security's prices in MetaStock mode: an interface the
// MetaStock reader implements, so the price reading does not depend on it.
#pragma once
#include <string_view>

#include "core/price_bar.h"
#include "platform/result.h"

namespace pk {

class MetaStockPriceSource {
 public:
  virtual ~MetaStockPriceSource() = default;
  // Reads the daily series of the security named by `key` ("folder,,name" or
  // "folder,,,name") into `series`: element 0 unused, the days in 1..n, oldest first.
  // Errors come back as values; what `series` holds after an error is the source's to say.
  virtual Status ReadDailyPrices(std::string_view key, PriceSeries& series) = 0;
};

}  // namespace pk
