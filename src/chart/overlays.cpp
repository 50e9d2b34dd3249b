// The price pane's overlays: moving averages, Bollinger bands, Parabolic SAR.
#include "chart/overlays.h"

#include "chart/chart_settings.h"
#include "chart/log_scale.h"
#include "indicators/moving_averages.h"
#include "indicators/volatility_indicators.h"

namespace pk {

namespace {

// Sizes a series to the bars, all 0.
void Reset(ChartLine& series, std::int32_t n) {
  series.assign(static_cast<size_t>(n) + 1, 0.0f);
}

// Puts a price overlay on the scale of ChartSeries.
void ToChartScale(const ChartData& data, ChartLine& series) {
  if (data.LogarithmicScale) LogSeries(series, static_cast<std::int32_t>(series.size()) - 1);
}

void PriceAverage(const ChartData& data, const ParameterSet& parameters, const IndicatorContext& context,
                  std::int32_t length, ChartLine& out) {
  std::int32_t n = BarCount(data.ChartPeriodBars);
  Reset(out, n);
  if (parameters.MAVUseExp != 0) {
    EmaOfClose(data.ChartPeriodBars, out, length, n);
  } else {
    (void)SmaOfClose(data.ChartPeriodBars, out, length, n, context);  // a refusal: its box, and zeros
  }
  ToChartScale(data, out);
}

}  // namespace

void CalcMovingAverageOverlays(const ChartSettings& chart, const ParameterSet& parameters,
                               const IndicatorContext& context, ChartData& data) {
  if (chart.ShowPriceMAV1) PriceAverage(data, parameters, context, parameters.MAV1, data.ChartMAV1);
  if (chart.ShowPriceMAV2) PriceAverage(data, parameters, context, parameters.MAV2, data.ChartMAV2);
}

void CalcBollingerOverlay(const ParameterSet& parameters, const IndicatorContext& context, ChartData& data) {
  const std::int32_t n = BarCount(data.ChartPeriodBars);
  // A refusal has shown its box and left zeros to draw.
  (void)CalcBollinger(data.ChartPeriodBars, data.BollingerUpper, data.BollingerLower, data.BollingerMiddle, n,
                      parameters, context);
  ToChartScale(data, data.BollingerUpper);
  ToChartScale(data, data.BollingerLower);
  ToChartScale(data, data.BollingerMiddle);
}

void CalcParabolicOverlay(const ParameterSet& parameters, ChartData& data) {
  const std::int32_t n = BarCount(data.ChartPeriodBars);
  FlagSeries long_flags;
  CalcParabolicSAR(data.ChartPeriodBars, data.ParabolicSAR, long_flags, n, parameters.AF);
  ToChartScale(data, data.ParabolicSAR);
}

}  // namespace pk
