// The profit-test settings section: one field table drives reading, writing and tests.
#include "backtest/backtest_settings.h"

#include <cmath>

#include "core/number_text.h"
#include "core/setting_forms.h"
#include "core/validators.h"

namespace pk {
namespace {

using B = BacktestSettings;

using T = BacktestFieldType;

// Each helper makes a field that is both read and written. least keeps minus infinity, so no
// stored value is refused for being small. Flag and Int16 differ only by type; both point at a
// 16-bit member.
constexpr BacktestField Flag(std::string_view key, Flag16 B::*member, std::string_view def) {
  return {key, T::Flag, member, def, true, true};
}
constexpr BacktestField Float(std::string_view key, float B::*member, std::string_view def) {
  return {key, T::Float, member, def, true, true};
}
constexpr BacktestField Int16(std::string_view key, std::int16_t B::*member, std::string_view def) {
  return {key, T::Int16, member, def, true, true};
}
constexpr BacktestField Int32(std::string_view key, std::int32_t B::*member, std::string_view def) {
  return {key, T::Int32, member, def, true, true};
}
// A field kept in memory only.
constexpr BacktestField Unstored(BacktestField field) {
  // Clearing both flags makes load and save skip the field, so StartDate and EndDate hold only
  // what is set in memory.
  field.stored = field.written = false;
  return field;
}
// A float field whose stored value below `least` reads as the default.
constexpr BacktestField AtLeast(BacktestField field, float least) {
  // Only the float branch of the load compares against least.
  field.least = least;
  return field;
}
// A field read but never written.
constexpr BacktestField ReadOnly(BacktestField field) {
  // stored stays true, so the load still reads the key; only the save skips it.
  field.written = false;
  return field;
}

// The table's order is the order in which keys are read and written. Each helper fixes the variant
// alternative that load and save fetch with std::get, which throws on a mismatch.
constexpr BacktestField kFields[] = {
    Flag("UseBreakevenLongPositions", &B::UseBreakevenLongPositions, "False"),
    Flag("UseBreakevenShortPositions", &B::UseBreakevenShortPositions, "False"),
    Flag("BreakevenMethodIsPercent", &B::BreakevenMethodIsPercent, "True"),
    Float("BreakevenLevel", &B::BreakevenLevel, "0"),
    Flag("UseInactivityLongPositions", &B::UseInactivityLongPositions, "False"),
    Flag("UseInactivityShortPositions", &B::UseInactivityShortPositions, "False"),
    Flag("InactivityMethodIsPercent", &B::InactivityMethodIsPercent, "True"),
    Float("InactivityMinChange", &B::InactivityMinChange, "5"),
    Int32("InactivityPeriods", &B::InactivityPeriods, "20"),
    Flag("UseMaxLossLongPositions", &B::UseMaxLossLongPositions, "False"),
    Flag("UseMaxLossShortPositions", &B::UseMaxLossShortPositions, "False"),
    Flag("MaxLossMethodIsPercent", &B::MaxLossMethodIsPercent, "True"),
    Float("MaxLossLevel", &B::MaxLossLevel, "5"),
    Flag("UseProfitTakingLongPositions", &B::UseProfitTakingLongPositions, "False"),
    Flag("UseProfitTakingShortPositions", &B::UseProfitTakingShortPositions, "False"),
    Flag("ProfitTakingMethodIsPercent", &B::ProfitTakingMethodIsPercent, "True"),
    Float("ProfitTarget", &B::ProfitTarget, "20"),
    Flag("UseTrailingLongPositions", &B::UseTrailingLongPositions, "False"),
    Flag("UseTrailingShortPositions", &B::UseTrailingShortPositions, "False"),
    Flag("TrailingMethodIsPercent", &B::TrailingMethodIsPercent, "True"),
    Float("TrailingProfitRisk", &B::TrailingProfitRisk, "5"),
    Int32("TrailingPeriods", &B::TrailingPeriods, "5"),
    // Only an outside edit sets the fill price: it is read, never written.
    ReadOnly(Int16("TradePrice", &B::TradePrice, "3")),
    Int16("Delay", &B::Delay, "0"),
    Flag("LongOnly", &B::LongOnly, "True"),
    Flag("ShortOnly", &B::ShortOnly, "False"),
    Flag("BothLongAndShort", &B::BothLongAndShort, "False"),
    AtLeast(Float("InitialEquity", &B::InitialEquity, "10000"), kLeastInitialEquity),
    Float("MarginRequirement", &B::MarginRequirement, "100"),
    Float("AnnualInterestRate", &B::AnnualInterestRate, "0"),
    Unstored(Int32("StartDate", &B::StartDate, "0")),
    Unstored(Int32("EndDate", &B::EndDate, "0")),
    Flag("UseCommission", &B::UseCommission, "False"),
    Flag("UsePercentageCommission", &B::UsePercentageCommission, "True"),
    Flag("UseMinimumCommission", &B::UseMinimumCommission, "False"),
    Float("Percentage", &B::Percentage, "0"),
    Float("Capital", &B::Capital, "10000"),
    Float("MinCommission", &B::MinCommission, "200"),
    Int16("BuyColor", &B::BuyColor, "10"),
    Int16("SellColor", &B::SellColor, "4"),
    Int16("StopColor", &B::StopColor, "4"),
    Flag("ShowArrows", &B::ShowArrows, "False"),
    Flag("ShowArrowLabels", &B::ShowArrowLabels, "False"),
    Flag("RemoveExistingArrows", &B::RemoveExistingArrows, "False"),
    Flag("PlotEquityLine", &B::PlotEquityLine, "False"),
    Flag("RemoveExistingLines", &B::RemoveExistingLines, "False"),
};
// Adding or removing a field without changing this count fails to compile.
static_assert(std::size(kFields) == 46);

std::optional<Flag16> FlagText(std::string_view text) {
  return ToFlag(*ExactTrueText(text));
}

}  // namespace

std::span<const BacktestField> BacktestFields() {
  return kFields;
}

std::string StoredNumberText(float value) {
  return std::string(TrimBlanks(Str(value)));
}

void LoadIndicatortestSettings(const SettingsStore& store, BacktestSettings& settings) {
  for (const BacktestField& f : kFields) {
    // Skips only StartDate and EndDate, which keep their value in memory.
    if (!f.stored) continue;
    // Each converter returns an optional. An empty result is how a text is refused, and the field
    // then takes its default.
    const auto read = [&](auto convert) {
      return ReadSetting(store, kIndicatortestSection, f.key, f.default_text, convert);
    };
    switch (f.type) {
      case T::Flag:
        settings.*std::get<std::int16_t B::*>(f.member) = read(FlagText);
        break;
      case T::Int16:
        settings.*std::get<std::int16_t B::*>(f.member) = read(LeadingWhole16Text);
        break;
      case T::Float:
        // A value below least is refused, so a stored InitialEquity of 0.5 reads as 10000. Every
        // other float keeps least at minus infinity.
        settings.*std::get<float B::*>(f.member) = read([&f](std::string_view text) {
          std::optional<float> value = LeadingFloatText(text);
          if (value && *value < f.least) value.reset();
          return value;
        });
        break;
      case T::Int32:
        settings.*std::get<std::int32_t B::*>(f.member) = read(LeadingWholeText);
        break;
    }
  }
}

Status SaveIndicatortestSettings(SettingsStore& store, const BacktestSettings& settings) {
  {
    // The batch lives only inside this block, so it has ended before LastWriteStatus is read.
    SettingsStore::Batch batch(store);
    for (const BacktestField& f : kFields) {
      // Skips TradePrice, StartDate and EndDate.
      if (!f.written) continue;
      std::string text;
      // Any nonzero flag is written as true, not only -1.
      if (f.type == T::Flag)
        text = BoolText(settings.*std::get<std::int16_t B::*>(f.member) != kFlagFalse);
      else if (f.type == T::Float)
        text = StoredNumberText(settings.*std::get<float B::*>(f.member));
      else
        text = std::visit([&settings](auto m) { return std::to_string(static_cast<long long>(settings.*m)); },
                          f.member);
      batch.Save(kIndicatortestSection, f.key, text);
    }
  }
  return store.LastWriteStatus();
}

std::optional<float> InitialEquityOfText(std::string_view text) {
  const std::optional<float> equity = ParseFloat32(text);
  // Text that does not parse, and any value below 1, give nullopt: "0,5" parses to 0.5 and is
  // refused.
  if (!equity || *equity < kLeastInitialEquity) return std::nullopt;
  return equity;
}

Status ReadIndicatortestOptions(const IndicatortestOptionsFields& fields, BacktestSettings& settings,
                                SettingsStore& store) {
  using Positions = IndicatortestOptionsFields::Positions;
  settings.Delay = CInt(Val(fields.DelayText));
  // Exactly one of the three position flags is set, from the chosen position.
  settings.LongOnly = ToFlag(fields.Position == Positions::LongOnly);
  settings.ShortOnly = ToFlag(fields.Position == Positions::ShortOnly);
  settings.BothLongAndShort = ToFlag(fields.Position == Positions::BothLongAndShort);
  // A start capital that is refused leaves InitialEquity unchanged.
  if (const std::optional<float> equity = InitialEquityOfText(fields.InitialEquityText))
    settings.InitialEquity = *equity;
  settings.StartDate = CLng(fields.StartDay);
  settings.EndDate = CLng(fields.EndDay);
  settings.UseCommission = ToFlag(fields.UseCommission);
  // The two commission kinds are set as opposite flags.
  settings.UsePercentageCommission = ToFlag(fields.PercentageChosen);
  settings.UseMinimumCommission = ToFlag(!fields.PercentageChosen);
  // Only the chosen kind's text is parsed, and only its member changes. The other amount stays as
  // it was, and so does the chosen one when its text is no number.
  std::string amount = fields.PercentageChosen ? fields.PercentageText : fields.MinCommissionText;
  DotToComma(amount);
  if (const std::optional<float> value = ParseFloat32(amount))
    (fields.PercentageChosen ? settings.Percentage : settings.MinCommission) = *value;
  // Saves the whole record, including fields this dialog does not touch.
  return SaveIndicatortestSettings(store, settings);
}

}  // namespace pk
