// The classic conversions that stored values and texts rely on. They never consult the
// machine's locale: "." is the decimal mark of Str and Val, as it always was.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pk {

// 16-bit flags: true is -1.
using Flag16 = std::int16_t;
inline constexpr Flag16 kFlagTrue = -1;
inline constexpr Flag16 kFlagFalse = 0;
inline constexpr Flag16 ToFlag(bool b) {
  return b ? kFlagTrue : kFlagFalse;
}

// Str: a leading blank for non-negative numbers, "." as decimal mark, no zero before
// the point (" 14", " .02", "-3"); float32 shows 7 significant digits, double 15;
// exponent form outside the fixed range (" 1E+16", " 1E-05").
std::string Str(double value);
std::string Str(float value);
std::string Str(std::int64_t value);
inline std::string Str(int value) {
  return Str(static_cast<std::int64_t>(value));
}

// Val: the leading number of a text; blanks are skipped anywhere; "" gives 0; stops at
// the first character that cannot continue the number (so "1,5" gives 1).
double Val(std::string_view text);

// Rounding of a fraction to a whole number: halves go to the even neighbour.
double RoundHalfEven(double value);
// CLng/CInt: half-even rounding, saturated at the type's range (where the classic
// conversion would stop with an overflow).
std::int32_t CLng(double value);
std::int16_t CInt(double value);
// Int: rounds towards minus infinity; Fix: towards zero.
double Int(double value);
double Fix(double value);

// Boolean texts: "True"/"False" in any letter case, or a number (non-zero is true).
std::optional<bool> ParseBoolText(std::string_view text);
// The stored form of a flag: "True" or "False".
std::string BoolText(bool value);

// IsNumeric: a number in the program's number format (either decimal mark, optional
// sign, blanks around allowed).
bool IsNumeric(std::string_view text);

// Day numbers and their calendar: see day_numbers.h. DateSerial rolls over months and
// days outside their range (month 13, day 0, 31 April).
double DateSerial(int year, int month, int day);
// Weekday with Sunday = 1 ... Saturday = 7. Inline: the period builders ask it per bar.
inline int Weekday(double day_number) {
  long d = static_cast<long>(day_number);  // floor, without a library call
  if (static_cast<double>(d) > day_number) --d;
  long r = (d + 6) % 7;  // day 0 was a Saturday
  if (r < 0) r += 7;
  return static_cast<int>(r) + 1;
}

// Blank handling of the classic Trim/LTrim/RTrim (blanks only, not tabs).
std::string_view TrimBlanks(std::string_view text);
std::string_view TrimLeftBlanks(std::string_view text);
std::string_view TrimRightBlanks(std::string_view text);

// UCase over UTF-8 without the machine's locale: ASCII letters, the Latin-1 letters
// ("å" to "Å", "ÿ" to "Ÿ") and the Windows-1252 letters "š", "œ", "ž". "ß" and every
// other character stay as they are.
std::string UCase(std::string_view text);

}  // namespace pk
