// The classic conversions (Str, Val, CLng, Int, Boolean texts, DateSerial, Weekday), locale-free.
#include "core/basic_conversions.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/day_numbers.h"
#include "core/number_text.h"

namespace pk {

namespace {

// Shapes a %g-style text into the classic form: no zero before the point, "E" with a
// signed two-digit exponent, a leading blank for non-negative numbers.
std::string ClassicForm(std::string text) {
  // The sign is taken off first, so the zero-before-point check below also applies to negatives:
  // "-0.5" becomes "-.5".
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  // "0.02" becomes ".02"; a text such as "10.5" keeps its digits, since only a lone leading zero
  // before the point is dropped.
  if (text.size() > 1 && text[0] == '0' && text[1] == '.') text.erase(0, 1);
  // to_chars already writes a sign and at least two exponent digits, so "1e+16" only needs its
  // letter raised to give " 1E+16".
  if (const size_t e = text.find('e'); e != std::string::npos) text[e] = 'E';
  return (negative ? "-" : " ") + text;
}

template <class T>
std::string GeneralText(T value, int digits) {
  // Negative zero also compares equal to 0 and gives " 0", not "-0".
  if (value == 0) return " 0";
  if (std::isnan(value)) return " NaN";
  if (std::isinf(value)) return value > 0 ? " 1.#INF" : "-1.#INF";
  char buffer[64];
  // `digits` is the count of significant digits: 7 for float, 15 for double. Fixed or exponent
  // form follows the %g rule.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  return ClassicForm(std::string(buffer, result.ptr));
}

}  // namespace

std::string Str(double value) {
  return GeneralText(value, 15);
}
std::string Str(float value) {
  return GeneralText(value, 7);
}
std::string Str(std::int64_t value) {
  // to_string already writes the minus sign, so only non-negative numbers need the blank.
  return (value < 0 ? "" : " ") + std::to_string(value);
}

double Val(std::string_view text) {
  // Every blank, tab and line break goes, not only leading ones, so "1 2" reads as 12.
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
  size_t i = 0;
  // A prefix of &H reads hexadecimal and &O octal. "&HFFFF" gives 65535 here, which the four-digit
  // rule below turns into -1.
  if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
    const int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
    std::int64_t v = 0;
    auto r = std::from_chars(s.data() + 2, s.data() + s.size(), v, base);
    // "&H" with no digits after it gives 0.
    if (r.ec != std::errc()) return 0;
    // Hex and octal literals of up to four digits are 16-bit values, as they always were.
    if (r.ptr - (s.data() + 2) <= 4 && v > 0x7FFF) v -= 0x10000;
    return static_cast<double>(v);
  }
  std::string number;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
  bool digits = false;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) number += s[i++], digits = true;
  if (i < s.size() && s[i] == '.') {
    number += s[i++];
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) number += s[i++], digits = true;
  }
  // A text with no digit before the exponent, such as "-" or ".", gives 0.
  if (!digits) return 0;
  // D is read as an exponent letter like E: "1D3" gives 1000.
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    bool exp_digits = false;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
      exponent += s[j++], exp_digits = true;
    // An exponent letter without digits after it is ignored, so "1E" gives 1.
    if (exp_digits) number += exponent;
  }
  const char* begin = number.data();
  // from_chars rejects a leading '+', so it is stepped over.
  if (*begin == '+') ++begin;
  double value = 0;
  // When the text lies outside double's range, from_chars leaves `value` at 0.
  std::from_chars(begin, number.data() + number.size(), value);
  return value;
}

double RoundHalfEven(double value) {
  // Under the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
  return std::nearbyint(value);
}

std::int32_t CLng(double value) {
  const double r = RoundHalfEven(value);
  // NaN gives 0.
  if (std::isnan(r)) return 0;
  // For example, 3e9 gives 2147483647.
  if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

std::int16_t CInt(double value) {
  const std::int32_t r = CLng(value);
  // CLng saturates first, so 40000 gives 32767 and -1e12 gives -32768.
  if (r > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
  if (r < std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
  return static_cast<std::int16_t>(r);
}

double Int(double value) {
  return std::floor(value);
}
double Fix(double value) {
  return std::trunc(value);
}

std::optional<bool> ParseBoolText(std::string_view text) {
  const std::string_view t = TrimBlanks(text);
  auto equals_no_case = [&](std::string_view word) {
    if (t.size() != word.size()) return false;
    for (size_t i = 0; i < t.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(t[i])) != word[i]) return false;
    return true;
  };
  if (equals_no_case("true")) return true;
  if (equals_no_case("false")) return false;
  // Any number counts, and " 2 " gives true.
  if (auto n = ParseNumber(t)) return *n != 0;
  return std::nullopt;
}

std::string BoolText(bool value) {
  return value ? "True" : "False";
}

bool IsNumeric(std::string_view text) {
  return ParseNumber(text).has_value();
}

double DateSerial(int year, int month, int day) {
  // Two-digit years name 1930-2029, as the classic conversion reads them.
  if (year >= 0 && year <= 29)
    year += 2000;
  else if (year >= 30 && year <= 99)
    year += 1900;
  const long total = static_cast<long>(year) * 12 + (month - 1);
  // Floor division keeps the month in 0..11 when `total` is negative. For (2024, 0): total =
  // 2024*12-1, so y = 2023 and m = 12.
  const long y = total >= 0 ? total / 12 : -((-total + 11) / 12);
  const int m = static_cast<int>(total - y * 12) + 1;
  // The day is added as an offset, so day 0 is the last day of the month before and 31 April falls
  // on 1 May.
  return ToDayNumber(static_cast<int>(y), m, 1) + (day - 1);
}

std::string_view TrimLeftBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}
std::string_view TrimRightBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}
std::string_view TrimBlanks(std::string_view text) {
  return TrimRightBlanks(TrimLeftBlanks(text));
}

std::string UCase(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    } else if (i + 1 < out.size()) {
      const auto n = static_cast<unsigned char>(out[i + 1]);
      // U+00E0..U+00FE (not U+00F7) lie 0x20 above their capitals, within lead byte C3.
      if (c == 0xC3 && n >= 0xA0 && n <= 0xBE && n != 0xB7) {
        // "é" (C3 A9) becomes "É" (C3 89). The pre-increment skips the trail byte so it is not
        // looked at again.
        out[++i] = static_cast<char>(n - 0x20);
      } else if (c == 0xC3 && n == 0xBF) {  // ÿ -> Ÿ (U+0178)
        out[i] = static_cast<char>(0xC5);
        out[++i] = static_cast<char>(0xB8);
      } else if (c == 0xC5 && (n == 0xA1 || n == 0x93 || n == 0xBE)) {  // š œ ž
        // "š" (C5 A1) becomes "Š" (C5 A0), and likewise "œ" and "ž".
        out[++i] = static_cast<char>(n - 1);
      }
    }
  }
  return out;
}

}  // namespace pk
