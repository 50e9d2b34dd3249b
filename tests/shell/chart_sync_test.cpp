// The synchronisation tick's branches (busy, hidden, inactive, unchanged, synchronise,
// failure) on a scripted window.
#include "shell/chart_sync.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace pk {
namespace {

class ScriptedWindow : public ChartSyncPort {
 public:
  bool IsVisible() const override { return visible; }
  bool IsActiveChild() const override { return active_child; }
  bool IsCurrentChartForm() const override { return current; }
  void MakeCurrentChartForm() override {
    current = true;
    calls.push_back("current");
  }
  void HideFloatingBox() override { calls.push_back("hide box"); }
  int GroupPosition() const override { return group; }
  int ObjectPosition() const override { return object; }
  void SetGroupPosition(int p) override {
    group = p;
    calls.push_back("group " + std::to_string(p) + (suppress && *suppress ? " suppressed" : ""));
  }
  void SetObjectPosition(int p) override {
    if (fail_on_object) throw std::out_of_range("position");
    object = p;
    calls.push_back("object " + std::to_string(p) + (suppress && *suppress ? " suppressed" : ""));
  }
  void ApplyStates(const std::vector<CommandStateOp>& ops) override {
    for (const CommandStateOp& op : ops) {
      if (op.checked) checked[op.key] = *op.checked;
      if (op.enabled) enabled[op.key] = *op.enabled;
    }
  }
  void ShowIndicators(const std::string& indicator1, const std::string& indicator2) override {
    calls.push_back("indicators " + indicator1 + " | " + indicator2);
  }
  std::string CurrentChartCaption() const override { return caption; }
  void RedrawGraph() override { calls.push_back("redraw"); }
  void RebuildTag() override { calls.push_back("tag"); }
  void StoreTrendLines() override { calls.push_back("store"); }

  bool visible = true;
  bool active_child = true;
  bool current = false;
  int group = 0;
  int object = 0;
  std::string caption = "Objekt B - Vecka";
  bool fail_on_object = false;
  const bool* suppress = nullptr;
  std::vector<std::string> calls;
  std::map<std::string, bool> checked;
  std::map<std::string, bool> enabled;
};

class ChartSyncTest : public ::testing::Test {
 protected:
  ChartSyncTest() {
    InitChartTable(chart);
    AddChartRecord(chart);  // windows 1 and 2; 2 is active
    chart.ActiveChartIndex = 1;
    chart.FloatingPriceBox = true;
    ChartSettings& second = chart.ChartTable[2];
    second.Period = kPeriodWeek;
    second.ShowIndicator2 = true;
    second.CloseWidth = 1;
    second.Indicator1 = "MACD";
    second.Indicator2 = "Relative Strength Index";
    chart.ChartTable[1].Indicator1 = chart.ChartTable[1].Indicator2 = "Momentum";
    port.suppress = &suppress;
  }
  SyncTickOutcome Tick() { return RunSyncTick(w, shared, port); }

  ChartSettingsState chart;
  bool live = false, sync_combos = false, busy = false, suppress = false, new_chart = false;
  ChartSyncShared shared{chart, live, sync_combos, busy, suppress, new_chart};
  // The window's own variables: record 2, group 3, object 5.
  std::int32_t graph_index = 2, group = 3, object = 5;
  std::uint8_t sync_state = kSyncInactive;
  ChartWindowSync w{graph_index, group, object, sync_state};
  ScriptedWindow port;
};

TEST_F(ChartSyncTest, SynchronisesTheActiveWindowInOrder) {
  ASSERT_EQ(Tick(), SyncTickOutcome::Synchronised);
  EXPECT_EQ(chart.ActiveChartIndex, 2);
  EXPECT_TRUE(port.current);
  // The group is set with the object click held back; the object then loads; the caption
  // already shows the week, so nothing redraws. The indicator selectors name this window's
  // indicators. The bars the window shows are its own: nothing sets its scroll bar.
  EXPECT_EQ(port.calls,
            (std::vector<std::string>{"current", "group 3 suppressed", "object 5",
                                      "indicators MACD | Relative Strength Index", "tag", "store"}));
  EXPECT_TRUE(live);
  EXPECT_TRUE(sync_combos);
  EXPECT_FALSE(suppress);
  EXPECT_EQ(w.SyncState, kSyncDone);
  EXPECT_EQ(port.checked["Toolbar2.9"], true);
  EXPECT_EQ(port.checked["ID_Ind2"], true);
  EXPECT_EQ(port.checked["Toolbar2.14"], true);
  EXPECT_EQ(port.enabled["ID_Indicator2"], true);
  EXPECT_EQ(port.enabled["ID_Indicator1"], false);
  EXPECT_EQ(port.checked["ID_GraphCloseWidthOne"], true);
  EXPECT_EQ(port.checked["ID_GraphCloseWidthOnBar"], false);
  EXPECT_EQ(port.checked["ID_GraphCloseWidthTwo"], false);

  // The next tick finds nothing changed.
  port.calls.clear();
  EXPECT_EQ(Tick(), SyncTickOutcome::Unchanged);
  EXPECT_TRUE(port.calls.empty());
}

TEST_F(ChartSyncTest, RedrawsOnlyWhenTheCaptionLacksThePeriodWordOfTheLanguageInForce) {
  struct Row {
    std::uint8_t language;
    const char* caption;
    bool redraw;
  };
  const Row rows[] = {{kSwedish, "Objekt B - Vecka", false},
                      {kSwedish, "Objekt B - Dag", true},
                      {kEnglish, "Objekt B - Week", false},
                      {kEnglish, "Objekt B - Vecka", true},
                      {kSwedish, "Form1", true}};
  for (const Row& row : rows) {
    chart.Language.CurrentLanguage = row.language;
    port.caption = row.caption;
    port.calls.clear();
    w.SyncState = kSyncInactive;
    ASSERT_EQ(Tick(), SyncTickOutcome::Synchronised);
    const bool redrew = std::find(port.calls.begin(), port.calls.end(), "redraw") != port.calls.end();
    EXPECT_EQ(redrew, row.redraw) << row.caption;
  }
  // Another period code presses no period button and redraws nothing.
  chart.ChartTable[2].Period = 7;
  port.checked.clear();
  port.calls.clear();
  w.SyncState = kSyncInactive;
  Tick();
  EXPECT_EQ(std::count(port.calls.begin(), port.calls.end(), "redraw"), 0);
  EXPECT_EQ(
      port.checked.count("Toolbar2.8") + port.checked.count("Toolbar2.9") + port.checked.count("Toolbar2.10"),
      0u);
}

TEST_F(ChartSyncTest, BusyAndHiddenAndInactiveBranches) {
  busy = true;
  EXPECT_EQ(Tick(), SyncTickOutcome::Busy);
  EXPECT_TRUE(port.calls.empty());
  busy = false;

  // A hidden window only records that it is not the active one.
  port.visible = false;
  live = true;
  w.SyncState = kSyncDone;
  EXPECT_EQ(Tick(), SyncTickOutcome::Hidden);
  EXPECT_EQ(w.SyncState, kSyncInactive);
  EXPECT_TRUE(port.calls.empty());
  EXPECT_EQ(chart.ActiveChartIndex, 1);
  // ... unless a new chart window waits for its object while no chart is live.
  live = false;
  new_chart = true;
  port.active_child = false;
  EXPECT_EQ(Tick(), SyncTickOutcome::Inactive);
  EXPECT_TRUE(live);
  EXPECT_FALSE(new_chart);

  // Not the active child: the current chart keeps its state, any other window becomes 1.
  port.visible = true;
  port.current = true;
  w.SyncState = kSyncDone;
  EXPECT_EQ(Tick(), SyncTickOutcome::Inactive);
  EXPECT_EQ(w.SyncState, kSyncDone);
  port.current = false;
  EXPECT_EQ(Tick(), SyncTickOutcome::Inactive);
  EXPECT_EQ(w.SyncState, kSyncInactive);
}

TEST_F(ChartSyncTest, FloatingBoxOffHidesTheBoxOnEveryVisibleTick) {
  chart.FloatingPriceBox = false;
  port.active_child = false;
  Tick();
  Tick();
  EXPECT_EQ(std::count(port.calls.begin(), port.calls.end(), "hide box"), 2);
}

TEST_F(ChartSyncTest, SelectorsMovedElsewhereAreSetBack) {
  ASSERT_EQ(Tick(), SyncTickOutcome::Synchronised);
  port.object = 0;  // the object selector was changed without the window
  port.calls.clear();
  EXPECT_EQ(Tick(), SyncTickOutcome::Synchronised);
  EXPECT_EQ(port.object, 5);
}

// The user chose a group that lists nothing: the window that stays current keeps its object
// and group, and the selectors stay on the user's choice until another window comes in front.
TEST_F(ChartSyncTest, AnEmptyGroupChosenByTheUserIsLeftAlone) {
  ASSERT_EQ(Tick(), SyncTickOutcome::Synchronised);
  port.group = 1;
  port.object = -1;
  port.calls.clear();
  EXPECT_EQ(Tick(), SyncTickOutcome::Unchanged);
  EXPECT_EQ(port.group, 1);
  EXPECT_EQ(port.object, -1);
  w.SyncState = kSyncInactive;  // the window comes in front again
  EXPECT_EQ(Tick(), SyncTickOutcome::Synchronised);
  EXPECT_EQ(port.object, 5);
}

TEST_F(ChartSyncTest, AFailureEndsTheTickSilentlyAndTheNextStartsAgain) {
  port.fail_on_object = true;
  EXPECT_EQ(Tick(), SyncTickOutcome::Failed);
  EXPECT_EQ(chart.ActiveChartIndex, 2);  // what was set stays
  EXPECT_NE(w.SyncState, kSyncDone);
  port.fail_on_object = false;
  EXPECT_EQ(Tick(), SyncTickOutcome::Synchronised);

  w.GraphIndex = 9;  // no record
  w.SyncState = kSyncInactive;
  EXPECT_EQ(Tick(), SyncTickOutcome::Failed);
}

}  // namespace
}  // namespace pk
