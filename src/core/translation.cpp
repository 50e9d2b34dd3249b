// TranslateText over the program's text table.
#include "core/translation.h"

#include "core/text_table.h"

namespace pk {

std::string TranslateText(std::string_view text, std::uint8_t& language, const LanguageState& state) {
  // A zero code is written back through the reference, so the caller learns which language was
  // used.
  if (language == 0) language = state.CurrentLanguage;
  const TextTable& table = TextTable::Program();
  std::string_view result;
  if (language == kSwedish) {
    if (const int hit = table.FindEnglish(text)) result = table.pair(hit).swedish;
  } else if (language == kEnglish) {
    if (const int hit = table.FindSwedish(text)) result = table.pair(hit).english;
  }
  // An empty result, from no match or from an empty opposite side, returns the input text exactly
  // as given, untrimmed.
  return std::string(result.empty() ? text : result);
}

}  // namespace pk
