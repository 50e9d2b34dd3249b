// Round axis steps: the step table, the axis choice for a range and the volume histogram.
#include "chart/scale_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace pk {
namespace {

const ScaleStepTable& Steps() {
  static const ScaleStepTable table = InitScaleSteps();
  return table;
}

TEST(ScaleSteps, TableRunsFromThousandthsToHundredMillion) {
  const float expected[] = {0.001f, 0.002f, 0.0025f, 0.005f, 0.01f, 0.02f, 0.025f, 0.05f,
                            0.1f,   0.2f,   0.25f,   0.5f,   1,     2,     2.5f,   5};
  for (int i = 1; i <= 16; ++i) EXPECT_EQ(Steps()(i).Step, expected[i - 1]) << i;
  EXPECT_EQ(Steps()(44).Step, 50000000.0f);
  EXPECT_EQ(Steps()(45), (ScaleStep{100000000.0f, 5}));
  for (int i = 1; i <= 44; ++i) EXPECT_EQ(Steps()(i).MinorDivisions, (i % 4 == 2) ? 4 : 5) << i;
}

struct NiceRow {
  const char* name;
  float low, high;
  int wanted;
  AxisScale axis;
  AxisValues values = AxisValues::Any;
};

class NiceScaleRows : public testing::TestWithParam<NiceRow> {};

TEST_P(NiceScaleRows, PicksStartStepAndCount) {
  const NiceRow& r = GetParam();
  const AxisScale a = NiceScale(Steps(), r.low, r.high, r.wanted, r.values);
  EXPECT_EQ(a, r.axis) << "start " << a.Start << " step " << a.Step << " count " << a.Count << " minor "
                       << a.Minor;
  EXPECT_LE(a.Start, r.low);
  EXPECT_GE(static_cast<float>(a.Start + static_cast<double>(a.Step) * a.Count), r.high);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, NiceScaleRows,
    testing::Values(NiceRow{"PartExample", 41.3f, 57.9f, 10, {40, 2, 9, 4}},
                    NiceRow{"LowOnAStepStartsOneLower", 40, 57.9f, 10, {38, 2, 10, 4}},
                    NiceRow{"LowZeroStartsAtZero", 0, 57.9f, 10, {0, 10, 6, 5}},
                    NiceRow{"QuotientOnAStepTakesTheNext", 0, 20, 10, {0, 2.5f, 8, 5}},
                    NiceRow{"FiveWantedSteps", 41.3f, 57.9f, 5, {40, 5, 4, 5}},
                    NiceRow{"CentShare", 0.0123f, 0.0131f, 10, {0.0122f, 0.0001f, 9, 5}},
                    NiceRow{"WholeVolumesStepTwoForTwoAndAHalf", 0, 11, 5, {0, 2, 6, 4}, AxisValues::Whole},
                    NiceRow{"WholeVolumesStepOneForFractions", 0, 3, 10, {0, 1, 3, 5}, AxisValues::Whole},
                    NiceRow{"WholeVolumesKeepWholeSteps", 0, 110, 5, {0, 25, 5, 5}, AxisValues::Whole},
                    NiceRow{"NegativeLowStartsBelowIt", -5.3f, 12, 10, {-6, 2, 9, 4}},
                    // Past the table the series goes on: a few round steps, as for any price.
                    NiceRow{"BeyondTheTable", 0, 2e9f, 10, {0, 2.5e8f, 8, 5}},
                    NiceRow{"BillionsStepTwo", 1.3e9f, 2.9e9f, 10, {1.2e9f, 2e8f, 9, 4}},
                    NiceRow{"UnitErrorCloses", 5.2e14f, 4.9e15f, 10, {5e14f, 5e14f, 9, 5}},
                    NiceRow{"TensOfQuadrillions", 1e15f, 1e16f, 10, {0, 1e15f, 10, 5}},
                    NiceRow{"BeyondEveryFloatStep", 0, 3.4e38f, 1, {0, 2.5e38f, 2, 5}},
                    NiceRow{"FlatRangeStillCoversHigh", 40, 40, 10, {39.999f, 0.001f, 1, 5}}),
    [](const testing::TestParamInfo<NiceRow>& info) { return std::string(info.param.name); });

TEST(NiceScale, TinyStepAtAMillionReturnsAtOnce) {
  const float low = 1000000.0f, high = 1000000.0625f;  // two neighbouring floats
  const AxisScale a = NiceScale(Steps(), low, high, 10);
  EXPECT_EQ(a.Step, 0.01f);
  EXPECT_LT(a.Start, low);
  EXPECT_GT(a.Start, low - 0.1f);
  EXPECT_GE(a.Count, 1);
  EXPECT_LE(a.Count, 10);
  // Far beyond any real price the answer still comes back bounded.
  const AxisScale huge = NiceScale(Steps(), 3e38f, 3.2e38f, 10);
  EXPECT_EQ(huge.Step, 2e36f);
  EXPECT_LE(huge.Start, 3e38f);
  EXPECT_LE(huge.Count, 10);
}

// The same bars at any size get the same axis: as many steps, of the same mantissa, from
// the cents down to the smallest prices a float holds in full and up to the millions.
TEST(NiceScale, SameShapeAtAnySizeGetsTheSameSteps) {
  const AxisScale base = NiceScale(Steps(), 12.3f, 13.1f, 10);
  for (int power = -36; power <= 6; ++power) {
    const double size = std::pow(10.0, power);
    const auto low = static_cast<float>(12.3 * size), high = static_cast<float>(13.1 * size);
    const AxisScale a = NiceScale(Steps(), low, high, 10);
    SCOPED_TRACE("10^" + std::to_string(power));
    EXPECT_NEAR(a.Step / size, 0.1, 1e-7);
    EXPECT_EQ(a.Minor, base.Minor);
    EXPECT_GE(a.Count, base.Count - 1);
    EXPECT_LE(a.Count, base.Count + 1);
    // The axis reaches at most one step past the prices at either end.
    const double step = a.Step * (1 + 1e-4);  // a float low on a step starts one below it
    EXPECT_LT(a.Start, low);
    EXPECT_LE(low - static_cast<double>(a.Start), step);
    EXPECT_GE(a.Start + static_cast<double>(a.Step) * a.Count, high * (1 - 1e-6));
    EXPECT_LE(a.Start + static_cast<double>(a.Step) * a.Count - high, step);
  }
}

// The decimals a price scale's labels need for each kind of step: the step's first digit,
// and one more for the second digit of a 2,5 kind.
TEST(ScaleLabelDecimals, PerStep) {
  const struct {
    double step;
    int decimals;
  } rows[] = {{100, 2},     {2.5, 2},      {1, 2},        {0.25, 2},     {0.1, 2},   {0.05, 2},
              {0.025, 3},   {0.01, 2},     {0.005, 3},    {0.0025, 4},   {0.001, 3}, {0.0001f, 4},
              {0.0005f, 4}, {0.00025f, 5}, {2.5e-9f, 10}, {1.4e-45, 46}, {0, 2},     {-1, 2}};
  for (const auto& r : rows) EXPECT_EQ(ScaleLabelDecimals(r.step), r.decimals) << r.step;
}

// The search as a loop over n = 0, 1, 2, ... and c = 1, 2, ..., for ranges where it ends soon.
AxisScale LoopedScale(float low, float high, float s, int minor) {
  const auto product = [s](long long n) { return static_cast<float>(static_cast<double>(n) * s); };
  long long n = 0;
  while (!((product(n) < low || low == 0) && product(n + 1) >= low)) ++n;
  long long c = 1;
  while (!(product(n + c) >= high)) ++c;
  return {product(n), s, static_cast<std::int32_t>(c), minor};
}

TEST(NiceScale, AgreesWithTheSteppingSearch) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> level(0.0f, 3000.0f), spread(0.0f, 0.3f);
  for (int i = 0; i < 3000; ++i) {
    const float low = i % 50 == 0 ? 0.0f : level(random);
    const float high = low + low * spread(random) + (i % 7 == 0 ? 0.0f : 0.01f);
    const AxisScale a = NiceScale(Steps(), low, high, i % 3 == 0 ? 5 : 10);
    ASSERT_EQ(a, LoopedScale(low, high, a.Step, a.Minor)) << low << ".." << high;
  }
}

PriceSeries Closes(std::initializer_list<std::pair<float, float>> close_volume) {
  PriceSeries bars = EmptyPriceSeries();
  for (auto [close, volume] : close_volume) {
    PriceBar b;
    b.Close = b.High = b.Low = close;
    b.Volume = volume;
    bars.push_back(b);
  }
  return bars;
}

TEST(PriceVolumeHistogram, SumsVolumesPerMinorBand) {
  // Axis 40..58 in steps of 2 with 4 minor divisions: 36 bands of 0.5.
  const PriceSeries bars = Closes(
      {{40, 1}, {40.49f, 2}, {40.5f, 4}, {57.99f, 8}, {58, 16}, {39.9f, 32}, {45.2f, 64}, {45.3f, 128}});
  const PriceVolumeHistogram h = BuildPriceVolumeHistogram(bars, 1, 8, {40, 2, 9, 4});
  ASSERT_EQ(h.Bands.size(), 36u);
  EXPECT_TRUE(h.Any);
  EXPECT_EQ(h.Bands[0], 3);
  EXPECT_EQ(h.Bands[1], 4);
  EXPECT_EQ(h.Bands[10], 192);
  EXPECT_EQ(h.Bands[35], 8);  // the top close 58 and the close below the axis fall in no band
  float total = 0;
  for (float v : h.Bands) total += v;
  EXPECT_EQ(total, 207);
  // Only the bars of the view count.
  EXPECT_EQ(BuildPriceVolumeHistogram(bars, 2, 3, {40, 2, 9, 4}).Bands[0], 2);
}

TEST(PriceVolumeHistogram, NoVolumeMeansNothingToDraw) {
  const PriceVolumeHistogram h = BuildPriceVolumeHistogram(Closes({{41, 0}, {42, 0}}), 1, 2, {40, 2, 9, 4});
  EXPECT_EQ(h.Bands.size(), 36u);
  EXPECT_FALSE(h.Any);
}

}  // namespace
}  // namespace pk
