// The profit test's options and stops (BacktestSettings), their settings section
// "Indicatortest", and the reading of the options dialog's fields into them.
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/basic_conversions.h"
#include "platform/settings_store.h"

namespace pk {

inline constexpr std::string_view kIndicatortestSection = "Indicatortest";

// The profit test's and the optimiser's dialogs refuse a test period that ends before it
// starts: the run would find no trade and could not say why.
inline constexpr std::string_view kDatesOutOfOrderMessage = "Startdatumet får inte ligga efter slutdatumet.";

// A start capital below 1 makes every figure of the test meaningless: the options dialog
// refuses it, and a stored one reads as the default.
inline constexpr float kLeastInitialEquity = 1;
inline constexpr std::string_view kInitialEquityTooSmallMessage = "Startkapitalet måste vara minst 1.";

// Fill price of every trade.
enum TradePriceCode : std::int16_t { kTradeAtHigh = 1, kTradeAtLow = 2, kTradeAtClose = 3 };

// Flags are -1/0; floats and integers as stored.
struct BacktestSettings {
  Flag16 UseBreakevenLongPositions = kFlagFalse;
  Flag16 UseBreakevenShortPositions = kFlagFalse;
  Flag16 BreakevenMethodIsPercent = kFlagFalse;  // stored only
  float BreakevenLevel = 0;                      // always an amount in price units
  Flag16 UseInactivityLongPositions = kFlagFalse;
  Flag16 UseInactivityShortPositions = kFlagFalse;
  Flag16 InactivityMethodIsPercent = kFlagFalse;
  float InactivityMinChange = 0;
  std::int32_t InactivityPeriods = 0;
  Flag16 UseMaxLossLongPositions = kFlagFalse;
  Flag16 UseMaxLossShortPositions = kFlagFalse;
  Flag16 MaxLossMethodIsPercent = kFlagFalse;
  float MaxLossLevel = 0;
  Flag16 UseProfitTakingLongPositions = kFlagFalse;
  Flag16 UseProfitTakingShortPositions = kFlagFalse;
  Flag16 ProfitTakingMethodIsPercent = kFlagFalse;
  float ProfitTarget = 0;
  Flag16 UseTrailingLongPositions = kFlagFalse;
  Flag16 UseTrailingShortPositions = kFlagFalse;
  Flag16 TrailingMethodIsPercent = kFlagFalse;
  float TrailingProfitRisk = 0;
  std::int32_t TrailingPeriods = 0;
  std::int16_t TradePrice = 0;  // TradePriceCode; any other value fills at the close
  std::int16_t Delay = 0;       // bars between a signal and its trade
  Flag16 LongOnly = kFlagFalse;
  Flag16 ShortOnly = kFlagFalse;
  Flag16 BothLongAndShort = kFlagFalse;
  float InitialEquity = 0;
  float MarginRequirement = 0;   // stored only
  float AnnualInterestRate = 0;  // stored only
  std::int32_t StartDate = 0;    // whole day numbers, in memory only
  std::int32_t EndDate = 0;
  Flag16 UseCommission = kFlagFalse;
  Flag16 UsePercentageCommission = kFlagFalse;
  Flag16 UseMinimumCommission = kFlagFalse;  // stored only
  float Percentage = 0;                      // commission in percent
  float Capital = 0;                         // stored only
  float MinCommission = 0;                   // fixed commission per entry and per exit
  std::int16_t BuyColor = 0;                 // colour numbers, stored only
  std::int16_t SellColor = 0;
  std::int16_t StopColor = 0;
  Flag16 ShowArrows = kFlagFalse;  // stored only, like the four below
  Flag16 ShowArrowLabels = kFlagFalse;
  Flag16 RemoveExistingArrows = kFlagFalse;
  Flag16 PlotEquityLine = kFlagFalse;
  Flag16 RemoveExistingLines = kFlagFalse;
  bool operator==(const BacktestSettings&) const = default;
};

// A commission as it is charged: a negative one, stored or typed, counts as none, for a
// commission is never a payment to the investor. The profit test, its stops and the
// optimiser all charge through this.
constexpr double ChargedCommission(double commission) {
  return std::max(commission, 0.0);
}

// One field of the record: its key (the field's name), its type, where it lives and its
// default. Flags and 16-bit integers share the member type and differ by `type`.
enum class BacktestFieldType { Flag, Float, Int16, Int32 };
using BacktestMember = std::variant<std::int16_t BacktestSettings::*, float BacktestSettings::*,
                                    std::int32_t BacktestSettings::*>;
struct BacktestField {
  std::string_view key;
  BacktestFieldType type;
  BacktestMember member;
  std::string_view default_text;
  bool stored;   // read from the section
  bool written;  // written back to it
  // A stored float below it reads as the default.
  float least = -std::numeric_limits<float>::infinity();
};

// The 46 fields in their fixed order; the section is read and written in this order.
std::span<const BacktestField> BacktestFields();

// Reads every stored key; a missing key takes its default. A stored integer beyond its
// field's range, or a float beyond float range or below its field's least value, also
// takes the default, so one damaged value cannot stop start-up.
void LoadIndicatortestSettings(const SettingsStore& store, BacktestSettings& settings);
// Writes every written key in one write of the file.
Status SaveIndicatortestSettings(SettingsStore& store, const BacktestSettings& settings);

// The stored text of a float: "." as decimal mark, no zero before the point, no blank.
std::string StoredNumberText(float value);

// The fields of the options dialog as it holds them.
struct IndicatortestOptionsFields {
  enum class Positions { LongOnly, ShortOnly, BothLongAndShort };
  std::string DelayText;
  Positions Position = Positions::LongOnly;
  std::string InitialEquityText;
  double StartDay = 0;  // the two pickers' dates as day numbers
  double EndDay = 0;
  bool UseCommission = false;
  bool PercentageChosen = true;  // else the minimum commission
  std::string PercentageText;
  std::string MinCommissionText;
};

// The start capital a typed text gives: a number in the program's number format (either
// decimal mark, an exponent: "0,9e1" is 9, "12,5" twelve and a half) of at least
// kLeastInitialEquity; nullopt for any other text. The options dialog checks the field with
// it and ReadIndicatortestOptions stores it, so that what the field takes is what is kept.
std::optional<float> InitialEquityOfText(std::string_view text);

// Copies the dialog's fields into the record and saves it. A start capital that
// InitialEquityOfText refuses, or an amount text that is no number (the dialog checks both
// first), keeps the value as it was.
Status ReadIndicatortestOptions(const IndicatortestOptionsFields& fields, BacktestSettings& settings,
                                SettingsStore& store);

}  // namespace pk
