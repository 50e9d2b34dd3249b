// The exponential price chart: prices and price overlays on the natural-logarithm scale.
#include "chart/log_scale.h"

#include <algorithm>
#include <cmath>

namespace pk {

namespace {

// A value of 0 or below, or NaN (the comparison is false), gives 0, so log(0) = -inf never reaches
// the chart; the logarithm is taken in double, then narrowed.
float LogOrZero(float value) {
  return value > 0 ? static_cast<float>(std::log(static_cast<double>(value))) : 0.0f;
}

}  // namespace

void LogPriceRecords(PriceSeries& bars, std::int32_t count) {
  // Limiting n to BarCount keeps bars[1..n] in range; a count of 0 or below runs no step.
  const std::int32_t n = std::min(count, BarCount(bars));
  for (std::int32_t i = 1; i <= n; ++i) {
    PriceBar& bar = bars[i];
    bar.Close = LogOrZero(bar.Close);
    bar.High = LogOrZero(bar.High);
    bar.Low = LogOrZero(bar.Low);
  }
}

void LogSeries(ChartLine& series, std::int32_t count) {
  // Element 0 is skipped, so size() - 1 elements can change; an empty series gives -1 and no step.
  const std::int32_t n = std::min<std::int32_t>(count, static_cast<std::int32_t>(series.size()) - 1);
  for (std::int32_t i = 1; i <= n; ++i) series[i] = LogOrZero(series[i]);
}

}  // namespace pk
