// The option grid's labels, texts and carried fields.
#include "options/option_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/basic_conversions.h"
#include "core/day_numbers.h"
#include "core/number_text.h"

namespace pk {

namespace {

constexpr std::array<std::string_view, kOptionRows> kRowLabels = {
    "Aktie", "Option", "Ränta",       "Ber. datum", "Lösendag", "Lösenpris", "Underliggande", "Option",
    "",      "Pris",   "Volatilitet", "Delta",      "Gamma",    "Theta",     "Vega",          "Dagar kvar"};

std::string Trimmed(std::string_view text) {
  return std::string(TrimBlanks(text));
}

// Rates and volatilities are kept as fractions and shown in percent.
double Percent(float fraction) {
  return static_cast<double>(fraction) * 100.0;
}

// The percent text the input dialog reads back as `rate`: the shortest text of the float
// nearest the percentage, or of a float beside it where the division by 100 rounds that
// one to another rate. A rate no percent gives (none the dialog made) keeps the nearest.
std::string RatePercentText(float rate) {
  if (!std::isfinite(rate)) return FormatShortestFloat(rate);
  // A rate near the largest float's hundredth has its percentage past the float range.
  const float nearest = static_cast<float>(std::clamp(
      Percent(rate), -double{std::numeric_limits<float>::max()}, double{std::numeric_limits<float>::max()}));
  float below = nearest, above = nearest;
  for (int step = 0; step < 4; ++step) {
    for (const float percent : {below, above})
      if (FractionOfPercent(percent) == rate) return FormatShortestFloat(percent);
    below = std::nextafter(below, -std::numeric_limits<float>::infinity());
    above = std::nextafter(above, std::numeric_limits<float>::infinity());
  }
  return FormatShortestFloat(nearest);
}

}  // namespace

std::string_view OptionRowLabel(int row) {
  return kRowLabels.at(row - 1);
}

OptionRowShade OptionRowShadeOf(int row) {
  if (row == 10 || row == 11) return OptionRowShade::Cyan;
  if (row >= 12 && row <= 16) return OptionRowShade::Yellow;
  return OptionRowShade::None;
}

std::string OptionCellText(const OptionResult& r, int row) {
  switch (row) {
    case 1:
      return Trimmed(r.ObjectName);
    case 2:
      return Trimmed(r.OptionName);
    case 3:
      return FormatMoney(Percent(r.Rate), 2);
    case 4:
      return DateToIsoText(r.CalculationDay);
    case 5:
      return DateToIsoText(r.ExpiryDay);
    case 6:
      return FormatMoney(r.Strike, 2);
    case 7:
      return FormatMoney(r.Underlying, 2);
    case 8:
      return Trimmed(r.TypeText);
    case 10:
      return FormatMoney(r.Price, 2);
    case 11:
      return FormatMoney(Percent(r.Volatility), 2);
    case 12:
      return FormatMoney(r.Delta, 4);
    case 13:
      return FormatMoney(r.Gamma, 4);
    case 14:
      return FormatMoney(r.Theta, 4);
    case 15:
      return FormatMoney(r.Vega, 4);
    case 16:
      return FormatMoney(r.Days, 0);
    default:
      return {};
  }
}

bool IsFilledOptionColumn(const OptionResult& result) {
  return !TrimBlanks(result.ObjectName).empty();
}

OptionInputs CarriedInputs(const OptionResult& r) {
  OptionInputs in;
  in.ObjectName = Trimmed(r.ObjectName);
  in.OptionName = Trimmed(r.OptionName);
  in.InterestRate = RatePercentText(r.Rate);
  in.CalculationDay = r.CalculationDay;
  in.ExpiryDay = r.ExpiryDay;
  in.StrikePrice = FormatShortestFloat(r.Strike);
  in.ObjectPrice = FormatShortestFloat(r.Underlying);
  in.TypeText = Trimmed(r.TypeText);
  return in;
}

}  // namespace pk
