// The toolbar layout values: round trips through a settings file, tolerance of damaged
// values, and button orders restored onto changed button sets.
#include "shell/toolbar_layouts.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

TEST(ToolbarLayouts, RoundTripThroughTheSettingsFile) {
  MemoryFileSystem files;
  ToolbarLayout main_bar;
  main_bar.buttons = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  ToolbarLayout chart_bar;
  chart_bar.area = ToolbarArea::Bottom;
  chart_bar.floating = true;
  chart_bar.floating_pos = std::make_pair(-40, 310);
  chart_bar.buttons = {2,  1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                       14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
  ToolbarLayout drawing_bar;
  drawing_bar.area = ToolbarArea::Left;
  drawing_bar.visible = false;
  drawing_bar.side = ToolbarArea::Left;
  drawing_bar.buttons = {1, 2, 3};
  {
    SettingsStore store("/cfg/pk.ini", files);
    ASSERT_TRUE(SaveToolbarLayout(store, 1, main_bar).ok());
    ASSERT_TRUE(SaveToolbarLayout(store, 2, chart_bar).ok());
    ASSERT_TRUE(SaveToolbarLayout(store, 3, drawing_bar).ok());
  }
  const SettingsStore again("/cfg/pk.ini", files);
  EXPECT_EQ(LoadToolbarLayout(again, 1), main_bar);
  EXPECT_EQ(LoadToolbarLayout(again, 2), chart_bar);
  EXPECT_EQ(LoadToolbarLayout(again, 3), drawing_bar);
  // Section and value names are those the layouts have always been stored under.
  EXPECT_TRUE(again.Has("nembra uplink", "tl2"));
}

TEST(ToolbarLayouts, ButtonsTakenOffAreKeptAsHidden) {
  ToolbarLayout main_bar;
  main_bar.buttons = {1, 2, 3, 4, 5, 6, 7, 8, 12, 14, 15};
  main_bar.hidden = {9, 10, 11, 13};
  const std::string text = FormatToolbarLayout(main_bar);
  EXPECT_EQ(text, "area=top;visible=1;floating=0;buttons=1,2,3,4,5,6,7,8,12,14,15;hidden=9,10,11,13");
  EXPECT_EQ(ParseToolbarLayout(text), main_bar);
  // Nothing hidden writes no field; damaged and repeated numbers are skipped.
  EXPECT_EQ(FormatToolbarLayout(ToolbarLayout{}).find("hidden"), std::string::npos);
  EXPECT_EQ(ParseToolbarLayout("area=top;hidden=9,x,-1,9,13")->hidden, (std::vector<int>{9, 13}));
}

TEST(ToolbarLayouts, UnreadableValuesKeepTheDesignLayout) {
  for (const char* text : {"", "   ", "garbage", "area=middle;buttons=1,2", "visible=1;buttons=1"}) {
    EXPECT_FALSE(ParseToolbarLayout(text).has_value()) << text;
  }
  MemoryFileSystem files;
  const SettingsStore empty("/cfg/none.ini", files);
  EXPECT_FALSE(LoadToolbarLayout(empty, 2).has_value());
}

TEST(ToolbarLayouts, DamagedFieldsAreSkippedAndUnknownFieldsIgnored) {
  const auto layout = ParseToolbarLayout(
      "AREA=Right; buttons= 3, x, 1, -2, 3, 0, 24 ;later=7;floating=0;pos=5,5;side=sideways");
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ(layout->area, ToolbarArea::Right);
  EXPECT_EQ(layout->buttons, (std::vector<int>{3, 1, 24}));
  EXPECT_FALSE(layout->floating_pos.has_value());  // only a floating toolbar keeps a position
  EXPECT_FALSE(layout->side.has_value());
  EXPECT_TRUE(layout->visible);
}

TEST(ToolbarLayouts, AButtonRepeatedInALaterButtonsFieldIsSkippedToo) {
  const auto layout = ParseToolbarLayout("area=top;buttons=1,2;buttons=2,3");
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ(layout->buttons, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ParseToolbarLayout(FormatToolbarLayout(*layout)), layout);
}

TEST(ToolbarLayouts, ArrangeKeepsUnstoredButtonsAtTheirPlacesAndIgnoresUnknownNumbers) {
  struct Row {
    std::vector<int> current;
    std::vector<int> stored;
    std::vector<int> expected;
  };
  const Row rows[] = {
      // Saved with the run-time buttons 23 to 25; restored before they are added.
      {{1, 2, 3, 4}, {2, 1, 3, 4, 23, 24, 25}, {2, 1, 3, 4}},
      // Saved before a button existed: it keeps its design place.
      {{1, 2, 3, 4, 5}, {4, 3, 1}, {4, 2, 3, 1, 5}},
      {{1, 2, 3}, {}, {1, 2, 3}},
      {{1, 2, 3}, {9, 8}, {1, 2, 3}},
      {{1, 2, 3}, {3, 3, 1}, {3, 2, 1}},
  };
  for (const Row& row : rows) EXPECT_EQ(ArrangeButtons(row.current, row.stored), row.expected);
}

}  // namespace
}  // namespace pk
