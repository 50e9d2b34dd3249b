// The price pane's overlays: moving averages, Bollinger bands, Parabolic SAR.
#pragma once
#include "chart/chart_records.h"
#include "core/parameter_set.h"
#include "indicators/indicator_context.h"

namespace pk {

struct ChartSettings;

// The overlays are computed from the prices (data.ChartPeriodBars), one element per bar, and
// on the exponential scale (data.LogarithmicScale) converted once to natural logarithms, so
// that the price pane draws them with the same mapping as the bars and a moving average stays
// an average of prices. The indicators run with their messages on (a chart always reports
// too few bars); a refused series stays all 0 and the computation goes on.

// ChartMAV1 when ShowPriceMAV1 is set, ChartMAV2 when ShowPriceMAV2 is set: the exponential
// (MAVUseExp) or simple average of the close over MAV1 or MAV2. A series whose flag is clear
// keeps its old content.
void CalcMovingAverageOverlays(const ChartSettings& chart, const ParameterSet& parameters,
                               const IndicatorContext& context, ChartData& data);
// BollingerUpper, BollingerLower, BollingerMiddle over BollingerMAV bars, BollingerSTD wide.
void CalcBollingerOverlay(const ParameterSet& parameters, const IndicatorContext& context, ChartData& data);
// ParabolicSAR with the acceleration step AF; the side flags are not kept.
void CalcParabolicOverlay(const ParameterSet& parameters, ChartData& data);

}  // namespace pk
