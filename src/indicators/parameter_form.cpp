// The parameter dialog's tables, the form conversions and the save sequence.
#include "indicators/parameter_form.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

#include "core/number_text.h"
#include "core/translation.h"
#include "core/validators.h"

namespace pk {

namespace {

using P = ParameterSet;
using S = ParameterState;

constexpr std::array<ParameterEntry, kParameterEntryCount> kEntries = {{
    {0, "Antal perioder", "txtAverageTrueRangeLength", "UpDownATR", &P::AverageTrueRangeLength},
    {1, "Antal perioder", "tbBollingerMAV", "UpDownBOL", &P::BollingerMAV},
    {1, "Antal standardavvikelser", "tbBollingerSTD", "", &P::BollingerSTD},
    {2, "Antal perioder för medelvärdet", "txtChaikinVolatility", "UpDownChaikinVolatility",
     &P::ChaikinsVolatility},
    {2, "Antal perioder för Rate-of-change", "txtChaikinVolatilityROC", "UpDownChaikinVolatilityROC",
     &P::ChaikinsVolatilityROC},
    {3, "Antal perioder", "txtDPOLength", "UpDownDPO", &P::DetrendedPriceOscillatorLength},
    {4, "Antal perioder", "txtEaseOfMovementLength", "UpDownEOM1", &P::EaseOfMovementLength},
    {4, "Antal perioder för medelvärdet", "txtEaseOfMovementMAVLength", "UpDownEOM2",
     &P::EaseOfMovementMAVLength},
    {6, "Periodlängd", "Tb_MOMLength", "UpDownMOM1", &P::MOM},
    {6, "Medelvärdeslängd", "Tb_MOMMAVLength", "UpDownMOM2", &P::MAVMOM},
    {7, "Antal perioder", "tbMFILength", "UpDownMFI1", &P::MFILength},
    {7, "Antal perioder för medelvärdet", "tbMFIMAVLength", "UpDownMFI2", &P::MAVMFI},
    {7, "Undre signalgräns", "txtMFILowerSignalLevel", "UpDownMFI3", &P::MFILowerSignalLevel},
    {7, "Övre signalgräns", "txtMFIUpperSignalLevel", "UpDownMFI4", &P::MFIUpperSignalLevel},
    {8, "Kort medelvärde", "Para_MAV_Period1", "UpDownParaMAVPeriod1", &P::MAV1},
    {8, "Långt medelvärde", "Para_MAV_Period2", "UpDownParaMAVPeriod2", &P::MAV2},
    {9, "Antal perioder för medelvärdet", "txtNegativeVolumeMAVLength", "UpDownNV",
     &P::NegativeVolumeMAVLength},
    {10, "Accelerationsfaktor", "tbAccelerationfactor", "", &P::AF},
    {11, "Antal perioder för medelvärdet", "txtPositiveVolumeMAVLength", "UpDownPV",
     &P::PositiveVolumeMAVLength},
    {12, "Antal perioder för medelvärde 1", "Tb_PriceOsc_MAV1", "UpDownPriceOsc1", &P::PRIOSC1},
    {12, "Antal perioder för medelvärde 2", "Tb_PriceOsc_MAV2", "UpDownPriceOsc2", &P::PRIOSC2},
    {13, "Antal perioder", "txtRateOfChangeLength", "UpDownROC1", &P::RateOfChangeLength},
    {13, "Antal perioder för medelvärdet", "txtRateOfChangeMAVLength", "UpDownROC2",
     &P::RateOfChangeMAVLength},
    {14, "Antal perioder", "Tb_RSILength", "UpDownRSI1", &P::RSI},
    {14, "Antal perioder för medelvärdet", "Tb_RSIMAVLength", "UpDownRSI2", &P::MAVRSI},
    {14, "Undre signalgräns", "txtRSILowerSignalLevel", "UpDownRSI3", &P::RSILowerSignalLevel},
    {14, "Övre signalgräns", "txtRSIUpperSignalLevel", "UpDownRSI4", &P::RSIUpperSignalLevel},
    {15, "Antal perioder", "txtStandardDeviationLength", "UpDownSTD1", &P::StandardDeviationLength},
    {15, "Antal perioder för medelvärdet", "txtStandardDeviationMAVLength", "UpDownSTD2",
     &P::StandardDeviationMAVLength},
    {16, "Antal perioder %K", "Tb_StoOscPeriodK", "UpDownSTO1", &P::STO},
    {16, "Slowing %K", "txtSTOSlowing", "UpDownSTO2", &P::STOSlowing},
    {16, "Antal perioder %D", "Tb_StoOscPeriodD", "UpDownSTO3", &P::MAVSTO},
    {16, "Undre signalgräns", "txtSTOLowerSignalLevel", "UpDownSTO4", &P::STOLowerSignalLevel},
    {16, "Övre signalgräns", "txtSTOUpperSignalLevel", "UpDownSTO5", &P::STOUpperSignalLevel},
    {17, "Antal perioder", "txtTRIXLength", "UpDownTRIX1", &P::TRIXLength},
    {17, "Antal perioder för medelvärdet", "txtTRIXMAVLength", "UpDownTRIX2", &P::TRIXMAVLength},
    {18, "Antal perioder", "txtVolatility", "UpDownVolatility", &P::Volatility},
    {18, "Antal perioder för medelvärdet", "txtVolatilityMAVLength", "UpDownVolatilityMAVLength",
     &P::VolatilityMAVLength},
    {19, "Antal perioder för medelvärde 1", "txtVolumeOscillatorMAV1Length", "UpDownVO1",
     &P::VolumeOscillatorMAV1Length},
    {19, "Antal perioder för medelvärde 2", "txtVolumeOscillatorMAV2Length", "UpDownVO2",
     &P::VolumeOscillatorMAV2Length},
    {20, "Antal perioder", "txtVolumeRateOfChangeLength", "UpDownVROC", &P::VolumeRateOfChangeLength},
    {21, "Kortaste medelvärde", "txtFishShortest", "updFishShortest", &S::FishNetShortest},
    {21, "Längsta medelvärde", "txtFishLongest", "updFishLongest", &S::FishNetLongest},
    {21, "Steg", "txtFishStep", "updFishStep", &S::FishNetStep},
}};

constexpr std::array<ParameterOptionPair, kParameterOptionCount> kPairs = {{
    {4, "Visa medelvärdet i grafen", "optEOMandMAVYes", "Ja", "optEOMandMAVNo", "Nej",
     &P::PlotEaseOfMovementAndMAV},
    {5, "Visa MACD signallinje", "Option_MACDSignal", "Ja", "OptionShowMACDOnly", "Nej", &P::MACDMAV},
    {6, "Visa medelvärdet i grafen", "Option_ShowMOMMAV", "Ja", "Option_DontShowMOMMAV", "Nej",
     &P::PlotMOMandMAV},
    {6, "Använd medelvärde för signal", "OptionMOMSignalUseMAV", "Ja", "OptionDontUseMAVInSignal", "Nej",
     &P::MOMSignalUseMAV},
    {6, "MomentumSignal", "OptionSignalUseZeroLine", "Använd skärning med nollinjen",
     "OptionMOMSignalUseMINMAX", "Använd toppar och bottnar", &P::MOMSignalUseZeroLine},
    {7, "Visa medelvärdet i grafen", "OptionShowMFIAndMAV", "Ja", "OptionShowMFI", "Nej", &P::MFIShowMAV},
    {7, "Signaler", "OptionMFISignalUseMAV", "Använd skärningar med MAV", "OptionMFISignalDontUseMAV",
     "Använd signalnivåer", &P::MFISignalUseMAV},
    {8, "Typ av medelvärde", "Option_Exp", "Exponentiellt medelvärde", "Option_Simple", "Ovägt medelvärde",
     &P::MAVUseExp},
    {8, "Antal medelvärden", "Option_OneMAV", "Ett", "Option_TwoMAV", "Två", &P::MAVNbr},
    {9, "Visa medelvärdet i grafen", "optNVShowMAVYes", "Ja", "optNVShowMAVNo", "Nej",
     &P::PlotNegativeVolumeAndMAV},
    {11, "Visa medelvärdet i grafen", "optPVShowMAVYes", "Ja", "optPVShowMAVNo", "Nej",
     &P::PlotPositiveVolumeAndMAV},
    {12, "Typ av medelvärde", "Option_PriceOsc_Exponential", "Exponentiellt", "Option_PriceOsc_Simple",
     "Ovägt", &P::OSCMAVExp},
    {13, "Visa medelvärdet i grafen", "optROCShowMAVYes", "Ja", "optROCShowMAVNo", "Nej",
     &P::PlotRateOfChangeAndMAV},
    {14, "Visa medelvärdet i grafen", "Option_ShowRSI", "Ja", "Option2", "Nej", &P::PlotRSIandMAV},
    {14, "Signalmetod", "Option_SignalRSIUseMAV", "Använd skärningar med MAV", "Option_SignalRSIDontUseMAV",
     "Använd signalnivåer", &P::RSISignalUseMAV},
    {15, "Visa medelvärdet i grafen", "optSTDShowMAVYes", "Ja", "optSTDShowMAVNo", "Nej",
     &P::PlotStandardDeviationAndMAV},
    // Reversed against MFI and RSI: here the signal levels are the true option.
    {16, "Signalmetod", "optSTOSignalUseLevels", "Använd signalnivåer", "optSTOSignalUseMAV",
     "Använd skärningar med MAV", &P::STOSignalUseSignalLevels},
    {16, "Visa medelvärdet i grafen", "Option_ShowOscAndMAV", "Ja", "Option_ShowOsc", "Nej",
     &P::PlotSTOandMAV},
    {17, "Visa medelvärdet i grafen", "optTRIXShowMAVYes", "Ja", "optTRIXShowMAVNo", "Nej",
     &P::PlotTRIXAndMAV},
    {18, "Visa medelvärdet i grafen", "OptionVolatilityShowMAVYes", "Ja", "OptionVolatilityShowMAVNo", "Nej",
     &P::PlotVolatilityAndMAV},
}};

// The field-table row of a parameter-set member.
template <class Member>
const ParameterField& FieldOf(Member member) {
  for (const ParameterField& field : kParameterFields)
    if (field.member == ParameterMember(member)) return field;
  throw std::logic_error("parameter member missing from the field table");
}

std::string IntegerText(std::int32_t value) {
  return std::to_string(value);
}

// The first entry of `form` (of the kind `fish`) whose text does not convert.
std::optional<int> FirstUnreadable(const ParameterFormValues& form, bool fish) {
  for (int i = 0; i < kParameterEntryCount; ++i) {
    const ParameterEntry& entry = kEntries[i];
    if (entry.IsFishNet() != fish) continue;
    std::string text = form.texts[i];
    const bool ok =
        entry.IsDecimal() ? ParseFloat32(DotToComma(text)).has_value() : ParseInteger32(text).has_value();
    if (!ok) return i;
  }
  return std::nullopt;
}

void ShowSavedBox(const Messenger& m, std::string_view text) {
  m.presenter->Show({TranslateText(text, LanguageOf(m)), std::string(kApplicationTitle), MessageIcon::None,
                     MessageButtons::Ok});
}

}  // namespace

const std::array<ParameterEntry, kParameterEntryCount>& ParameterEntries() {
  return kEntries;
}

const std::array<ParameterOptionPair, kParameterOptionCount>& ParameterOptionPairs() {
  return kPairs;
}

ParameterRange EntryRange(const ParameterEntry& entry) {
  return std::visit(
      [](auto member) -> ParameterRange {
        if constexpr (std::is_same_v<decltype(member), std::int32_t S::*>) {
          if (member == &S::FishNetStep) return {kFishStepMin, kFishStepMax};
          return {kFishLengthMin, kFishLengthMax};
        } else {
          return *FieldOf(member).range;
        }
      },
      entry.target);
}

void WriteParameterValues(const ParameterSet& set, ParameterFormValues& form) {
  for (int i = 0; i < kParameterEntryCount; ++i) {
    const ParameterEntryTarget& target = kEntries[i].target;
    if (const auto* length = std::get_if<std::int32_t P::*>(&target))
      form.texts[i] = IntegerText(set.*(*length));
    else if (const auto* decimal = std::get_if<float P::*>(&target))
      form.texts[i] = FormatShortestFloat(set.*(*decimal));
  }
  for (int i = 0; i < kParameterOptionCount; ++i) {
    const ParameterOptionTarget& target = kPairs[i].target;
    if (const auto* flag = std::get_if<Flag16 P::*>(&target))
      form.true_selected[i] = set.*(*flag) != kFlagFalse;
    else
      form.true_selected[i] = set.*std::get<std::int32_t P::*>(target) == 1;
  }
}

void WriteFishValues(const ParameterState& state, ParameterFormValues& form) {
  for (int i = 0; i < kParameterEntryCount; ++i)
    if (const auto* fish = std::get_if<std::int32_t S::*>(&kEntries[i].target))
      form.texts[i] = IntegerText(state.*(*fish));
}

std::optional<int> ReadParameterValues(const ParameterFormValues& form, ParameterSet& set) {
  if (const std::optional<int> bad = FirstUnreadable(form, false)) return bad;
  for (int i = 0; i < kParameterEntryCount; ++i) {
    const ParameterEntryTarget& target = kEntries[i].target;
    std::string text = form.texts[i];
    if (const auto* length = std::get_if<std::int32_t P::*>(&target))
      set.*(*length) = *ParseInteger32(text);
    else if (const auto* decimal = std::get_if<float P::*>(&target))
      set.*(*decimal) = *ParseFloat32(DotToComma(text));
  }
  for (int i = 0; i < kParameterOptionCount; ++i) {
    const ParameterOptionTarget& target = kPairs[i].target;
    const bool first = form.true_selected[i];
    if (const auto* flag = std::get_if<Flag16 P::*>(&target))
      set.*(*flag) = ToFlag(first);
    else
      set.*std::get<std::int32_t P::*>(target) = first ? 1 : 2;
  }
  return std::nullopt;
}

std::optional<int> ReadFishValues(const ParameterFormValues& form, ParameterState& state) {
  if (const std::optional<int> bad = FirstUnreadable(form, true)) return bad;
  for (int i = 0; i < kParameterEntryCount; ++i)
    if (const auto* fish = std::get_if<std::int32_t S::*>(&kEntries[i].target))
      state.*(*fish) = *ParseInteger32(form.texts[i]);
  return std::nullopt;
}

std::optional<int> FirstUnreadableEntry(const ParameterFormValues& form) {
  const std::optional<int> set = FirstUnreadable(form, false);
  const std::optional<int> fish = FirstUnreadable(form, true);
  if (set && fish) return std::min(*set, *fish);
  return set ? set : fish;
}

DecimalFieldCheck CheckDecimalField(std::string text, ParameterRange range) {
  const std::optional<float> value = ParseFloat32(DotToComma(text));
  if (!value) return DecimalFieldCheck::NotDecimal;
  const float lo = static_cast<float>(range.min), hi = static_cast<float>(range.max);
  return *value < lo || *value > hi ? DecimalFieldCheck::OutOfRange : DecimalFieldCheck::Accepted;
}

std::string DecimalRangeMessage(ParameterRange range) {
  return "Du har angivit ett för stort eller för litet värde. Min = " +
         FormatShortestFloat(static_cast<float>(range.min)) +
         ", Max = " + FormatShortestFloat(static_cast<float>(range.max)) +
         ". Tänk på att en del datorer använder . som decimaltalsavskiljare.";
}

void ShowDecimalRangeMessage(const Messenger& m, ParameterRange range) {
  const LanguageState& l = LanguageOf(m);
  m.presenter->Show({TranslateText(DecimalRangeMessage(range), l), TranslateText(kErrorTitle, l),
                     MessageIcon::None, MessageButtons::Ok});
}

ParameterSaveOutcome SaveParameterForm(const ParameterFormValues& form, ParameterSaveTarget& target) {
  ParameterSaveOutcome outcome;
  const Messenger& m = target.messenger;
  ParameterState& state = target.parameters;
  const std::string title = TranslateText("Spara", LanguageOf(m)) + "?";

  const int general = AskYesNoCancel(m, kSaveGeneralQuestion, title);
  if (general == kAnswerCancel) return outcome;
  if (general == kAnswerYes) {
    ReadParameterValues(form, state.CurrentParameters);
    const Status parameters = SaveIndicatorSettings(state, target.settings);
    ReadFishValues(form, state);
    const Status fish = SaveFishSettings(state, target.settings);
    outcome.general_saved = parameters.ok() && fish.ok();
    if (outcome.general_saved)
      ShowSavedBox(m, kSavedGeneral);
    else
      ShowErrorMessage(m, kSettingsWriteFailed);
  }

  if (AskYesNoCancel(m, kSaveObjectQuestion, title) != kAnswerYes) return outcome;
  const std::int32_t n = target.current_object_index;
  // No object shown, or an index beyond the table: nothing to store it in.
  if (!target.workspace.HasRecord(n)) {
    ShowErrorMessage(m, kObjectParametersMissing);
    return outcome;
  }
  ReadParameterValues(form, state.CurrentParameters);
  ReadFishValues(form, state);
  StoreObjectFishParams(state, target.workspace, n, m);
  StoreObjectParameters(state, target.workspace, n, m);
  outcome.object_saved =
      WriteWorkspaceSettings(target.workspace, target.files, target.program_folder, m).ok();
  if (outcome.object_saved) ShowSavedBox(m, kSavedObject);
  return outcome;
}

}  // namespace pk
