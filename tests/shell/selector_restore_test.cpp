// The four selector positions of "Misc" LastItems: parsing and the restore at the end of the
// load, against a stand-in for the main window's selectors.
#include "shell/selector_restore.h"

#include <gtest/gtest.h>

#include <optional>

namespace pk {
namespace {

TEST(LastItems, Parsing) {
  struct Row {
    const char* text;
    bool four;
    std::array<int, 4> positions;
  };
  const Row rows[] = {
      {"0,0,0,0", true, {0, 0, 0, 0}},     {"2,5,30,40", true, {2, 5, 30, 40}},
      {"0,-1,3,4", true, {0, 0, 3, 4}},    {"1,2,3", false, {0, 0, 0, 0}},
      {"1,2,3,4,5", false, {0, 0, 0, 0}},  {"", false, {0, 0, 0, 0}},
      {"a,b,c,d", true, {0, 0, 0, 0}},     {" 1 , 2 ,2.5,-3", true, {1, 2, 2, 0}},
      {"1,,3x,4", true, {1, 0, 0, 4}},     {"99999999999,1,1,1", true, {0, 1, 1, 1}},
      {"-1,-1,-1,-1", true, {0, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    const LastItems items = ParseLastItems(row.text);
    EXPECT_EQ(items.four_parts, row.four) << row.text;
    if (row.four) {
      EXPECT_EQ(items.positions, row.positions) << row.text;
    }
  }
}

// The main window's selectors: a group's click refills the object list (and selects its
// first object), like the group click of the object selection.
class FakeSelectors final : public SelectorPort {
 public:
  std::vector<int> objects_per_group;
  int counts[4] = {0, 0, 22, 22};
  int positions[4] = {-1, -1, -1, -1};
  bool enabled[4] = {true, true, true, true};
  int clicks[4] = {0, 0, 0, 0};

  int Count(Selector s) const override { return counts[Index(s)]; }
  int Position(Selector s) const override { return positions[Index(s)]; }
  void SetPosition(Selector s, int position) override {
    if (position < 0 || position >= Count(s)) return;
    positions[Index(s)] = position;
    Click(s);
  }
  void SetEnabled(Selector s, bool on) override { enabled[Index(s)] = on; }
  void Click(Selector s) override {
    ++clicks[Index(s)];
    if (restoring) restoring_at_clicks.push_back(*restoring);
    if (s != Selector::Group) return;
    if (positions[0] == goes_back_from) positions[0] = 0;
    counts[1] = objects_per_group.at(static_cast<size_t>(positions[0]));
    positions[1] = counts[1] > 0 ? 0 : -1;
  }

  // A group whose click goes back to group 0, as the search results without hits do.
  int goes_back_from = -1;
  // The restore's flag, as each click found it.
  const bool* restoring = nullptr;
  std::vector<bool> restoring_at_clicks;

 private:
  static size_t Index(Selector s) { return static_cast<size_t>(s); }
};

struct RestoreCase {
  const char* name;
  std::optional<const char*> stored;
  std::vector<int> objects_per_group;
  bool show1, show2;
  std::array<int, 4> positions;  // expected
  std::array<int, 4> clicks;     // expected clicks per selector
  bool enabled1, enabled2;       // expected
};

class SelectorRestore : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(SelectorRestore, PutsThePositionsBack) {
  const RestoreCase& c = GetParam();
  MemoryFileSystem files;
  SettingsStore store("/s.ini", files);
  if (c.stored) {
    EXPECT_TRUE(store.Save("Misc", "LastItems", *c.stored).ok());
  }
  ChartSettingsState charts;
  InitChartTable(charts);
  ActiveChart(charts).ShowIndicator1 = c.show1;
  ActiveChart(charts).ShowIndicator2 = c.show2;
  FakeSelectors selectors;
  selectors.objects_per_group = c.objects_per_group;
  selectors.counts[0] = static_cast<int>(c.objects_per_group.size());

  StartupSequence sequence;
  AddSelectorRestoreSteps(sequence, store, selectors, charts);
  const StartupOutcome outcome = sequence.Run();

  EXPECT_TRUE(outcome.completed());
  EXPECT_EQ(std::vector<int>(selectors.positions, selectors.positions + 4),
            std::vector<int>(c.positions.begin(), c.positions.end()));
  EXPECT_EQ(std::vector<int>(selectors.clicks, selectors.clicks + 4),
            std::vector<int>(c.clicks.begin(), c.clicks.end()));
  EXPECT_EQ(selectors.enabled[2], c.enabled1);
  EXPECT_EQ(selectors.enabled[3], c.enabled2);
  EXPECT_EQ(store.Get("Misc", "LastItems"), c.stored ? *c.stored : "0,0,0,0");
}

const std::vector<int> kFiveGroups = {12, 4, 10, 0, 3};

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectorRestore,
    ::testing::Values(
        // No value: "0,0,0,0" is written and every selector goes to 0.
        RestoreCase{"Missing", {}, kFiveGroups, false, false, {0, 0, 0, 0}, {1, 1, 1, 1}, false, false},
        RestoreCase{"ListsLongEnough",
                    "2,5,30,40",
                    kFiveGroups,
                    false,
                    false,
                    {2, 5, 0, 0},
                    {1, 1, 1, 1},
                    false,
                    false},
        RestoreCase{"ObjectBeyondItsGroup",
                    "1,5,0,0",
                    kFiveGroups,
                    false,
                    false,
                    {1, 0, 0, 0},
                    {1, 0, 1, 1},
                    false,
                    false},
        RestoreCase{"NegativeObject",
                    "0,-1,3,4",
                    kFiveGroups,
                    false,
                    false,
                    {0, 0, 3, 4},
                    {1, 1, 1, 1},
                    false,
                    false},
        // Not four parts: all four to 0, nothing enabled or disabled.
        RestoreCase{"ThreeParts", "1,2,3", kFiveGroups, false, false, {0, 0, 0, 0}, {1, 1, 1, 1}, true, true},
        // Letters count as 0 instead of stopping the load.
        RestoreCase{"Letters", "a,b,c,d", kFiveGroups, true, false, {0, 0, 0, 0}, {1, 1, 1, 1}, true, false},
        RestoreCase{"GroupBeyondTheList",
                    "9,3,1,1",
                    kFiveGroups,
                    false,
                    false,
                    {-1, -1, 1, 1},
                    {0, 0, 1, 1},
                    false,
                    false},
        RestoreCase{"EmptyGroupSelectsNoObject",
                    "3,0,0,0",
                    kFiveGroups,
                    false,
                    false,
                    {3, -1, 0, 0},
                    {1, 0, 1, 1},
                    false,
                    false},
        // A shown pane above position 0 applies its indicator once more; position 0 does not.
        RestoreCase{
            "ShownPanes", "0,0,3,0", kFiveGroups, true, true, {0, 0, 3, 0}, {1, 1, 2, 1}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The group and object clicks know they are a restore, the indicators' do not. A group
// whose click went back elsewhere (the search results, empty at start, go back to "Alla")
// keeps the object that click selected: the stored position belongs to the other list.
TEST(SelectorRestore, TheClicksKnowARestoreAndAGroupGoneBackKeepsItsObject) {
  for (const bool goes_back : {false, true}) {
    MemoryFileSystem files;
    SettingsStore store("/s.ini", files);
    EXPECT_TRUE(store.Save("Misc", "LastItems", "2,5,0,0").ok());
    ChartSettingsState charts;
    InitChartTable(charts);
    FakeSelectors selectors;
    selectors.objects_per_group = kFiveGroups;
    selectors.counts[0] = static_cast<int>(kFiveGroups.size());
    if (goes_back) selectors.goes_back_from = 2;
    bool restoring = false;
    selectors.restoring = &restoring;
    StartupSequence sequence;
    AddSelectorRestoreSteps(sequence, store, selectors, charts, &restoring);
    EXPECT_TRUE(sequence.Run().completed());
    EXPECT_EQ(selectors.positions[0], goes_back ? 0 : 2) << goes_back;
    EXPECT_EQ(selectors.positions[1], goes_back ? 0 : 5) << goes_back;
    // Group, object (when applied), indicator 1, indicator 2.
    const std::vector<bool> expected =
        goes_back ? std::vector<bool>{true, false, false} : std::vector<bool>{true, true, false, false};
    EXPECT_EQ(selectors.restoring_at_clicks, expected) << goes_back;
    EXPECT_FALSE(restoring);
  }
}

}  // namespace
}  // namespace pk
