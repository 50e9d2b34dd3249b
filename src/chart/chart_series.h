// The chart's bar series for its period, on the linear or the exponential price scale.
#pragma once
#include "chart/chart_records.h"

namespace pk {

struct ChartSettings;

// Period 1: a copy of the daily bars; 2: the weekly bars; 3: the monthly bars. That result is
// data.ChartPeriodBars; data.ChartSeries is the same series, with close, high and low turned
// into natural logarithms when the chart's ExponentialPrice is set. Any other period code
// leaves both series (and the scale they are on) as they were.
void BuildChartSeries(const ChartSettings& chart, const PriceSeries& active_prices, ChartData& data);

}  // namespace pk
