// The indicator descriptor table: its adapters, panes, signal rules and dialog pages.
#include "indicators/indicator_descriptors.h"

#include <algorithm>
#include <string>

#include "core/basic_conversions.h"
#include "indicators/moving_averages.h"
#include "indicators/price_indicators.h"
#include "indicators/volatility_indicators.h"
#include "indicators/volume_indicators.h"

namespace pk {
namespace {

using P = ParameterSet;
using Outputs = std::span<IndicatorSeries>;

// An average of the close over n bars, exponential or simple, as the chart's moving
// average and price oscillator panes draw it.
Status AverageOfClose(const PriceSeries& bars, IndicatorSeries& out, int n, Flag16 exponential,
                      const IndicatorContext& ctx) {
  // A zero flag takes the simple path, which receives ctx and can return a refusal. Any other flag
  // value takes the exponential path, which sizes the line itself and always reports Ok.
  int count = BarCount(bars);
  if (exponential == 0) return SmaOfClose(bars, out, n, count, ctx);
  SizeSeries(out, count);
  EmaOfClose(bars, out, n, count);
  return Status::Ok();
}

// The first average, and the second when asked for; the first refusal.
Status TwoAveragesOfClose(const PriceSeries& bars, Outputs out, int n1, int n2, Flag16 exponential,
                          const IndicatorContext& ctx) {
  // The second average is computed even when the first refuses, so both lines are filled as far as
  // they can be. The first refusal wins: with n1 = 5 and n2 = 300 on 100 bars, if only the second
  // refuses, that refusal is returned. A one-element span computes only the first average.
  Status status = AverageOfClose(bars, out[0], n1, exponential, ctx);
  if (out.size() > 1) {
    Status second = AverageOfClose(bars, out[1], n2, exponential, ctx);
    // When the first status was Ok the second one, refusal or not, is moved in; otherwise the
    // first refusal stays.
    if (status.ok()) status = std::move(second);
  }
  return status;
}

// Routines that write into the caller's series get it sized and cleared, as the chart
// pane hands them its lines.
IndicatorSeries& Cleared(IndicatorSeries& s, const PriceSeries& bars) {
  // The Momentum, RSI, Chaikin Oscillator and MFI adapters pass their line through this before
  // their routine runs; the other adapters hand the span element on as it is.
  SizeSeries(s, BarCount(bars));
  return s;
}

// Each parameter list names the ParameterSet fields its row's computation reads, and each output
// list labels the lines in the order the adapter fills out[0], out[1] and so on.
constexpr ParameterRef kMovingAverageParams[] = {FieldOf(&P::MAV1), FieldOf(&P::MAV2),
                                                 FieldOf(&P::MAVUseExp)};
constexpr std::string_view kMovingAverageOutputs[] = {"MAV1", "MAV2"};
// MAVUseExp chooses exponential or simple for both lines at once, so the two averages are always
// of the same kind.
Status ComputeMovingAverage(const PriceSeries& bars, const P& p, const IndicatorContext& ctx, Outputs out) {
  return TwoAveragesOfClose(bars, out, p.MAV1, p.MAV2, p.MAVUseExp, ctx);
}

constexpr std::string_view kMacdOutputs[] = {"MACD", "Signal"};
// ComputeMacd reads no parameters; in the shown code MACDMAV appears only as the MACD pane's show
// field and as a dialog choice.
Status ComputeMacd(const PriceSeries& bars, const P&, const IndicatorContext& ctx, Outputs out) {
  return CalcMACD(bars, out[0], out[1], BarCount(bars), ctx);
}

constexpr ParameterRef kMomentumParams[] = {FieldOf(&P::MOM)};
constexpr std::string_view kMomentumOutputs[] = {"Momentum"};
Status ComputeMomentum(const PriceSeries& bars, const P& p, const IndicatorContext& ctx, Outputs out) {
  // Only MOM is read here; MAVMOM feeds the EMA that ComputeSignalLines builds for the signal rule
  // and the pane's second legend.
  return CalcMomentum(bars, Cleared(out[0], bars), p.MOM, BarCount(bars), ctx);
}

constexpr ParameterRef kPriceOscillatorParams[] = {FieldOf(&P::PRIOSC1), FieldOf(&P::PRIOSC2),
                                                   FieldOf(&P::OSCMAVExp)};
constexpr std::string_view kPriceOscillatorOutputs[] = {"PRIOSC1", "PRIOSC2"};
// The same two-average routine as the moving average row with the oscillator's own lengths and
// flag, so its crossover rule compares the two averages of the close directly.
Status ComputePriceOscillator(const PriceSeries& bars, const P& p, const IndicatorContext& ctx, Outputs out) {
  return TwoAveragesOfClose(bars, out, p.PRIOSC1, p.PRIOSC2, p.OSCMAVExp, ctx);
}

constexpr ParameterRef kPriceRocParams[] = {FieldOf(&P::RateOfChangeLength)};
constexpr std::string_view kPriceRocOutputs[] = {"Rate-Of-Change"};
Status ComputePriceRoc(const PriceSeries& bars, const P& p, const IndicatorContext& ctx, Outputs out) {
  // Only the ROC length is passed; RateOfChangeMAVLength is read later by the zero-cross rule when
  // PlotRateOfChangeAndMAV is on.
  return CalcPriceROC(bars, out[0], p.RateOfChangeLength, BarCount(bars), ctx);
}

constexpr ParameterRef kRsiParams[] = {FieldOf(&P::RSI)};
constexpr std::string_view kRsiOutputs[] = {"RSI"};
Status ComputeRsi(const PriceSeries& bars, const P& p, const IndicatorContext& ctx, Outputs out) {
  // MAVRSI and the two RSI signal levels are not read here; the signal rule's EMA and the pane
  // take them.
  return CalcRSI(bars, Cleared(out[0], bars), p.RSI, BarCount(bars), ctx);
}

constexpr ParameterRef kStochasticParams[] = {FieldOf(&P::STO), FieldOf(&P::STOSlowing)};
constexpr std::string_view kStochasticOutputs[] = {"%K"};
Status ComputeStochastic(const PriceSeries& bars, const P& p, const IndicatorContext& ctx, Outputs out) {
  // STOSlowing is passed last, after the context; MAVSTO is used only by the signal rule's EMA of
  // %K and by the pane.
  return CalcStochastic(bars, out[0], p.STO, BarCount(bars), ctx, p.STOSlowing);
}

constexpr ParameterRef kTrixParams[] = {FieldOf(&P::TRIXLength)};
constexpr std::string_view kTrixOutputs[] = {"TRIX"};
Status ComputeTrix(const PriceSeries& bars, const P& p, const IndicatorContext& ctx, Outputs out) {
  // TRIXLength sets the line; TRIXMAVLength is used by the signal rule's simple average and the
  // pane's average, not here.
  return CalcTRIX(bars, out[0], p.TRIXLength, BarCount(bars), ctx);
}

constexpr ParameterRef kDpoParams[] = {FieldOf(&P::DetrendedPriceOscillatorLength)};
constexpr std::string_view kDpoOutputs[] = {"DPO"};
Status ComputeDpo(const PriceSeries& bars, const P& p, const IndicatorContext& ctx, Outputs out) {
  return CalcDPO(bars, out[0], p.DetrendedPriceOscillatorLength, BarCount(bars), ctx);
}

constexpr std::string_view kTypicalPriceOutputs[] = {"Typical Price"};
Status ComputeTypicalPrice(const PriceSeries& bars, const P&, const IndicatorContext&, Outputs out) {
  // The Typical Price and OBV routines take no context and return nothing, so these adapters
  // always report Ok and never show a too-few-prices message; their rows set no messageWord.
  CalcTypicalPrice(bars, out[0], BarCount(bars));
  return Status::Ok();
}

constexpr std::string_view kAccumDistOutputs[] = {"A/D"};
Status ComputeAccumDist(const PriceSeries& bars, const P&, const IndicatorContext& ctx, Outputs out) {
  return CalcAccumDist(bars, out[0], BarCount(bars), ctx);
}

constexpr ParameterRef kAtrParams[] = {FieldOf(&P::AverageTrueRangeLength)};
constexpr std::string_view kAtrOutputs[] = {"ATR"};
Status ComputeAtr(const PriceSeries& bars, const P& p, const IndicatorContext& ctx, Outputs out) {
  return CalcATR(bars, out[0], p.AverageTrueRangeLength, BarCount(bars), ctx);
}

constexpr std::string_view kChaikinOscOutputs[] = {"Chaikin Oscillator"};
Status ComputeChaikinOsc(const PriceSeries& bars, const P&, const IndicatorContext& ctx, Outputs out) {
  return CalcChaikinOsc(bars, Cleared(out[0], bars), BarCount(bars), ctx);
}

constexpr ParameterRef kChaikinVolatilityParams[] = {FieldOf(&P::ChaikinsVolatility),
                                                     FieldOf(&P::ChaikinsVolatilityROC)};
constexpr std::string_view kChaikinVolatilityOutputs[] = {"Chaikin's Volatility"};
Status ComputeChaikinVolatility(const PriceSeries& bars, const P& p, const IndicatorContext& ctx,
                                Outputs out) {
  // Two lengths, the average length and the rate-of-change length, passed in that order after the
  // output line.
  return CalcChaikinVolatility(bars, out[0], p.ChaikinsVolatility, p.ChaikinsVolatilityROC, BarCount(bars),
                               ctx);
}

constexpr ParameterRef kEaseOfMovementParams[] = {FieldOf(&P::EaseOfMovementLength)};
constexpr std::string_view kEaseOfMovementOutputs[] = {"Ease Of Movement"};
Status ComputeEaseOfMovement(const PriceSeries& bars, const P& p, const IndicatorContext& ctx, Outputs out) {
  // Only EaseOfMovementLength is read here; the average length and plot flag drive the zero-cross
  // rule's optional simple average.
  return CalcEaseOfMovement(bars, out[0], p.EaseOfMovementLength, BarCount(bars), ctx);
}

constexpr ParameterRef kMfiParams[] = {FieldOf(&P::MFILength)};
constexpr std::string_view kMfiOutputs[] = {"MFI"};
Status ComputeMfi(const PriceSeries& bars, const P& p, const IndicatorContext& ctx, Outputs out) {
  return CalcMFI(bars, Cleared(out[0], bars), p.MFILength, BarCount(bars), ctx);
}

constexpr std::string_view kNviOutputs[] = {"NVI"};
Status ComputeNvi(const PriceSeries& bars, const P&, const IndicatorContext& ctx, Outputs out) {
  return CalcNVI(bars, out[0], BarCount(bars), ctx);
}

constexpr std::string_view kObvOutputs[] = {"OBV"};
Status ComputeObv(const PriceSeries& bars, const P&, const IndicatorContext&, Outputs out) {
  CalcOBV(bars, out[0], BarCount(bars));
  return Status::Ok();
}

constexpr std::string_view kPviOutputs[] = {"PVI"};
Status ComputePvi(const PriceSeries& bars, const P&, const IndicatorContext& ctx, Outputs out) {
  return CalcPVI(bars, out[0], BarCount(bars), ctx);
}

constexpr ParameterRef kStandardDeviationParams[] = {FieldOf(&P::StandardDeviationLength)};
constexpr std::string_view kStandardDeviationOutputs[] = {"Standard Deviation"};
Status ComputeStandardDeviation(const PriceSeries& bars, const P& p, const IndicatorContext& ctx,
                                Outputs out) {
  return CalcLogReturnStdDev(bars, out[0], p.StandardDeviationLength, BarCount(bars), ctx);
}

constexpr ParameterRef kVolatilityParams[] = {FieldOf(&P::Volatility)};
constexpr std::string_view kVolatilityOutputs[] = {"Volatilitet"};
Status ComputeVolatility(const PriceSeries& bars, const P& p, const IndicatorContext& ctx, Outputs out) {
  // The whole ParameterSet goes in, so CalcVolatility reads its own length, and the period code
  // (1, 2 or 3) comes from the context the caller built rather than from the bars.
  return CalcVolatility(bars, out[0], p, ctx.period, ctx);
}

constexpr ParameterRef kVolumeOscillatorParams[] = {FieldOf(&P::VolumeOscillatorMAV1Length),
                                                    FieldOf(&P::VolumeOscillatorMAV2Length)};
constexpr std::string_view kVolumeOscillatorOutputs[] = {"Volume Oscillator"};
Status ComputeVolumeOscillator(const PriceSeries& bars, const P& p, const IndicatorContext&, Outputs out) {
  // The volume oscillator routine takes no context and returns nothing: the adapter reports Ok
  // whatever the bar count, and its row sets no messageWord.
  CalcVolumeOscillator(bars, out[0], p.VolumeOscillatorMAV1Length, p.VolumeOscillatorMAV2Length,
                       BarCount(bars));
  return Status::Ok();
}

constexpr ParameterRef kVolumeRocParams[] = {FieldOf(&P::VolumeRateOfChangeLength)};
constexpr std::string_view kVolumeRocOutputs[] = {"Volume Rate-Of-Change"};
Status ComputeVolumeRoc(const PriceSeries& bars, const P& p, const IndicatorContext& ctx, Outputs out) {
  return CalcVolumeROC(bars, out[0], p.VolumeRateOfChangeLength, BarCount(bars), ctx);
}

constexpr ParameterRef kBollingerParams[] = {FieldOf(&P::BollingerMAV), FieldOf(&P::BollingerSTD)};
constexpr std::string_view kBollingerOutputs[] = {"Upper", "Lower", "Middle"};
Status ComputeBollinger(const PriceSeries& bars, const P& p, const IndicatorContext& ctx, Outputs out) {
  // Three lines are written in the order Upper, Lower, Middle, matching the output names, with the
  // lengths read from the whole ParameterSet.
  return CalcBollinger(bars, out[0], out[1], out[2], BarCount(bars), p, ctx);
}

// The long flags come out as a series of -1 (long) and 0 (short).
constexpr ParameterRef kParabolicParams[] = {FieldOf(&P::AF)};
constexpr std::string_view kParabolicOutputs[] = {"SAR", "Long"};
Status ComputeParabolic(const PriceSeries& bars, const P& p, const IndicatorContext&, Outputs out) {
  // Ignores the context: the SAR routine returns nothing, so this row reports Ok whatever the bar
  // count and sets no messageWord.
  CalcParabolicSAR(bars, out[0], out[1], BarCount(bars), p.AF);
  return Status::Ok();
}

// ---- the signal builders as the rows name them ----

Result<SignalArray> CrossoverSignals(std::span<const float> a, std::span<const float> b, std::int32_t n,
                                     const P&) {
  // The four wrappers fit signal routines to the build signature the rows store. Each drops the
  // ParameterSet, and the zero-cross and position wrappers also drop line B. SignalsMomentum,
  // SignalsMFI, SignalsRSI and SignalsStochastic sit in the build slot directly, so they receive
  // params.
  return SignalsFromCrossover(a, b, n);
}
Result<SignalArray> TrixSignals(std::span<const float> a, std::span<const float> b, std::int32_t n,
                                const P&) {
  // Both lines go through: line A is the TRIX output and line B the simple average
  // ComputeSignalLines builds for this row.
  return SignalsTRIX(a, b, n);
}
Result<SignalArray> ZeroCrossSignals(std::span<const float> a, std::span<const float>, std::int32_t n,
                                     const P&) {
  return SignalsZeroCross(a, n);
}
// Line A holds the long flags as -1 and 0.
Result<SignalArray> PositionSignals(std::span<const float> a, std::span<const float>, std::int32_t n,
                                    const P&) {
  // IndicatorSignals reaches this builder for the Parabolic row, while colour signalling reads the
  // flags directly because the row sets a_is_position.
  return SignalsFromPosition(a, n);
}

// ---- the dialog pages ----

constexpr DialogEntry kAtrEntries[] = {
    {"Antal perioder", "txtAverageTrueRangeLength", "UpDownATR", FieldOf(&P::AverageTrueRangeLength)}};
// Each DialogEntry gives the label, the text box name, the up-down control name and the
// ParameterSet field the box edits.
constexpr DialogEntry kBollingerEntries[] = {
    {"Antal perioder", "tbBollingerMAV", "UpDownBOL", FieldOf(&P::BollingerMAV)},
    {"Antal standardavvikelser", "tbBollingerSTD", "", FieldOf(&P::BollingerSTD)}};
constexpr DialogEntry kChaikinVolatilityEntries[] = {
    {"Antal perioder för medelvärdet", "txtChaikinVolatility", "UpDownChaikinVolatility",
     FieldOf(&P::ChaikinsVolatility)},
    {"Antal perioder för Rate-of-change", "txtChaikinVolatilityROC", "UpDownChaikinVolatilityROC",
     FieldOf(&P::ChaikinsVolatilityROC)}};
constexpr DialogEntry kDpoEntries[] = {
    {"Antal perioder", "txtDPOLength", "UpDownDPO", FieldOf(&P::DetrendedPriceOscillatorLength)}};
constexpr DialogEntry kEaseOfMovementEntries[] = {
    {"Antal perioder", "txtEaseOfMovementLength", "UpDownEOM1", FieldOf(&P::EaseOfMovementLength)},
    {"Antal perioder för medelvärdet", "txtEaseOfMovementMAVLength", "UpDownEOM2",
     FieldOf(&P::EaseOfMovementMAVLength)}};
// Each DialogChoice gives the label, then the first option's control name and caption, then the
// second option's control name and caption, and last the field the pair sets.
constexpr DialogChoice kEaseOfMovementChoices[] = {{"Visa medelvärdet i grafen", "optEOMandMAVYes", "Ja",
                                                    "optEOMandMAVNo", "Nej",
                                                    FieldOf(&P::PlotEaseOfMovementAndMAV)}};
// MACDMAV is the MACD page's only setting and the pane's show field; ComputeMacd ignores it.
constexpr DialogChoice kMacdChoices[] = {
    {"Visa MACD signallinje", "Option_MACDSignal", "Ja", "OptionShowMACDOnly", "Nej", FieldOf(&P::MACDMAV)}};
constexpr DialogEntry kMomentumEntries[] = {
    {"Periodlängd", "Tb_MOMLength", "UpDownMOM1", FieldOf(&P::MOM)},
    {"Medelvärdeslängd", "Tb_MOMMAVLength", "UpDownMOM2", FieldOf(&P::MAVMOM)}};
// The three choices store PlotMOMandMAV, MOMSignalUseMAV and MOMSignalUseZeroLine; the last two
// reach SignalsMomentum only through the params the builder receives.
constexpr DialogChoice kMomentumChoices[] = {
    {"Visa medelvärdet i grafen", "Option_ShowMOMMAV", "Ja", "Option_DontShowMOMMAV", "Nej",
     FieldOf(&P::PlotMOMandMAV)},
    {"Använd medelvärde för signal", "OptionMOMSignalUseMAV", "Ja", "OptionDontUseMAVInSignal", "Nej",
     FieldOf(&P::MOMSignalUseMAV)},
    {"MomentumSignal", "OptionSignalUseZeroLine", "Använd skärning med nollinjen", "OptionMOMSignalUseMINMAX",
     "Använd toppar och bottnar", FieldOf(&P::MOMSignalUseZeroLine)}};
// The MFI length, its average length and the lower and upper signal levels; the two levels are
// also kMfiPane's lower and upper fields.
constexpr DialogEntry kMfiEntries[] = {
    {"Antal perioder", "tbMFILength", "UpDownMFI1", FieldOf(&P::MFILength)},
    {"Antal perioder för medelvärdet", "tbMFIMAVLength", "UpDownMFI2", FieldOf(&P::MAVMFI)},
    {"Undre signalgräns", "txtMFILowerSignalLevel", "UpDownMFI3", FieldOf(&P::MFILowerSignalLevel)},
    {"Övre signalgräns", "txtMFIUpperSignalLevel", "UpDownMFI4", FieldOf(&P::MFIUpperSignalLevel)}};
constexpr DialogChoice kMfiChoices[] = {
    {"Visa medelvärdet i grafen", "OptionShowMFIAndMAV", "Ja", "OptionShowMFI", "Nej",
     FieldOf(&P::MFIShowMAV)},
    {"Signaler", "OptionMFISignalUseMAV", "Använd skärningar med MAV", "OptionMFISignalDontUseMAV",
     "Använd signalnivåer", FieldOf(&P::MFISignalUseMAV)}};
constexpr DialogEntry kMovingAverageEntries[] = {
    {"Kort medelvärde", "Para_MAV_Period1", "UpDownParaMAVPeriod1", FieldOf(&P::MAV1)},
    {"Långt medelvärde", "Para_MAV_Period2", "UpDownParaMAVPeriod2", FieldOf(&P::MAV2)}};
// MAVNbr, set by the second choice, is the field kMovingAveragePane uses as its show switch with
// hidden_at 1.
constexpr DialogChoice kMovingAverageChoices[] = {
    {"Typ av medelvärde", "Option_Exp", "Exponentiellt medelvärde", "Option_Simple", "Ovägt medelvärde",
     FieldOf(&P::MAVUseExp)},
    {"Antal medelvärden", "Option_OneMAV", "Ett", "Option_TwoMAV", "Två", FieldOf(&P::MAVNbr)}};
constexpr DialogEntry kNviEntries[] = {{"Antal perioder för medelvärdet", "txtNegativeVolumeMAVLength",
                                        "UpDownNV", FieldOf(&P::NegativeVolumeMAVLength)}};
constexpr DialogChoice kNviChoices[] = {{"Visa medelvärdet i grafen", "optNVShowMAVYes", "Ja",
                                         "optNVShowMAVNo", "Nej", FieldOf(&P::PlotNegativeVolumeAndMAV)}};
// AF is both the Parabolic row's only parameter and its only dialog entry.
constexpr DialogEntry kParabolicEntries[] = {
    {"Accelerationsfaktor", "tbAccelerationfactor", "", FieldOf(&P::AF)}};
constexpr DialogEntry kPviEntries[] = {{"Antal perioder för medelvärdet", "txtPositiveVolumeMAVLength",
                                        "UpDownPV", FieldOf(&P::PositiveVolumeMAVLength)}};
constexpr DialogChoice kPviChoices[] = {{"Visa medelvärdet i grafen", "optPVShowMAVYes", "Ja",
                                         "optPVShowMAVNo", "Nej", FieldOf(&P::PlotPositiveVolumeAndMAV)}};
constexpr DialogEntry kPriceOscillatorEntries[] = {
    {"Antal perioder för medelvärde 1", "Tb_PriceOsc_MAV1", "UpDownPriceOsc1", FieldOf(&P::PRIOSC1)},
    {"Antal perioder för medelvärde 2", "Tb_PriceOsc_MAV2", "UpDownPriceOsc2", FieldOf(&P::PRIOSC2)}};
constexpr DialogChoice kPriceOscillatorChoices[] = {{"Typ av medelvärde", "Option_PriceOsc_Exponential",
                                                     "Exponentiellt", "Option_PriceOsc_Simple", "Ovägt",
                                                     FieldOf(&P::OSCMAVExp)}};
constexpr DialogEntry kPriceRocEntries[] = {
    {"Antal perioder", "txtRateOfChangeLength", "UpDownROC1", FieldOf(&P::RateOfChangeLength)},
    {"Antal perioder för medelvärdet", "txtRateOfChangeMAVLength", "UpDownROC2",
     FieldOf(&P::RateOfChangeMAVLength)}};
constexpr DialogChoice kPriceRocChoices[] = {{"Visa medelvärdet i grafen", "optROCShowMAVYes", "Ja",
                                              "optROCShowMAVNo", "Nej", FieldOf(&P::PlotRateOfChangeAndMAV)}};
// MAVRSI here sets the length of the EMA that the RSI signal rule compares against, as well as the
// pane's second line.
constexpr DialogEntry kRsiEntries[] = {
    {"Antal perioder", "Tb_RSILength", "UpDownRSI1", FieldOf(&P::RSI)},
    {"Antal perioder för medelvärdet", "Tb_RSIMAVLength", "UpDownRSI2", FieldOf(&P::MAVRSI)},
    {"Undre signalgräns", "txtRSILowerSignalLevel", "UpDownRSI3", FieldOf(&P::RSILowerSignalLevel)},
    {"Övre signalgräns", "txtRSIUpperSignalLevel", "UpDownRSI4", FieldOf(&P::RSIUpperSignalLevel)}};
constexpr DialogChoice kRsiChoices[] = {
    {"Visa medelvärdet i grafen", "Option_ShowRSI", "Ja", "Option2", "Nej", FieldOf(&P::PlotRSIandMAV)},
    {"Signalmetod", "Option_SignalRSIUseMAV", "Använd skärningar med MAV", "Option_SignalRSIDontUseMAV",
     "Använd signalnivåer", FieldOf(&P::RSISignalUseMAV)}};
constexpr DialogEntry kStandardDeviationEntries[] = {
    {"Antal perioder", "txtStandardDeviationLength", "UpDownSTD1", FieldOf(&P::StandardDeviationLength)},
    {"Antal perioder för medelvärdet", "txtStandardDeviationMAVLength", "UpDownSTD2",
     FieldOf(&P::StandardDeviationMAVLength)}};
constexpr DialogChoice kStandardDeviationChoices[] = {{"Visa medelvärdet i grafen", "optSTDShowMAVYes", "Ja",
                                                       "optSTDShowMAVNo", "Nej",
                                                       FieldOf(&P::PlotStandardDeviationAndMAV)}};
// Five entries, including STOSlowing, which ComputeStochastic passes to CalcStochastic, and
// MAVSTO, which sets the signal rule's EMA of %K.
constexpr DialogEntry kStochasticEntries[] = {
    {"Antal perioder %K", "Tb_StoOscPeriodK", "UpDownSTO1", FieldOf(&P::STO)},
    {"Slowing %K", "txtSTOSlowing", "UpDownSTO2", FieldOf(&P::STOSlowing)},
    {"Antal perioder %D", "Tb_StoOscPeriodD", "UpDownSTO3", FieldOf(&P::MAVSTO)},
    {"Undre signalgräns", "txtSTOLowerSignalLevel", "UpDownSTO4", FieldOf(&P::STOLowerSignalLevel)},
    {"Övre signalgräns", "txtSTOUpperSignalLevel", "UpDownSTO5", FieldOf(&P::STOUpperSignalLevel)}};
constexpr DialogChoice kStochasticChoices[] = {
    // Reversed against MFI and RSI: here the signal levels are the true option.
    {"Signalmetod", "optSTOSignalUseLevels", "Använd signalnivåer", "optSTOSignalUseMAV",
     "Använd skärningar med MAV", FieldOf(&P::STOSignalUseSignalLevels)},
    {"Visa medelvärdet i grafen", "Option_ShowOscAndMAV", "Ja", "Option_ShowOsc", "Nej",
     FieldOf(&P::PlotSTOandMAV)}};
// TRIXMAVLength sets both the pane's exponential line and the signal rule's simple one, so the two
// lines share a length but differ in kind.
constexpr DialogEntry kTrixEntries[] = {
    {"Antal perioder", "txtTRIXLength", "UpDownTRIX1", FieldOf(&P::TRIXLength)},
    {"Antal perioder för medelvärdet", "txtTRIXMAVLength", "UpDownTRIX2", FieldOf(&P::TRIXMAVLength)}};
constexpr DialogChoice kTrixChoices[] = {{"Visa medelvärdet i grafen", "optTRIXShowMAVYes", "Ja",
                                          "optTRIXShowMAVNo", "Nej", FieldOf(&P::PlotTRIXAndMAV)}};
// VolatilityMAVLength is used only by the pane; the Volatilitet row has no signal rule.
constexpr DialogEntry kVolatilityEntries[] = {
    {"Antal perioder", "txtVolatility", "UpDownVolatility", FieldOf(&P::Volatility)},
    {"Antal perioder för medelvärdet", "txtVolatilityMAVLength", "UpDownVolatilityMAVLength",
     FieldOf(&P::VolatilityMAVLength)}};
constexpr DialogChoice kVolatilityChoices[] = {{"Visa medelvärdet i grafen", "OptionVolatilityShowMAVYes",
                                                "Ja", "OptionVolatilityShowMAVNo", "Nej",
                                                FieldOf(&P::PlotVolatilityAndMAV)}};
constexpr DialogEntry kVolumeOscillatorEntries[] = {
    {"Antal perioder för medelvärde 1", "txtVolumeOscillatorMAV1Length", "UpDownVO1",
     FieldOf(&P::VolumeOscillatorMAV1Length)},
    {"Antal perioder för medelvärde 2", "txtVolumeOscillatorMAV2Length", "UpDownVO2",
     FieldOf(&P::VolumeOscillatorMAV2Length)}};
// Volume Rate-Of-Change has one entry and no choices, and its row uses the plain pane.
constexpr DialogEntry kVolumeRocEntries[] = {
    {"Antal perioder", "txtVolumeRateOfChangeLength", "UpDownVROC", FieldOf(&P::VolumeRateOfChangeLength)}};

// ---- the chart panes ----

// One line, its legend the indicator's name.
constexpr IndicatorPane kPlainPane{};
// Line 1 with its length, and its exponential average drawn when `show` is on.
constexpr IndicatorPane AveragedPane(PaneLegend legend1, std::string_view average_text, ParameterRef average,
                                     ParameterRef show) {
  // Only legend1, legend2, line2 and show are set. Scale, signal levels and the translated flag
  // keep their defaults, which is why the volatility pane changes its copy afterwards.
  return {.legend1 = legend1, .legend2 = {average_text, average}, .line2 = PaneLine2::Average, .show = show};
}

// The legends carry the exponential wording, with MAVUseExp as text_switch and the simple-average
// wording as switched_text; MAVNbr is the show field, with hidden_at 1.
constexpr IndicatorPane kMovingAveragePane{.legend1 = {"Exponential Moving Average", FieldOf(&P::MAV1)},
                                           .legend2 = {"Exponential Moving Average", FieldOf(&P::MAV2)},
                                           .line2 = PaneLine2::OutputWhenOn,
                                           .show = FieldOf(&P::MAVNbr),
                                           .hidden_at = 1,
                                           .text_switch = FieldOf(&P::MAVUseExp),
                                           .switched_text = "Simple Moving Average"};
constexpr IndicatorPane kMacdPane{
    .legend2 = {"MACD Signal"}, .line2 = PaneLine2::Output, .show = FieldOf(&P::MACDMAV)};
// The only pane here with FreeAt100 scaling; the RSI, MFI and stochastic panes use Percent with
// their lower and upper level fields.
constexpr IndicatorPane kMomentumPane{.legend1 = {"Momentum ", FieldOf(&P::MOM)},
                                      .legend2 = {" Momentum ", FieldOf(&P::MAVMOM)},
                                      .line2 = PaneLine2::Average,
                                      .show = FieldOf(&P::PlotMOMandMAV),
                                      .scale = PaneScale::FreeAt100};
constexpr IndicatorPane kMfiPane{.legend1 = {"MFI ", FieldOf(&P::MFILength)},
                                 .legend2 = {" MFI ", FieldOf(&P::MAVMFI)},
                                 .line2 = PaneLine2::AverageAlways,
                                 .show = FieldOf(&P::MFIShowMAV),
                                 .scale = PaneScale::Percent,
                                 .lower = FieldOf(&P::MFILowerSignalLevel),
                                 .upper = FieldOf(&P::MFIUpperSignalLevel)};
// Both lines are outputs of the computation and no show field is set, unlike the averaged panes.
constexpr IndicatorPane kPriceOscillatorPane{.legend1 = {"Price Oscillator ", FieldOf(&P::PRIOSC1)},
                                             .legend2 = {"Price Oscillator ", FieldOf(&P::PRIOSC2)},
                                             .line2 = PaneLine2::Output};
constexpr IndicatorPane kRsiPane{.legend1 = {"RSI ", FieldOf(&P::RSI)},
                                 .legend2 = {" RSI ", FieldOf(&P::MAVRSI)},
                                 .line2 = PaneLine2::Average,
                                 .show = FieldOf(&P::PlotRSIandMAV),
                                 .scale = PaneScale::Percent,
                                 .lower = FieldOf(&P::RSILowerSignalLevel),
                                 .upper = FieldOf(&P::RSIUpperSignalLevel)};
constexpr IndicatorPane kStochasticPane{.legend1 = {"STO ", FieldOf(&P::STO)},
                                        .legend2 = {" STO ", FieldOf(&P::MAVSTO)},
                                        .line2 = PaneLine2::Average,
                                        .show = FieldOf(&P::PlotSTOandMAV),
                                        .scale = PaneScale::Percent,
                                        .lower = FieldOf(&P::STOLowerSignalLevel),
                                        .upper = FieldOf(&P::STOUpperSignalLevel)};
constexpr IndicatorPane kEaseOfMovementPane =
    AveragedPane({"Ease Of Movement ", FieldOf(&P::EaseOfMovementLength)}, " Ease Of Movement ",
                 FieldOf(&P::EaseOfMovementMAVLength), FieldOf(&P::PlotEaseOfMovementAndMAV));
constexpr IndicatorPane kNviPane =
    AveragedPane({}, " Negative Volume Index ", FieldOf(&P::NegativeVolumeMAVLength),
                 FieldOf(&P::PlotNegativeVolumeAndMAV));
constexpr IndicatorPane kPviPane =
    AveragedPane({}, " Positive Volume Index ", FieldOf(&P::PositiveVolumeMAVLength),
                 FieldOf(&P::PlotPositiveVolumeAndMAV));
constexpr IndicatorPane kPriceRocPane =
    AveragedPane({"Rate-Of-Change ", FieldOf(&P::RateOfChangeLength)}, " Rate-Of-Change ",
                 FieldOf(&P::RateOfChangeMAVLength), FieldOf(&P::PlotRateOfChangeAndMAV));
constexpr IndicatorPane kStandardDeviationPane =
    AveragedPane({"Standard Deviation ", FieldOf(&P::StandardDeviationLength)}, " Standard Deviation ",
                 FieldOf(&P::StandardDeviationMAVLength), FieldOf(&P::PlotStandardDeviationAndMAV));
// The chart's TRIX signal line is exponential (the signal rule's is simple).
constexpr IndicatorPane kTrixPane = AveragedPane({"TRIX ", FieldOf(&P::TRIXLength)}, " TRIX ",
                                                 FieldOf(&P::TRIXMAVLength), FieldOf(&P::PlotTRIXAndMAV));
// The indicator's own name is translated here, unlike the other legends.
constexpr IndicatorPane kVolatilityPane = [] {
  // Built in a lambda because AveragedPane takes no translated argument: the pane is made, the
  // flag is set on the copy, and the result becomes the constant.
  IndicatorPane pane = AveragedPane({"Volatilitet ", FieldOf(&P::Volatility)}, " Volatilitet ",
                                    FieldOf(&P::VolatilityMAVLength), FieldOf(&P::PlotVolatilityAndMAV));
  pane.translated = true;
  return pane;
}();

// ---- the signal rules ----

constexpr IndicatorSignal kCrossOfTwoOutputs{CrossoverSignals, 0, SignalLineB::Output};
// Zero crossings of the line, or of its simple average when the plot flag asks for it.
constexpr IndicatorSignal ZeroCrossOfLineOrAverage(ParameterRef length, ParameterRef use_average) {
  // Line A is output 0. SmaReplaces never sets line B, which ZeroCrossSignals ignores, and when
  // use_average is nonzero ComputeSignalLines puts the simple average of `length` bars in place of
  // line A.
  return {ZeroCrossSignals, 0, SignalLineB::SmaReplaces, length, use_average};
}

// An indicator of the name list: its key is its name.
constexpr IndicatorDescriptor Listed(IndicatorDescriptor row) {
  // Every row wrapped here gets a name equal to its key. Typical Price, Bollinger and Parabolic
  // are not wrapped, so their name keeps its default, but FindIndicatorDescriptor still finds them
  // by key.
  row.name = row.key;
  return row;
}

// Rows in the order of the indicator name list; the rows without a list name last.
constexpr IndicatorDescriptor kDescriptors[] = {
    Listed({.key = "Accumulation/Distribution",
            .messageWord = kWordAccumDist,
            .outputs = kAccumDistOutputs,
            .compute = ComputeAccumDist,
            .pane = &kPlainPane}),
    Listed({.key = "Average True Range",
            .messageWord = kWordATR,
            .parameters = kAtrParams,
            .outputs = kAtrOutputs,
            .compute = ComputeAtr,
            .pane = &kPlainPane,
            .dialog_page = "ATR",
            .dialog_entries = kAtrEntries}),
    Listed({.key = "Chaikin Oscillator",
            .messageWord = kWordChaikinOsc,
            .outputs = kChaikinOscOutputs,
            .compute = ComputeChaikinOsc,
            .pane = &kPlainPane}),
    Listed({.key = "Chaikin's Volatility",
            .messageWord = kWordChaikinVolatility,
            .parameters = kChaikinVolatilityParams,
            .outputs = kChaikinVolatilityOutputs,
            .compute = ComputeChaikinVolatility,
            .pane = &kPlainPane,
            .dialog_page = "CVOL",
            .dialog_entries = kChaikinVolatilityEntries}),
    Listed({.key = "Detrended Price Oscillator",
            .messageWord = kWordDPO,
            .parameters = kDpoParams,
            .outputs = kDpoOutputs,
            .compute = ComputeDpo,
            .pane = &kPlainPane,
            .dialog_page = "DPO",
            .dialog_entries = kDpoEntries}),
    Listed({.key = "Ease Of Movement",
            .messageWord = kWordEaseOfMovement,
            .parameters = kEaseOfMovementParams,
            .outputs = kEaseOfMovementOutputs,
            .compute = ComputeEaseOfMovement,
            .pane = &kEaseOfMovementPane,
            .signal = ZeroCrossOfLineOrAverage(FieldOf(&P::EaseOfMovementMAVLength),
                                               FieldOf(&P::PlotEaseOfMovementAndMAV)),
            .dialog_page = "EOM",
            .dialog_entries = kEaseOfMovementEntries,
            .dialog_choices = kEaseOfMovementChoices}),
    Listed({.key = "Moving Average",
            .messageWord = kWordAverage,
            .parameters = kMovingAverageParams,
            .outputs = kMovingAverageOutputs,
            .compute = ComputeMovingAverage,
            .pane = &kMovingAveragePane,
            .signal = kCrossOfTwoOutputs,
            .dialog_page = "MAV",
            .dialog_entries = kMovingAverageEntries,
            .dialog_choices = kMovingAverageChoices}),
    Listed({.key = "MACD",
            .messageWord = kWordMACD,
            .outputs = kMacdOutputs,
            .compute = ComputeMacd,
            .pane = &kMacdPane,
            .signal = kCrossOfTwoOutputs,
            .dialog_page = "MACD",
            .dialog_choices = kMacdChoices}),
    Listed({.key = "Momentum",
            .messageWord = kWordMomentum,
            .parameters = kMomentumParams,
            .outputs = kMomentumOutputs,
            .compute = ComputeMomentum,
            .pane = &kMomentumPane,
            .signal = {SignalsMomentum, 0, SignalLineB::Ema, FieldOf(&P::MAVMOM)},
            .dialog_page = "MOM",
            .dialog_entries = kMomentumEntries,
            .dialog_choices = kMomentumChoices}),
    Listed({.key = "Money Flow Index",
            .messageWord = kWordMFI,
            .parameters = kMfiParams,
            .outputs = kMfiOutputs,
            .compute = ComputeMfi,
            .pane = &kMfiPane,
            .signal = {SignalsMFI, 0, SignalLineB::Ema, FieldOf(&P::MAVMFI)},
            .dialog_page = "MFI",
            .dialog_entries = kMfiEntries,
            .dialog_choices = kMfiChoices}),
    Listed({.key = "Negative Volume Index",
            .messageWord = kWordNVI,
            .outputs = kNviOutputs,
            .compute = ComputeNvi,
            .pane = &kNviPane,
            .dialog_page = "NVI",
            .dialog_entries = kNviEntries,
            .dialog_choices = kNviChoices}),
    Listed({.key = "On Balance Volume", .outputs = kObvOutputs, .compute = ComputeObv, .pane = &kPlainPane}),
    Listed({.key = "Positive Volume Index",
            .messageWord = kWordPVI,
            .outputs = kPviOutputs,
            .compute = ComputePvi,
            .pane = &kPviPane,
            .dialog_page = "PVI",
            .dialog_entries = kPviEntries,
            .dialog_choices = kPviChoices}),
    Listed({.key = "Price Oscillator",
            .messageWord = kWordAverage,
            .parameters = kPriceOscillatorParams,
            .outputs = kPriceOscillatorOutputs,
            .compute = ComputePriceOscillator,
            .pane = &kPriceOscillatorPane,
            .signal = kCrossOfTwoOutputs,
            .dialog_page = "POSC",
            .dialog_entries = kPriceOscillatorEntries,
            .dialog_choices = kPriceOscillatorChoices}),
    Listed({.key = "Rate-Of-Change",
            .messageWord = kWordPriceROC,
            .parameters = kPriceRocParams,
            .outputs = kPriceRocOutputs,
            .compute = ComputePriceRoc,
            .pane = &kPriceRocPane,
            .signal = ZeroCrossOfLineOrAverage(FieldOf(&P::RateOfChangeMAVLength),
                                               FieldOf(&P::PlotRateOfChangeAndMAV)),
            .dialog_page = "ROC",
            .dialog_entries = kPriceRocEntries,
            .dialog_choices = kPriceRocChoices}),
    Listed({.key = "Relative Strength Index",
            .messageWord = kWordRSI,
            .parameters = kRsiParams,
            .outputs = kRsiOutputs,
            .compute = ComputeRsi,
            .pane = &kRsiPane,
            .signal = {SignalsRSI, 0, SignalLineB::Ema, FieldOf(&P::MAVRSI)},
            .dialog_page = "RSI",
            .dialog_entries = kRsiEntries,
            .dialog_choices = kRsiChoices}),
    Listed({.key = "Standard Deviation",
            .messageWord = kWordStandardDeviation,
            .parameters = kStandardDeviationParams,
            .outputs = kStandardDeviationOutputs,
            .compute = ComputeStandardDeviation,
            .pane = &kStandardDeviationPane,
            .dialog_page = "SDEV",
            .dialog_entries = kStandardDeviationEntries,
            .dialog_choices = kStandardDeviationChoices}),
    Listed({.key = "Stochastic",
            .messageWord = kWordStochastic,
            .parameters = kStochasticParams,
            .outputs = kStochasticOutputs,
            .compute = ComputeStochastic,
            .pane = &kStochasticPane,
            .signal = {SignalsStochastic, 0, SignalLineB::Ema, FieldOf(&P::MAVSTO)},
            .dialog_page = "STO",
            .dialog_entries = kStochasticEntries,
            .dialog_choices = kStochasticChoices}),
    // The signal line is a simple average here, as in the profit test and the optimiser;
    // the chart's TRIX pane and the screen draw and test an exponential one.
    Listed({.key = "TRIX",
            .messageWord = kWordTRIX,
            .parameters = kTrixParams,
            .outputs = kTrixOutputs,
            .compute = ComputeTrix,
            .pane = &kTrixPane,
            .signal = {TrixSignals, 0, SignalLineB::Sma, FieldOf(&P::TRIXMAVLength)},
            .dialog_page = "TRIX",
            .dialog_entries = kTrixEntries,
            .dialog_choices = kTrixChoices}),
    Listed({.key = "Volatilitet",
            .messageWord = kWordStandardDeviation,
            .parameters = kVolatilityParams,
            .outputs = kVolatilityOutputs,
            .compute = ComputeVolatility,
            .pane = &kVolatilityPane,
            .dialog_page = "VOL",
            .dialog_entries = kVolatilityEntries,
            .dialog_choices = kVolatilityChoices}),
    Listed({.key = "Volume Oscillator",
            .parameters = kVolumeOscillatorParams,
            .outputs = kVolumeOscillatorOutputs,
            .compute = ComputeVolumeOscillator,
            .pane = &kPlainPane,
            .dialog_page = "VOSC",
            .dialog_entries = kVolumeOscillatorEntries}),
    Listed({.key = "Volume Rate-Of-Change",
            .messageWord = kWordVolumeROC,
            .parameters = kVolumeRocParams,
            .outputs = kVolumeRocOutputs,
            .compute = ComputeVolumeRoc,
            .pane = &kPlainPane,
            .dialog_page = "VROC",
            .dialog_entries = kVolumeRocEntries}),
    {.key = "Typical Price", .outputs = kTypicalPriceOutputs, .compute = ComputeTypicalPrice},
    {.key = "Bollinger",
     .messageWord = kWordBollinger,
     .parameters = kBollingerParams,
     .outputs = kBollingerOutputs,
     .compute = ComputeBollinger,
     .dialog_page = "BOL",
     .dialog_entries = kBollingerEntries},
    // The SAR's long flags, as they are, give the signal states.
    {.key = "Parabolic",
     .parameters = kParabolicParams,
     .outputs = kParabolicOutputs,
     .compute = ComputeParabolic,
     .signal = {PositionSignals, 1, SignalLineB::None, nullptr, nullptr, true},
     .dialog_page = "PAR",
     .dialog_entries = kParabolicEntries},
};

}  // namespace

// The span views the static table, so it and any pointer into it stay valid for the whole run of
// the program.
std::span<const IndicatorDescriptor> IndicatorDescriptors() {
  return kDescriptors;
}

// A linear search comparing the whole key exactly, letter case included, so callers trim first, as
// colour signalling does. The first matching row wins, and nullptr means no row has that key.
const IndicatorDescriptor* FindIndicatorDescriptor(std::string_view key) {
  for (const IndicatorDescriptor& d : kDescriptors) {
    if (d.key == key) return &d;
  }
  return nullptr;
}

Status ComputeSignalLines(const IndicatorDescriptor& row, const PriceSeries& bars, const ParameterSet& params,
                          const IndicatorContext& ctx, IndicatorSignalLines& lines) {
  const IndicatorSignal& rule = row.signal;
  // Rows without a builder, such as Bollinger or Volume Oscillator, give NotFound. That code is
  // not Truncated, so ShowIndicatorRefusal would not show it.
  if (rule.build == nullptr) return Status(ErrorCode::NotFound, std::string(row.key) + " gives no signals");
  lines.n = BarCount(bars);
  const int n = lines.n;
  // The number of outputs the computation must fill: enough to reach line A, and two when line B
  // is the second output. Parabolic has line_a 1 and None, so max(2, 1) = 2; MACD has 0 and
  // Output, so max(1, 2) = 2; RSI with Ema gives max(1, 1) = 1.
  const int count = std::max(rule.line_a + 1, rule.line_b == SignalLineB::Output ? 2 : 1);
  IndicatorOutputs& out = lines.outputs;
  // The span covers only the first count slots of lines.outputs, so a two-average row asked for
  // one line computes one average. A refusal returns before any line is sized, leaving lines.a and
  // lines.b unset.
  if (Status s = row.compute(bars, params, ctx, std::span(out.data(), static_cast<std::size_t>(count)));
      !s.ok())
    return s;
  // A routine that lacks bars may leave its line alone: zeros then.
  for (int i = 0; i < count; ++i) EnsureSeries(out[i], n);

  // Line A starts as the rule's chosen output; only the SmaReplaces case below can change it.
  lines.a = out[rule.line_a];
  // Deferred in a lambda because rule.length is null for the None and Output rules. Only the Ema,
  // Sma and SmaReplaces cases call it, and every row in this table that uses them sets a length.
  const auto length = [&] { return CLng(GetParameter(params, *rule.length)); };
  switch (rule.line_b) {
    case SignalLineB::None:
      break;
    case SignalLineB::Output:
      lines.b = out[1];
      break;
    case SignalLineB::Ema:
      // The EMA path sizes lines.average itself and its routine returns no status, so it cannot
      // refuse; the Sma paths go through SmaOfSeries, which takes ctx and can return a refusal.
      SizeSeries(lines.average, n);
      EmaOfSeries(out[rule.line_a], lines.average, length(), n);
      lines.b = lines.average;
      break;
    case SignalLineB::Sma:
      // A simple average of the TRIX line itself, the line B that TrixSignals compares line A
      // against.
      if (Status s = SmaOfSeries(out[rule.line_a], lines.average, length(), n, ctx); !s.ok()) return s;
      lines.b = lines.average;
      break;
    case SignalLineB::SmaReplaces:
      // With the flag off, the rule stays on the raw output. With it on, line A becomes the
      // average, so the builder no longer sees the raw line.
      if (GetParameter(params, *rule.use_average) != 0) {
        if (Status s = SmaOfSeries(out[rule.line_a], lines.average, length(), n, ctx); !s.ok()) return s;
        lines.a = lines.average;
      }
      break;
  }
  return Status::Ok();
}

Result<SignalArray> IndicatorSignals(const IndicatorDescriptor& row, const PriceSeries& bars,
                                     const ParameterSet& params, const IndicatorContext& ctx) {
  IndicatorSignalLines lines;
  if (Status s = ComputeSignalLines(row, bars, params, ctx, lines); !s.ok()) return s;
  // Feeds the lines to the row's builder with lines.n as the bar count; unlike colour signalling,
  // a position row such as Parabolic also goes through its builder here.
  return row.signal.build(lines.a, lines.b, lines.n, params);
}

}  // namespace pk
