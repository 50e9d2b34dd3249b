// The option calculator: the input dialog's fields as typed, the completeness rule, the
// type test, the two calculation modes and the result that fills one grid column.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/language.h"
#include "options/option_model.h"

namespace pk {

// The input dialog's fields, texts as typed.
struct OptionInputs {
  std::string ObjectName;        // txtObjectName, passed on
  std::string OptionName;        // txtOptionName, passed on
  std::string InterestRate;      // txtInterestRate, percent per year
  double CalculationDay = 0;     // DTPicker1, day number
  double ExpiryDay = 0;          // DTPicker2, day number
  std::string StrikePrice;       // txtStrikePrice, money per share
  std::string ObjectPrice;       // txtObjectPrice, the underlying's price
  std::string TypeText = "Köp";  // Combo1
  std::string OptionPrice;       // txtOptionPrice; not empty selects implied mode
  std::string Volatility;        // txtVolatility, percent per year; price mode only
};

// One calculation, in the order the grid shows it.
struct OptionResult {
  std::string ObjectName;
  std::string OptionName;
  float Rate = 0;             // per year, a fraction
  double CalculationDay = 0;  // day number
  double ExpiryDay = 0;       // day number
  float Strike = 0;
  float Underlying = 0;
  std::string TypeText;
  float Price = 0;       // computed (price mode) or the quoted one (implied mode)
  float Volatility = 0;  // per year, a fraction: given or found
  float Delta = 0;
  float Gamma = 0;
  float Theta = 0;        // per calendar day
  float Vega = 0;         // per 1 % of volatility
  std::int32_t Days = 0;  // calendar days from the calculation day to expiry
};

// Why a calculation was refused: the inputs are incomplete, a field's value is unusable
// (not a number, or outside the model: a price or volatility at or below 0), or the
// option price is a number that no single volatility from 1 % to 99 % reproduces.
enum class OptionRefusal {
  Incomplete,
  InterestRate,
  ObjectPrice,
  OptionPrice,
  StrikePrice,
  Volatility,
  NoVolatilityForPrice,
};
using OptionOutcome = std::variant<OptionResult, OptionRefusal>;

// The refusal's text (Swedish, as the text table looks it up).
std::string_view RefusalMessage(OptionRefusal refusal);

// Whole calendar days from the calculation day to the expiry day (times of day dropped).
std::int32_t OptionDays(const OptionInputs& inputs);

// Enough for a calculation: rate, underlying and strike typed, volatility or option price
// typed (blanks count as typed), and the expiry after the calculation day.
bool OptionInputsComplete(const OptionInputs& inputs);

// A call when the trimmed type text is "Köp" or its translation in the language in force
// (exact, case-sensitive); anything else is a put.
bool IsCallType(std::string_view type_text, const LanguageState& language);

// A typed number field: either decimal mark; empty when it is no number.
std::optional<float> ReadOptionNumber(std::string text);
// A rate or volatility typed in percent as the calculation keeps it: a fraction.
float FractionOfPercent(float percent);

// Price mode: the option's price from the typed volatility.
OptionOutcome CalcOptionPrice(const OptionInputs& inputs, const LanguageState& language);
// Implied mode: the volatility that reproduces the typed option price, which the result
// carries unchanged as its price.
OptionOutcome CalcImpliedVolatility(const OptionInputs& inputs, const LanguageState& language);
// The dialog's OK: the completeness rule, then implied mode when an option price is
// typed, else price mode.
OptionOutcome CalculateOption(const OptionInputs& inputs, const LanguageState& language);

}  // namespace pk
