// The pen rules every surface shares, seen through the recording surface.
#include "chart/draw_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "chart/recording_surface.h"

namespace pk {
namespace {

TEST(DrawSurface, LinesBoxesAndCirclesLeaveThePenAtTheirEnd) {
  RecordingSurface s;
  s.SetForeColor(0x0000FF);
  // Line draws from (1, 2) to (30, 40) and leaves the pen at its far end, so the next LineTo
  // starts its segment there; Ops()[1].X1 and Y1 check that start, and the pen colour set
  // beforehand is recorded with the op.
  s.Line(1, 2, 30, 40);
  s.LineTo(50, 60);
  ASSERT_EQ(s.Ops().size(), 2u);
  EXPECT_EQ(s.Ops()[1].X1, 30);
  EXPECT_EQ(s.Ops()[1].Y1, 40);
  EXPECT_EQ(s.Ops()[1].Pen.ForeColor, 0x0000FF);
  // A box leaves the pen at its second corner, (7, 8), and a circle at its centre, (11, 12).
  s.Box(5, 6, 7, 8, BoxKind::Filled);
  EXPECT_EQ(s.CurrentX(), 7);
  EXPECT_EQ(s.CurrentY(), 8);
  s.Circle(11, 12, 0.5);
  EXPECT_EQ(s.CurrentX(), 11);
  EXPECT_EQ(s.CurrentY(), 12);
  s.Polyline({{0, 0}, {3, 3}});
  s.PatternMark(100, 100);
  EXPECT_EQ(s.CurrentX(), 11);  // neither moves the pen
  // Clear puts the pen back at x 0 and records the colour it cleared with.
  s.Clear(0xFFFFFF);
  EXPECT_EQ(s.CurrentX(), 0);
  EXPECT_EQ(s.Ops().back().Color, 0xFFFFFF);
}

TEST(DrawSurface, PrintedTextEndsItsLineOrContinuesIt) {
  RecordingSurface s;
  s.SetFont({"Arial", 8, false});
  s.MoveTo(10, 20);
  s.Print("Köp ", TextEnd::SameLine);  // four characters of 6 pixels
  // 10 plus 4 characters times 6 pixels gives 34; the y is unchanged because SameLine continues
  // the line. The width is counted in characters, so the two-byte ö still counts once.
  EXPECT_EQ(s.CurrentX(), 34);
  EXPECT_EQ(s.CurrentY(), 20);
  // Print with its default ending starts the text where the previous print left the pen (x 34),
  // then ends the line: x goes back to 0 and y moves down 11 at size 8 (20 to 31).
  s.Print("Sälj");
  EXPECT_EQ(s.Ops()[1].X1, 34);
  EXPECT_EQ(s.CurrentX(), 0);
  EXPECT_EQ(s.CurrentY(), 31);
  s.SetFont({"Arial", 7, false});
  // At size 7, "12345,67" is 8 characters of 5 pixels, 40 wide, and a line is 10 high.
  EXPECT_EQ(s.TextWidth("12345,67"), 40);
  EXPECT_EQ(s.TextHeight("x"), 10);
}

TEST(DrawSurface, PolylineOfOnePointDrawsNothing) {
  RecordingSurface s;
  s.Polyline({{1, 1}});
  EXPECT_TRUE(s.Ops().empty());
}

// The extremes start at the tip, (50, 20), which is also the outline's first point, so the tip
// itself counts in the extent; widths are inclusive, hence the +1.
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

// A value read from a damaged file may be no number or infinite: nothing is drawn to or
// from it, and the pen still goes where the operation says.
struct NonFiniteRow {
  const char* name;
  std::function<void(DrawSurface&, double)> draw;
  double pen_x;  // where the pen ends; NAN: at the bad value
};

class NonFiniteCoordinate : public testing::TestWithParam<NonFiniteRow> {};

// Each bad value (NaN, +infinity, -infinity) is tried on a fresh surface with the pen at (1, 1),
// so an unchanged x of 1 means the operation left the pen alone.
TEST_P(NonFiniteCoordinate, DrawsNothing) {
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()}) {
    RecordingSurface s;
    s.MoveTo(1, 1);
    GetParam().draw(s, bad);
    EXPECT_TRUE(s.Ops().empty()) << bad;
    // A pen_x of NaN stands for "the pen went to the bad value", so at least one pen coordinate
    // must then be non-finite.
    if (std::isnan(GetParam().pen_x))
      EXPECT_FALSE(std::isfinite(s.CurrentX()) && std::isfinite(s.CurrentY())) << bad;
    else
      EXPECT_EQ(s.CurrentX(), GetParam().pen_x) << bad;
  }
}

const double kAtBad = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Operations, NonFiniteCoordinate,
    testing::Values(NonFiniteRow{"LineStart", [](DrawSurface& s, double v) { s.Line(v, 2, 3, 4); }, 3},
                    NonFiniteRow{"LineEnd", [](DrawSurface& s, double v) { s.Line(1, 2, 3, v); }, 3},
                    NonFiniteRow{"LineToIt", [](DrawSurface& s, double v) { s.LineTo(v, 5); }, kAtBad},
                    NonFiniteRow{"LineFromIt",
                                 [](DrawSurface& s, double v) {
                                   // MoveTo stores the bad y in the pen, so the LineTo that
                                   // follows has a bad start; it draws nothing but still moves the
                                   // pen to x 7.
                                   s.MoveTo(5, v);
                                   s.LineTo(7, 8);
                                 },
                                 7},
                    NonFiniteRow{"Box", [](DrawSurface& s, double v) { s.Box(1, v, 3, 4, BoxKind::Filled); },
                                 3},
                    NonFiniteRow{"CircleCentre", [](DrawSurface& s, double v) { s.Circle(9, v, 0.5); }, 9},
                    NonFiniteRow{"CircleRadius", [](DrawSurface& s, double v) { s.Circle(9, 9, v); }, 9},
                    NonFiniteRow{"TextAtIt",
                                 [](DrawSurface& s, double v) {
                                   // Printing at a bad x draws nothing and leaves the pen at the
                                   // non-finite position.
                                   s.MoveTo(v, 3);
                                   s.Print("1,00", TextEnd::SameLine);
                                 },
                                 kAtBad},
                    NonFiniteRow{"PatternMark", [](DrawSurface& s, double v) { s.PatternMark(4, v); }, 1}),
    [](const testing::TestParamInfo<NonFiniteRow>& info) { return std::string(info.param.name); });

TEST(DrawSurface, ClipScopesNarrowInsideEachOtherAndGiveTheEarlierClipBack) {
  RecordingSurface s;
  {
    const SurfaceClip pane(s, ClipRect{0, 100, 400, 200});
    s.Line(1, 1, 2, 2);
    {
      // The inner clip is intersected with the outer one: left and top take the larger values
      // (350, 190), right and bottom the smaller (400, 200).
      const SurfaceClip label(s, ClipRect{350, 190, 500, 230});
      s.Line(1, 1, 2, 2);
    }
    // Leaving the inner scope gives the pane clip back, and leaving both scopes leaves no clip at
    // all.
    s.Line(1, 1, 2, 2);
  }
  s.Line(1, 1, 2, 2);
  ASSERT_EQ(s.Ops().size(), 4u);
  EXPECT_EQ(s.Ops()[0].Clip, (ClipRect{0, 100, 400, 200}));
  EXPECT_EQ(s.Ops()[1].Clip, (ClipRect{350, 190, 400, 200}));  // never outside the pane
  EXPECT_EQ(s.Ops()[2].Clip, (ClipRect{0, 100, 400, 200}));
  EXPECT_FALSE(s.Ops()[3].Clip.has_value());
}

}  // namespace
}  // namespace pk
