// The computation of one indicator pane: its two lines and the style its drawer reads.
#pragma once
#include "chart/chart_records.h"
#include "core/language.h"
#include "core/parameter_set.h"
#include "indicators/indicator_context.h"
#include "platform/result.h"

namespace pk {

struct ChartSettings;

// Fills pane 1 (the chart's Indicator1) or pane 2 (Indicator2): both lines of the pane sized
// to the bars (0), the indicator found by its name in either language, its lines computed
// from the prices of the chart's period (data.ChartPeriodBars, also on the exponential
// scale: only the price pane is logarithmic) and the style fields of its row set. Style
// fields the row does not set keep the pane's previous values. An unknown name leaves both
// lines 0. The indicators run with their messages on; a refusal leaves its line and the
// computation goes on. A pane number other than 1 or 2 is an error and changes nothing.
Status CalcIndicatorPane(int pane, const ChartSettings& chart, const ParameterSet& parameters,
                         const IndicatorContext& context, const LanguageState& language, ChartData& data);

}  // namespace pk
