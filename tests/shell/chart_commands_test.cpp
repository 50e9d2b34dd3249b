// The chart commands on explicit state: the toggles as one table, the close mark and the
// scale, the spacing and width limits with the width message, the period dropping the
// label set, the indicator selectors with and without a live chart, and finding a
// record's indicator among the selector's entries.
#include "shell/chart_commands.h"

#include <gtest/gtest.h>

#include <map>

namespace pk {
namespace {

// Records each port call. Checked and Enabled return nullopt for a key that was never set, so a
// test can tell "not touched" apart from "set to false".
class RecordingPort : public ChartCommandPort {
 public:
  void SetChecked(std::string_view key, bool checked) override { checked_[std::string(key)] = checked; }
  void SetEnabled(std::string_view key, bool enabled) override { enabled_[std::string(key)] = enabled; }
  // An unknown selector reads as empty text.
  std::string SelectorText(std::string_view selector) const override {
    const auto it = texts.find(std::string(selector));
    return it == texts.end() ? std::string() : it->second;
  }
  void RedrawGraph() override { ++redraws; }
  void HideStockLabels(std::int32_t set) override { hidden_sets.push_back(set); }

  std::optional<bool> Checked(const std::string& key) const {
    const auto it = checked_.find(key);
    return it == checked_.end() ? std::nullopt : std::optional<bool>(it->second);
  }
  std::optional<bool> Enabled(const std::string& key) const {
    const auto it = enabled_.find(key);
    return it == enabled_.end() ? std::nullopt : std::optional<bool>(it->second);
  }

  std::map<std::string, std::string> texts;
  int redraws = 0;
  std::vector<std::int32_t> hidden_sets;

 private:
  std::map<std::string, bool> checked_;
  std::map<std::string, bool> enabled_;
};

class ChartCommandsTest : public ::testing::Test {
 protected:
  ChartCommandsTest() {
    InitChartTable(chart);
    AddChartRecord(chart);  // two records in use; commands act on the active one (2)
    // Changes the other record, so a command that wrote to it instead of the active one would
    // break the equality check at the end of the toggle test.
    chart.ChartTable[1].DaySpace = 99;
  }
  ChartSettings& Active() { return ActiveChart(chart); }

  ChartSettingsState chart;
  bool recalc = false;
  bool live = true;
  RecordingPresenter presenter;
  RecordingPort port;
  // The context holds references to these members, so a test changes live, recalc or the port's
  // counters directly and the commands see the change.
  ChartCommandContext c{chart, recalc, live, Messenger{&presenter, &chart.Language}, port};
};

// All 20 toggles are checked with the chart live and not live, and with both values. Each one sets
// its field through the member pointer, marks its menu item and any toolbar button, sets recalc
// and asks for one redraw.
TEST_F(ChartCommandsTest, EveryToggleSetsFieldCheckButtonRecalcAndRedraws) {
  ASSERT_EQ(ChartToggles().size(), 20u);
  const ChartSettings other_record = chart.ChartTable[1];
  for (bool chart_live : {true, false}) {
    live = chart_live;
    for (const ChartToggle& t : ChartToggles()) {
      for (bool shown : {true, false}) {
        recalc = false;
        port.redraws = 0;
        RunChartToggle(c, t, shown);
        EXPECT_EQ(Active().*t.field, shown) << t.command;
        EXPECT_EQ(port.Checked(t.item), shown) << t.command;
        if (t.button) {
          EXPECT_EQ(port.Checked(t.button), shown) << t.command;
        }
        EXPECT_TRUE(recalc) << t.command;
        // The redraw is asked for even with no chart live; the driver then draws nothing.
        EXPECT_EQ(port.redraws, 1) << t.command;
      }
    }
  }
  EXPECT_EQ(chart.ChartTable[1], other_record);  // only the active record changed
}

// Each pane toggle enables or disables only its own selector. Lookup also accepts toolbar ids as
// aliases for the same toggle, and returns null for an unknown id.
TEST_F(ChartCommandsTest, PaneTogglesSwitchTheirSelectorOnly) {
  for (const char* name : {"ToggleIndicator1", "ToggleIndicator2"}) {
    const ChartToggle* t = FindChartToggle(name);
    ASSERT_NE(t, nullptr);
    const std::string selector = std::string(name) == "ToggleIndicator1" ? "ID_Indicator1" : "ID_Indicator2";
    RunChartToggle(c, *t, false);
    EXPECT_EQ(port.Enabled(selector), false);
    RunChartToggle(c, *t, true);
    EXPECT_EQ(port.Enabled(selector), true);
  }
  RunChartToggle(c, *FindChartToggle("ID_ShowVolume"), true);
  EXPECT_EQ(FindChartToggle("Toolbar2.12"), FindChartToggle("ToggleVolume"));
  EXPECT_EQ(FindChartToggle("Toolbar1.14")->field, &ChartSettings::ShowFish);
  EXPECT_EQ(FindChartToggle("Toolbar2.15"), nullptr);
}

// From an item that was already checked, the width and the marks are left alone, yet recalc and a
// redraw still happen. From an unchecked item, the new width is set and the three marks are made
// exclusive.
TEST_F(ChartCommandsTest, CloseMarkChangesOnlyFromAnUncheckedItemButAlwaysRedraws) {
  Active().CloseWidth = 1;
  SetCloseMark(c, 1, /*item_was_checked=*/true);
  EXPECT_EQ(Active().CloseWidth, 1);
  EXPECT_FALSE(port.Checked("ID_GraphCloseWidthOne").has_value());
  EXPECT_TRUE(recalc);
  EXPECT_EQ(port.redraws, 1);

  SetCloseMark(c, 2, false);
  EXPECT_EQ(Active().CloseWidth, 2);
  EXPECT_EQ(port.Checked("ID_GraphCloseWidthOnBar"), false);
  EXPECT_EQ(port.Checked("ID_GraphCloseWidthOne"), false);
  EXPECT_EQ(port.Checked("ID_GraphCloseWidthTwo"), true);
  EXPECT_EQ(port.redraws, 2);
}

// Each call sets recalc and redraws, including a repeat of false, and no scale item is ever
// checked.
TEST_F(ChartCommandsTest, ScaleSetsTheFieldAndNoCheckMark) {
  for (bool exponential : {true, false, false}) {
    recalc = false;
    SetPriceScale(c, exponential);
    EXPECT_EQ(Active().ExponentialPrice, exponential);
    EXPECT_TRUE(recalc);
  }
  EXPECT_FALSE(port.Checked("ID_GraphScaleExponential").has_value());
  EXPECT_FALSE(port.Checked("ID_GraphScaleLinear").has_value());
  EXPECT_EQ(port.redraws, 3);
}

// ZoomOut stops at 1 and leaves 0 as it is. The width stays between 1 and 5. No row sets recalc,
// and only a refused decrease shows the message.
TEST_F(ChartCommandsTest, SpacingAndWidthLimits) {
  struct Row {
    const char* name;
    bool (*command)(ChartCommandContext&);
    std::int32_t ChartSettings::*field;
    std::int32_t before;
    std::int32_t after;  // equal to before: nothing changed and nothing redrawn
  };
  const Row rows[] = {
      {"ZoomOut", ZoomOutChart, &ChartSettings::DaySpace, 1, 1},
      {"ZoomOut", ZoomOutChart, &ChartSettings::DaySpace, 2, 1},
      {"ZoomOut", ZoomOutChart, &ChartSettings::DaySpace, 0, 0},
      {"IncreaseWidth", IncreaseBarWidth, &ChartSettings::DayWidth, 4, 5},
      {"IncreaseWidth", IncreaseBarWidth, &ChartSettings::DayWidth, 5, 5},
      {"DecreaseWidth", DecreaseBarWidth, &ChartSettings::DayWidth, 2, 1},
      {"DecreaseWidth", DecreaseBarWidth, &ChartSettings::DayWidth, 1, 1},
  };
  for (const Row& row : rows) {
    Active().*row.field = row.before;
    port.redraws = 0;
    recalc = false;
    presenter.Clear();
    const bool changed = row.command(c);
    EXPECT_EQ(Active().*row.field, row.after) << row.name << " " << row.before;
    EXPECT_EQ(changed, row.after != row.before) << row.name << " " << row.before;
    EXPECT_EQ(port.redraws, changed ? 1 : 0) << row.name << " " << row.before;
    EXPECT_FALSE(recalc) << row.name;
    const bool message = std::string(row.name) == "DecreaseWidth" && !changed;
    ASSERT_EQ(presenter.shown().size(), message ? 1u : 0u) << row.name << " " << row.before;
    if (message) {
      EXPECT_EQ(presenter.last().text, "Det går inte att minska bredden mer.");
      EXPECT_EQ(presenter.last().icon, MessageIcon::Exclamation);
    }
  }
  Active().DaySpace = 40;
  port.redraws = 0;
  ZoomInChart(c);
  EXPECT_EQ(Active().DaySpace, 41);
  EXPECT_EQ(port.redraws, 1);
  // Zoom in stops at the widest pitch the chart can draw, also from beyond it.
  for (const std::int32_t before : {kMaxDaySpace, 2147483647}) {
    Active().DaySpace = before;
    ZoomInChart(c);
    EXPECT_EQ(Active().DaySpace, kMaxDaySpace) << before;
  }
}

// LabelSets has one slot per record, and slot 2 is the active record's. Its set 9 is hidden and
// the slot is cleared even though the period does not change.
TEST_F(ChartCommandsTest, PeriodDropsTheActiveChartsLabelSetEvenForTheShownPeriod) {
  chart.LabelSets = {0, 7, 9};
  Active().Period = kPeriodWeek;
  SetChartPeriod(c, kPeriodWeek);
  EXPECT_EQ(port.hidden_sets, std::vector<std::int32_t>{9});
  EXPECT_EQ(chart.LabelSets, (std::vector<std::int32_t>{0, 7, 0}));
  EXPECT_TRUE(recalc);
  EXPECT_EQ(port.redraws, 1);

  SetChartPeriod(c, kPeriodMonth);  // no set held: nothing to hide
  EXPECT_EQ(Active().Period, kPeriodMonth);
  EXPECT_EQ(port.hidden_sets.size(), 1u);
  EXPECT_EQ(port.redraws, 2);

  // A set another window of the same object and period holds stays shown for it.
  chart.LabelSets = {0, 9, 9};
  // Slot 1 also holds 9, so nothing is hidden, but the active slot is still cleared.
  SetChartPeriod(c, kPeriodDay);
  EXPECT_EQ(port.hidden_sets.size(), 1u);
  EXPECT_EQ(chart.LabelSets, (std::vector<std::int32_t>{0, 9, 0}));
}

// Both selector texts are stored whether or not a chart is live. Only a live chart redraws, once
// per call, which gives 2 redraws.
TEST_F(ChartCommandsTest, IndicatorSelectorsStoreBothTextsAndRedrawOnlyWhileLive) {
  port.texts = {
      {"ID_Indicator1", "RSI"}, {"ID_Indicator2", "MACD"}, {"ID_ColorSignallingIndicator", "Momentum"}};
  for (bool chart_live : {false, true}) {
    live = chart_live;
    port.redraws = 0;
    Active().Indicator1 = Active().Indicator2 = Active().ColorSignallingIndicator = "";
    SetChartIndicators(c);
    SetColorSignallingIndicator(c);
    EXPECT_EQ(Active().Indicator1, "RSI");
    EXPECT_EQ(Active().Indicator2, "MACD");
    EXPECT_EQ(Active().ColorSignallingIndicator, "Momentum");
    EXPECT_TRUE(recalc);
    EXPECT_EQ(port.redraws, chart_live ? 2 : 0);
  }
}

// A record keeps the text its selector showed, in the language of that moment; the
// selectors list the names in the language in force.
TEST(IndicatorEntries, FoundByTheNameARecordHoldsInEitherLanguage) {
  // Positions 1 and 2 differ between the lists, so a match has to map a name from either language
  // onto the list of the language in force.
  const std::vector<std::string> swedish{"Moving Average", "Pris Oscillator", "Volatilitet", "MACD"};
  const std::vector<std::string> english{"Moving Average", "Price Oscillator", "Volatility", "MACD"};
  struct Row {
    std::uint8_t language;
    const char* name;
    int position;
  };
  // Matching is exact: another case or a trailing space fails, and so do an empty name and an
  // unlisted name.
  for (const Row& r : std::initializer_list<Row>{{kSwedish, "Price Oscillator", 1},
                                                 {kSwedish, "Pris Oscillator", 1},
                                                 {kSwedish, "Volatility", 2},
                                                 {kSwedish, "MACD", 3},
                                                 {kEnglish, "Pris Oscillator", 1},
                                                 {kEnglish, "Volatilitet", 2},
                                                 {kEnglish, "Volatility", 2},
                                                 {kEnglish, "Moving Average", 0},
                                                 {kSwedish, "", -1},
                                                 {kSwedish, "Rate-of-change", -1},
                                                 {kEnglish, "macd", -1},
                                                 {kEnglish, "MACD ", -1}}) {
    const LanguageState language{r.language};
    EXPECT_EQ(FindIndicatorEntry(r.language == kSwedish ? swedish : english, r.name, language), r.position)
        << r.name << " in language " << int(r.language);
  }
  EXPECT_EQ(FindIndicatorEntry({}, "MACD", LanguageState{}), -1);
}

// Only the shared FloatingPriceBox flag follows the button; nothing is redrawn and recalc stays
// false.
TEST_F(ChartCommandsTest, FloatingPriceBoxFollowsTheButtonWithoutRedraw) {
  ToggleFloatingPrice(c, false);
  EXPECT_FALSE(chart.FloatingPriceBox);
  ToggleFloatingPrice(c, true);
  EXPECT_TRUE(chart.FloatingPriceBox);
  EXPECT_EQ(port.redraws, 0);
  EXPECT_FALSE(recalc);
}

}  // namespace
}  // namespace pk
