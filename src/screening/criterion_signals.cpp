// The lines and signal builder of each indicator criterion.
#include "screening/criterion_signals.h"

#include "indicators/indicator_descriptors.h"
#include "indicators/moving_averages.h"
#include "indicators/volatility_indicators.h"

namespace pk {
namespace {

IndicatorSeries Ema(const IndicatorSeries& line, int length, int n) {
  IndicatorSeries average;
  SizeSeries(average, n);
  EmaOfSeries(line, average, length, n);
  return average;
}

}  // namespace

Result<SignalArray> IndicatorCriterionSignals(const CriterionInfo& criterion, const PriceSeries& bars,
                                              const ParameterSet& p, const IndicatorContext& ctx) {
  const IndicatorDescriptor* row = FindIndicatorDescriptor(criterion.indicator);
  if (row == nullptr) return Status(ErrorCode::NotFound, std::string(criterion.key) + " is no indicator");
  const int n = BarCount(bars);
  IndicatorOutputs out;
  for (IndicatorSeries& line : out) SizeSeries(line, n);
  row->compute(bars, p, ctx, out);
  switch (criterion.id) {
    case Criterion::MAV:
    case Criterion::MACD:
    case Criterion::OSC:
      return SignalsFromCrossover(out[0], out[1], n);
    case Criterion::MOM:
      return SignalsMomentum(out[0], Ema(out[0], p.MAVMOM, n), n, p);
    case Criterion::MFI:
      return SignalsMFI(out[0], Ema(out[0], p.MAVMFI, n), n, p);
    case Criterion::RSI:
      return SignalsRSI(out[0], Ema(out[0], p.MAVRSI, n), n, p);
    case Criterion::STO:
      return SignalsStochastic(out[0], Ema(out[0], p.MAVSTO, n), n, p);
    case Criterion::TRIX:
      return SignalsTRIX(out[0], Ema(out[0], p.TRIXMAVLength, n), n);
    case Criterion::EOM:
      return SignalsZeroCross(out[0], n);
    case Criterion::ROC: {
      if (p.PlotRateOfChangeAndMAV == kFlagFalse) return SignalsZeroCross(out[0], n);
      IndicatorSeries average;
      SmaOfSeries(out[0], average, p.RateOfChangeMAVLength, n, ctx);
      return SignalsZeroCross(average, n);
    }
    case Criterion::SAR: {
      FlagSeries flags(out[1].size(), kFlagFalse);
      for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = ToFlag(out[1][i] != 0);
      return SignalsFromPosition(flags, n);
    }
    default:
      return Status(ErrorCode::InvalidArgument, std::string(criterion.key) + " is a pattern");
  }
}

}  // namespace pk
