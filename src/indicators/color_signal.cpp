// Colour signalling: the signal states of the indicator row chosen by name.
#include "indicators/color_signal.h"

#include "core/period_series.h"
#include "indicators/indicator_context.h"
#include "indicators/indicator_descriptors.h"

namespace pk {

// Codes 2 and 3 have the same values as kPeriodWeek and kPeriodMonth; any other code, 1 or not,
// returns a copy of the daily bars unchanged.
PriceSeries PeriodBars(const PriceSeries& daily, std::int32_t period) {
  PriceSeries bars;
  if (period == 2)
    MakeWeeklySeries(daily, bars);
  else if (period == 3)
    MakeMonthlySeries(daily, bars);
  else
    bars = daily;
  return bars;
}

ColorSignalFlags BuildColorSignalArray(std::string_view name, const PriceSeries& daily, std::int32_t period,
                                       const ParameterSet& params, const Messenger& messenger) {
  if (period != kPeriodWeek && period != kPeriodMonth)  // the daily bars themselves, not a copy
    return BuildColorSignalFromBars(name, daily, period, params, messenger);
  // The temporary bars from PeriodBars live until this full expression ends, which covers the
  // whole call; the flags come back by value.
  return BuildColorSignalFromBars(name, PeriodBars(daily, period), period, params, messenger);
}

ColorSignalFlags BuildColorSignalFromBars(std::string_view name, const PriceSeries& period_bars,
                                          std::int32_t period, const ParameterSet& params,
                                          const Messenger& messenger) {
  const int n = BarCount(period_bars);
  // Sized n + 1 so index i matches bar i. Element 0, and every bar the rule cannot judge, keeps
  // kFlagFalse, and each early return below hands back this all-false vector.
  ColorSignalFlags flags(static_cast<std::size_t>(n) + 1, kFlagFalse);
  if (n < 1) return flags;
  const IndicatorDescriptor* row = FindIndicatorDescriptor(TrimBlanks(name));
  if (row == nullptr || !row->IsSignalIndicator()) return flags;  // an unknown name computes nothing
  // The chart's period goes into the context so routines that read ctx.period, such as the
  // volatility, work on the same period as the bars.
  const IndicatorContext ctx = ChartContext(messenger, false, period);
  IndicatorSignalLines lines;
  if (!ComputeSignalLines(*row, period_bars, params, ctx, lines).ok()) return flags;
  if (row->signal.a_is_position) {  // the state itself, without a signal array
    for (int i = 1; i <= n; ++i) flags[i] = ToFlag(lines.a[i] != 0);
    return flags;
  }
  const Result<SignalArray> signals = row->signal.build(lines.a, lines.b, n, params);
  if (!signals.ok()) return flags;
  for (int i = 1; i <= n; ++i) flags[i] = ToFlag((*signals)[i] == kSignalBuy);
  return flags;
}

}  // namespace pk
