// The chart window's pane layout, view positioning and caption.
#include "chart/chart_layout.h"

#include <gtest/gtest.h>

#include "core/price_bar.h"

namespace pk {
namespace {

// Outer size in twips for a usable height H and width W at 15 twips per pixel.
ChartWindowGeometry SizeFor(int h, int w) {
  // The 32 and 5 added here are the pixels the layout takes off the outer height and width, so H
  // and W come back exactly as given. The test expecting W to be 700 depends on that.
  return {(h + 32) * 15.0, (w + 5) * 15.0, 15, 15};
}

// One expected layout for each mix of shown panes. Bottoms and heights are whole pixels.
struct LayoutRow {
  int H;
  ChartPanesShown shown;
  int price;  // the price pane's bottom and height
  int volume_bottom;
  int volume_height;
  int pane1_bottom;
  int pane_height;  // both indicator panes
  int pane2_bottom;
};

// H 500: B 483. H 47: B 30, where 0.45 B, 0.55 B, 0.85 B, 0.15 B and 0.3 (H - 12) end in .5.
const LayoutRow kLayoutRows[] = {
    {500, {true, true, true}, 217, 290, 72, 386, 98, 483},
    {500, {true, true, false}, 266, 338, 72, 488, 146, 483},
    {500, {true, false, true}, 266, 338, 72, 488, 146, 483},
    {500, {true, false, false}, 411, 483, 72, 488, 146, 483},
    {500, {false, true, true}, 290, 0, 0, 386, 98, 483},
    {500, {false, false, true}, 338, 0, 0, 488, 146, 483},
    {500, {false, false, false}, 483, 0, 0, 488, 146, 483},
    {47, {true, true, true}, 14, 18, 4, 24, 7, 30},
    {47, {true, true, false}, 16, 21, 4, 35, 10, 30},
    {47, {true, false, false}, 26, 30, 4, 35, 10, 30},
};

TEST(ChartLayout, PaneTableRows) {
  for (const LayoutRow& row : kLayoutRows) {
    SCOPED_TRACE(testing::Message() << "H " << row.H << " volume " << row.shown.Volume << " panes "
                                    << row.shown.Indicator1 << row.shown.Indicator2);
    const ChartLayout layout = ComputeChartLayout(SizeFor(row.H, 700), row.shown);
    EXPECT_EQ(layout.H, row.H);
    EXPECT_EQ(layout.W, 700);
    // B is H - 17 in every row, whatever panes are shown.
    EXPECT_EQ(layout.B, row.H - 17);
    EXPECT_EQ(layout.WholeArea, (PaneRect{1, row.H, row.H, 700}));
    EXPECT_EQ(layout.PricePane, (PaneRect{1, row.price, row.price, 700}));
    // Only the volume pane's bottom and height are checked. A hidden volume pane gets 0 for both.
    EXPECT_EQ(layout.VolumePane.Bottom, row.volume_bottom);
    EXPECT_EQ(layout.VolumePane.Height, row.volume_height);
    EXPECT_EQ(layout.IndicatorPane1, (PaneRect{1, row.pane1_bottom, row.pane_height, 700}));
    // Pane 2 ends at B, 483 or 30, in every row, shown or not.
    EXPECT_EQ(layout.IndicatorPane2, (PaneRect{1, row.pane2_bottom, row.pane_height, 700}));
  }
}

TEST(ChartLayout, SizesRoundHalfToEven) {
  // 7987.5 / 15 - 32 = 500.5 -> 500; 8002.5 / 15 - 32 = 501.5 -> 502.
  EXPECT_EQ(ComputeChartLayout({7987.5, 1000, 15, 15}, {}).H, 500);
  EXPECT_EQ(ComputeChartLayout({8002.5, 1000, 15, 15}, {}).H, 502);
  // Twips per pixel are rounded first: 14.4 -> 14.
  const ChartLayout layout = ComputeChartLayout({14 * 532.0, 14 * 705.0, 14.4, 14.4}, {});
  EXPECT_EQ(layout.H, 500);
  EXPECT_EQ(layout.W, 700);
}

TEST(ChartCaption, NameAndPeriodWordInBothLanguages) {
  const LanguageState swedish{kSwedish};
  const LanguageState english{kEnglish};
  // CaptionObjectName drops the blanks around the name before the period word is added.
  EXPECT_EQ(ChartCaption(CaptionObjectName("  Eriksvik B   ", swedish), 1, swedish), "Eriksvik B - Dag");
  EXPECT_EQ(ChartCaption("Eriksvik B", 2, english), "Eriksvik B - Week");
  EXPECT_EQ(ChartCaption("Eriksvik B", 3, swedish), "Eriksvik B - Månad");
  // The length 4 is given because a plain literal would end at its first NUL. A name of NULs and
  // blanks alone counts as empty and becomes the language's "none" word.
  EXPECT_EQ(ChartCaption(CaptionObjectName(std::string("\0\0  ", 4), swedish), 1, swedish), "Ingen - Dag");
  EXPECT_EQ(ChartCaption(CaptionObjectName("", english), 1, english), "None - Day");
  // Only periods 1, 2 and 3 have a word; 0 and 4 give no caption at all.
  EXPECT_EQ(ChartCaption("X", 4, swedish), std::nullopt);
  EXPECT_EQ(ChartCaption("X", 0, swedish), std::nullopt);
}

}  // namespace
}  // namespace pk
