// The group check boxes of the day-quotes list settings: their layout and what "Ok" stores.
#include "monitoring/stock_list_settings.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

// Slot 0 stays empty and slots 1..named hold "Grupp k", so index k matches group k and the flag
// vectors line up with it; Groups(16) has 17 entries.
std::vector<std::string> Groups(int named) {
  std::vector<std::string> names(1);
  for (int k = 1; k <= named; ++k) names.push_back("Grupp " + std::to_string(k));
  return names;
}

// Seventeen names, slot 0 included, give sixteen boxes, so slot 0 never gets one. The first
// fifteen stack 300 apart from Top 360 at Left 240; for example, box 14 sits at 360 + 300 * 14 =
// 4560. The sixteenth starts a second column at Left 2500, back at Top 360.
TEST(GroupCheckBoxes, TwoColumnsOfFifteen) {
  const std::vector<GroupBoxPlace> boxes = BuildGroupCheckBoxes(Groups(16), std::vector<bool>(17, true));
  ASSERT_EQ(boxes.size(), 16u);
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(boxes[static_cast<size_t>(i)].Left, 240) << i;
    EXPECT_EQ(boxes[static_cast<size_t>(i)].Top, 360 + 300 * i) << i;
    EXPECT_EQ(boxes[static_cast<size_t>(i)].TabIndex, i) << i;
  }
  EXPECT_EQ(boxes[15].Left, 2500);
  EXPECT_EQ(boxes[15].Top, 360);
  EXPECT_EQ(boxes[15].Caption, "Grupp 16");
}

// Names are trimmed and each '&' is doubled, so the check box shows it instead of taking it as a
// shortcut mark. A blank name gives a hidden, unticked box parked at Left 10000 with TabIndex -1,
// and the next visible box takes its row and tab place.
TEST(GroupCheckBoxes, UnnamedGroupsLeaveNoGapAndAmpersandsShowLiterally) {
  const std::vector<GroupBoxPlace> boxes =
      BuildGroupCheckBoxes({"", " Bank & Finans ", "   ", "Verkstad"}, {false, false, true, true});
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].Caption, "Bank && Finans");
  EXPECT_FALSE(boxes[0].Ticked);
  EXPECT_EQ(boxes[1].Left, 10000);
  EXPECT_FALSE(boxes[1].Visible);
  EXPECT_EQ(boxes[1].TabIndex, -1);
  EXPECT_FALSE(boxes[1].Ticked);  // cleared whatever its flag
  // 660 = 360 + 300 * 1, the second row, because the hidden box before it takes no row.
  EXPECT_EQ(boxes[2].Top, 660);
  EXPECT_EQ(boxes[2].TabIndex, 1);
  EXPECT_TRUE(boxes[2].Ticked);
}

// With no named groups the one box still exists at the first place, and it comes out ticked
// although flag 0 is false.
TEST(GroupCheckBoxes, NoGroupsShowTheDesignedBox) {
  const std::vector<GroupBoxPlace> boxes = BuildGroupCheckBoxes(Groups(0), {false});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Caption, "");
  EXPECT_EQ(boxes[0].Left, 240);
  EXPECT_EQ(boxes[0].Top, 360);
  EXPECT_TRUE(boxes[0].Ticked);
}

// In catalogue mode, names past the stored list are padded to GroupCount + 1 entries. In MetaStock
// mode each name is the last part of a folder path, after an empty slot 0.
TEST(GroupCheckBoxes, GroupNamesOfBothModes) {
  Catalogue c;
  c.GroupNames = {"", "Banker", ""};
  c.GroupCount = 3;  // a count beyond the names reads as an unnamed group
  EXPECT_EQ(StockListGroupNames(c, false, {}), (std::vector<std::string>{"", "Banker", "", ""}));
  const std::vector<fs::path> folders = {"/data/Aktier", "/data/Fler/Index"};
  EXPECT_EQ(StockListGroupNames(c, true, folders), (std::vector<std::string>{"", "Aktier", "Index"}));
}

// Box k - 1 stands for group k. Hidden group 2 is stored False although its flag was true, and
// only Include1..Include3 are written because the count passed is 3.
TEST(SaveStockListSettings, EveryGroupIsStored) {
  MemoryFileSystem files;
  SettingsStore settings("/config/settings.ini", files);
  std::vector<bool> flags = {false, true, true, true};
  const std::vector<GroupBoxPlace> boxes = BuildGroupCheckBoxes({"", "Banker", "", "Verkstad"}, flags);
  std::vector<bool> ticked;
  for (const GroupBoxPlace& box : boxes) ticked.push_back(box.Ticked);
  ASSERT_TRUE(SaveStockListSettings(ticked, 3, flags, settings).ok());
  EXPECT_EQ(flags, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(settings.Get("StockList", "Include1"), "True");
  EXPECT_EQ(settings.Get("StockList", "Include2"), "False");
  EXPECT_EQ(settings.Get("StockList", "Include3"), "True");
  EXPECT_FALSE(settings.Has("StockList", "Include4"));

  // With zero groups nothing is written and no file is made, even with the one box ticked.
  MemoryFileSystem none_files;
  SettingsStore none("/other.ini", none_files);
  std::vector<bool> no_flags = {false};
  ASSERT_TRUE(SaveStockListSettings({true}, 0, no_flags, none).ok());
  EXPECT_TRUE(none.Keys("StockList").empty());
  EXPECT_EQ(none_files.Get("/other.ini"), nullptr);
}

}  // namespace
}  // namespace pk
