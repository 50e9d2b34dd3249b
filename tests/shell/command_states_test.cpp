// The command states as data: the chart rows in both orders, the start-up states and the
// states that follow the object list.
#include "shell/command_states.h"

#include <gtest/gtest.h>

#include <map>

namespace pk {
namespace {

// The states after applying a plan to a table where every entry starts enabled and
// unchecked (or with the given starting states).
struct States {
  // A key missing from enabled counts as enabled; a key missing from checked has no check state at
  // all.
  std::map<std::string, bool> enabled;
  std::map<std::string, bool> checked;

  // Ops are applied in plan order, so when a plan touches a key twice the last op wins.
  void Apply(const std::vector<CommandStateOp>& ops) {
    for (const CommandStateOp& op : ops) {
      if (op.enabled) enabled[op.key] = *op.enabled;
      if (op.checked) checked[op.key] = *op.checked;
    }
  }
  bool Enabled(const std::string& key) const {
    const auto it = enabled.find(key);
    return it == enabled.end() || it->second;
  }
  // nullopt means no op touched the check, which the tests keep apart from an explicit false.
  std::optional<bool> Checked(const std::string& key) const {
    const auto it = checked.find(key);
    return it == checked.end() ? std::nullopt : std::optional<bool>(it->second);
  }
};

// Only the first indicator pane shown, volume and both horizontal grids on, close width 1 and the
// day period.
ChartSettings PaneOneOnly() {
  ChartSettings c;
  c.ShowIndicator1 = true;
  c.ShowIndicator2 = false;
  c.ShowVolume = true;
  c.ShowXGrid = true;
  c.ShowMinXGrid = true;
  c.CloseWidth = 1;
  c.Period = kPeriodDay;
  return c;
}

// In both modes, each listed field must drive the check of its menu item, and of its toolbar
// button where one is given, to the field's value; a null button means the field has a menu item
// only.
TEST(ChartRowStates, EachFieldReachesItsItemAndButton) {
  struct Row {
    bool ChartSettings::*field;
    const char* item;
    const char* button;  // nullptr: menu only
  };
  const Row rows[] = {
      {&ChartSettings::ShowIndicator1, "ID_Ind1", "Toolbar2.13"},
      {&ChartSettings::ShowIndicator2, "ID_Ind2", "Toolbar2.14"},
      {&ChartSettings::ShowVolume, "ID_ShowVolume", "Toolbar2.12"},
      {&ChartSettings::ShowBollinger, "ID_ShowBollinger", "Toolbar2.21"},
      {&ChartSettings::ShowParabolic, "ID_ShowParabolic", "Toolbar2.22"},
      {&ChartSettings::ShowSignalColor, "ID_ShowColorSignalling", "Toolbar2.17"},
      {&ChartSettings::ShowHLC, "ID_ShowHLC", "Toolbar2.16"},
      {&ChartSettings::ShowFish, "ID_FishNet", "Toolbar1.14"},
      {&ChartSettings::ShowYGrid, "ID_ScaleLineVertical", nullptr},
      {&ChartSettings::ShowXGrid, "ID_ScaleLineHorizontal", nullptr},
      {&ChartSettings::ShowMinXGrid, "ID_ScaleLineMinHorizontal", nullptr},
      {&ChartSettings::ShowPriceMAV1, "ID_ShowMAV1", "Toolbar2.19"},
      {&ChartSettings::ShowPriceMAV2, "ID_ShowMAV2", "Toolbar2.20"},
      {&ChartSettings::ShowKeyReversalDay, "ID_ShowKeyReversalDay", nullptr},
      {&ChartSettings::ShowOneDayReversal, "ID_ShowOneDayReversal", nullptr},
      {&ChartSettings::ShowPatternGap, "ID_ShowPatternGap", nullptr},
      {&ChartSettings::ShowReversalDay, "ID_ShowReversalDay", nullptr},
      {&ChartSettings::ShowReversalGap, "ID_ShowReversalGap", nullptr},
      {&ChartSettings::ShowTwoDayReversal, "ID_ShowTwoDayReversal", nullptr},
      {&ChartSettings::ShowSupportResistance, "ID_ShowSupportResistance", "Toolbar2.18"},
      {&ChartSettings::ExponentialPrice, "ID_GraphScaleExponential", nullptr},
  };
  for (ChartRowsFor mode : {ChartRowsFor::Startup, ChartRowsFor::Activation}) {
    for (const Row& row : rows) {
      for (bool value : {false, true}) {
        ChartSettings c;
        c.ShowXGrid = true;  // keep the finer grid's enabled state out of the way
        c.*row.field = value;
        States s;
        s.Apply(ChartRowStates(c, mode));
        EXPECT_EQ(s.Checked(row.item), value) << row.item;
        if (row.button) {
          EXPECT_EQ(s.Checked(row.button), value) << row.button;
        }
      }
    }
    // The linear item is never touched.
    States s;
    // With default settings neither mode sends any op for the linear scale item.
    s.Apply(ChartRowStates(ChartSettings{}, mode));
    EXPECT_FALSE(s.Checked("ID_GraphScaleLinear").has_value());
  }
}

TEST(ChartRowStates, PaneOrderDiffersBetweenStartupAndActivation) {
  // Returns the first of the two pane items met in the plan, or an empty string if neither
  // appears: start-up lists pane one first, activation pane two.
  const auto first_pane_key = [](ChartRowsFor mode) {
    for (const CommandStateOp& op : ChartRowStates(ChartSettings{}, mode)) {
      if (op.key == "ID_Ind1" || op.key == "ID_Ind2") return op.key;
    }
    return std::string();
  };
  EXPECT_EQ(first_pane_key(ChartRowsFor::Startup), "ID_Ind1");
  EXPECT_EQ(first_pane_key(ChartRowsFor::Activation), "ID_Ind2");
}

// All three close-mark items start checked. At start-up they all stay checked for every width. On
// activation a width of 0 to 2 keeps its own item checked and unchecks the other two (width 1
// leaves only CloseWidthOne checked), while -1 or 3 leaves all three checked.
TEST(ChartRowStates, CloseMarkAtStartupLeavesTheOtherItemsAndOnActivationClearsThem) {
  const char* items[] = {"ID_GraphCloseWidthOnBar", "ID_GraphCloseWidthOne", "ID_GraphCloseWidthTwo"};
  for (int width = -1; width <= 3; ++width) {
    ChartSettings c;
    c.CloseWidth = width;
    States startup;
    startup.checked = {{items[0], true}, {items[1], true}, {items[2], true}};  // whatever the design had
    startup.Apply(ChartRowStates(c, ChartRowsFor::Startup));
    // Only the enabled map is carried over from startup; the checks are reset so activation starts
    // from the same all-checked state.
    States active = startup;
    active.checked = {{items[0], true}, {items[1], true}, {items[2], true}};
    active.Apply(ChartRowStates(c, ChartRowsFor::Activation));
    for (int w = 0; w <= 2; ++w) {
      EXPECT_EQ(startup.Checked(items[w]), true) << width << " " << items[w];
      const bool in_range = width >= 0 && width <= 2;
      EXPECT_EQ(active.Checked(items[w]), !in_range || w == width) << width << " " << items[w];
    }
  }
}

// After a plan with ShowXGrid false, a second plan with ShowXGrid true applied on top must leave
// the finer grid disabled, in both modes.
TEST(ChartRowStates, HiddenHorizontalGridDisablesTheFinerGridAndNothingEnablesIt) {
  for (ChartRowsFor mode : {ChartRowsFor::Startup, ChartRowsFor::Activation}) {
    ChartSettings c;
    c.ShowXGrid = false;
    States s;
    s.Apply(ChartRowStates(c, mode));
    EXPECT_FALSE(s.Enabled("ID_ScaleLineMinHorizontal"));
    c.ShowXGrid = true;
    s.Apply(ChartRowStates(c, mode));
    EXPECT_FALSE(s.Enabled("ID_ScaleLineMinHorizontal"));
  }
}

// The plan is applied to an empty table, so any key with a check state below was touched by an op.
TEST(InitCommandStates, PaneOneOnlyAtStartup) {
  LanguageState language;
  const CommandStatePlan plan = InitCommandStates(language, PaneOneOnly());
  States s;
  s.Apply(plan.ops);
  EXPECT_EQ(s.Checked("ID_Ind1"), true);
  EXPECT_EQ(s.Checked("Toolbar2.13"), true);
  EXPECT_TRUE(s.Enabled("ID_Indicator1"));
  EXPECT_EQ(s.Checked("ID_Ind2"), false);
  EXPECT_EQ(s.Checked("Toolbar2.14"), false);
  EXPECT_FALSE(s.Enabled("ID_Indicator2"));
  // The other close-mark items keep their design state (no change asked for).
  EXPECT_EQ(s.Checked("ID_GraphCloseWidthOne"), true);
  EXPECT_FALSE(s.Checked("ID_GraphCloseWidthOnBar").has_value());
  EXPECT_FALSE(s.Checked("ID_GraphCloseWidthTwo").has_value());
  // Nothing to print before a chart window exists; FishNet enabled, its check from the record.
  for (const char* key : {"ID_Print", "ID_Preview", "Toolbar1.4", "Toolbar1.5"})
    EXPECT_FALSE(s.Enabled(key)) << key;
  EXPECT_TRUE(s.Enabled("ID_FishNet"));
  EXPECT_EQ(s.Checked("ID_FishNet"), false);
  // Start-up does not ask for the object tooltip to be cleared.
  EXPECT_FALSE(plan.clear_object_tooltip);
}

// The listed keys start disabled. After the plan, every key in the map, whether listed or added by
// an op, must be enabled except the second pane selector, whose pane is hidden, and the four print
// and preview entries.
TEST(InitCommandStates, EnablesTheFixedListBeforeTheRowsAndNeverDisablesIt) {
  LanguageState language;
  ChartSettings c = PaneOneOnly();
  c.ShowFish = true;
  const CommandStatePlan plan = InitCommandStates(language, c);
  States s;
  for (const char* key : {"ID_NewPortfolio",
                          "ID_OpenPortfolio",
                          "ID_SavePortfolio",
                          "ID_SavePortfolioAs",
                          "ID_StockTransaction",
                          "ID_DepositWithdrawal",
                          "ID_Dividend",
                          "ID_AddObjectToPortfolio",
                          "ID_Report",
                          "ID_Option",
                          "Toolbar1.3",
                          "ID_Ind1",
                          "ID_Ind2",
                          "Toolbar2.12",
                          "Toolbar2.13",
                          "Toolbar3.11",
                          "ID_Search",
                          "Toolbar1.9",
                          "Toolbar1.14",
                          "Toolbar1.1",
                          "Toolbar1.2",
                          "Toolbar1.13",
                          "ID_Porfolio"}) {
    s.enabled[key] = false;
  }
  s.Apply(plan.ops);
  // Iterating the map covers keys the plan added as well as the keys listed above.
  for (const auto& [key, enabled] : s.enabled) {
    if (key != "ID_Indicator2" && key != "ID_Print" && key != "ID_Preview" && key != "Toolbar1.4" &&
        key != "Toolbar1.5") {
      EXPECT_TRUE(enabled) << key;
    }
  }
  // With ShowFish set, both the FishNet item and its toolbar button come out checked.
  EXPECT_EQ(s.Checked("ID_FishNet"), true);
  EXPECT_EQ(s.Checked("Toolbar1.14"), true);
}

// InitCommandStates takes the language state by reference and rewrites any value other than 1 or 2
// to 1: 0, 3 and 255 become 1, while 1 and 2 stay.
TEST(InitCommandStates, LanguageOutsideOneToTwoBecomesSwedish) {
  for (const auto& [stored, expected] :
       std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 2}, {3, 1}, {255, 1}}) {
    LanguageState language;
    language.CurrentLanguage = static_cast<std::uint8_t>(stored);
    InitCommandStates(language, ChartSettings{});
    EXPECT_EQ(language.CurrentLanguage, expected) << stored;
  }
}

// The finer grid that start-up disabled is enabled again by the object update, which the chart
// rows never do.
TEST(UpdateObjectCommandStates, WithObjectsEnablesTheObjectCommandsAndTheFinerGridAgain) {
  // Start-up with ShowXGrid false disabled the finer grid; an object selection enables it.
  ChartSettings c;
  c.ShowXGrid = false;
  LanguageState language;
  States s;
  s.Apply(InitCommandStates(language, c).ops);
  ASSERT_FALSE(s.Enabled("ID_ScaleLineMinHorizontal"));

  ObjectCommandInputs in;
  in.object_count = 3;
  in.show_fish = true;
  // The enabled map is reset so that only the update's ops decide the result.
  s.enabled.clear();
  // Every toolbar button and two menu items start disabled; with three objects each one must end
  // enabled except Toolbar1.1 and Toolbar1.2, which stay disabled.
  for (int n = 1; n <= 25; ++n) s.enabled[ToolbarKey(2, n)] = false;
  for (int n = 1; n <= 22; ++n) s.enabled[ToolbarKey(3, n)] = false;
  for (int n = 1; n <= 15; ++n) s.enabled[ToolbarKey(1, n)] = false;
  s.enabled["ID_ScaleLineMinHorizontal"] = false;
  s.enabled["ID_Trigger"] = false;
  const CommandStatePlan plan = UpdateObjectCommandStates(in);
  s.Apply(plan.ops);
  for (const auto& [key, enabled] : s.enabled) {
    const bool stays = key == "Toolbar1.1" || key == "Toolbar1.2";  // not the object commands
    EXPECT_EQ(enabled, !stays) << key;
  }
  // show_fish sets the check of the FishNet toolbar button.
  EXPECT_EQ(s.Checked("Toolbar1.14"), true);
  // With objects in the list the plan does not clear the tooltip.
  EXPECT_FALSE(plan.clear_object_tooltip);
}

// Each pane starts with its item and selector disabled; a pressed pane button must end with both
// enabled, and a released one must leave both disabled, in all four combinations.
TEST(UpdateObjectCommandStates, ReleasedPaneButtonsDisableNothingPressedOnesEnable) {
  for (bool pressed1 : {false, true}) {
    for (bool pressed2 : {false, true}) {
      ObjectCommandInputs in;
      in.object_count = 1;
      in.indicator1_button_pressed = pressed1;
      in.indicator2_button_pressed = pressed2;
      States s;
      s.enabled = {
          {"ID_Ind1", false}, {"ID_Indicator1", false}, {"ID_Ind2", false}, {"ID_Indicator2", false}};
      s.Apply(UpdateObjectCommandStates(in).ops);
      EXPECT_EQ(s.Enabled("ID_Ind1"), pressed1);
      EXPECT_EQ(s.Enabled("ID_Indicator1"), pressed1);
      EXPECT_EQ(s.Enabled("ID_Ind2"), pressed2);
      EXPECT_EQ(s.Enabled("ID_Indicator2"), pressed2);
    }
  }
}

// An empty list must disable every toolbar button except Toolbar1.1, Toolbar1.2 and Toolbar1.7,
// and all the listed menu items, even with pane one's button pressed, and the plan asks to clear
// the object tooltip.
TEST(UpdateObjectCommandStates, EmptyGroupDisablesObjectCommandsKeepsHelpAndClearsTheTooltip) {
  ObjectCommandInputs in;
  in.object_count = 0;
  in.indicator1_button_pressed = true;
  const CommandStatePlan plan = UpdateObjectCommandStates(in);
  States s;
  s.Apply(plan.ops);
  EXPECT_TRUE(plan.clear_object_tooltip);
  EXPECT_TRUE(s.Enabled("Toolbar1.7"));
  EXPECT_TRUE(s.Enabled("Toolbar1.1"));
  EXPECT_TRUE(s.Enabled("Toolbar1.2"));
  // Slot 7 of toolbar 1 is skipped because it stays enabled.
  for (int n = 3; n <= 15; ++n) {
    if (n != 7) {
      EXPECT_FALSE(s.Enabled(ToolbarKey(1, n))) << n;
    }
  }
  for (int n = 1; n <= 25; ++n) EXPECT_FALSE(s.Enabled(ToolbarKey(2, n))) << n;
  for (int n = 1; n <= 22; ++n) EXPECT_FALSE(s.Enabled(ToolbarKey(3, n))) << n;
  for (const char* key : {"ID_NextObject",
                          "ID_PrevObject",
                          "ID_Search",
                          "ID_Optimize",
                          "ID_Option",
                          "ID_Test",
                          "ID_ShowVolume",
                          "ID_ParameterSettings",
                          "ID_FishNet",
                          "ID_ScaleLineHorizontal",
                          "ID_ScaleLineMinHorizontal",
                          "ID_ScaleLineVertical",
                          "ID_GraphCloseWidthOnBar",
                          "ID_GraphCloseWidthOne",
                          "ID_GraphCloseWidthTwo",
                          "ID_GraphScaleExponential",
                          "ID_GraphScaleLinear",
                          "ID_Indicator1",
                          "ID_Indicator2",
                          "ID_Ind1",
                          "ID_Ind2",
                          "ID_Preview",
                          "ID_Print",
                          "ID_SavePortfolio",
                          "ID_SavePortfolioAs",
                          "ID_ShowBollinger",
                          "ID_ShowHLC",
                          "ID_ShowParabolic",
                          "ID_ShowMAV1",
                          "ID_ShowMAV2",
                          "ID_ShowColorSignalling",
                          "ID_ShowSupportResistance",
                          "ID_ShowKeyReversalDay",
                          "ID_ShowOneDayReversal",
                          "ID_ShowTwoDayReversal",
                          "ID_ShowReversalDay",
                          "ID_ShowReversalGap",
                          "ID_ShowPatternGap",
                          "ID_Trigger"}) {
    EXPECT_FALSE(s.Enabled(key)) << key;
  }
  // No check or pressed state changes.
  for (const CommandStateOp& op : plan.ops) EXPECT_FALSE(op.checked.has_value()) << op.key;
}

}  // namespace
}  // namespace pk
