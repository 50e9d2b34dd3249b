// Keys, drop-down and focus of the selectors: Enter, the arrow wrap-around, the type-ahead
// with its click rules, and ComboBusy.
#include "shell/selector_keys.h"

#include <gtest/gtest.h>

#include "shell/auto_complete.h"
#include "shell/object_selection_support.h"

namespace pk {
namespace {

using test::MemorySelectors;

struct Keys {
  MemorySelectors sel;
  MainWindowFlags flags;
  SelectorKeys keys{sel, flags};

  explicit Keys(Selector s, std::vector<std::string> items = {"ABJ", "Atvik Kraft", "Eriksvik B"}) {
    for (const std::string& item : items) sel.AddItem(s, item);
  }
  int Clicks(Selector s) const { return sel.clicks[MemorySelectors::Index(s)]; }
  // A key as the selector sees it: down, then the typed character (if any), then up.
  int Type(Selector s, int key_down, int typed) {
    keys.KeyDown(s, key_down);
    const int passed = typed ? keys.KeyPress(s, typed) : 0;
    keys.KeyUp(s, key_down);
    return passed;
  }
};

TEST(SelectorKeys, EnterSelectsTheEntryEqualToTheTextInAnyCase) {
  const struct {
    const char* text;
    int position;
  } rows[] = {{"atvik KRAFT", 1}, {"", -1}, {"Atvik", -1}};
  for (const auto& row : rows) {
    Keys k(Selector::Object);
    k.sel.SetEdit(Selector::Object, {row.text, 0, 0});
    k.keys.KeyDown(Selector::Object, kKeyEnter);
    EXPECT_EQ(k.sel.Position(Selector::Object), row.position) << row.text;
    EXPECT_EQ(k.Clicks(Selector::Object), row.position >= 0 ? 1 : 0) << row.text;
    EXPECT_TRUE(k.flags.ComboBusy);
  }
}

// A pasted text completes as the same text typed does, over the selection it replaces, and
// chooses once for the whole text.
TEST(SelectorKeys, APastedTextCompletesAsTyped) {
  const struct {
    EditText before;
    const char* pasted;
    EditText after;
    int position;
    int clicks;
  } rows[] = {
      {{"ABJ", 0, 3}, "atv", {"Atvik Kraft", 3, 8}, 1, 1},
      {{"", 0, 0}, "Eriksvik B", {"Eriksvik B", 10, 0}, 2, 1},
      {{"A", 1, 0}, "tv", {"Atvik Kraft", 3, 8}, 1, 1},
      {{"ABJ", 0, 3}, "ab", {"ABJ", 2, 1}, 0, 0},  // the first entry: chosen without a click
      {{"ABJ", 0, 3}, "Zq", {"Zq", 2, 0}, -1, 0},
  };
  for (const auto& row : rows) {
    Keys k(Selector::Object);
    k.sel.ShowEntry(Selector::Object, 0);
    k.sel.SetEdit(Selector::Object, row.before);
    k.keys.Paste(Selector::Object, row.pasted);
    EXPECT_EQ(k.sel.Edit(Selector::Object), row.after) << row.pasted;
    EXPECT_EQ(k.sel.Position(Selector::Object), row.position) << row.pasted;
    EXPECT_EQ(k.Clicks(Selector::Object), row.clicks) << row.pasted;
  }
}

TEST(SelectorKeys, ArrowsWrapAtTheEndsOfEveryList) {
  for (const Selector s : {Selector::Group, Selector::Object, Selector::Indicator1, Selector::Indicator2}) {
    Keys k(s);
    k.sel.ShowEntry(s, 2);
    k.Type(s, kKeyDown, 0);
    EXPECT_EQ(k.sel.Position(s), 0);
    k.Type(s, kKeyUp, 0);
    EXPECT_EQ(k.sel.Position(s), 2);
    EXPECT_EQ(k.Clicks(s), 2);
    k.sel.ShowEntry(s, 1);
    k.Type(s, kKeyDown, 0);  // the selector itself moves; no wrap
    EXPECT_EQ(k.Clicks(s), 2);

    Keys empty(s, {});
    empty.Type(s, kKeyDown, 0);
    empty.Type(s, kKeyUp, 0);
    EXPECT_EQ(empty.Clicks(s), 0);
    EXPECT_EQ(empty.sel.Position(s), -1);
  }
}

TEST(SelectorKeys, TypeAheadInTheObjectSelectorLoadsUnlessTheFirstEntry) {
  Keys k(Selector::Object);
  EXPECT_EQ(k.Type(Selector::Object, 'A', 'a'), 0);
  EXPECT_EQ(k.sel.Edit(Selector::Object), (EditText{"ABJ", 1, 2}));
  EXPECT_EQ(k.sel.Position(Selector::Object), 0);
  EXPECT_EQ(k.Clicks(Selector::Object), 0);  // the first entry is not loaded by typing

  k.Type(Selector::Object, 'T', 't');
  EXPECT_EQ(k.sel.Edit(Selector::Object), (EditText{"Atvik Kraft", 2, 9}));
  EXPECT_EQ(k.sel.Position(Selector::Object), 1);
  EXPECT_EQ(k.Clicks(Selector::Object), 1);

  // Backspace keeps the typed part and loads nothing.
  k.Type(Selector::Object, kKeyBackspace, kKeyBackspace);
  EXPECT_EQ(k.sel.Edit(Selector::Object), (EditText{"At", 2, 0}));
  EXPECT_EQ(k.Clicks(Selector::Object), 1);

  // Control keys are consumed and change nothing.
  EXPECT_EQ(k.Type(Selector::Object, 'V', 22), 0);
  EXPECT_EQ(k.sel.Edit(Selector::Object).text, "At");
  EXPECT_EQ(k.Clicks(Selector::Object), 1);
  EXPECT_TRUE(k.flags.ComboBusy);
}

TEST(SelectorKeys, GroupAndIndicatorOneTestThePreviousKeyForBackspaceAndDelete) {
  for (const Selector s : {Selector::Group, Selector::Indicator1}) {
    Keys k(s);
    k.Type(s, kKeyDelete, 0);  // released: LastComboKey = Delete
    k.keys.KeyDown(s, 'T');
    k.keys.KeyPress(s, 'a');
    k.keys.KeyPress(s, 't');
    EXPECT_EQ(k.sel.Edit(s).text, "Atvik Kraft");
    EXPECT_EQ(k.Clicks(s), 0) << "the key before was Delete";
    k.keys.KeyUp(s, 'T');
    k.Type(s, 'V', 'v');
    EXPECT_EQ(k.sel.Edit(s), (EditText{"Atvik Kraft", 3, 8}));
    EXPECT_EQ(k.Clicks(s), 1);
  }
}

// Backspace only shortens the text, whatever key came before: a group being emptied loads
// nothing.
TEST(SelectorKeys, BackspaceChoosesNothing) {
  for (const Selector s : {Selector::Group, Selector::Object, Selector::Indicator1}) {
    Keys k(s);
    k.sel.ShowEntry(s, 2);
    k.sel.SetEdit(s, {"Eriksvik B", 10, 0});
    k.Type(s, 'E', 0);  // released: LastComboKey is no Backspace
    for (int i = 0; i < 10; ++i) k.Type(s, kKeyBackspace, kKeyBackspace);
    EXPECT_EQ(k.sel.Edit(s).text, "") << static_cast<int>(s);
    EXPECT_EQ(k.Clicks(s), 0) << static_cast<int>(s);
  }
}

// Enter runs the click of the entry shown, above the first, in every typed selector.
TEST(SelectorKeys, EnterRunsTheClickAboveTheFirstEntry) {
  for (const Selector s : {Selector::Group, Selector::Object, Selector::Indicator1}) {
    for (const int position : {0, 2}) {
      Keys k(s);
      k.sel.ShowEntry(s, position);
      k.keys.KeyPress(s, kKeyEnter);
      EXPECT_EQ(k.Clicks(s), position > 0 ? 1 : 0) << static_cast<int>(s) << " at " << position;
      k.keys.KeyPress(s, 27);  // Escape is consumed
      EXPECT_EQ(k.Clicks(s), position > 0 ? 1 : 0) << static_cast<int>(s) << " at " << position;
    }
  }
}

TEST(SelectorKeys, ATypedCharacterOpensTheListAControlKeyDoesNot) {
  for (const Selector s : {Selector::Group, Selector::Object, Selector::Indicator1}) {
    Keys k(s);
    k.Type(s, 'E', 'e');
    EXPECT_EQ(k.sel.dropdowns[MemorySelectors::Index(s)], 1);
    k.Type(s, kKeyBackspace, kKeyBackspace);
    k.Type(s, kKeyEnter, kKeyEnter);
    EXPECT_EQ(k.sel.dropdowns[MemorySelectors::Index(s)], 1);
  }
}

TEST(SelectorKeys, IndicatorTwoCompletesOnTextChange) {
  Keys k(Selector::Indicator2, {"MACD", "Momentum", "Money Flow Index"});
  k.sel.SetEdit(Selector::Indicator2, {"mo", 2, 0});
  k.keys.Indicator2TextChanged();
  EXPECT_EQ(k.sel.Position(Selector::Indicator2), 1);
  EXPECT_EQ(k.sel.Edit(Selector::Indicator2), (EditText{"Momentum", 2, 6}));
  EXPECT_EQ(k.Clicks(Selector::Indicator2), 1);

  k.Type(Selector::Indicator2, kKeyBackspace, 0);
  k.sel.SetEdit(Selector::Indicator2, {"m", 1, 0});
  k.keys.Indicator2TextChanged();
  EXPECT_EQ(k.Clicks(Selector::Indicator2), 1);
}

TEST(SelectorKeys, ComboBusyFollowsDropDownAndFocus) {
  Keys k(Selector::Group);
  k.keys.DropDown(Selector::Group);
  EXPECT_TRUE(k.flags.ComboBusy);
  k.keys.LostFocus(true);
  EXPECT_TRUE(k.flags.ComboBusy);
  k.keys.LostFocus(false);
  EXPECT_FALSE(k.flags.ComboBusy);
}

}  // namespace
}  // namespace pk
