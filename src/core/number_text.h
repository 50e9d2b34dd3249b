// Number texts in the program's one fixed Swedish format: decimal comma, ASCII "-" as
// the minus sign, percent as "21,00 %". Independent of the machine's locale.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pk {

// Fixed decimals, leading zero, no digit grouping ("12345,67", "0,50", "-3,25").
std::string FormatFixed(double value, int decimals);
// Two decimals without grouping, as the chart prints its labels.
std::string FormatTwoDecimals(double value);
// Money in result windows: two decimals, groups of three digits with a plain blank
// ("12 345,67").
std::string FormatMoney(double value, int decimals = 2);
// Money as an amount of crowns: FormatMoney with two decimals and " kr" ("1 234,50 kr").
std::string FormatCurrency(double value);
// A percentage with two decimals: 21 gives "21,00 %".
std::string FormatPercent(double percent, int decimals = 2);
// A percentage in result windows: FormatMoney with two decimals and " %" ("1 234,50 %").
std::string FormatGroupedPercent(double percent);
// A 32-bit float as the shortest decimal that reads back as the same float, written out
// with the decimal comma and no trailing zeros ("123,45", "100", "0,5", "-3,25",
// "123456790"); from 1e15 in size, and below a millionth, with an exponent ("1E+20",
// "3,4028235E+38", "1E-45").
std::string FormatShortestFloat(float value);
// The plain text of a 32-bit float as grids show it: rounded to 7 significant digits,
// decimal comma, no digit grouping, never an exponent (123456789 gives "123456800").
std::string FormatPlainFloat(float value);
// The tax-report form of a 32-bit float: first rounded to 7 significant digits (as Str
// writes it), then to exactly two decimals, halves away from zero, with the decimal comma
// and no digit grouping ("0,75", "-0,40", "0,00"). The first step shows from a hundred
// thousand up: 234567.89 gives "234567,90".
std::string FormatTaxNumber(float value);

// A value of a price record as a window or the chart shows it, which a damaged record may
// make anything: blank when it is no number or infinite; from 1e15 in size, where the
// digits of a float run on in zeros, its seven significant digits with an exponent ("3E+38",
// "-1,234568E+20"); else the window's own form: FormatPlainFloat's text, FormatFixed's with
// `decimals`, FormatMoney's, FormatPercent's or FormatCurrency's. A blank one has no unit.
//
// FormatFloatReadout: the float's plain text (FormatPlainFloat).
// FormatFixedReadout: a value a float holds, with `decimals` decimals below 1e7 in size;
// from 1e7 a float holds no decimals and only seven significant digits, so the text is its
// whole part rounded to seven significant digits ("123456800"), never the noise digits of
// a float widened to a double ("500000027050144,38").
std::string FormatFloatReadout(float value);
std::string FormatFixedReadout(double value, int decimals);
// FormatFixedReadout's text for a place of limited room: that text when `fits` takes it,
// else the value with an exponent in seven significant digits, or the fewest fewer that
// `fits` takes ("2,236595E+14", "2,24E+14"); with one digit when none fits.
std::string FormatFittedReadout(double value, int decimals,
                                const std::function<bool(const std::string&)>& fits);
// Money a float holds, by one of two rules:
// - FormatSevenDigitMoneyReadout: a price, or a value worked out of one (a close, a limit), in
//   the seven significant digits a float is sure of: FormatFixedReadout's rule in the grouped
//   form of FormatMoney: "41,30", and from 1e7 the whole part rounded to seven digits
//   ("1 234 568 000", "500 000 000 000 000"), never "500 000 027 050 144,38".
// - FormatShortestFloatMoneyReadout (below): a sum the program adds up in a float, in every
//   digit of the shortest decimal that reads back as that float ("1 234 567 800,00").
std::string FormatSevenDigitMoneyReadout(double value, int decimals = 2);
std::string FormatPercentReadout(double percent, int decimals = 2);
std::string FormatCurrencyReadout(double value);
// A sum of money the program holds as a double: the same rule for the fifteen significant
// digits a double holds, so its decimals show below 1e13 (with two of them) and from there
// its whole part, rounded to fifteen digits; from 1e15 an exponent with up to fifteen.
std::string FormatAmountReadout(double amount, int decimals = 2);
// A sum of money the program keeps in a float (a portfolio's cash, its values, an amount
// typed into a float): as FormatAmountReadout shows the shortest decimal that reads back as
// that float, so a cash of "-44 347 624,00" keeps its digits and 3e38 reads "3E+38", not
// its binary tail.
std::string FormatShortestFloatMoneyReadout(float amount, int decimals = 2);

// Typed numbers: blanks around, an optional sign, digits and at most one decimal mark
// ("," or "."), an optional exponent. Anything else gives nullopt.
std::optional<double> ParseNumber(std::string_view text);

}  // namespace pk
