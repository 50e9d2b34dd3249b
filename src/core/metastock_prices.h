// Daily prices of a MetaStock security as the program's price series: the MetaStock mode
// of reading an object's prices, and the last two days for the day-quotes list.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/metastock_price_source.h"
#include "core/metastock_reader.h"
#include "core/price_bar.h"
#include "platform/result.h"

namespace pk {

// Reads the security named by `key` ("folder,,name" or "folder,,,name", blanks around the
// parts allowed). On success the series holds elements 0..count: 1..count the days, oldest
// first, and element 0 a copy of the oldest day (not a day of the series); `count` is the
// number of days. Row fields go date, open, high, low, close, volume, extra. A security
// without days gives element 0 only (zero) and count 0. On an error the series is element 0
// only, count 0, and the error says what failed.
Status ReadMetaStockPrices(const MetaStockReader& reader, std::string_view key, PriceSeries& series,
                           std::int32_t& count);

// The newest two days of the security named by `key`: count 2 with element 1 the newest
// day and element 0 the day before (zero when there is only one day); element 2 stays
// zero. No days give count 0 and element 0 only. Without a reader (own-file mode) it returns
// at once and changes nothing. On an error the series is element 0 only and count 0.
Status ReadLastPrices(const MetaStockReader* reader, std::string_view key, PriceSeries& series,
                      std::int32_t& count);

// The reader as the price source of ReadPriceFile in MetaStock mode.
class MetaStockReaderSource final : public MetaStockPriceSource {
 public:
  explicit MetaStockReaderSource(const MetaStockReader& reader) : reader_(reader) {}
  Status ReadDailyPrices(std::string_view key, PriceSeries& series) override {
    std::int32_t count = 0;
    return ReadMetaStockPrices(reader_, key, series, count);
  }

 private:
  const MetaStockReader& reader_;
};

}  // namespace pk
