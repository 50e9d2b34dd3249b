// The silent checks of typed numbers and dates.
#include "core/validators.h"

#include <cmath>
#include <limits>

#include "core/day_numbers.h"
#include "core/number_text.h"

namespace pk {

std::optional<std::int32_t> ParseInteger32(std::string_view text) {
  const std::optional<double> value = ParseNumber(text);
  if (!value) return std::nullopt;
  const double rounded = RoundHalfEven(*value);
  if (rounded < std::numeric_limits<std::int32_t>::min() ||
      rounded > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

std::optional<float> ParseFloat32(std::string_view text) {
  const std::optional<double> value = ParseNumber(text);
  // A text just past the largest float that rounds to it is that float: its own shortest
  // text, "3,4028235E+38", lies there. From halfway to the next power of two on it rounds
  // to infinity.
  constexpr double kLargest = std::numeric_limits<float>::max();
  const double halfway = kLargest + std::ldexp(1.0, std::numeric_limits<float>::max_exponent - 25);
  if (!value || !(std::fabs(*value) < halfway)) return std::nullopt;
  return static_cast<float>(*value);
}

std::string DotToComma(std::string& text) {
  if (const size_t dot = text.find('.'); dot != std::string::npos) text[dot] = ',';
  return text;
}

void IsDecimalText(Flag16& result, std::string& text) {
  DotToComma(text);
  result = ToFlag(ParseFloat32(text).has_value());
}

void IsDateText(Flag16& result, std::string_view text) {
  result = ToFlag(ParseDateText(text).has_value());
}

std::string IntegerRangeMessage(std::int32_t minimum, std::int32_t maximum) {
  return "Du har angivit ett för stort eller för litet värde. Min = " + Str(minimum) +
         ", Max = " + Str(maximum) + ".";
}

}  // namespace pk
