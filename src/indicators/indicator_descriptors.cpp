// The indicator descriptor table and its adapters.
#include "indicators/indicator_descriptors.h"

#include "core/basic_conversions.h"
#include "indicators/moving_averages.h"
#include "indicators/price_indicators.h"
#include "indicators/volatility_indicators.h"
#include "indicators/volume_indicators.h"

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

constexpr std::string_view kAccumDistOutputs[] = {"A/D"};
void ComputeAccumDist(const PriceSeries& bars, const P&, const IndicatorContext& ctx, IndicatorOutputs& out) {
  CalcAccumDist(bars, out[0], BarCount(bars), ctx);
}

constexpr ParameterRef kAtrParams[] = {{"AverageTrueRangeLength", &P::AverageTrueRangeLength}};
constexpr std::string_view kAtrOutputs[] = {"ATR"};
void ComputeAtr(const PriceSeries& bars, const P& p, const IndicatorContext& ctx, IndicatorOutputs& out) {
  CalcATR(bars, out[0], p.AverageTrueRangeLength, BarCount(bars), ctx);
}

constexpr std::string_view kChaikinOscOutputs[] = {"Chaikin Oscillator"};
void ComputeChaikinOsc(const PriceSeries& bars, const P&, const IndicatorContext& ctx,
                       IndicatorOutputs& out) {
  CalcChaikinOsc(bars, Cleared(out[0], bars), BarCount(bars), ctx);
}

constexpr ParameterRef kChaikinVolatilityParams[] = {{"ChaikinsVolatility", &P::ChaikinsVolatility},
                                                     {"ChaikinsVolatilityROC", &P::ChaikinsVolatilityROC}};
constexpr std::string_view kChaikinVolatilityOutputs[] = {"Chaikin's Volatility"};
void ComputeChaikinVolatility(const PriceSeries& bars, const P& p, const IndicatorContext& ctx,
                              IndicatorOutputs& out) {
  CalcChaikinVolatility(bars, out[0], p.ChaikinsVolatility, p.ChaikinsVolatilityROC, BarCount(bars), ctx);
}

constexpr ParameterRef kEaseOfMovementParams[] = {{"EaseOfMovementLength", &P::EaseOfMovementLength}};
constexpr std::string_view kEaseOfMovementOutputs[] = {"Ease Of Movement"};
void ComputeEaseOfMovement(const PriceSeries& bars, const P& p, const IndicatorContext& ctx,
                           IndicatorOutputs& out) {
  CalcEaseOfMovement(bars, out[0], p.EaseOfMovementLength, BarCount(bars), ctx);
}

constexpr ParameterRef kMfiParams[] = {{"MFILength", &P::MFILength}};
constexpr std::string_view kMfiOutputs[] = {"MFI"};
void ComputeMfi(const PriceSeries& bars, const P& p, const IndicatorContext& ctx, IndicatorOutputs& out) {
  CalcMFI(bars, Cleared(out[0], bars), p.MFILength, BarCount(bars), ctx);
}

constexpr std::string_view kNviOutputs[] = {"NVI"};
void ComputeNvi(const PriceSeries& bars, const P&, const IndicatorContext& ctx, IndicatorOutputs& out) {
  CalcNVI(bars, out[0], BarCount(bars), ctx);
}

constexpr std::string_view kObvOutputs[] = {"OBV"};
void ComputeObv(const PriceSeries& bars, const P&, const IndicatorContext&, IndicatorOutputs& out) {
  CalcOBV(bars, out[0], BarCount(bars));
}

constexpr std::string_view kPviOutputs[] = {"PVI"};
void ComputePvi(const PriceSeries& bars, const P&, const IndicatorContext& ctx, IndicatorOutputs& out) {
  CalcPVI(bars, out[0], BarCount(bars), ctx);
}

constexpr ParameterRef kStandardDeviationParams[] = {
    {"StandardDeviationLength", &P::StandardDeviationLength}};
constexpr std::string_view kStandardDeviationOutputs[] = {"Standard Deviation"};
void ComputeStandardDeviation(const PriceSeries& bars, const P& p, const IndicatorContext& ctx,
                              IndicatorOutputs& out) {
  CalcLogReturnStdDev(bars, out[0], p.StandardDeviationLength, BarCount(bars), ctx);
}

constexpr ParameterRef kVolatilityParams[] = {{"Volatility", &P::Volatility}};
constexpr std::string_view kVolatilityOutputs[] = {"Volatilitet"};
void ComputeVolatility(const PriceSeries& bars, const P& p, const IndicatorContext& ctx,
                       IndicatorOutputs& out) {
  CalcVolatility(bars, out[0], p, ctx.period, ctx);
}

constexpr ParameterRef kVolumeOscillatorParams[] = {
    {"VolumeOscillatorMAV1Length", &P::VolumeOscillatorMAV1Length},
    {"VolumeOscillatorMAV2Length", &P::VolumeOscillatorMAV2Length}};
constexpr std::string_view kVolumeOscillatorOutputs[] = {"Volume Oscillator"};
void ComputeVolumeOscillator(const PriceSeries& bars, const P& p, const IndicatorContext&,
                             IndicatorOutputs& out) {
  CalcVolumeOscillator(bars, out[0], p.VolumeOscillatorMAV1Length, p.VolumeOscillatorMAV2Length,
                       BarCount(bars));
}

constexpr ParameterRef kVolumeRocParams[] = {{"VolumeRateOfChangeLength", &P::VolumeRateOfChangeLength}};
constexpr std::string_view kVolumeRocOutputs[] = {"Volume Rate-Of-Change"};
void ComputeVolumeRoc(const PriceSeries& bars, const P& p, const IndicatorContext& ctx,
                      IndicatorOutputs& out) {
  CalcVolumeROC(bars, out[0], p.VolumeRateOfChangeLength, BarCount(bars), ctx);
}

constexpr ParameterRef kBollingerParams[] = {{"BollingerMAV", &P::BollingerMAV},
                                             {"BollingerSTD", &P::BollingerSTD}};
constexpr std::string_view kBollingerOutputs[] = {"Upper", "Lower", "Middle"};
void ComputeBollinger(const PriceSeries& bars, const P& p, const IndicatorContext& ctx,
                      IndicatorOutputs& out) {
  CalcBollinger(bars, out[0], out[1], out[2], BarCount(bars), p, ctx);
}

// The long flags come out as a series of -1 (long) and 0 (short).
constexpr ParameterRef kParabolicParams[] = {{"AF", &P::AF}};
constexpr std::string_view kParabolicOutputs[] = {"SAR", "Long"};
void ComputeParabolic(const PriceSeries& bars, const P& p, const IndicatorContext&, IndicatorOutputs& out) {
  FlagSeries flags;
  CalcParabolicSAR(bars, out[0], flags, BarCount(bars), p.AF);
  out[1].assign(flags.begin(), flags.end());
}

// Rows in the order of the indicator name list; the rows without a list name last.
constexpr IndicatorDescriptor kDescriptors[] = {
    {"Accumulation/Distribution",
     "Accumulation/Distribution",
     kWordAccumDist,
     {},
     kAccumDistOutputs,
     ComputeAccumDist},
    {"Average True Range", "Average True Range", kWordATR, kAtrParams, kAtrOutputs, ComputeAtr},
    {"Chaikin Oscillator", "Chaikin Oscillator", kWordChaikinOsc, {}, kChaikinOscOutputs, ComputeChaikinOsc},
    {"Chaikin's Volatility", "Chaikin's Volatility", kWordChaikinVolatility, kChaikinVolatilityParams,
     kChaikinVolatilityOutputs, ComputeChaikinVolatility},
    {"Detrended Price Oscillator", "Detrended Price Oscillator", kWordDPO, kDpoParams, kDpoOutputs,
     ComputeDpo},
    {"Ease Of Movement", "Ease Of Movement", kWordEaseOfMovement, kEaseOfMovementParams,
     kEaseOfMovementOutputs, ComputeEaseOfMovement},
    {"Moving Average", "Moving Average", kWordAverage, kMovingAverageParams, kMovingAverageOutputs,
     ComputeMovingAverage},
    {"MACD", "MACD", kWordMACD, {}, kMacdOutputs, ComputeMacd},
    {"Momentum", "Momentum", kWordMomentum, kMomentumParams, kMomentumOutputs, ComputeMomentum},
    {"Money Flow Index", "Money Flow Index", kWordMFI, kMfiParams, kMfiOutputs, ComputeMfi},
    {"Negative Volume Index", "Negative Volume Index", kWordNVI, {}, kNviOutputs, ComputeNvi},
    {"On Balance Volume", "On Balance Volume", "", {}, kObvOutputs, ComputeObv},
    {"Positive Volume Index", "Positive Volume Index", kWordPVI, {}, kPviOutputs, ComputePvi},
    {"Price Oscillator", "Price Oscillator", kWordAverage, kPriceOscillatorParams, kPriceOscillatorOutputs,
     ComputePriceOscillator},
    {"Rate-Of-Change", "Rate-Of-Change", kWordPriceROC, kPriceRocParams, kPriceRocOutputs, ComputePriceRoc},
    {"Relative Strength Index", "Relative Strength Index", kWordRSI, kRsiParams, kRsiOutputs, ComputeRsi},
    {"Standard Deviation", "Standard Deviation", kWordStandardDeviation, kStandardDeviationParams,
     kStandardDeviationOutputs, ComputeStandardDeviation},
    {"Stochastic", "Stochastic", kWordStochastic, kStochasticParams, kStochasticOutputs, ComputeStochastic},
    {"TRIX", "TRIX", kWordTRIX, kTrixParams, kTrixOutputs, ComputeTrix},
    {"Volatilitet", "Volatilitet", kWordStandardDeviation, kVolatilityParams, kVolatilityOutputs,
     ComputeVolatility},
    {"Volume Oscillator", "Volume Oscillator", "", kVolumeOscillatorParams, kVolumeOscillatorOutputs,
     ComputeVolumeOscillator},
    {"Volume Rate-Of-Change", "Volume Rate-Of-Change", kWordVolumeROC, kVolumeRocParams, kVolumeRocOutputs,
     ComputeVolumeRoc},
    {"Typical Price", "", "", {}, kTypicalPriceOutputs, ComputeTypicalPrice},
    {"Bollinger", "", kWordBollinger, kBollingerParams, kBollingerOutputs, ComputeBollinger},
    {"Parabolic", "", "", kParabolicParams, kParabolicOutputs, ComputeParabolic},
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
