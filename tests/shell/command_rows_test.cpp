// The rules of the command table: unique keys, toolbars numbered without holes, menus
// before their items, the keys the chart windows use, and the chart rows reaching every
// row whose check follows the chart.
#include "shell/command_rows.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "chartwindow/chart_host.h"
#include "shell/command_states.h"

namespace pk {
namespace {

// Walks the table once in order and puts the command, item and button keys into one shared set, so
// the same text used as two different kinds of key also fails; null keys are skipped.
TEST(CommandRows, KeysAreUniqueAndMenusComeBeforeTheirItems) {
  std::set<std::string> keys;
  std::set<std::string> menus;
  for (const CommandRow& row : CommandRows()) {
    for (const char* key : {row.command, row.item, row.button}) {
      if (key) {
        EXPECT_TRUE(keys.insert(key).second) << key;
      }
    }
    // A row's menu must already have been seen as a Menu row earlier in the table, so a row that
    // names a later menu, or its own item, fails.
    if (row.menu) {
      EXPECT_TRUE(menus.contains(row.menu)) << (row.item ? row.item : row.menu);
    }
    // The menu is recorded only after its own parent check, which is why a menu row cannot satisfy
    // its own check.
    if (row.kind == RowKind::Menu) menus.insert(row.item);
    // Rows whose check follows a chart field need an item, a field pointer and a checkable flag;
    // the last test in this file dereferences row.field for exactly these rows.
    if (row.check == CheckRule::Toggle || row.check == CheckRule::Shows) {
      EXPECT_TRUE(row.item && row.field && row.checkable) << row.Key();
    }
    // A row with its own button must also have a menu item and a button key.
    if (row.own_button) {
      EXPECT_TRUE(row.item && row.button) << row.Key();
    }
  }
}

// Every command of a toolbar has a key of its own in both languages: a menu item with access
// keys down its menus, or a shortcut. No key is taken twice, none is the Alt and letter of a
// menu title, and none types: a shortcut without Ctrl is a function key.
TEST(CommandRows, EveryToolbarCommandHasAKeyOfItsOwn) {
  // Holds the Alt+letter of each top-level menu (a Menu row with no parent menu) in both
  // languages, upper-cased so it compares with shortcut text such as "Alt+A".
  std::set<std::string> bar_keys;
  for (const CommandRow& row : CommandRows())
    if (row.kind == RowKind::Menu && !row.menu)
      for (const char key : {row.access.swedish, row.access.english})
        bar_keys.insert(std::string("Alt+") +
                        static_cast<char>(std::toupper(static_cast<unsigned char>(key))));
  std::set<std::string> taken;
  for (const CommandRow& row : CommandRows()) {
    const std::vector<std::string> shortcuts = ShortcutsOf(row);
    for (const std::string& key : shortcuts) {
      EXPECT_TRUE(taken.insert(key).second) << key << " twice, " << row.Key();
      EXPECT_FALSE(bar_keys.contains(key)) << key << " opens a menu, " << row.Key();
      // Either the key starts with Ctrl+, or the first 'F' sits just after the last '+':
      // "Shift+F5" has '+' at 5 and 'F' at 6, and "F5" passes because rfind gives npos and npos +
      // 1 wraps to 0.
      EXPECT_TRUE(key.starts_with("Ctrl+") || key.find('F') == key.rfind('+') + 1) << key;
    }
    // From here only command rows with a toolbar button need a key of their own.
    if (row.kind != RowKind::Command || !row.button) continue;
    bool by_menu = row.item && row.menu;
    // Climbs from the row through each parent menu with FindCommandRow; every level must carry an
    // access key in both languages, and the walk stops at a row with no menu or once one level
    // lacks a key.
    for (const CommandRow* at = &row; by_menu && at; at = at->menu ? FindCommandRow(at->menu) : nullptr)
      by_menu = at->access.swedish && at->access.english;
    // A button is reachable if its whole menu path has access keys or the row has at least one
    // shortcut.
    EXPECT_TRUE(by_menu || !shortcuts.empty()) << row.button << " has no key";
  }
  EXPECT_EQ(ShortcutsOf(CommandRowOf("NextChartWindow")), (std::vector<std::string>{"Ctrl+Tab", "Ctrl+F6"}));
  EXPECT_TRUE(ShortcutsOf(CommandRowOf("ID_Exit")).empty());
}

// MenuPictureRows is compared as a list of pairs of item key and image index, so the order, the
// count and each image must all match.
TEST(CommandRows, FortyTwoMenuItemsShowTheirToolbarPictures) {
  const std::vector<std::pair<std::string, int>> expected = {
      {"ID_NewPortfolio", 2},
      {"ID_OpenPortfolio", 1},
      {"ID_SavePortfolio", 3},
      {"ID_Preview", 66},
      {"ID_Print", 65},
      {"ID_Graph", 22},
      {"ID_NewGraph", 74},
      {"ID_Quotes", 23},
      {"ID_DayQuotes", 24},
      {"ID_ColorSettings", 25},
      {"ID_ToolbarSettings", 69},
      {"ID_ShowVolume", 41},
      {"ID_Ind1", 33},
      {"ID_Ind2", 34},
      {"ID_ShowHLC", 17},
      {"ID_ShowColorSignalling", 18},
      {"ID_ShowSupportResistance", 73},
      {"ID_ShowKeyReversalDay", 58},
      {"ID_ShowReversalDay", 59},
      {"ID_ShowOneDayReversal", 60},
      {"ID_ShowTwoDayReversal", 62},
      {"ID_ShowPatternGap", 63},
      {"ID_ShowMAV1", 56},
      {"ID_ShowMAV2", 57},
      {"ID_ShowBollinger", 39},
      {"ID_ShowParabolic", 40},
      {"ID_GraphScaleLinear", 35},
      {"ID_GraphScaleExponential", 36},
      {"ID_ScaleLineHorizontal", 53},
      {"ID_ScaleLineMinHorizontal", 37},
      {"ID_ScaleLineVertical", 38},
      {"ID_GraphCloseWidthOnBar", 50},
      {"ID_GraphCloseWidthOne", 51},
      {"ID_GraphCloseWidthTwo", 52},
      {"ID_Search", 13},
      {"ID_Test", 11},
      {"ID_Optimize", 12},
      {"ID_Trigger", 31},
      {"ID_Option", 32},
      {"ID_ParameterSettings", 19},
      {"ID_Report", 26},
      {"ID_HelpContents", 27},
  };
  std::vector<std::pair<std::string, int>> rows;
  for (const CommandRow* row : MenuPictureRows()) rows.emplace_back(row->item, row->image);
  EXPECT_EQ(rows, expected);
}

TEST(CommandRows, ToolbarsAreNumberedFromOneWithoutHoles) {
  // Pairs of toolbar number and button count.
  const std::pair<int, int> counts[] = {{1, 15}, {2, 25}, {3, 22}};
  for (const auto& [toolbar, count] : counts) {
    const std::vector<const CommandRow*> rows = ToolbarRows(toolbar);
    ASSERT_EQ(static_cast<int>(rows.size()), count) << toolbar;
    for (int n = 1; n <= count; ++n) {
      // The n-th row of a toolbar must sit at position n and carry the key ToolbarKey builds for
      // that slot, so a gap or a repeated position shifts every later comparison.
      EXPECT_EQ(rows[n - 1]->ButtonPosition(), std::make_pair(toolbar, n));
      EXPECT_EQ(rows[n - 1]->button, ToolbarKey(toolbar, n));
    }
  }
  // A row without a button has no position, and an unknown command makes CommandRowOf throw.
  EXPECT_FALSE(CommandRowOf("ID_Exit").ButtonPosition().has_value());
  EXPECT_THROW(CommandRowOf("ID_NoSuchCommand"), std::out_of_range);
}

TEST(CommandRows, TheChartWindowsKeysAreRowsOfTheTable) {
  EXPECT_EQ(CommandRowOf("ID_Graph").button, kShowChartButton);
  EXPECT_EQ(CommandRowOf(kGraphMenuItem).button, kShowChartButton);
  EXPECT_EQ(CommandRowOf("ID_Print").button, kPrintButton);
  EXPECT_EQ(CommandRowOf("ID_Preview").button, kPreviewButton);
  EXPECT_EQ(CommandRowOf("ToggleFloatingPrice").button, kFloatingBoxButton);
  // Each period code from kPeriodDay to kPeriodMonth has a button on toolbar 2 at slot 7 plus the
  // code; code 0 has no row.
  for (std::int32_t period = kPeriodDay; period <= kPeriodMonth; ++period) {
    ASSERT_NE(PeriodButtonRow(period), nullptr);
    EXPECT_EQ(PeriodButtonRow(period)->ButtonPosition(), std::make_pair(2, 7 + period));
  }
  EXPECT_EQ(PeriodButtonRow(0), nullptr);
}

// A row added with a check rule is reached by the chart rows without further code.
TEST(CommandRows, ChartRowsSetTheCheckOfEveryRowThatFollowsAField) {
  // For each field-following row, only its field is set, first to false and then to true, and an
  // Activation op must check its item, and its button if it has one, to that same value.
  for (const CommandRow& row : CommandRows()) {
    if (row.check != CheckRule::Toggle && row.check != CheckRule::Shows) continue;
    for (bool value : {false, true}) {
      ChartSettings c;
      c.*row.field = value;
      std::set<std::string> checked;
      for (const CommandStateOp& op : ChartRowStates(c, ChartRowsFor::Activation)) {
        if (op.checked && *op.checked == value) checked.insert(op.key);
      }
      EXPECT_TRUE(checked.contains(row.item)) << row.item;
      if (row.button) {
        EXPECT_TRUE(checked.contains(row.button)) << row.button;
      }
    }
  }
}

}  // namespace
}  // namespace pk
