// The pen rules every surface shares, seen through the recording surface.
#include "chart/draw_surface.h"

#include <gtest/gtest.h>

#include "chart/recording_surface.h"

namespace pk {
namespace {

TEST(DrawSurface, LinesBoxesAndCirclesLeaveThePenAtTheirEnd) {
  RecordingSurface s;
  s.SetForeColor(0x0000FF);
  s.Line(1, 2, 30, 40);
  s.LineTo(50, 60);
  ASSERT_EQ(s.Ops().size(), 2u);
  EXPECT_EQ(s.Ops()[1].X1, 30);
  EXPECT_EQ(s.Ops()[1].Y1, 40);
  EXPECT_EQ(s.Ops()[1].Pen.ForeColor, 0x0000FF);
  s.Box(5, 6, 7, 8, BoxKind::Filled);
  EXPECT_EQ(s.CurrentX(), 7);
  EXPECT_EQ(s.CurrentY(), 8);
  s.Circle(11, 12, 0.5);
  EXPECT_EQ(s.CurrentX(), 11);
  EXPECT_EQ(s.CurrentY(), 12);
  s.Polyline({{0, 0}, {3, 3}});
  s.PatternMark(100, 100);
  EXPECT_EQ(s.CurrentX(), 11);  // neither moves the pen
  s.Clear(0xFFFFFF);
  EXPECT_EQ(s.CurrentX(), 0);
  EXPECT_EQ(s.Ops().back().Color, 0xFFFFFF);
}

TEST(DrawSurface, PrintedTextEndsItsLineOrContinuesIt) {
  RecordingSurface s;
  s.SetFont({"Arial", 8, false});
  s.MoveTo(10, 20);
  s.Print("Köp ", TextEnd::SameLine);  // four characters of 6 pixels
  EXPECT_EQ(s.CurrentX(), 34);
  EXPECT_EQ(s.CurrentY(), 20);
  s.Print("Sälj");
  EXPECT_EQ(s.Ops()[1].X1, 34);
  EXPECT_EQ(s.CurrentX(), 0);
  EXPECT_EQ(s.CurrentY(), 31);
  s.SetFont({"Arial", 7, false});
  EXPECT_EQ(s.TextWidth("12345,67"), 40);
  EXPECT_EQ(s.TextHeight("x"), 10);
}

TEST(DrawSurface, PolylineOfOnePointDrawsNothing) {
  RecordingSurface s;
  s.Polyline({{1, 1}});
  EXPECT_TRUE(s.Ops().empty());
}

TEST(DrawSurface, PatternMarkIsAnArrowNineWideElevenHigh) {
  const auto outline = PatternMarkOutline(50, 20);
  int left = 50, right = 50, bottom = 20;
  for (const SurfacePoint& p : outline) {
    left = std::min(left, p.X);
    right = std::max(right, p.X);
    bottom = std::max(bottom, p.Y);
  }
  EXPECT_EQ(outline.front(), (SurfacePoint{50, 20}));
  EXPECT_EQ(right - left + 1, 9);
  EXPECT_EQ(bottom - 20 + 1, 11);
}

}  // namespace
}  // namespace pk
