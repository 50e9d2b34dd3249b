// The four performance texts of the price pane.
#include "chart/performance.h"

#include "core/number_text.h"
#include "core/period_series.h"

namespace pk {

void CalcPerformanceFigures(const PriceSeries& daily_bars, ChartData& data) {
  const std::int32_t last = BarCount(daily_bars);
  for (int code = kPerformanceDay; code <= kPerformanceYear; ++code) {
    // Reset for each period, so a change found for an earlier period never marks a later period as
    // found.
    Flag16 found = 0;
    const float change = PercentChangeSince(daily_bars, last, code, found);
    // The change comes as a fraction and is widened to double before scaling, so 0.21 becomes 21
    // and prints as the header describes.
    data.PerformanceTexts[code] =
        found != 0 ? FormatPercentReadout(static_cast<double>(change) * 100.0) : "N/A";
  }
}

}  // namespace pk
