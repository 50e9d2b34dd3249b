// The indicator pane on a recording surface: base and zero line, scale values and their
// small font, level lines, the indicator lines, the legends and the empty range.
#include "chart/indicator_pane_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "chart/recording_surface.h"

namespace pk {
namespace {

using Quad = std::array<double, 4>;

// Both ends of a recorded op as one Quad, so a line's position is checked with a single equality.
Quad Ends(const RecordedDraw& d) {
  return {d.X1, d.Y1, d.X2, d.Y2};
}

// Keeps draw order within one kind of op, so the indices the tests use count only lines, only
// texts or only boxes.
std::vector<RecordedDraw> OpsOf(const RecordingSurface& s, SurfaceOp op) {
  std::vector<RecordedDraw> out;
  for (const RecordedDraw& d : s.Ops())
    if (d.Op == op) out.push_back(d);
  return out;
}

// T = 173, plot height A = 100, bottom line at 289; x from 7 to 336, labels at x 341.
constexpr PaneRect kPane{1, 300, 127, 400};
// Bars 1 to 5 at pitch 4 put the points at x 7, 11, 15, 19 and 23, as the expected segments show.
constexpr ChartView kView{1, 5, 4, 2, 1};

IndicatorPaneStyle Style() {
  IndicatorPaneStyle style;
  style.ShowLine1 = kFlagTrue;
  style.Legend1 = "RSI";
  style.Legend2 = "Signal";
  style.Line1Color = 0x0000FF;
  style.Line2Color = 0x00FF00;
  style.ShowScaleValues = kFlagTrue;
  style.AxisColor = 0x111111;
  style.GridColor = 0x222222;
  style.DrawAreaColor = 0x333333;
  return style;
}

// A 0 is put at index 0 so that values[k] belongs to bar k, because bars are numbered from 1.
ChartLine Line(std::vector<float> values) {
  values.insert(values.begin(), 0.0f);
  return values;
}

TEST(IndicatorPane, NegativeRangeDrawsZeroLineAQuarterUpAndThreeLabels) {
  RecordingSurface s;
  DrawIndicatorPane(s, kPane, Line({-20, 0, 60, 10, 20}), Line({0, 0, 0, 0, 0}), Style(), kView);

  const auto lines = OpsOf(s, SurfaceOp::Line);
  // There are 2 side lines, 3 horizontal lines (zero, top and bottom) and 4 segments joining the 5
  // points.
  ASSERT_EQ(lines.size(), 2u + 3u + 4u);
  EXPECT_EQ(Ends(lines[0]), (Quad{5, 288, 5, 189}));
  EXPECT_EQ(Ends(lines[1]), (Quad{336, 288, 336, 189}));
  // Zero line: 289 - 100 x 20 / 80.
  EXPECT_EQ(Ends(lines[2]), (Quad{7, 264, 336, 264}));
  // The zero line is 2 wide in the axis colour; the top and bottom lines are 1 wide in the grid
  // colour.
  EXPECT_EQ(lines[2].Pen.Width, 2);
  EXPECT_EQ(lines[2].Pen.ForeColor, 0x111111);
  EXPECT_EQ(Ends(lines[3]), (Quad{7, 189, 336, 189}));
  EXPECT_EQ(lines[3].Pen.Width, 1);
  EXPECT_EQ(lines[3].Pen.ForeColor, 0x222222);
  EXPECT_EQ(Ends(lines[4]), (Quad{7, 289, 336, 289}));
  EXPECT_EQ(lines[4].Pen.ForeColor, 0x222222);
  // Line 1 at 1.25 pixels per unit above the zero line.
  const std::array<Quad, 4> segments{Quad{7, 289, 11, 264}, Quad{11, 264, 15, 189}, Quad{15, 189, 19, 251},
                                     Quad{19, 251, 23, 239}};
  // For example, bar 3's value of 60 lands at 264 - 60 × 1.25 = 189, which is the top line, and
  // bar 1's -20 lands at the bottom, 289.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Ends(lines[5 + i]), segments[i]) << "segment " << i;
    EXPECT_EQ(lines[5 + i].Pen.ForeColor, 0x0000FF);
  }

  const auto texts = OpsOf(s, SurfaceOp::Text);
  ASSERT_EQ(texts.size(), 4u);
  // The texts come in this order: the zero label, the maximum, the minimum, then the legend.
  // Values print with a comma and two decimals, in size 8 and the axis colour. The zero label sits
  // 3 above its line (264 to 261), and the minimum sits 1 above the bottom line (288).
  const std::array<std::string, 4> words{"0,00", "60,00", "-20,00", "RSI"};
  const std::array<std::array<double, 2>, 4> at{{{341, 261}, {336, 177}, {341, 288}, {29, 191}}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(texts[i].Text, words[i]);
    EXPECT_EQ((std::array{texts[i].X1, texts[i].Y1}), at[i]) << words[i];
    EXPECT_EQ(texts[i].Pen.Font.Size, 8) << words[i];
    EXPECT_EQ(texts[i].Pen.ForeColor, 0x111111) << words[i];
  }
}

// Zero lies above a range of negative values only: no zero line and no "0,00" label, and
// nothing leaves the pane (top 173, bottom 300); the top and bottom lines stay.
TEST(IndicatorPane, AllNegativeRangeHasNoZeroLine) {
  // The range comes from the data when fixed is false and from ScaleMin and ScaleMax when it is
  // true; both give -80..-30.
  for (const bool fixed : {false, true}) {
    RecordingSurface s;
    IndicatorPaneStyle style = Style();
    if (fixed) {
      style.FixedScale = kFlagTrue;
      style.ScaleMin = -80;
      style.ScaleMax = -30;
    }
    DrawIndicatorPane(s, kPane, Line({-80, -60, -30, -40, -50}), Line({}), style, kView);
    for (const RecordedDraw& d : s.Ops()) {
      const bool two_ends = d.Op == SurfaceOp::Line || d.Op == SurfaceOp::Box;
      EXPECT_GE(two_ends ? std::min(d.Y1, d.Y2) : d.Y1, 173) << static_cast<int>(d.Op) << ' ' << d.Text;
      EXPECT_LE(two_ends ? std::max(d.Y1, d.Y2) : d.Y1, 300) << static_cast<int>(d.Op) << ' ' << d.Text;
    }
    const auto lines = OpsOf(s, SurfaceOp::Line);
    // 2 side lines, the top and bottom lines and 4 segments: the zero line is missing, so lines[2]
    // and lines[3] are the top and bottom.
    ASSERT_EQ(lines.size(), 2u + 2u + 4u) << fixed;
    EXPECT_EQ(Ends(lines[2]), (Quad{7, 189, 336, 189}));
    EXPECT_EQ(Ends(lines[3]), (Quad{7, 289, 336, 289}));
    std::vector<std::string> words;
    for (const RecordedDraw& d : OpsOf(s, SurfaceOp::Text)) words.push_back(d.Text);
    EXPECT_EQ(words, (std::vector<std::string>{"-30,00", "-80,00", "RSI"}));
  }
}

TEST(IndicatorPane, LongScaleValuesPrintInSizeSevenAndTheFontComesBack) {
  RecordingSurface s;
  DrawIndicatorPane(s, kPane, Line({-1234.5f, 12345.67f, 0, 0, 0}), Line({}), Style(), kView);
  const auto texts = OpsOf(s, SurfaceOp::Text);
  // The only texts are the zero label, the maximum, the minimum and the legend; only the two long
  // values switch to size 7.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].Text, "0,00");
  EXPECT_EQ(texts[0].Pen.Font.Size, 8);
  EXPECT_EQ(texts[1].Text, "12345,67");
  EXPECT_EQ(texts[1].Pen.Font.Size, 7);
  EXPECT_EQ(texts[1].X1, 336);
  EXPECT_EQ(texts[2].Text, "-1234,50");
  EXPECT_EQ(texts[2].Pen.Font.Size, 7);
  EXPECT_EQ((std::array{texts[2].X1, texts[2].Y1}), (std::array<double, 2>{339, 288}));
  // The legend after the scale values is back in Arial 8, so the small font does not outlive the
  // scale labels.
  EXPECT_EQ(texts[3].Pen.Font, (FontSpec{"Arial", 8, false}));
}

TEST(IndicatorPane, PositiveRangeHasItsBaseAtTheBottomStandingForMin) {
  RecordingSurface s;
  IndicatorPaneStyle style = Style();
  style.ShowLine2 = kFlagTrue;
  // Line 2 widens 10..50 to 10..60.
  DrawIndicatorPane(s, kPane, Line({10, 20, 30, 40, 50}), Line({60, 10, 10, 10, 10}), style, kView);
  const auto lines = OpsOf(s, SurfaceOp::Line);
  ASSERT_EQ(lines.size(), 2u + 2u + 4u + 4u);
  EXPECT_EQ(Ends(lines[2]), (Quad{7, 289, 336, 289}));
  EXPECT_EQ(Ends(lines[3]), (Quad{7, 189, 336, 189}));
  EXPECT_EQ(lines[8].Y1, 189);  // line 2 starts at its 60
  EXPECT_EQ(lines[8].Pen.ForeColor, 0x00FF00);
  const auto texts = OpsOf(s, SurfaceOp::Text);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].Text, "10,00");
  // With no zero line, the minimum stands at the base, and its label sits 3 above it (289 to 286),
  // as the zero label does.
  EXPECT_EQ(texts[0].Y1, 286);
  EXPECT_EQ(texts[1].Text, "60,00");
  EXPECT_EQ(texts[3].Text, "Signal");
  // The second legend sits 12 below the first legend's y of 191.
  EXPECT_EQ(texts[3].Y1, 203);
}

TEST(IndicatorPane, SecondLegendKeepsItsPlaceWithoutTheFirstLine) {
  RecordingSurface s;
  IndicatorPaneStyle style = Style();
  style.ShowLine1 = kFlagFalse;
  style.ShowLine2 = kFlagTrue;
  style.ShowScaleValues = kFlagFalse;
  // With no scale values the only text is the legend; the plate and box around it are still drawn.
  DrawIndicatorPane(s, kPane, Line({1, 2, 3, 4, 5}), Line({5, 4, 3, 2, 1}), style, kView);
  const auto boxes = OpsOf(s, SurfaceOp::Box);
  ASSERT_EQ(boxes.size(), 3u);                          // background, the legend's plate and its box
  EXPECT_EQ(Ends(boxes[2]), (Quad{11, 205, 23, 213}));  // T + 32, 12 below line 1's place
  EXPECT_EQ(boxes[2].Pen.FillColor, 0x00FF00);
  const auto texts = OpsOf(s, SurfaceOp::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, "Signal");
}

TEST(IndicatorPane, DottedLevelLinesInTheAxisColour) {
  RecordingSurface s;
  IndicatorPaneStyle style = Style();
  style.FixedScale = kFlagTrue;
  style.ScaleMin = 0;
  style.ScaleMax = 100;
  style.ShowLevel1 = kFlagTrue;
  style.Level1 = 30;
  style.ShowLevel2 = kFlagTrue;
  style.Level2 = 70;
  // On the fixed 0..100 scale there is 1 pixel per unit, so level 30 lies at 289 - 30 = 259 and
  // level 70 at 289 - 70 = 219.
  DrawIndicatorPane(s, kPane, Line({50, 50, 50, 50, 50}), Line({}), style, kView);
  std::vector<RecordedDraw> dotted;
  for (const RecordedDraw& d : OpsOf(s, SurfaceOp::Line))
    if (d.Pen.Style == DrawStyle::Dotted) dotted.push_back(d);
  ASSERT_EQ(dotted.size(), 2u);
  EXPECT_EQ(Ends(dotted[0]), (Quad{7, 259, 336, 259}));
  EXPECT_EQ(Ends(dotted[1]), (Quad{7, 219, 336, 219}));
  for (const RecordedDraw& d : dotted) {
    EXPECT_EQ(d.Pen.ForeColor, 0x111111);
    EXPECT_EQ(d.Pen.Width, 1);
  }
  // The indicator line after the levels is solid again.
  EXPECT_EQ(OpsOf(s, SurfaceOp::Line).back().Pen.Style, DrawStyle::Solid);
}

// When minimum and maximum are equal there is no scale to divide by, so nothing is drawn beyond
// the background and the two side lines; this holds for a flat line and for a fixed scale of one
// value.
TEST(IndicatorPane, EmptyRangeDrawsBackgroundAndSideLinesOnly) {
  struct Row {
    const char* name;
    Flag16 fixed;
    std::int32_t scale_min, scale_max;
  };
  for (const Row& row :
       {Row{"flat line", kFlagFalse, 0, 0}, Row{"fixed scale of one value", kFlagTrue, 10, 10}}) {
    RecordingSurface s;
    IndicatorPaneStyle style = Style();
    style.ShowLine2 = kFlagTrue;
    style.FixedScale = row.fixed;
    style.ScaleMin = row.scale_min;
    style.ScaleMax = row.scale_max;
    DrawIndicatorPane(s, kPane, Line({7, 7, 7, 7, 7}), Line({7, 7, 7, 7, 7}), style, kView);
    // The background box and the two side lines only; no grid lines, texts or indicator segments.
    ASSERT_EQ(s.Ops().size(), 3u) << row.name;
    EXPECT_EQ(s.Ops()[0].Op, SurfaceOp::Box) << row.name;
    EXPECT_EQ(Ends(s.Ops()[1]), (Quad{5, 288, 5, 189})) << row.name;
    EXPECT_EQ(Ends(s.Ops()[2]), (Quad{336, 288, 336, 189})) << row.name;
  }
}

TEST(IndicatorPane, ElementsALineLacksReadAsZero) {
  RecordingSurface s;
  // Line 1 stops after bar 3: bars 4 and 5 count as 0, so the range is 0..30.
  DrawIndicatorPane(s, kPane, Line({10, 20, 30}), Line({}), Style(), kView);
  const auto texts = OpsOf(s, SurfaceOp::Text);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0].Text, "0,00");
  EXPECT_EQ(texts[1].Text, "30,00");
  // The last segment ends at bar 5's 0, which is the range minimum and so sits on the base at 289.
  EXPECT_EQ(OpsOf(s, SurfaceOp::Line).back().Y2, 289);
}

// A value that is not finite (from a damaged record) leaves the scale to the finite values,
// in either line, and breaks its line there.
TEST(IndicatorPane, AValueThatIsNotFiniteIsPassedOver) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  for (const bool in_line2 : {false, true}) {
    for (const float damaged : {kInf, -kInf, std::numeric_limits<float>::quiet_NaN()}) {
      RecordingSurface s;
      IndicatorPaneStyle style = Style();
      style.ShowLine2 = kFlagTrue;
      std::vector<float> values{10, 20, 30, 40, 50};
      std::vector<float> other{20, 20, 20, 20, 20};
      // The damaged value goes into bar 3 of one line, and the other line stays at 20, inside
      // 10..50; the scale is then 10..50 either way.
      values[2] = damaged;
      DrawIndicatorPane(s, kPane, Line(in_line2 ? other : values), Line(in_line2 ? values : other), style,
                        kView);
      std::vector<std::string> words;
      for (const RecordedDraw& d : OpsOf(s, SurfaceOp::Text)) words.push_back(d.Text);
      EXPECT_EQ(words, (std::vector<std::string>{"10,00", "50,00", "RSI", "Signal"}))
          << damaged << (in_line2 ? " in line 2" : " in line 1");
      // Only the segments of the damaged line are collected, picked out by its colour.
      const ChartColor colour = in_line2 ? 0x00FF00 : 0x0000FF;
      std::vector<Quad> segments;
      for (const RecordedDraw& d : OpsOf(s, SurfaceOp::Line))
        if (d.Pen.ForeColor == colour) segments.push_back(Ends(d));
      // 2.5 pixels a unit from 10 at 289: bars 1-2 and 4-5 joined, bar 3 left out.
      EXPECT_EQ(segments, (std::vector<Quad>{Quad{7, 289, 11, 264}, Quad{19, 214, 23, 189}})) << damaged;
    }
  }
}

}  // namespace
}  // namespace pk
