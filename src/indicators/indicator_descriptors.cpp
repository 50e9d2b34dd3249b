// The indicator descriptor table and its adapters.
#include "indicators/indicator_descriptors.h"

#include "core/basic_conversions.h"
#include "indicators/moving_averages.h"
#include "indicators/price_indicators.h"

namespace pk {
namespace {

using P = ParameterSet;

// An average of the close over n bars, exponential or simple, as the chart's moving
// average and price oscillator panes draw it.
void AverageOfClose(const PriceSeries& bars, IndicatorSeries& out, int n, Flag16 exponential,
                    const IndicatorContext& ctx) {
  int count = BarCount(bars);
  if (exponential != 0) {
    SizeSeries(out, count);
    EmaOfClose(bars, out, n, count);
  } else {
    SmaOfClose(bars, out, n, count, ctx);
  }
}

// Routines that write into the caller's series get it sized and cleared, as the chart
// pane hands them its lines.
IndicatorSeries& Cleared(IndicatorSeries& s, const PriceSeries& bars) {
  SizeSeries(s, BarCount(bars));
  return s;
}

constexpr ParameterRef kMovingAverageParams[] = {
    {"MAV1", &P::MAV1}, {"MAV2", &P::MAV2}, {"MAVUseExp", &P::MAVUseExp}};
constexpr std::string_view kMovingAverageOutputs[] = {"MAV1", "MAV2"};
void ComputeMovingAverage(const PriceSeries& bars, const P& p, const IndicatorContext& ctx,
                          IndicatorOutputs& out) {
  AverageOfClose(bars, out[0], p.MAV1, p.MAVUseExp, ctx);
  AverageOfClose(bars, out[1], p.MAV2, p.MAVUseExp, ctx);
}

constexpr std::string_view kMacdOutputs[] = {"MACD", "Signal"};
void ComputeMacd(const PriceSeries& bars, const P&, const IndicatorContext& ctx, IndicatorOutputs& out) {
  CalcMACD(bars, out[0], out[1], BarCount(bars), ctx);
}

constexpr ParameterRef kMomentumParams[] = {{"MOM", &P::MOM}};
constexpr std::string_view kMomentumOutputs[] = {"Momentum"};
void ComputeMomentum(const PriceSeries& bars, const P& p, const IndicatorContext& ctx,
                     IndicatorOutputs& out) {
  CalcMomentum(bars, Cleared(out[0], bars), p.MOM, BarCount(bars), ctx);
}

constexpr ParameterRef kPriceOscillatorParams[] = {
    {"PRIOSC1", &P::PRIOSC1}, {"PRIOSC2", &P::PRIOSC2}, {"OSCMAVExp", &P::OSCMAVExp}};
constexpr std::string_view kPriceOscillatorOutputs[] = {"PRIOSC1", "PRIOSC2"};
void ComputePriceOscillator(const PriceSeries& bars, const P& p, const IndicatorContext& ctx,
                            IndicatorOutputs& out) {
  AverageOfClose(bars, out[0], p.PRIOSC1, p.OSCMAVExp, ctx);
  AverageOfClose(bars, out[1], p.PRIOSC2, p.OSCMAVExp, ctx);
}

constexpr ParameterRef kPriceRocParams[] = {{"RateOfChangeLength", &P::RateOfChangeLength}};
constexpr std::string_view kPriceRocOutputs[] = {"Rate-Of-Change"};
void ComputePriceRoc(const PriceSeries& bars, const P& p, const IndicatorContext& ctx,
                     IndicatorOutputs& out) {
  CalcPriceROC(bars, out[0], p.RateOfChangeLength, BarCount(bars), ctx);
}

constexpr ParameterRef kRsiParams[] = {{"RSI", &P::RSI}};
constexpr std::string_view kRsiOutputs[] = {"RSI"};
void ComputeRsi(const PriceSeries& bars, const P& p, const IndicatorContext& ctx, IndicatorOutputs& out) {
  CalcRSI(bars, Cleared(out[0], bars), p.RSI, BarCount(bars), ctx);
}

constexpr ParameterRef kStochasticParams[] = {{"STO", &P::STO}, {"STOSlowing", &P::STOSlowing}};
constexpr std::string_view kStochasticOutputs[] = {"%K"};
void ComputeStochastic(const PriceSeries& bars, const P& p, const IndicatorContext& ctx,
                       IndicatorOutputs& out) {
  CalcStochastic(bars, out[0], p.STO, BarCount(bars), ctx, p.STOSlowing);
}

constexpr ParameterRef kTrixParams[] = {{"TRIXLength", &P::TRIXLength}};
constexpr std::string_view kTrixOutputs[] = {"TRIX"};
void ComputeTrix(const PriceSeries& bars, const P& p, const IndicatorContext& ctx, IndicatorOutputs& out) {
  CalcTRIX(bars, out[0], p.TRIXLength, BarCount(bars), ctx);
}

constexpr ParameterRef kDpoParams[] = {
    {"DetrendedPriceOscillatorLength", &P::DetrendedPriceOscillatorLength}};
constexpr std::string_view kDpoOutputs[] = {"DPO"};
void ComputeDpo(const PriceSeries& bars, const P& p, const IndicatorContext& ctx, IndicatorOutputs& out) {
  CalcDPO(bars, out[0], p.DetrendedPriceOscillatorLength, BarCount(bars), ctx);
}

constexpr std::string_view kTypicalPriceOutputs[] = {"Typical Price"};
void ComputeTypicalPrice(const PriceSeries& bars, const P&, const IndicatorContext&, IndicatorOutputs& out) {
  CalcTypicalPrice(bars, out[0], BarCount(bars));
}

constexpr IndicatorDescriptor kDescriptors[] = {
    {"Detrended Price Oscillator", "Detrended Price Oscillator", kWordDPO, kDpoParams, kDpoOutputs,
     ComputeDpo},
    {"Moving Average", "Moving Average", kWordAverage, kMovingAverageParams, kMovingAverageOutputs,
     ComputeMovingAverage},
    {"MACD", "MACD", kWordMACD, {}, kMacdOutputs, ComputeMacd},
    {"Momentum", "Momentum", kWordMomentum, kMomentumParams, kMomentumOutputs, ComputeMomentum},
    {"Price Oscillator", "Price Oscillator", kWordAverage, kPriceOscillatorParams, kPriceOscillatorOutputs,
     ComputePriceOscillator},
    {"Rate-Of-Change", "Rate-Of-Change", kWordPriceROC, kPriceRocParams, kPriceRocOutputs, ComputePriceRoc},
    {"Relative Strength Index", "Relative Strength Index", kWordRSI, kRsiParams, kRsiOutputs, ComputeRsi},
    {"Stochastic", "Stochastic", kWordStochastic, kStochasticParams, kStochasticOutputs, ComputeStochastic},
    {"TRIX", "TRIX", kWordTRIX, kTrixParams, kTrixOutputs, ComputeTrix},
    {"Typical Price", "", "", {}, kTypicalPriceOutputs, ComputeTypicalPrice},
};

}  // namespace

double GetParameter(const ParameterSet& params, const ParameterRef& ref) {
  return std::visit([&](auto member) { return static_cast<double>(params.*member); }, ref.member);
}

void SetParameter(ParameterSet& params, const ParameterRef& ref, double value) {
  std::visit(
      [&](auto member) {
        using T = std::remove_reference_t<decltype(params.*member)>;
        if constexpr (std::is_same_v<T, float>) {
          params.*member = static_cast<float>(value);
        } else if constexpr (std::is_same_v<T, Flag16>) {
          params.*member = CInt(value);
        } else {
          params.*member = CLng(value);
        }
      },
      ref.member);
}

std::span<const IndicatorDescriptor> IndicatorDescriptors() {
  return kDescriptors;
}

const IndicatorDescriptor* FindIndicatorDescriptor(std::string_view key) {
  for (const IndicatorDescriptor& d : kDescriptors) {
    if (d.key == key) return &d;
  }
  return nullptr;
}

}  // namespace pk
