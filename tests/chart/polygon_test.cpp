// The polyline collector: rounding of points and drawing of runs of two or more.
#include "chart/polygon.h"

#include <gtest/gtest.h>

#include "chart/recording_surface.h"

namespace pk {
namespace {

TEST(Polygon, RoundsPointsHalfToEvenAndDrawsOnePolyline) {
  RecordingSurface s;
  Polygon p;
  p.Device(s);
  p.Point(10.5f, 20.5f);
  p.Point(11.5f, 21.4999f);
  p.Point(12.0f, -3.5f);
  EXPECT_EQ(p.Points(), (std::vector<SurfacePoint>{{10, 20}, {12, 21}, {12, -4}}));
  p.Draw();
  EXPECT_TRUE(p.Points().empty());
  ASSERT_EQ(s.Ops().size(), 1u);
  EXPECT_EQ(s.Ops()[0].Op, SurfaceOp::Polyline);
  EXPECT_EQ(s.Ops()[0].Points.size(), 3u);
}

TEST(Polygon, OnePointDrawsNothing) {
  RecordingSurface s;
  Polygon p;
  p.Device(s);
  p.Point(1, 1);
  p.Draw();
  p.Draw();
  EXPECT_TRUE(s.Ops().empty());
  p.Point(1, 1);
  p.Clear();
  EXPECT_TRUE(p.Points().empty());
}

}  // namespace
}  // namespace pk
