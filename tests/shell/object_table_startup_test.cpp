// Start-up steps of the object table that need no price files: the indicator selectors, the
// day-list group flags, the command-line portfolio and the chart-tool reset.
#include "shell/object_table_startup.h"

#include <gtest/gtest.h>

#include "shell/object_selection_support.h"

namespace pk {
namespace {

using test::SelectionWorld;

// Each row starts from a fresh world and stores three indicator names in the active chart. Filling
// the selectors must then place each selector on its stored name, or at -1 when the name is not in
// that list. The chart's stored names must stay as they were, and no selector handler may run.
TEST(FillIndicatorCombos, SelectsTheChartsIndicatorsAndKeepsTheRecord) {
  // The three names written into the chart, and the list position each selector is expected to
  // show afterwards.
  struct Row {
    const char* indicator1;
    const char* indicator2;
    const char* signalling;
    int position1, position2, position_signal;
  };
  // Stochastic sits at 17 in the first list and MACD at 7 in the second. In the third row the
  // unknown name gives -1, but MACD is still found in the second selector. An empty signalling
  // name also gives -1.
  const Row rows[] = {
      // Indicator 1 later in the list than indicator 2: both survive.
      {"Stochastic", "MACD", "TRIX", 17, 7, 10},
      {"Accumulation/Distribution", "Volume Rate-Of-Change", "Ease Of Movement", 0, 21, 0},
      {"No such indicator", "MACD", "", -1, 7, -1},
  };
  for (const Row& row : rows) {
    SelectionWorld w;
    ChartSettings& chart = ActiveChart(w.state.Chart);
    chart.Indicator1 = row.indicator1;
    chart.Indicator2 = row.indicator2;
    chart.ColorSignallingIndicator = row.signalling;
    int clicks = 0;
    // Every handler is replaced by a counter, so any click fired while filling would show up as a
    // nonzero count.
    for (auto& handler : w.selectors.handlers) handler = [&clicks] { ++clicks; };

    FillIndicatorCombos(w.state, w.selectors);

    // Both indicator lists must hold 22 entries each, and the signalling list 11, whatever names
    // the chart holds.
    EXPECT_EQ(w.selectors.Count(Selector::Indicator1), 22);
    EXPECT_EQ(w.selectors.Count(Selector::Indicator2), 22);
    EXPECT_EQ(w.selectors.Count(Selector::ColorSignallingIndicator), 11);
    EXPECT_EQ(w.selectors.Position(Selector::Indicator1), row.position1) << row.indicator1;
    EXPECT_EQ(w.selectors.Position(Selector::Indicator2), row.position2) << row.indicator2;
    EXPECT_EQ(w.selectors.Position(Selector::ColorSignallingIndicator), row.position_signal)
        << row.signalling;
    // The selector text equals the chart's name only when that name was found; an unknown name
    // leaves the text empty.
    EXPECT_EQ(w.selectors.Text(Selector::Indicator1), row.position1 >= 0 ? row.indicator1 : "");
    // The chart keeps its names even when a selector could not find one.
    EXPECT_EQ(chart.Indicator1, row.indicator1);
    EXPECT_EQ(chart.Indicator2, row.indicator2);
    EXPECT_EQ(chart.ColorSignallingIndicator, row.signalling);
    EXPECT_EQ(clicks, 0);
  }
}

// The flags vector has GroupCount + 1 entries, with slot 0 false. Group 1 has no stored value and
// gets the named default, true. Group 2's value "-1" reads as true, group 3's "False" as false,
// and group 4's unreadable value falls back to true.
TEST(LoadStockListSettings, NamedGroupsDefaultToIncludedAndStoredValuesWin) {
  SelectionWorld w;
  Catalogue& c = w.state.Objects.Objects;
  c.GroupNames = {"", "Banker", "   ", "Verkstad", "Fastighet"};
  c.GroupCount = 4;
  ASSERT_TRUE(w.settings.Save("StockList", "Include3", "False").ok());
  ASSERT_TRUE(w.settings.Save("StockList", "Include2", "-1").ok());
  ASSERT_TRUE(w.settings.Save("StockList", "Include4", "kanske").ok());  // unreadable: the default
  LoadStockListSettings(w.state, w.settings);
  EXPECT_EQ(w.state.GroupIncludeFlags, (std::vector<bool>{false, true, true, false, true}));
}

// The same value is stored for a named group and an unnamed one. "yes" is not read as a boolean,
// so each group keeps its default: named true, unnamed false. "TRUE" is read regardless of case,
// "0" is false, and "2" counts as true.
TEST(LoadStockListSettings, HandEditedValues) {
  const struct {
    const char* value;
    bool named, unnamed;  // the flag of a named and of an unnamed group
  } rows[] = {{"yes", true, false}, {"TRUE", true, true}, {"0", false, false}, {"2", true, true}};
  for (const auto& row : rows) {
    SelectionWorld w;
    Catalogue& c = w.state.Objects.Objects;
    c.GroupNames = {"", "Banker", ""};
    c.GroupCount = 2;
    ASSERT_TRUE(w.settings.Save("StockList", "Include1", row.value).ok());
    ASSERT_TRUE(w.settings.Save("StockList", "Include2", row.value).ok());
    LoadStockListSettings(w.state, w.settings);
    EXPECT_EQ(w.state.GroupIncludeFlags, (std::vector<bool>{false, row.named, row.unnamed})) << row.value;
  }
}

// In MetaStock mode the group count comes from the folder list, so two folders give two groups.
// The lower-case key "include2" still clears group 2, while group 1 stays at true.
TEST(LoadStockListSettings, MetaStockGroupsAreTheFolders) {
  SelectionWorld w;
  w.state.Startup.MetaStockMode = true;
  w.state.Startup.MetaStockFolders = {"/data/Aktier", "/data/Fler/Index"};
  ASSERT_TRUE(w.settings.Save("StockList", "include2", "FALSE").ok());
  LoadStockListSettings(w.state, w.settings);
  EXPECT_EQ(w.state.Objects.Objects.GroupCount, 2);
  EXPECT_EQ(w.state.GroupIncludeFlags, (std::vector<bool>{false, true, false}));
}

// A command line of only blanks opens nothing. Outer spaces are trimmed, but the inner space and
// the non-ASCII letters reach the callback unchanged.
TEST(OpenCommandLineFile, BlanksOpenNothingAndAPathReachesThePortfolio) {
  const struct {
    const char* command_line;
    std::vector<std::string> opened;
  } rows[] = {{"", {}}, {"   ", {}}, {" /home/anna/Min portfölj.pkp ", {"/home/anna/Min portfölj.pkp"}}};
  for (const auto& row : rows) {
    ShellState state;
    state.CommandLine = row.command_line;
    std::vector<std::string> opened;
    OpenCommandLineFile(state, [&opened](const std::string& path) { opened.push_back(path); });
    EXPECT_EQ(opened, row.opened) << "\"" << row.command_line << "\"";
  }
}

TEST(FillObjectTableSteps, FillsEverySlotOfTheLoad) {
  SelectionWorld w;
  StartupSequence sequence;
  // Twelve labelled slots are created, and after the fill each of them must hold a step.
  for (const int line : {110, 120, 130, 140, 160, 190, 200, 290, 300, 310, 330, 720})
    sequence.Add(line, "slot " + std::to_string(line));
  // Nonzero starting values make the reset done by the run visible.
  w.state.Runtime.ToolMode = 2;
  w.state.Portfolio.PortfolioObjectCount = 3;
  w.state.Screening.SearchResultCount = 4;
  FillObjectTableSteps(sequence, w.state, w.env, w.selectors, w.selection, {});
  for (const StartupStep& step : sequence.steps()) EXPECT_TRUE(step.run) << step.line;

  // Running the filled sequence must complete. It sets ToolMode to 5, empties the portfolio and
  // search counts, and fills the group selector with its three fixed entries.
  const StartupOutcome outcome = sequence.Run();
  EXPECT_TRUE(outcome.completed());
  EXPECT_EQ(w.state.Runtime.ToolMode, 5);
  EXPECT_EQ(w.state.Portfolio.PortfolioObjectCount, 0);
  EXPECT_EQ(w.state.Screening.SearchResultCount, 0);
  EXPECT_EQ(w.Items(Selector::Group), (std::vector<std::string>{"Alla", "Portfölj", "Sökresultat"}));
}

}  // namespace
}  // namespace pk
