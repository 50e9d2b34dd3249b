// Whether a text shows a number as no reader should see it: the word "inf", "infinity" or
// "nan" (in any case, as "Inf", "-nan" or "1.#INF"), or a run of 16 digits or more,
// grouping blanks included, whose digits past a float's seventh are noise. The program
// shows such a value blank or with an exponent.
#pragma once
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
    } else if (!(i < text.size() && text[i] == ' ' && i > 0 && digit(i - 1) && digit(i + 1))) {
      run = 0;
    }
  }
  return false;
}

}  // namespace pk::test
