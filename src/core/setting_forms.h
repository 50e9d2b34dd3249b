// The read forms of stored setting texts: each turns a text into a value or says it
// cannot, and ReadSetting falls back on the key's default when the stored text fails.
#pragma once
#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/settings_store.h"

namespace pk {

// True exactly for "True", letter case included; any other text is false.
std::optional<bool> ExactTrueText(std::string_view text);
// "True"/"False" in any letter case, or a number (0 false); anything else fails.
std::optional<bool> BoolFormText(std::string_view text);
// The leading number of the text (Val: no number gives 0), rounded half to even;
// fails outside the signed 32-bit range.
std::optional<std::int32_t> LeadingWholeText(std::string_view text);
// The same for a 16-bit field: fails outside the signed 16-bit range.
std::optional<std::int16_t> LeadingWhole16Text(std::string_view text);
// The leading number of the text (Val: "." the only mark, no number gives 0) as a 32-bit
// float; fails when it does not fit a float.
std::optional<float> LeadingFloatText(std::string_view text);
// The whole text is one number (blanks around, either decimal mark), rounded half to
// even; fails when it is no number or lies outside lo..hi.
std::optional<std::int64_t> WholeText(std::string_view text, std::int64_t lo, std::int64_t hi);
// As WholeText, but rounded down.
std::optional<std::int64_t> FlooredText(std::string_view text, std::int64_t lo, std::int64_t hi);
// A decimal with "." or "," as its mark (" .02", "0.05", "0,05"), as a 32-bit float;
// fails when it is no number or does not fit a float.
std::optional<float> DecimalText(std::string_view text);

// Reads one key with its read form; a stored text the form cannot convert takes the
// key's default, so one bad value never spoils the keys read after it.
template <class Convert>
auto ReadSetting(const SettingsStore& store, std::string_view section, std::string_view key,
                 std::string_view default_text, Convert convert) {
  if (auto value = convert(store.Get(section, key, default_text))) return *value;
  auto fallback = convert(default_text);
  assert(fallback.has_value() && "a built-in default must convert");
  return fallback.value_or(typename decltype(fallback)::value_type{});
}

}  // namespace pk
