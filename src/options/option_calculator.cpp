// The calculator's two modes over the typed fields.
#include "options/option_calculator.h"

#include <cmath>

#include "core/basic_conversions.h"
#include "core/translation.h"
#include "core/validators.h"

namespace pk {

namespace {

// The model counts a 360-day year for T (theta, though, is per 1/365 of a year).
constexpr double kDaysPerYear = 360.0;

// The inputs both modes share, read and checked.
struct CommonInputs {
  // Percent converted to a fraction: a typed 5 is kept as 0.05. The sign is not checked, so zero
  // and negative rates pass.
  float rate = 0;
  float strike = 0;
  float underlying = 0;
  float years = 0;
  OptionType type = OptionType::Put;
};

// Reads the fields in a fixed order and returns the first refusal it meets. A bad rate is reported
// even when the strike is bad too. Strike and underlying must be above 0. Days must be at least 1.
// The type always resolves to call or put.
std::variant<CommonInputs, OptionRefusal> ReadCommon(const OptionInputs& in, const LanguageState& language) {
  CommonInputs common;
  const std::optional<float> rate = ReadOptionNumber(in.InterestRate);
  if (!rate) return OptionRefusal::InterestRate;
  common.rate = FractionOfPercent(*rate);
  const std::optional<float> strike = ReadOptionNumber(in.StrikePrice);
  if (!strike || *strike <= 0) return OptionRefusal::StrikePrice;
  common.strike = *strike;
  const std::optional<float> underlying = ReadOptionNumber(in.ObjectPrice);
  if (!underlying || *underlying <= 0) return OptionRefusal::ObjectPrice;
  common.underlying = *underlying;
  const std::int32_t days = OptionDays(in);
  if (days <= 0) return OptionRefusal::Incomplete;
  // A 360-day year: 90 days give 0.25 years.
  common.years = static_cast<float>(days / kDaysPerYear);
  // Any text that is neither "Köp" nor its translation is treated as a put.
  common.type = IsCallType(in.TypeText, language) ? OptionType::Call : OptionType::Put;
  return common;
}

// Results 1 to 15 from the model at `sigma`; the price is `price` when given (implied
// mode shows the quoted price, not the model's).
OptionOutcome Finish(const OptionInputs& in, const CommonInputs& common, float sigma,
                     std::optional<float> price) {
  // The common inputs were already checked, so a refusal here is reported as a volatility refusal.
  const Result<BlackScholes> model =
      BlackScholes::Make(common.underlying, common.strike, common.rate, sigma, common.years);
  if (!model) return OptionRefusal::Volatility;
  OptionResult r;
  r.ObjectName = in.ObjectName;
  r.OptionName = in.OptionName;
  r.Rate = common.rate;
  r.CalculationDay = in.CalculationDay;
  r.ExpiryDay = in.ExpiryDay;
  r.Strike = common.strike;
  r.Underlying = common.underlying;
  r.TypeText = in.TypeText;
  // Implied mode passes the quoted price, so the model's price is used only in price mode.
  r.Price = price ? *price : model->Price(common.type);
  r.Volatility = sigma;
  r.Delta = model->Delta(common.type);
  r.Gamma = model->Gamma();
  r.Theta = model->ThetaPerDay(common.type);
  r.Vega = model->VegaPerPoint();
  // Recomputed from the dates rather than from `common.years`, so the grid shows whole days, not
  // the year fraction.
  r.Days = OptionDays(in);
  // With valid prices, volatility and time only an extreme rate drives a figure out of
  // the float range.
  for (const float figure : {r.Price, r.Delta, r.Gamma, r.Theta, r.Vega})
    if (!std::isfinite(figure)) return OptionRefusal::InterestRate;
  return r;
}

}  // namespace

// Each refusal has a fixed Swedish text. Callers translate it if needed.
std::string_view RefusalMessage(OptionRefusal refusal) {
  switch (refusal) {
    case OptionRefusal::Incomplete:
      return "Datumen är fel eller så saknas data för att beräkningen skall kunna genomföras. Komplettera.";
    case OptionRefusal::InterestRate:
      return "Räntan du matat in är inget korrekt tal.";
    case OptionRefusal::ObjectPrice:
      return "Aktiekursen du matat in är inget korrekt tal.";
    case OptionRefusal::OptionPrice:
      return "Optionspriset du matat in är inget korrekt tal.";
    case OptionRefusal::StrikePrice:
      return "Lösenpriset du matat in är inget korrekt tal.";
    case OptionRefusal::Volatility:
      return "Volatiliteten du matat in är inget korrekt tal.";
    case OptionRefusal::NoVolatilityForPrice:
      return "Optionspriset du matat in motsvarar ingen entydig volatilitet mellan 1 % och 99 %.";
  }
  // Reached only for a value outside the listed enumerators. The result is then an empty view.
  return {};
}

std::int32_t OptionDays(const OptionInputs& inputs) {
  // Days outside the calendar (a damaged date) count as no days rather than overflow.
  const double days = std::floor(inputs.ExpiryDay) - std::floor(inputs.CalculationDay);
  // Written as a negated test so that NaN (from a NaN day number) also yields 0.
  if (!(std::abs(days) < 1e9)) return 0;
  // For example, expiry 45000.7 and calculation day 44910.2 floor to 45000 − 44910 = 90.
  return static_cast<std::int32_t>(days);
}

bool OptionInputsComplete(const OptionInputs& in) {
  // Only emptiness is tested, so a field of blanks passes here and is refused later when it fails
  // to parse.
  return !in.InterestRate.empty() && !in.ObjectPrice.empty() && !in.StrikePrice.empty() &&
         (!in.Volatility.empty() || !in.OptionPrice.empty()) && OptionDays(in) > 0;
}

bool IsCallType(std::string_view type_text, const LanguageState& language) {
  constexpr std::string_view kCall = "Köp";
  const std::string_view trimmed = TrimBlanks(type_text);
  // The untranslated "Köp" is accepted in every language, as well as the translation for the
  // current language.
  return trimmed == kCall || trimmed == TranslateText(kCall, language);
}

std::optional<float> ReadOptionNumber(std::string text) {
  // Dots become commas, so "2.5" and "2,5" parse the same.
  DotToComma(text);
  return ParseFloat32(text);
}

float FractionOfPercent(float percent) {
  // Divides in double, then rounds once to float: 5 gives the float nearest 0.05.
  return static_cast<float>(percent / 100.0);
}

OptionOutcome CalcOptionPrice(const OptionInputs& in, const LanguageState& language) {
  const auto common = ReadCommon(in, language);
  // Refusals from the shared reading pass through unchanged.
  if (const auto* refusal = std::get_if<OptionRefusal>(&common)) return *refusal;
  const std::optional<float> volatility = ReadOptionNumber(in.Volatility);
  if (!volatility) return OptionRefusal::Volatility;
  const float sigma = FractionOfPercent(*volatility);
  // Negated so that zero, negative and NaN volatilities are all refused.
  if (!(sigma > 0)) return OptionRefusal::Volatility;
  return Finish(in, std::get<CommonInputs>(common), sigma, std::nullopt);
}

OptionOutcome CalcImpliedVolatility(const OptionInputs& in, const LanguageState& language) {
  const auto common = ReadCommon(in, language);
  if (const auto* refusal = std::get_if<OptionRefusal>(&common)) return *refusal;
  const CommonInputs& c = std::get<CommonInputs>(common);
  const std::optional<float> price = ReadOptionNumber(in.OptionPrice);
  if (!price) return OptionRefusal::OptionPrice;
  // Only volatilities from 1 % to 99 % are searched.
  const std::optional<float> sigma =
      ImpliedVolatility(c.underlying, c.strike, c.rate, c.years, c.type, *price);
  if (!sigma) return OptionRefusal::NoVolatilityForPrice;
  // The typed price goes to Finish, so the result shows it rather than the model's price at the
  // found sigma.
  return Finish(in, c, *sigma, *price);
}

OptionOutcome CalculateOption(const OptionInputs& inputs, const LanguageState& language) {
  // When both an option price and a volatility are typed, implied mode runs and the volatility is
  // ignored.
  if (!OptionInputsComplete(inputs)) return OptionRefusal::Incomplete;
  return inputs.OptionPrice.empty() ? CalcOptionPrice(inputs, language)
                                    : CalcImpliedVolatility(inputs, language);
}

}  // namespace pk
