// Whether a text shows a number as no reader should see it: the word "inf", "infinity" or
// "nan" (in any case, as "Inf", "-nan" or "1.#INF"), or a run of 16 digits or more,
// grouping blanks included, whose digits past a float's seventh are noise. The program
// shows such a value blank or with an exponent.
#pragma once
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace pk::test {

inline bool ShowsRawNumber(std::string_view text) {
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  const auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  std::string word;
  int run = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && letter(text[i])) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    } else {
      if (word == "inf" || word == "infinity" || word == "nan") return true;
      word.clear();
    }
    if (digit(i)) {
      if (++run >= 16) return true;
    } else if (!(i < text.size() && text[i] == ' ' && i > 0 && digit(i - 1) && digit(i + 1) && digit(i + 2) &&
                 digit(i + 3) && !digit(i + 4))) {  // a blank groups digits only before three
      run = 0;
    }
  }
  return false;
}

// Whether a text shows a number with digits a 32-bit float does not hold (it holds about
// seven significant ones): a number of eight or more whole digits with decimals or with a
// digit other than 0 past its seventh ("500000027050144,38", "223659473061149"), or a
// mantissa of more than seven digits before an exponent. Usual prices ("123456,78") and
// whole numbers rounded to seven digits ("123456800", "5E+14") hold none.
inline bool ShowsNoiseDigits(std::string_view text) {
  const auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  std::size_t i = 0;
  while (i < text.size()) {
    if (!digit(i)) {
      ++i;
      continue;
    }
    std::string whole, decimals;
    // A blank between digits groups them only before a group of three ("1 234 567").
    const auto group = [&](std::size_t at) {
      return at < text.size() && text[at] == ' ' && at > 0 && digit(at - 1) && digit(at + 1) &&
             digit(at + 2) && digit(at + 3) && !digit(at + 4);
    };
    for (; digit(i) || group(i); ++i)
      if (text[i] != ' ') whole += text[i];
    if (i < text.size() && text[i] == ',' && digit(i + 1))
      for (++i; digit(i); ++i) decimals += text[i];
    const bool exponent = i < text.size() && (text[i] == 'E' || text[i] == 'e');
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (exponent) {
      if (whole.size() + decimals.size() > 7) return true;
      for (++i; i < text.size() && (text[i] == '+' || text[i] == '-' || digit(i)); ++i) {
      }
    } else if (whole.size() >= 8) {
      if (!decimals.empty() || whole.find_first_not_of('0', 7) != std::string::npos) return true;
    }
  }
  return false;
}

}  // namespace pk::test
