// Formatting and parsing of number texts in the fixed Swedish format.
#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/basic_conversions.h"

namespace pk {

namespace {

std::string FixedDigits(double value, int decimals) {
  char buffer[400];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, r.ptr);
  // No negative zero: "-0,00" reads as an error to a user.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Inf" : "-Inf");
  std::string text = FixedDigits(value, decimals);
  if (const size_t dot = text.find('.'); dot != std::string::npos) text[dot] = ',';
  return text;
}

std::string FormatTwoDecimals(double value) {
  return FormatFixed(value, 2);
}

std::string FormatMoney(double value, int decimals) {
  const std::string text = FormatFixed(value, decimals);
  const size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
  size_t int_end = text.find(',');
  if (int_end == std::string::npos) int_end = text.size();
  std::string out = text.substr(0, start);
  for (size_t i = start; i < int_end; ++i) {
    if (i > start && (int_end - i) % 3 == 0) out += ' ';
    out += text[i];
  }
  return out + text.substr(int_end);
}

std::string FormatCurrency(double value) {
  return FormatMoney(value, 2) + " kr";
}

std::string FormatGroupedPercent(double percent) {
  return FormatMoney(percent, 2) + " %";
}

std::string FormatPercent(double percent, int decimals) {
  return FormatFixed(percent, decimals) + " %";
}

namespace {

// FormatPlainFloat's digits with "." as the decimal mark.
std::string PlainFloatDigits(float value) {
  if (!std::isfinite(value)) return FormatFixed(value, 0);
  if (value == 0) return "0";
  char buffer[64];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  std::string text(buffer, r.ptr);
  if (const size_t e = text.find('e'); e != std::string::npos) {
    // Written out in full from the rounded value: an exponent reads badly in a grid.
    double rounded = 0;
    std::from_chars(buffer, r.ptr, rounded);
    int exponent = 0;
    std::from_chars(buffer + e + 1 + (buffer[e + 1] == '+' ? 1 : 0), r.ptr, exponent);
    text = FixedDigits(rounded, std::max(0, 6 - exponent));
    if (text.find('.') != std::string::npos) {
      text.erase(text.find_last_not_of('0') + 1);
      if (text.back() == '.') text.pop_back();
    }
  }
  return text;
}

// Rounds a plain decimal text ("-12.345", "7") to `decimals` places, halves away from
// zero, on its digits: the text is the value, so no binary error enters.
std::string RoundDecimalText(std::string text, int decimals) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  size_t dot = text.find('.');
  if (dot == std::string::npos) dot = text.size(), text += '.';
  text.append(static_cast<size_t>(decimals) + 1, '0');
  const bool round_up = text[dot + 1 + static_cast<size_t>(decimals)] >= '5';
  text.resize(dot + 1 + static_cast<size_t>(decimals));
  std::string digits = text.substr(0, dot) + text.substr(dot + 1);
  if (round_up) {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[i - 1];
  }
  const size_t int_digits = digits.size() - static_cast<size_t>(decimals);
  std::string out = digits.substr(0, int_digits) + "." + digits.substr(int_digits);
  const bool zero = out.find_first_not_of("0.") == std::string::npos;
  return (negative && !zero ? "-" : "") + out;
}

}  // namespace

std::string FormatPlainFloat(float value) {
  std::string text = PlainFloatDigits(value);
  if (const size_t dot = text.find('.'); dot != std::string::npos) text[dot] = ',';
  return text;
}

namespace {

constexpr double kReadoutExponentFrom = 1e15;
// Below this size the shortest text of a float takes an exponent too.
constexpr double kShortestExponentBelow = 1e-6;
// From here a float holds no decimal and not every whole digit.
constexpr double kReadoutWholeFrom = 1e7;
constexpr int kFloatDigits = 7;

// `digits` significant digits, the decimal comma and an exponent of at least two digits,
// trailing zeros of the digits dropped: "3E+38", "1,234568E+20".
std::string ExponentText(double value, int digits = kFloatDigits) {
  char buffer[64];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1);
  std::string text(buffer, r.ptr);
  const size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  if (mantissa.find('.') != std::string::npos) {
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  if (const size_t dot = mantissa.find('.'); dot != std::string::npos) mantissa[dot] = ',';
  return mantissa + "E" + text.substr(e + 1);
}

// `value` written in decimal with an exponent and read back as a double: with `precision`
// digits after the point, or without one in the shortest text that reads back as `value`.
template <class Number, class... Precision>
double DecimalReadBack(Number value, Precision... precision) {
  char buffer[64];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision...);
  double read = 0;
  std::from_chars(buffer, r.ptr, read);
  return read;
}

// `value` rounded in decimal to `digits` significant digits: a double between two floats
// gets no digit of its own.
double SignificantDigits(double value, int digits) {
  return DecimalReadBack(value, digits - 1);
}

}  // namespace

std::string FormatShortestFloat(float value) {
  if (!std::isfinite(value)) return FormatFixed(value, 0);
  if (value == 0) return "0";
  // Through the float's shortest decimal: written out in full, a large float's binary tail
  // would show as digits it never held (1e20 as "100000002004087734272"), and from 1e15 the
  // exponent keeps the text short.
  // Below a millionth the same holds for the zeros after the comma: a field showing the
  // start of "0,0000000000000000000000000000000000000000000014" reads as zero.
  const double shortest = DecimalReadBack(value);
  if (std::fabs(shortest) >= kReadoutExponentFrom || std::fabs(shortest) < kShortestExponentBelow)
    return ExponentText(shortest, 9);
  char buffer[64];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, shortest, std::chars_format::fixed);
  std::string text(buffer, r.ptr);
  if (const size_t dot = text.find('.'); dot != std::string::npos) text[dot] = ',';
  return text;
}

std::string FormatFloatReadout(float value) {
  if (!std::isfinite(value)) return "";
  if (std::fabs(value) >= static_cast<float>(kReadoutExponentFrom)) return ExponentText(value);
  return FormatPlainFloat(value);
}

namespace {

// A blank readout stays blank: a unit alone would read as a value.
std::string WithUnit(std::string text, std::string_view unit) {
  if (!text.empty()) text += unit;
  return text;
}

// How many significant digits a value's type holds, and from what size its text drops the
// decimals for the whole part rounded to those digits.
struct HeldDigits {
  int digits;
  double whole_from;
};

// A float holds seven digits; below ten million it keeps its decimals as usual prices do.
constexpr HeldDigits kFloatHeld{kFloatDigits, kReadoutWholeFrom};

// A double holds fifteen: decimals while they fit in those digits, then the whole part.
HeldDigits DoubleHeld(int decimals) {
  constexpr int kDoubleDigits = 15;
  return {kDoubleDigits, std::pow(10.0, kDoubleDigits - std::max(0, decimals))};
}

// The one readout rule: blank when not finite, with an exponent from 1e15 in size, else
// `form` with `decimals`, or from `held.whole_from` with none on the value rounded to the
// digits its type holds, so no digit shows that the value does not hold.
template <class Form>
std::string HeldReadout(double value, int decimals, HeldDigits held, Form form) {
  if (!std::isfinite(value)) return "";
  if (std::fabs(value) >= kReadoutExponentFrom) return ExponentText(value, held.digits);
  if (std::fabs(value) < held.whole_from) return form(value, decimals);
  const double rounded = SignificantDigits(value, held.digits);
  // Rounded up to 1e15 it takes the exponent as any value of that size.
  return std::fabs(rounded) >= kReadoutExponentFrom ? ExponentText(value, held.digits) : form(rounded, 0);
}

}  // namespace

std::string FormatFixedReadout(double value, int decimals) {
  return HeldReadout(value, decimals, kFloatHeld, FormatFixed);
}

std::string FormatFittedReadout(double value, int decimals,
                                const std::function<bool(const std::string&)>& fits) {
  std::string text = FormatFixedReadout(value, decimals);
  if (text.empty() || fits(text)) return text;
  for (int digits = kFloatDigits; digits >= 1; --digits) {
    text = ExponentText(value, digits);
    if (fits(text)) break;
  }
  return text;
}

std::string FormatSevenDigitMoneyReadout(double value, int decimals) {
  return HeldReadout(value, decimals, kFloatHeld, FormatMoney);
}

std::string FormatPercentReadout(double percent, int decimals) {
  return WithUnit(FormatFixedReadout(percent, decimals), " %");
}

std::string FormatCurrencyReadout(double value) {
  return WithUnit(FormatSevenDigitMoneyReadout(value, 2), " kr");
}

std::string FormatAmountReadout(double amount, int decimals) {
  return HeldReadout(amount, decimals, DoubleHeld(decimals), FormatMoney);
}

std::string FormatShortestFloatMoneyReadout(float amount, int decimals) {
  if (!std::isfinite(amount)) return "";
  // Widened through its shortest decimal text, so the float's binary tail adds no digits.
  return FormatAmountReadout(DecimalReadBack(amount), decimals);
}

std::string FormatTaxNumber(float value) {
  if (!std::isfinite(value)) return FormatFixed(value, 0);
  // Str's 7 significant digits, read back (exponent forms too), as the shortest plain text.
  std::string text = Str(value);
  const double seven_digits = ParseNumber(text).value_or(0);
  char buffer[400];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, seven_digits, std::chars_format::fixed);
  text = RoundDecimalText(std::string(buffer, r.ptr), 2);
  text[text.find('.')] = ',';
  return text;
}

std::optional<double> ParseNumber(std::string_view text) {
  text = TrimBlanks(text);
  std::string number;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') number += '-';
    ++i;
  }
  bool digits = false, mark = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      number += c;
      digits = true;
    } else if ((c == ',' || c == '.') && !mark) {
      number += '.';
      mark = true;
    } else {
      break;
    }
  }
  if (!digits) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    number += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool exp_digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) number += text[i], exp_digits = true;
    if (!exp_digits) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  double value = 0;
  auto r = std::from_chars(number.data(), number.data() + number.size(), value);
  if (r.ec != std::errc() || r.ptr != number.data() + number.size()) return std::nullopt;
  return value;
}

}  // namespace pk
