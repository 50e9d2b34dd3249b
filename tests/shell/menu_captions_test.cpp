// The menus' captions: access keys marked where the rows put them, each menu's keys unique
// in both languages, and the numbered lists.
#include "shell/menu_captions.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>

namespace pk {
namespace {

TEST(MenuCaptions, TheKeyIsMarkedAtItsFirstPlaceInItsOwnCaseFirst) {
  const struct {
    const char* text;
    char key;
    const char* marked;
  } cases[] = {
      {"Save Portfolio As...", 'A', "Save Portfolio &As..."},
      {"Spara portfölj som...", 'm', "Spara portfölj so&m..."},
      {"Arkiv", 'a', "&Arkiv"},
      {"Verktyg", 't', "Verk&tyg"},
      {"Lägg till", 'g', "Lä&gg till"},  // after a two-byte letter
      {"Köp & sälj", 's', "Köp && &sälj"},
      {"Köp & sälj", 'z', "Köp && sälj"},
      {"Indikator 1", '1', "Indikator &1"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithAccessKey(c.text, c.key), c.marked) << c.text;
}

TEST(MenuCaptions, ListEntriesAreNumberedWithTheirDigitAsKey) {
  EXPECT_EQ(NumberedCaption(1, "ABJ - Dag"), "&1 ABJ - Dag");
  EXPECT_EQ(NumberedCaption(9, "H&M.prt"), "&9 H&&M.prt");
  EXPECT_EQ(NumberedCaption(10, "Fonder.prt"), "1&0 Fonder.prt");
  EXPECT_EQ(NumberedCaption(11, "Fonder.prt"), "11 Fonder.prt");
}

// Every menu and menu item has a key in each language: a letter or digit that its caption
// shows, none shared within one menu (the menu bar's titles among themselves). The File and
// Window menus leave the digits to their numbered lists.
TEST(MenuCaptions, EveryMenuEntryHasAKeyOfItsOwnInBothLanguages) {
  for (const std::uint8_t language : {kSwedish, kEnglish}) {
    const LanguageState in{language};
    std::map<std::string, std::set<char>> taken;  // menu ("" the menu bar) → keys
    for (const CommandRow& row : CommandRows()) {
      const bool menu_entry =
          row.kind == RowKind::Menu || (row.kind == RowKind::Command && row.menu && row.item);
      if (!menu_entry) continue;
      const std::string name = std::string(row.item) + (language == kSwedish ? " (sv)" : " (en)");
      const char key = AccessKeyOf(row, in);
      ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(key))) << name;
      const std::string caption = MenuCaption(row, in);
      const size_t mark = caption.find('&');
      ASSERT_NE(mark, std::string::npos) << name << " shows no " << key << " in \"" << caption << "\"";
      EXPECT_EQ(std::toupper(caption[mark + 1]), std::toupper(key)) << name;
      const std::string menu = row.menu ? row.menu : "";
      EXPECT_TRUE(taken[menu].insert(static_cast<char>(std::toupper(key))).second)
          << name << ": " << key << " twice in " << (menu.empty() ? "the menu bar" : menu);
      if (menu == "ID_File" || menu == "ID_Window") {
        EXPECT_FALSE(std::isdigit(key)) << name;
      }
    }
  }
}

// A button's tooltip names the key that reaches its command, in the tooltip's language: its
// shortcut, else the menu item that runs it; one neither has keeps its text.
TEST(MenuCaptions, AButtonsTooltipShowsTheKeyOfItsCommand) {
  const struct {
    const char* key;
    std::uint8_t language;
    const char* tooltip;
  } cases[] = {
      {"SetChartWeekly", kSwedish, "Vecka (Ctrl+2)"},
      {"SetChartWeekly", kEnglish, "Week (Ctrl+2)"},
      {"ZoomInChart", kSwedish, "Förstora (Ctrl++)"},
      {"ID_OpenPortfolio", kEnglish, "Open portfolio (Ctrl+O)"},
      {"ID_ShowHLC", kSwedish, "HLC (Diagram \u2192 Kurs \u2192 HLC)"},
      {"ID_ShowHLC", kEnglish, "HLC (Chart \u2192 Price \u2192 HLC)"},
      {"ID_Search", kSwedish, "Sök (Verktyg \u2192 Sök)"},
      {"ID_NextWindow", kSwedish, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ButtonToolTip(CommandRowOf(c.key), LanguageState{c.language}), c.tooltip) << c.key;
}

}  // namespace
}  // namespace pk
