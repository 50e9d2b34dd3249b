// The command states as lists of state changes.
#include "shell/command_states.h"

#include <array>

namespace pk {

std::string ToolbarKey(int toolbar, int number) {
  return "Toolbar" + std::to_string(toolbar) + "." + std::to_string(number);
}

namespace {

CommandStateOp Enable(std::string key, bool enabled = true) {
  return {std::move(key), enabled, std::nullopt};
}
CommandStateOp Check(std::string key, bool checked) {
  return {std::move(key), std::nullopt, checked};
}

// A flag row: the item's check and the button's pressed state follow the flag.
void FlagRow(std::vector<CommandStateOp>& out, bool flag, const char* item, const char* button) {
  out.push_back(Check(item, flag));
  if (button) out.push_back(Check(button, flag));
}

constexpr std::array<const char*, 3> kCloseMarkItems = {"ID_GraphCloseWidthOnBar", "ID_GraphCloseWidthOne",
                                                        "ID_GraphCloseWidthTwo"};

}  // namespace

std::vector<CommandStateOp> ChartRowStates(const ChartSettings& c, ChartRowsFor rows) {
  std::vector<CommandStateOp> out;
  const auto pane1 = [&] {
    FlagRow(out, c.ShowIndicator1, "ID_Ind1", "Toolbar2.13");
    out.push_back(Enable("ID_Indicator1", c.ShowIndicator1));
  };
  const auto pane2 = [&] {
    FlagRow(out, c.ShowIndicator2, "ID_Ind2", "Toolbar2.14");
    out.push_back(Enable("ID_Indicator2", c.ShowIndicator2));
  };
  if (rows == ChartRowsFor::Startup) {
    pane1();
    pane2();
  } else {
    pane2();
    pane1();
  }
  FlagRow(out, c.ShowVolume, "ID_ShowVolume", "Toolbar2.12");
  FlagRow(out, c.ShowBollinger, "ID_ShowBollinger", "Toolbar2.21");
  FlagRow(out, c.ShowParabolic, "ID_ShowParabolic", "Toolbar2.22");
  FlagRow(out, c.ShowSignalColor, "ID_ShowColorSignalling", "Toolbar2.17");
  FlagRow(out, c.ShowHLC, "ID_ShowHLC", "Toolbar2.16");
  FlagRow(out, c.ShowFish, "ID_FishNet", "Toolbar1.14");
  if (c.CloseWidth >= 0 && c.CloseWidth <= 2) {
    for (int w = 0; w <= 2; ++w) {
      if (w == c.CloseWidth) {
        out.push_back(Check(kCloseMarkItems[w], true));
      } else if (rows == ChartRowsFor::Activation) {
        out.push_back(Check(kCloseMarkItems[w], false));
      }
    }
  }
  FlagRow(out, c.ShowYGrid, "ID_ScaleLineVertical", nullptr);
  FlagRow(out, c.ShowXGrid, "ID_ScaleLineHorizontal", nullptr);
  if (!c.ShowXGrid) out.push_back(Enable("ID_ScaleLineMinHorizontal", false));
  FlagRow(out, c.ShowMinXGrid, "ID_ScaleLineMinHorizontal", nullptr);
  FlagRow(out, c.ShowPriceMAV1, "ID_ShowMAV1", "Toolbar2.19");
  FlagRow(out, c.ShowPriceMAV2, "ID_ShowMAV2", "Toolbar2.20");
  FlagRow(out, c.ShowKeyReversalDay, "ID_ShowKeyReversalDay", nullptr);
  FlagRow(out, c.ShowOneDayReversal, "ID_ShowOneDayReversal", nullptr);
  FlagRow(out, c.ShowPatternGap, "ID_ShowPatternGap", nullptr);
  FlagRow(out, c.ShowReversalDay, "ID_ShowReversalDay", nullptr);
  FlagRow(out, c.ShowReversalGap, "ID_ShowReversalGap", nullptr);
  FlagRow(out, c.ShowTwoDayReversal, "ID_ShowTwoDayReversal", nullptr);
  FlagRow(out, c.ShowSupportResistance, "ID_ShowSupportResistance", "Toolbar2.18");
  FlagRow(out, c.ExponentialPrice, "ID_GraphScaleExponential", nullptr);
  return out;
}

CommandStatePlan InitCommandStates(LanguageState& language, const ChartSettings& current) {
  if (language.CurrentLanguage == 0 || language.CurrentLanguage > 2) language.CurrentLanguage = kSwedish;

  CommandStatePlan plan;
  auto& ops = plan.ops;
  constexpr std::array<const char*, 10> kPortfolioItems = {"ID_NewPortfolio",     "ID_OpenPortfolio",
                                                           "ID_SavePortfolio",    "ID_SavePortfolioAs",
                                                           "ID_StockTransaction", "ID_DepositWithdrawal",
                                                           "ID_Dividend",         "ID_AddObjectToPortfolio",
                                                           "ID_Report",           "ID_Option"};
  for (const char* item : kPortfolioItems) ops.push_back(Enable(item));
  ops.push_back(Enable("Toolbar1.3"));
  ops.push_back(Enable("ID_Ind1"));
  ops.push_back(Enable("ID_Ind2"));
  ops.push_back(Enable("Toolbar2.12"));
  ops.push_back(Enable("Toolbar2.13"));
  ops.push_back(Enable("Toolbar3.11"));
  ops.push_back(Enable("ID_Search"));
  ops.push_back(Enable("Toolbar1.9"));
  ops.push_back({"ID_FishNet", true, true});
  for (int n : {14, 1, 2, 13}) ops.push_back(Enable(ToolbarKey(1, n)));
  ops.push_back(Enable("ID_Porfolio"));
  for (const char* item : kPortfolioItems) ops.push_back(Enable(item));

  // No chart window exists yet: nothing to print.
  for (const char* key : {"ID_Print", "ID_Preview", "Toolbar1.5", "Toolbar1.4"})
    ops.push_back(Enable(key, false));

  for (CommandStateOp& op : ChartRowStates(current, ChartRowsFor::Startup)) ops.push_back(std::move(op));
  return plan;
}

CommandStatePlan UpdateObjectCommandStates(const ObjectCommandInputs& in) {
  CommandStatePlan plan;
  auto& ops = plan.ops;
  const bool any = in.object_count > 0;
  for (int n = 3; n <= in.toolbar_button_counts[0]; ++n) {
    if (!any && n == 7) continue;  // help stays available
    ops.push_back(Enable(ToolbarKey(1, n), any));
  }
  if (any) {
    if (in.indicator1_button_pressed) {
      ops.push_back(Enable("ID_Ind1"));
      ops.push_back(Enable("ID_Indicator1"));
    }
    if (in.indicator2_button_pressed) {
      ops.push_back(Enable("ID_Ind2"));
      ops.push_back(Enable("ID_Indicator2"));
    }
  }
  for (int bar : {2, 3}) {
    for (int n = 1; n <= in.toolbar_button_counts[bar - 1]; ++n)
      ops.push_back(Enable(ToolbarKey(bar, n), any));
  }
  ops.push_back(Enable("ID_NextObject", any));
  ops.push_back(Enable("ID_PrevObject", any));

  constexpr std::array<const char*, 7> kAnalysis = {"ID_Search", "ID_Optimize",   "ID_Option",
                                                    "ID_Test",   "ID_ShowVolume", "ID_ParameterSettings",
                                                    "ID_FishNet"};
  constexpr std::array<const char*, 3> kGrids = {"ID_ScaleLineHorizontal", "ID_ScaleLineMinHorizontal",
                                                 "ID_ScaleLineVertical"};
  constexpr std::array<const char*, 5> kScaleItems = {"ID_GraphCloseWidthOnBar", "ID_GraphCloseWidthOne",
                                                      "ID_GraphCloseWidthTwo", "ID_GraphScaleExponential",
                                                      "ID_GraphScaleLinear"};
  constexpr std::array<const char*, 18> kChartItems = {"ID_Preview",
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
                                                       "ID_Trigger"};
  for (const char* key : kAnalysis) ops.push_back(Enable(key, any));
  if (any) ops.push_back({"Toolbar1.14", true, in.show_fish});
  for (const char* key : kGrids) ops.push_back(Enable(key, any));
  for (const char* key : kScaleItems) ops.push_back(Enable(key, any));
  if (!any) {
    for (const char* key : {"ID_Indicator1", "ID_Indicator2", "ID_Ind1", "ID_Ind2"})
      ops.push_back(Enable(key, false));
  }
  for (const char* key : kChartItems) ops.push_back(Enable(key, any));
  plan.clear_object_tooltip = !any;
  return plan;
}

}  // namespace pk
