// The read forms of stored setting texts.
#include "core/setting_forms.h"

#include <cmath>
#include <limits>

#include "core/basic_conversions.h"
#include "core/number_text.h"

namespace pk {

std::optional<bool> ExactTrueText(std::string_view text) {
  // Compares case for case with "True" and never gives nullopt.
  return text == "True";
}

std::optional<bool> BoolFormText(std::string_view text) {
  return ParseBoolText(text);
}

std::optional<std::int32_t> LeadingWholeText(std::string_view text) {
  // Val's value is rounded, and the negated range test also rejects NaN, so any result outside
  // int32 gives nullopt instead of an undefined cast.
  const double r = RoundHalfEven(Val(text));
  if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
    return std::nullopt;
  return static_cast<std::int32_t>(r);
}

std::optional<std::int16_t> LeadingWhole16Text(std::string_view text) {
  // The same rule as the 32-bit form, with the int16 range.
  const double r = RoundHalfEven(Val(text));
  if (!(r >= std::numeric_limits<std::int16_t>::min() && r <= std::numeric_limits<std::int16_t>::max()))
    return std::nullopt;
  return static_cast<std::int16_t>(r);
}

std::optional<float> LeadingFloatText(std::string_view text) {
  const double v = Val(text);
  // The fabs test fails for NaN and for infinities as well as for values beyond the float range.
  if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(v);
}

namespace {

std::optional<std::int64_t> InRange(double r, std::int64_t lo, std::int64_t hi) {
  // The negated comparison rejects NaN too, so the cast to int64 only ever sees a value inside
  // lo..hi.
  if (!(r >= static_cast<double>(lo) && r <= static_cast<double>(hi))) return std::nullopt;
  return static_cast<std::int64_t>(r);
}

}  // namespace

std::optional<std::int64_t> WholeText(std::string_view text, std::int64_t lo, std::int64_t hi) {
  const std::optional<double> v = ParseNumber(text);
  // Text that ParseNumber rejects gives nullopt here, where the Val forms above work from the
  // value Val returns.
  if (!v) return std::nullopt;
  return InRange(RoundHalfEven(*v), lo, hi);
}

std::optional<std::int64_t> FlooredText(std::string_view text, std::int64_t lo, std::int64_t hi) {
  const std::optional<double> v = ParseNumber(text);
  if (!v) return std::nullopt;
  // Takes the value through Int instead of rounding it, then applies the same lo..hi check.
  return InRange(Int(*v), lo, hi);
}

std::optional<float> DecimalText(std::string_view text) {
  // The stored form has ".", the built-in defaults ","; the parser takes one mark of
  // either kind, which is what turning the first "." into "," and then converting gives.
  const std::optional<double> v = ParseNumber(text);
  // A value the parser rejects, NaN, infinity or a magnitude beyond the float range each give
  // nullopt.
  if (!v || !(std::fabs(*v) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(*v);
}

}  // namespace pk
