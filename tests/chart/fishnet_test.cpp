// The FishNet: which lengths are drawn, where the lines break, the range guard and the
// too-few-prices message.
#include "chart/fishnet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "chart/polygon.h"
#include "chart/recording_surface.h"
#include "core/parallel_parts.h"
#include "core/price_test_helpers.h"
#include "indicators/kernel_level.h"
#include "indicators/moving_averages.h"
#include "platform/message_presenter.h"
#include "support/testdata.h"

namespace pk {
namespace {

PriceSeries Closes(const std::vector<float>& closes) {
  PriceSeries bars = EmptyPriceSeries();
  for (float c : closes) {
    PriceBar b;
    b.Close = b.High = b.Low = c;
    bars.push_back(b);
  }
  return bars;
}

class FishNet : public testing::Test {
 protected:
  std::vector<RecordedDraw> Draw(const PriceSeries& bars, float axis_min, float axis_max, FishNetRange range,
                                 bool show_errors = false) {
    surface.Forget();
    const PlotArea area{&surface, 7, 734, 16, 479, 1, BarCount(bars), 4, 10};
    DrawFishNet(area, bars, axis_min, axis_max, 0x123456, range, {{&presenter, nullptr}, false, show_errors});
    return surface.Ops();
  }
  RecordingSurface surface;
  RecordingPresenter presenter;
};

TEST_F(FishNet, LengthsBeyondTheSeriesDrawNothing) {
  std::vector<float> closes;
  for (int i = 0; i < 100; ++i) closes.push_back(10 + i * 0.1f);
  const auto ops = Draw(Closes(closes), 5, 25, {1, 250, 1});
  ASSERT_EQ(ops.size(), 100u);  // one whole line for each length 1..100
  for (const RecordedDraw& d : ops) {
    EXPECT_EQ(d.Op, SurfaceOp::Polyline);
    EXPECT_EQ(d.Points.size(), 100u);
    EXPECT_EQ(d.Pen.ForeColor, 0x123456);
    EXPECT_EQ(d.Pen.Style, DrawStyle::Solid);
    EXPECT_EQ(d.Pen.Fill, FillStyle::Transparent);
  }
  EXPECT_TRUE(presenter.shown().empty());  // computed quietly
}

TEST_F(FishNet, OneMessagePerDrawingForTooShortASeries) {
  Draw(Closes({10, 11, 12}), 5, 25, {1, 250, 1}, true);
  ASSERT_EQ(presenter.shown().size(), 1u);
  EXPECT_EQ(presenter.last().text, "Det finns för få lagrade kurser för att beräkna medelvärdet");
}

TEST_F(FishNet, LineBreaksWhereTheAverageTouchesTheAxisEnds) {
  // Length 1 is the close: 45 stands alone (nothing), 40 and 50 are the axis ends.
  const auto ops = Draw(Closes({45, 40, 46, 47, 50, 48, 49}), 40, 50, {1, 1, 1});
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].Points, (std::vector<SurfacePoint>{{15, 419}, {19, 409}}));
  EXPECT_EQ(ops[1].Points, (std::vector<SurfacePoint>{{27, 399}, {31, 389}}));
}

TEST_F(FishNet, PointsRoundHalfToEven) {
  surface.Forget();
  const PlotArea area{&surface, 7, 734, 16, 479, 1, 2, 2.5f, 2.5f};
  DrawFishNet(area, Closes({41, 43}), 40, 50, 0, {1, 1, 1}, {});
  ASSERT_EQ(surface.Ops().size(), 1u);
  // x 7 and 9.5, y 476.5 and 471.5.
  EXPECT_EQ(surface.Ops()[0].Points, (std::vector<SurfacePoint>{{7, 476}, {10, 472}}));
}

TEST_F(FishNet, RangesThatCannotBeSteppedThrough) {
  const PriceSeries bars = Closes({10, 11, 12, 13, 14});
  EXPECT_EQ(Draw(bars, 5, 25, {0, 0, 0}).size(), 5u);  // never saved: 1 to 250 by 1
  EXPECT_EQ(Draw(bars, 5, 25, {2, 250, 0}).size(), 5u);
  EXPECT_EQ(Draw(bars, 5, 25, {2, 5, 2}).size(), 2u);  // lengths 2 and 4
  EXPECT_TRUE(Draw(bars, 5, 25, {4, 3, 1}).empty());
  EXPECT_EQ(Draw(bars, 5, 25, {5, 2147483647, 2147483647}).size(), 1u);  // no overflow past the longest
}

// The drawing as it was made one length at a time: each length's average of the close by
// SmaOfClose up to the last visible bar, its points collected where it lies strictly inside
// the axis.
std::vector<std::vector<SurfacePoint>> OneLengthAtATime(const PlotArea& area, const PriceSeries& bars,
                                                        float axis_min, float axis_max,
                                                        const FishNetRange& range) {
  std::vector<std::vector<SurfacePoint>> lines;
  const int count = BarCount(bars);
  RecordingSurface unused;
  Polygon polygon;
  polygon.Device(unused);
  IndicatorSeries average;
  for (std::int64_t length = range.Shortest; length <= range.Longest; length += range.Step) {
    const int needed =
        length <= count ? std::max(std::min(count, area.Last), static_cast<int>(length)) : count;
    // A length beyond the bars refuses and leaves zeros.
    EXPECT_EQ(SmaOfClose(bars, average, static_cast<int>(length), needed, IndicatorContext{}).ok(),
              length <= count);
    const auto close_run = [&] {
      if (polygon.Points().size() >= 2) lines.push_back(polygon.Points());
      polygon.Clear();
    };
    for (std::int32_t i = 0; i <= area.Last - area.First; ++i) {
      const std::int32_t bar = area.First + i;
      const float value = bar >= 1 && bar < static_cast<std::int32_t>(average.size()) ? average[bar] : 0.0f;
      if (axis_min < value && value < axis_max)
        polygon.Point(
            static_cast<float>(area.Pitch * static_cast<float>(i) + static_cast<float>(area.PlotLeft)),
            static_cast<float>(area.PlotBottom - (value - axis_min) * area.PixelsPerUnit));
      else
        close_run();
    }
    close_run();
  }
  return lines;
}

struct SideBySideCase {
  const char* name;
  const char* file;
  std::int32_t first, last;  // visible bars; 0 last: the series' last
  FishNetRange range;
  float axis_min, axis_max, pixels_per_unit;
};

void PrintTo(const SideBySideCase& c, std::ostream* os) {
  *os << c.name;
}

class FishNetAverages : public testing::TestWithParam<SideBySideCase> {};

// The averages of all lengths are worked side by side; every point must be the one the
// length's own average gives. Far more pixels per unit than a chart uses make one unit in
// the last place of an average a different pixel, so the floats are compared bit for bit.
TEST_P(FishNetAverages, EveryPointAsEachLengthsOwnAverageGivesIt) {
  const SideBySideCase& c = GetParam();
  PK_REQUIRE_TESTDATA(c.file);
  const PriceSeries bars = test::ReadCsvPrices(test::TestDataDir() / c.file);
  ASSERT_GT(BarCount(bars), 700);
  const std::int32_t last = c.last == 0 ? BarCount(bars) : c.last;
  RecordingSurface unused;
  const PlotArea area{&unused, 7, 20000, 16, 2000000, c.first, last, 1, c.pixels_per_unit};
  const auto expected = OneLengthAtATime(area, bars, c.axis_min, c.axis_max, UsableFishNetRange(c.range));
  ASSERT_FALSE(expected.empty());
  // Every instruction-set level the processor has works the averages its own way, and the
  // lines are cut into bands worked side by side.
  const KernelLevel supported = SupportedKernelLevel();
  for (const auto& [level, parts] : {std::pair{KernelLevel::Portable, 1}, std::pair{supported, 1},
                                     std::pair{KernelLevel::Portable, 3}, std::pair{supported, 5}}) {
    SetKernelLevel(level);
    SetMostParts(parts);
    RecordingSurface surface;
    DrawFishNet({&surface, 7, 20000, 16, 2000000, c.first, last, 1, c.pixels_per_unit}, bars, c.axis_min,
                c.axis_max, 0x123456, c.range, {});
    std::vector<std::vector<SurfacePoint>> drawn;
    for (const RecordedDraw& d : surface.Ops()) {
      EXPECT_EQ(d.Op, SurfaceOp::Polyline);
      drawn.push_back(d.Points);
    }
    EXPECT_EQ(drawn.size(), expected.size())
        << "level " << static_cast<int>(level) << ", " << parts << " parts";
    for (std::size_t i = 0; i < std::min(drawn.size(), expected.size()); ++i)
      if (drawn[i] != expected[i]) {
        ADD_FAILURE() << "polyline " << i << " differs at level " << static_cast<int>(level) << ", " << parts
                      << " parts";
        break;
      }
  }
  SetKernelLevel(supported);
  SetMostParts(0);
}

INSTANTIATE_TEST_SUITE_P(
    RealSeries, FishNetAverages,
    testing::Values(
        // Every bar, lengths 1 to 250, y far beyond 2^22 pixels: both roundings.
        SideBySideCase{"goog_all", "prices/backtesting-py/GOOG.csv", 1, 0, {1, 250, 1}, 0, 1e9f, 16384},
        // Every bar with lengths past a batch of 256 and a step: bands of both batches.
        SideBySideCase{"goog_all_steps", "prices/backtesting-py/GOOG.csv", 1, 0, {3, 700, 2}, 0, 1e9f, 1000},
        // A window into the series, lengths past a batch of 256 and a step.
        SideBySideCase{
            "goog_window", "prices/backtesting-py/GOOG.csv", 900, 1500, {3, 700, 2}, 0, 1e9f, 1000},
        // An axis the averages leave and enter: the lines break.
        SideBySideCase{
            "orcl_breaks", "prices/backtrader/orcl-2003-2005.txt", 1, 0, {1, 250, 1}, 11.5f, 13.5f, 1000},
        // Visible bars beyond both ends of a long series, in runs side by side.
        SideBySideCase{
            "goog_beyond", "prices/backtesting-py/GOOG.csv", -20, 2200, {1, 250, 1}, -1, 1e9f, 1000},
        // Visible bars beyond both ends of the series and lengths beyond it: zeros inside the axis.
        SideBySideCase{
            "orcl_beyond", "prices/backtrader/orcl-2003-2005.txt", -5, 800, {700, 800, 7}, -1, 100, 100}),
    [](const testing::TestParamInfo<SideBySideCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pk
