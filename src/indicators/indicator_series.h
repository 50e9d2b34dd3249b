// Indicator series: one float32 value per bar, indexed from 1 like the price series they
// are computed from (element 0 is unused and stays 0).
#pragma once
#include <algorithm>
#include <vector>

namespace pk {

using IndicatorSeries = std::vector<float>;

// Sizes a series to bars 1..count, all 0 (a negative count gives an empty series).
inline void SizeSeries(IndicatorSeries& series, int count) {
  series.assign(static_cast<std::size_t>(std::max(count, 0)) + 1, 0.0f);
}

// Grows a caller's series so that bars 1..count exist; values already there stay.
inline void EnsureSeries(IndicatorSeries& series, int count) {
  const std::size_t need = static_cast<std::size_t>(std::max(count, 0)) + 1;
  if (series.size() < need) series.resize(need, 0.0f);
}

// The number of the last bar a series holds.
inline int SeriesCount(const IndicatorSeries& series) {
  return series.empty() ? 0 : static_cast<int>(series.size()) - 1;
}

}  // namespace pk
