// TranslateText: both directions, first match, blanks, letter case and language codes.
#include "core/translation.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

std::string Translate(std::string_view text, std::uint8_t language) {
  const LanguageState state;
  return TranslateText(text, language, state);
}

struct Case {
  const char* text;
  std::uint8_t language;
  const char* result;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << "'" << c.text << "' in language " << int(c.language);
}

class TranslateTextCases : public testing::TestWithParam<Case> {};

TEST_P(TranslateTextCases, GivesTheLowestMatchingEntry) {
  const Case& c = GetParam();
  EXPECT_EQ(Translate(c.text, c.language), c.result);
}

// Where several entries share a side, the lowest-numbered one wins.
INSTANTIATE_TEST_SUITE_P(FirstMatch, TranslateTextCases,
                         testing::Values(Case{"Price", kSwedish, "Kurs"}, Case{"Delete", kSwedish, "Delete"},
                                         Case{"Chart", kSwedish, "Diagram"}, Case{"File", kSwedish, "Arkiv"},
                                         Case{"Interest", kSwedish, "Ränteintäkter"},
                                         Case{"Felmeddelande", kEnglish, "Error Message"},
                                         Case{"Stängning", kEnglish, "Closepunkt"},
                                         Case{"Closepunkt", kEnglish, "Graph Close Width"},
                                         Case{"Horisontellt", kEnglish, "Horizontally"},
                                         Case{"Förhandsgranska", kEnglish, "Preview"},
                                         Case{"Det måste finnas kurser för minst två dagar registrerade",
                                              kEnglish,
                                              "There should be quotes for at least two days registered"},
                                         Case{"Det finns endast", kEnglish, "There are only "}));

// Blanks at the ends and letter case of the looked-up text do not count; results keep
// the blanks stored next to the separator; unmatched texts come back as given.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, TranslateTextCases,
    testing::Values(
        Case{"Avbryt", kEnglish, "Cancel"}, Case{"Cancel", kSwedish, "Avbryt"},
        Case{"  cancel ", kSwedish, "Avbryt"}, Case{"Visa kurser", kSwedish, "Visa kurser"},
        Case{"Visa kurser", kEnglish, "See prices"}, Case{" % är klart.", kEnglish, "% Complete."},
        Case{"% Complete.", kSwedish, " % är klart."}, Case{"Det finns endast ", kEnglish, "There are only "},
        Case{"Bollinger", kSwedish, "Bollinger"}, Case{"Bollinger", kEnglish, "Bollinger"},
        Case{"ÅRLIG KÖP & BEHÅLL AVK.", kEnglish, "Annual buy & keep distr."},
        Case{"förminska", kEnglish, "Delarge"}, Case{"VÄLJ", kEnglish, "Choose"}, Case{"", kSwedish, ""},
        Case{"   ", kEnglish, "   "}, Case{" Ingen sådan text ", kEnglish, " Ingen sådan text "},
        Case{"Cancel", 3, "Cancel"}, Case{"Avbryt", 3, "Avbryt"}, Case{"Du  angav", kEnglish, "Du  angav"}));

TEST(TranslateText, CodeZeroTakesAndReportsTheCurrentLanguage) {
  LanguageState state;
  state.CurrentLanguage = kEnglish;
  std::uint8_t language = 0;
  EXPECT_EQ(TranslateText("Avbryt", language, state), "Cancel");
  EXPECT_EQ(language, kEnglish);
  // A language given explicitly is kept.
  EXPECT_EQ(TranslateText("Cancel", language = kSwedish, state), "Avbryt");
  EXPECT_EQ(language, kSwedish);
  // A stored code outside 1..2 is held as it is and matches nothing.
  state.CurrentLanguage = 3;
  language = 0;
  EXPECT_EQ(TranslateText("Avbryt", language, state), "Avbryt");
  EXPECT_EQ(language, 3);
  EXPECT_EQ(TranslateText("Cancel", LanguageState{}), "Avbryt");  // default: Swedish
}

}  // namespace
}  // namespace pk
