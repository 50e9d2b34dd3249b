// The chart's bar series for its period, on the linear or the exponential price scale.
#include "chart/chart_series.h"

#include "chart/chart_settings.h"
#include "chart/log_scale.h"
#include "core/period_series.h"

namespace pk {

void BuildChartSeries(const ChartSettings& chart, const PriceSeries& active_prices, ChartData& data) {
  switch (chart.Period) {
    case 1:
      data.ChartPeriodBars = active_prices;
      break;
    case 2:
      MakeWeeklySeries(active_prices, data.ChartPeriodBars);
      break;
    case 3:
      MakeMonthlySeries(active_prices, data.ChartPeriodBars);
      break;
    default:
      return;
  }
  data.ChartSeries = data.ChartPeriodBars;
  data.LogarithmicScale = chart.ExponentialPrice != 0;
  if (data.LogarithmicScale) LogPriceRecords(data.ChartSeries, BarCount(data.ChartSeries));
}

}  // namespace pk
