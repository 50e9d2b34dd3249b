// The exponential price chart: prices and price overlays on the natural-logarithm scale.
#pragma once
#include <cstdint>

#include "chart/chart_records.h"

namespace pk {

// Bars 1..count (at most the series' bars): close, high and low above 0 become their natural
// logarithm, below 0 become 0, 0 stays 0. Open, volume, date and the extra value are kept.
void LogPriceRecords(PriceSeries& bars, std::int32_t count);
// Elements 1..count (at most the series' elements): above 0 the natural logarithm, else 0.
void LogSeries(ChartLine& series, std::int32_t count);

}  // namespace pk
