// The four performance texts of the price pane: the change of the last daily close since
// one day, week, month and year before.
#pragma once
#include "chart/chart_records.h"

namespace pk {

// Always on the daily bars, whatever the chart's period: each found change as a percentage
// with two decimals ("21,00 %", "-3,50 %"), "N/A" where no earlier bar (or a zero close) is
// found; a change a damaged close makes reads as FormatPercentReadout shows it (blank, or
// with an exponent).
void CalcPerformanceFigures(const PriceSeries& daily_bars, ChartData& data);

}  // namespace pk
