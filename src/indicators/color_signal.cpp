// Colour signalling: the indicator lines and signal builder of each signal indicator name.
#include "indicators/color_signal.h"

#include "core/period_series.h"
#include "indicators/indicator_context.h"
#include "indicators/indicator_series.h"
#include "indicators/moving_averages.h"
#include "indicators/price_indicators.h"
#include "indicators/signal_builders.h"
#include "indicators/volatility_indicators.h"
#include "indicators/volume_indicators.h"

namespace pk {
namespace {

// Two averages of the close: exponential over every bar, or simple with its message.
void AverageOfClose(const PriceSeries& bars, IndicatorSeries& out, int length, int count, bool exponential,
                    const IndicatorContext& ctx) {
  if (exponential) {
    SizeSeries(out, count);
    EmaOfClose(bars, out, length, count);
  } else {
    SmaOfClose(bars, out, length, count, ctx);
  }
}

Result<SignalArray> TwoAverages(const PriceSeries& bars, int n, int short_length, int long_length, Flag16 exp,
                                const IndicatorContext& ctx) {
  IndicatorSeries first;
  IndicatorSeries second;
  AverageOfClose(bars, first, short_length, n, exp != kFlagFalse, ctx);
  AverageOfClose(bars, second, long_length, n, exp != kFlagFalse, ctx);
  return SignalsFromCrossover(first, second, n);
}

// An indicator line that may stay untouched when the indicator lacks bars: zeros first.
IndicatorSeries Zeros(int n) {
  IndicatorSeries line;
  SizeSeries(line, n);
  return line;
}

IndicatorSeries Ema(const IndicatorSeries& line, int length, int n) {
  IndicatorSeries average = Zeros(n);
  EmaOfSeries(line, average, length, n);
  return average;
}

// Zero crossings of the line, or of its simple average when the plot flag asks for it.
Result<SignalArray> ZeroCrossOfLineOrAverage(const IndicatorSeries& line, bool on_average, int length, int n,
                                             const IndicatorContext& ctx) {
  if (!on_average) return SignalsZeroCross(line, n);
  IndicatorSeries average;
  SmaOfSeries(line, average, length, n, ctx);
  return SignalsZeroCross(average, n);
}

Result<SignalArray> Signals(std::string_view name, const PriceSeries& bars, int n, const ParameterSet& p,
                            const IndicatorContext& ctx) {
  if (name == "Moving Average") return TwoAverages(bars, n, p.MAV1, p.MAV2, p.MAVUseExp, ctx);
  if (name == "Price Oscillator") return TwoAverages(bars, n, p.PRIOSC1, p.PRIOSC2, p.OSCMAVExp, ctx);
  if (name == "MACD") {
    IndicatorSeries macd;
    IndicatorSeries signal;
    CalcMACD(bars, macd, signal, n, ctx);
    return SignalsFromCrossover(macd, signal, n);
  }
  if (name == "Momentum") {
    IndicatorSeries momentum = Zeros(n);
    CalcMomentum(bars, momentum, p.MOM, n, ctx);
    return SignalsMomentum(momentum, Ema(momentum, p.MAVMOM, n), n, p);
  }
  if (name == "Money Flow Index") {
    IndicatorSeries mfi = Zeros(n);
    CalcMFI(bars, mfi, p.MFILength, n, ctx);
    return SignalsMFI(mfi, Ema(mfi, p.MAVMFI, n), n, p);
  }
  if (name == "Relative Strength Index") {
    IndicatorSeries rsi = Zeros(n);
    CalcRSI(bars, rsi, p.RSI, n, ctx);
    return SignalsRSI(rsi, Ema(rsi, p.MAVRSI, n), n, p);
  }
  if (name == "Stochastic") {
    IndicatorSeries k = Zeros(n);
    CalcStochastic(bars, k, p.STO, n, ctx, p.STOSlowing);
    return SignalsStochastic(k, Ema(k, p.MAVSTO, n), n, p);
  }
  if (name == "Ease Of Movement") {
    IndicatorSeries eom = Zeros(n);
    CalcEaseOfMovement(bars, eom, p.EaseOfMovementLength, n, ctx);
    return ZeroCrossOfLineOrAverage(eom, p.PlotEaseOfMovementAndMAV != kFlagFalse, p.EaseOfMovementMAVLength,
                                    n, ctx);
  }
  if (name == "Rate-Of-Change") {
    IndicatorSeries roc = Zeros(n);
    CalcPriceROC(bars, roc, p.RateOfChangeLength, n, ctx);
    return ZeroCrossOfLineOrAverage(roc, p.PlotRateOfChangeAndMAV != kFlagFalse, p.RateOfChangeMAVLength, n,
                                    ctx);
  }
  if (name == "TRIX") {
    // Here, as in the profit test and the optimiser, the signal line is a simple
    // average; the chart's TRIX pane and the screen draw and test an exponential one.
    IndicatorSeries trix = Zeros(n);
    CalcTRIX(bars, trix, p.TRIXLength, n, ctx);
    IndicatorSeries signal;
    SmaOfSeries(trix, signal, p.TRIXMAVLength, n, ctx);
    return SignalsTRIX(trix, signal, n);
  }
  return Status(ErrorCode::NotFound, "no signal indicator is named " + std::string(name));
}

}  // namespace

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
  return BuildColorSignalFromBars(name, PeriodBars(daily, period), period, params, messenger);
}

ColorSignalFlags BuildColorSignalFromBars(std::string_view name, const PriceSeries& period_bars,
                                          std::int32_t period, const ParameterSet& params,
                                          const Messenger& messenger) {
  const int n = BarCount(period_bars);
  ColorSignalFlags flags(static_cast<std::size_t>(n) + 1, kFlagFalse);
  if (n < 1) return flags;
  const std::string_view key = TrimBlanks(name);
  const IndicatorContext ctx = ChartContext(messenger, false, period);

  if (key == "Parabolic") {
    IndicatorSeries sar;
    FlagSeries long_flags;
    CalcParabolicSAR(period_bars, sar, long_flags, n, params.AF);
    for (int i = 1; i <= n; ++i) flags[i] = ToFlag(long_flags[i] != kFlagFalse);
    return flags;
  }
  const Result<SignalArray> signals = Signals(key, period_bars, n, params, ctx);
  if (!signals.ok()) return flags;  // an unknown name computes nothing
  for (int i = 1; i <= n; ++i) flags[i] = ToFlag((*signals)[i] == kSignalBuy);
  return flags;
}

}  // namespace pk
