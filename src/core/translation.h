// TranslateText: one text through the bilingual text table into the wanted language.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/language.h"

namespace pk {

// `language`: 1 gives the Swedish text (the English side is matched), 2 the English
// text (the Swedish side is matched), 0 means `state.CurrentLanguage` and is replaced by
// it; any other code matches nothing. Comparison ignores blanks at the ends and letter
// case; the lowest-numbered matching entry wins. A non-empty result is returned as
// stored (blanks next to the separator kept); otherwise `text` comes back unchanged.
std::string TranslateText(std::string_view text, std::uint8_t& language, const LanguageState& state);

// The usual call: into the language in force.
inline std::string TranslateText(std::string_view text, const LanguageState& state) {
  std::uint8_t language = 0;
  return TranslateText(text, language, state);
}

}  // namespace pk
