// Legend entries: the boxes, their colours and the text beside them.
#include "chart/legend_item.h"

#include <gtest/gtest.h>

#include <array>

#include "chart/recording_surface.h"

namespace pk {
namespace {

TEST(LegendItem, APlateOfTheBackgroundThenOneBoxThenTheText) {
  RecordingSurface s;
  SetChartFont(s);
  s.SetDrawWidth(2);
  DrawLegendItem(s, 10, 30, "Kurs", false, 0x000000, 0xFF0000, 0x00FF00, 0xE0E0C0);
  ASSERT_EQ(s.Ops().size(), 3u);
  // The plate covers the box and the whole text, so what lies under them cannot show.
  const RecordedDraw& plate = s.Ops()[0];
  EXPECT_EQ(plate.Op, SurfaceOp::Box);
  EXPECT_EQ(plate.Box, BoxKind::Filled);
  EXPECT_EQ(plate.Pen.ForeColor, 0xE0E0C0);
  EXPECT_LE(plate.X1, 10);
  EXPECT_LE(plate.Y1, 28);
  EXPECT_GE(plate.X2, 28 + s.TextWidth("Kurs"));
  EXPECT_GE(plate.Y2, 28 + s.TextHeight("Kurs"));
  EXPECT_LE(plate.Y2, 30 + s.TextHeight("Kurs"));  // not over the next entry
  const RecordedDraw& box = s.Ops()[1];
  EXPECT_EQ(box.Op, SurfaceOp::Box);
  EXPECT_EQ(box.Box, BoxKind::Outlined);
  EXPECT_EQ((std::array{box.X1, box.Y1, box.X2, box.Y2}), (std::array<double, 4>{10, 30, 22, 38}));
  EXPECT_EQ(box.Pen.Width, 1);
  EXPECT_EQ(box.Pen.Fill, FillStyle::Solid);
  EXPECT_EQ(box.Pen.FillColor, 0xFF0000);
  EXPECT_EQ(box.Pen.ForeColor, 0x000000);
  const RecordedDraw& text = s.Ops()[2];
  EXPECT_EQ(text.Text, "Kurs");
  EXPECT_EQ(text.X1, 28);
  EXPECT_EQ(text.Y1, 28);
  EXPECT_EQ(text.Pen.Font, (FontSpec{"Arial", 8, false}));
}

TEST(LegendItem, TwoHalfBoxesInTwoColours) {
  RecordingSurface s;
  DrawLegendItem(s, 10, 30, "Kurs", true, 0x000000, 0x008000, 0x0000FF, 0xFFFFFF);
  ASSERT_EQ(s.Ops().size(), 4u);
  EXPECT_EQ(s.Ops()[1].X2, 16);
  EXPECT_EQ(s.Ops()[1].Pen.FillColor, 0x008000);
  EXPECT_EQ(s.Ops()[2].X1, 16);
  EXPECT_EQ(s.Ops()[2].X2, 22);
  EXPECT_EQ(s.Ops()[2].Pen.FillColor, 0x0000FF);
}

}  // namespace
}  // namespace pk
