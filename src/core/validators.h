// The silent checks of typed numbers and dates, and the texts the field checks show.
// Numbers follow the program's number format: either decimal mark, blanks around.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/basic_conversions.h"

namespace pk {

// A typed whole number: any number of the format, rounded half to even ("12,5" gives 12),
// refused when empty, not a number or beyond the 32-bit range.
std::optional<std::int32_t> ParseInteger32(std::string_view text);
// A typed decimal as a 32-bit float, the nearest; refused when not a number or when the
// nearest is infinite.
std::optional<float> ParseFloat32(std::string_view text);

// Replaces the first "." of `text` by "," in place and returns a copy of the result.
std::string DotToComma(std::string& text);
// Runs DotToComma on `text` (the caller's variable changes), then sets `result` to -1
// when the text converts to a 32-bit float, else to 0. "1.2.3" becomes "1,2.3": refused.
void IsDecimalText(Flag16& result, std::string& text);
// Sets `result` to -1 for a real date in the form "YYYY-MM-DD", else to 0.
void IsDateText(Flag16& result, std::string_view text);

// The refusal texts of the field checks (Swedish, as the table looks them up).
inline constexpr std::string_view kIntegerMessage = "Du måste mata in ett korrekt heltal.";
inline constexpr std::string_view kIntegerTitle = "Inget Heltal";
inline constexpr std::string_view kDecimalMessage = "Du måste ange ett korrekt decimaltaltal.";
inline constexpr std::string_view kDecimalTitle = "Inget Decimaltaltal";
inline constexpr std::string_view kErrorTitle = "Felmeddelande";
inline constexpr std::string_view kShortBeforeLongMessage =
    "Det korta medelvärdet måste vara kortare än det långa.";
// "... Min = " + Str(minimum) + ", Max = " + Str(maximum) + ".": a positive minimum
// stands after two blanks.
std::string IntegerRangeMessage(std::int32_t minimum, std::int32_t maximum);

}  // namespace pk
