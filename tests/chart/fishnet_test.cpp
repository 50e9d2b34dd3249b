// The FishNet: which lengths are drawn, where the lines break, the range guard and the
// too-few-prices message.
#include "chart/fishnet.h"

#include <gtest/gtest.h>

#include "chart/recording_surface.h"
#include "platform/message_presenter.h"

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

}  // namespace
}  // namespace pk
