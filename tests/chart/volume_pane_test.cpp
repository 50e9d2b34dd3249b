// The volume pane on a recording surface: background and frame geometry, bar heights
// between the smallest and largest visible volume, the equal-volume case, a damaged volume
// and the legend.
#include "chart/volume_pane.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "chart/recording_surface.h"

namespace pk {
namespace {

using Quad = std::array<double, 4>;

Quad Ends(const RecordedDraw& d) {
  return {d.X1, d.Y1, d.X2, d.Y2};
}

PriceSeries Volumes(const std::vector<float>& volumes) {
  PriceSeries bars = EmptyPriceSeries();
  for (std::size_t i = 0; i < volumes.size(); ++i) {
    PriceBar bar;
    bar.Date = 40000 + static_cast<double>(i);
    bar.Volume = volumes[i];
    bars.push_back(bar);
  }
  return bars;
}

std::vector<RecordedDraw> OpsOf(const RecordingSurface& s, SurfaceOp op) {
  std::vector<RecordedDraw> out;
  for (const RecordedDraw& d : s.Ops())
    if (d.Op == op) out.push_back(d);
  return out;
}

constexpr VolumePaneStyle kStyle{0x0000FF, 0x111111, 0x222222, 0x333333};
// T = 400: the pane covers y 400..500 and x 1..400; 82 bars of pitch 4 would fit.
constexpr PaneRect kPane{1, 500, 100, 400};

TEST(VolumePane, BackgroundFrameBarsAndLegend) {
  RecordingSurface s;
  const ChartView view{1, 5, 4, 3, 1};
  DrawVolumePane(s, view, kPane, kStyle, Volumes({100, 200, 150, 300, 100}), LanguageState{kSwedish});

  const auto boxes = OpsOf(s, SurfaceOp::Box);
  ASSERT_EQ(boxes.size(), 3u);  // background, the legend's plate and its box
  EXPECT_EQ(Ends(boxes[0]), (Quad{6, 487, 335, 417}));
  EXPECT_EQ(boxes[0].Box, BoxKind::Filled);
  EXPECT_EQ(boxes[0].Pen.ForeColor, kStyle.DrawAreaColor);
  // The legend comes last, on a plate of the background over the bars: readable in a pane
  // so small that the bars reach its line.
  const auto& ops = s.Ops();
  ASSERT_GE(ops.size(), 3u);
  const RecordedDraw& plate = ops[ops.size() - 3];
  EXPECT_EQ(plate.Op, SurfaceOp::Box);
  EXPECT_EQ(plate.Box, BoxKind::Filled);
  EXPECT_EQ(plate.Pen.ForeColor, kStyle.DrawAreaColor);
  EXPECT_EQ(ops.back().Op, SurfaceOp::Text);

  const auto lines = OpsOf(s, SurfaceOp::Line);
  ASSERT_EQ(lines.size(), 4u + 5u);
  const std::array<Quad, 4> frame{Quad{5, 488, 336, 488}, Quad{5, 488, 5, 415}, Quad{336, 416, 336, 488},
                                  Quad{5, 416, 336, 416}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Ends(lines[i]), frame[i]) << "frame line " << i;
    EXPECT_EQ(lines[i].Pen.Width, 2);
    EXPECT_EQ(lines[i].Pen.ForeColor, kStyle.AxisColor);
  }
  // k = 73 / 200: the largest volume reaches 416, the smallest has no height.
  const std::array<Quad, 5> bars{Quad{7, 489, 7, 489}, Quad{11, 489, 11, 452}, Quad{15, 489, 15, 470},
                                 Quad{19, 489, 19, 416}, Quad{23, 489, 23, 489}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Ends(lines[4 + i]), bars[i]) << "bar " << i;
    EXPECT_EQ(lines[4 + i].Pen.Width, 3);
    EXPECT_EQ(lines[4 + i].Pen.ForeColor, kStyle.VolumeColor);
  }

  EXPECT_EQ(Ends(boxes[2]), (Quad{11, 420, 23, 428}));
  EXPECT_EQ(boxes[2].Pen.FillColor, kStyle.VolumeColor);
  EXPECT_EQ(boxes[2].Pen.ForeColor, kStyle.AxisColor);
  const auto texts = OpsOf(s, SurfaceOp::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, "Omsättning");
  EXPECT_EQ(texts[0].X1, 29);
  EXPECT_EQ(texts[0].Y1, 418);
}

TEST(VolumePane, ScalesOverTheVisibleBarsOnlyWithZeroVolumesIncluded) {
  RecordingSurface s;
  // A plot 20 pixels wide holds 5 bars of pitch 4: bars 3..7 are shown.
  const PaneRect narrow{1, 500, 100, 93};
  const ChartView view{3, 7, 4, 1, 1};
  DrawVolumePane(s, view, narrow, kStyle, Volumes({9000, 9000, 0, 50, 100, 25, 100, 9000}),
                 LanguageState{kEnglish});
  const auto lines = OpsOf(s, SurfaceOp::Line);
  ASSERT_EQ(lines.size(), 4u + 5u);
  // min 0 (bar 5), max 100: k = 0.73.
  const std::array<double, 5> tops{489, 452, 416, 470, 416};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[4 + i].Y2, tops[i]) << "bar " << i;
  EXPECT_EQ(OpsOf(s, SurfaceOp::Text)[0].Text, "Turnover");
}

TEST(VolumePane, EqualOrZeroVolumesDrawFrameAndLegendOnly) {
  for (const float volume : {0.0f, 500.0f}) {
    RecordingSurface s;
    DrawVolumePane(s, ChartView{1, 4, 4, 2, 1}, kPane, kStyle, Volumes({volume, volume, volume, volume}),
                   LanguageState{kSwedish});
    EXPECT_EQ(OpsOf(s, SurfaceOp::Line).size(), 4u) << "volume " << volume;
    EXPECT_EQ(OpsOf(s, SurfaceOp::Box).size(), 3u);  // background, the legend's plate and box
    EXPECT_EQ(OpsOf(s, SurfaceOp::Text).size(), 1u);
  }
}

// One damaged record (a volume that is no number or infinite) is passed over: the other bars
// keep the heights the finite volumes give, and that bar has none.
TEST(VolumePane, AVolumeThatIsNotFiniteIsPassedOver) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  for (const float damaged : {kInf, -kInf, std::numeric_limits<float>::quiet_NaN()}) {
    RecordingSurface s;
    DrawVolumePane(s, ChartView{1, 5, 4, 3, 1}, kPane, kStyle, Volumes({100, 200, damaged, 300, 100}),
                   LanguageState{kSwedish});
    const auto lines = OpsOf(s, SurfaceOp::Line);
    ASSERT_EQ(lines.size(), 4u + 4u) << "volume " << damaged;
    // k = 73 / 200 as for the finite volumes alone.
    const std::array<Quad, 4> bars{Quad{7, 489, 7, 489}, Quad{11, 489, 11, 452}, Quad{19, 489, 19, 416},
                                   Quad{23, 489, 23, 489}};
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(Ends(lines[4 + i]), bars[i]) << "volume " << damaged << ", bar " << i;
    EXPECT_EQ(OpsOf(s, SurfaceOp::Text).size(), 1u);
  }
}

}  // namespace
}  // namespace pk
