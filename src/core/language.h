// The language in force: 1 Swedish, 2 English. It holds the value it is given; start-up
// replaces a value outside 1..2 by 1.
#pragma once
#include <cstdint>

namespace pk {

inline constexpr std::uint8_t kSwedish = 1;
inline constexpr std::uint8_t kEnglish = 2;

struct LanguageState {
  std::uint8_t CurrentLanguage = kSwedish;
};

}  // namespace pk
