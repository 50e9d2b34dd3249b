// The volume indicators: hand-worked float32 cases of their warm-ups, carries, zero
// divisors and seeds, their edge cases, messages and lengths below 1.
#include "indicators/volume_indicators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <tuple>

#include "indicators/indicator_test_util.h"
#include "support/price_walk.h"

namespace pk {
namespace {

using test::BarsFromHlcv;
using test::Filled;
using test::NearSeries;
using test::SameSeries;
using test::Series;

using test::OneLine;
using test::RefusalCase;

// Routines that take no length ignore the table's n. CalcOBV's and CalcVolumeOscillator's own
// results are not used, so their adapters return success themselves.
Status Mfi(const PriceSeries& b, IndicatorSeries& o, int n, const IndicatorContext& ctx) {
  return CalcMFI(b, o, n, BarCount(b), ctx);
}
Status AccumDist(const PriceSeries& b, IndicatorSeries& o, int, const IndicatorContext& ctx) {
  return CalcAccumDist(b, o, BarCount(b), ctx);
}
Status ChaikinOsc(const PriceSeries& b, IndicatorSeries& o, int, const IndicatorContext& ctx) {
  return CalcChaikinOsc(b, o, BarCount(b), ctx);
}
Status Eom(const PriceSeries& b, IndicatorSeries& o, int n, const IndicatorContext& ctx) {
  return CalcEaseOfMovement(b, o, n, BarCount(b), ctx);
}
Status Nvi(const PriceSeries& b, IndicatorSeries& o, int, const IndicatorContext& ctx) {
  return CalcNVI(b, o, BarCount(b), ctx);
}
Status Pvi(const PriceSeries& b, IndicatorSeries& o, int, const IndicatorContext& ctx) {
  return CalcPVI(b, o, BarCount(b), ctx);
}
Status Obv(const PriceSeries& b, IndicatorSeries& o, int, const IndicatorContext&) {
  CalcOBV(b, o, BarCount(b));
  return Status::Ok();
}
// Fixes the second length q and lets the table's length drive p.
OneLine VolumeOsc(int q) {
  return [q](const PriceSeries& b, IndicatorSeries& o, int p, const IndicatorContext&) {
    CalcVolumeOscillator(b, o, p, q, BarCount(b));
    return Status::Ok();
  };
}
Status VolumeRoc(const PriceSeries& b, IndicatorSeries& o, int n, const IndicatorContext& ctx) {
  return CalcVolumeROC(b, o, n, BarCount(b), ctx);
}

// Bars whose high, low and close all equal the typical price.
PriceSeries FlatBars(std::initializer_list<float> prices, std::initializer_list<float> volumes) {
  PriceSeries bars = EmptyPriceSeries();
  // The volumes list must be at least as long as the prices, because its iterator is not checked.
  auto v = volumes.begin();
  for (float p : prices) bars.push_back(BarsFromHlcv({{p, p, p, *v++}})[1]);
  return bars;
}

PriceSeries ClosesAndVolumes(std::initializer_list<float> closes, std::initializer_list<float> volumes) {
  PriceSeries bars = EmptyPriceSeries();
  auto v = volumes.begin();
  // High and low sit 1 above and below the close, so every bar has a range of 2.
  for (float c : closes) bars.push_back(BarsFromHlcv({{c + 1, c - 1, c, *v++}})[1]);
  return bars;
}

using test::HandCase;

// A volume that is no number or infinite counts as damaged in the rows below.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class VolumeIndicatorHandCases : public ::testing::TestWithParam<HandCase> {};

TEST_P(VolumeIndicatorHandCases, Values) {
  test::ExpectHandCase(GetParam(), /*presize=*/true);
}

// Traces: in MFI row 1, bar 3 has a positive flow of 22 against a negative 30.0001, and 100 - 100
// / (1 + 22 / 30.0001) = 42.31. A/D bar 2 is ((11 - 8) - (12 - 11)) / (12 - 8) x 100 = 50, and bar
// 4 adds -1 x 200. NVI bar 3, on falling volume, is 20 x (1 + 1 / 11) = 21.818. PVI bar 4, on
// rising volume, is 20 x (1 - 1 / 12) = 18.333. PVI's seed is (9 - 10) / 10 x 50 = -5. Volume ROC
// bar 4 is (0 - 200) / 200 = -100 %, and bar 6 carries because bar 4's volume is 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, VolumeIndicatorHandCases,
    ::testing::Values(
        // Flows 10, 22, 30, 48, 60: +22 -30 on bar 3, +48 on bar 4 (then +22 leaves), none on
        // bar 5 (then -30 leaves); the negative sum keeps its 0.0001.
        HandCase{"MFI: 50 before bar n, carried flow sums", Mfi,
                 FlatBars({10, 11, 10, 12, 12}, {1, 2, 3, 4, 5}), 3,
                 Series({50, 50, 42.307610f, 69.999931f, 61.538384f})},
        HandCase{"MFI: a rising series stays just below 100", Mfi, FlatBars({1, 2, 3}, {1, 1, 1}), 2,
                 Series({50, 99.995003f, 99.998001f})},
        HandCase{"MFI: an unchanged price gives 0", Mfi, FlatBars({7, 7, 7, 7}, {1, 2, 3, 4}), 2,
                 Series({50, 0, 0, 0})},
        // A falling flow of 1e20 swallows the 0.0001; once it leaves, the negative sum is
        // exactly 0 and the ratio is the positive sum itself (13).
        HandCase{"MFI: a negative sum of exactly 0 uses the positive sum", Mfi,
                 FlatBars({10, 5, 6, 7}, {1, 2e19f, 1, 1}), 2, Series({50, 0, 0, 92.857140f})},
        HandCase{"MFI n = count: one computed bar", Mfi, FlatBars({1, 2, 3}, {1, 1, 1}), 3,
                 Series({50, 50, 99.998001f})},
        HandCase{"A/D: 0 on bar 1, a bar without range carries", AccumDist,
                 BarsFromHlcv({{10, 8, 9, 100}, {12, 8, 11, 100}, {5, 5, 5, 100}, {10, 6, 6, 200}}), 0,
                 Series({0, 50, 50, -150})},
        HandCase{"Chaikin oscillator of a line without range is 0", ChaikinOsc,
                 FlatBars({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), 0, Filled(10, 0)},
        // Box 50 on bar 2, carried on the rangeless bar 3, 0 on bar 4 (no volume); moves are
        // half the change of the range: 1, -2, 2. Raw 0, 0.02, -0.04, 0 averaged over 2.
        HandCase{"ease of movement: range change over volume per range", Eom,
                 BarsFromHlcv({{10, 8, 0, 100}, {12, 8, 0, 200}, {11, 11, 0, 50}, {13, 9, 0, 0}}), 2,
                 Series({0, 0.0099999998f, -0.0099999998f, -0.02f})},
        // Seed (11 - 10) / 10 x 200 = 20 on bars 1 and 2.
        HandCase{"NVI: updates on falling volume", Nvi,
                 ClosesAndVolumes({10, 11, 12, 11, 12}, {100, 200, 100, 300, 50}), 0,
                 Series({20, 20, 21.818182f, 21.818182f, 23.801653f})},
        HandCase{"PVI: updates on rising volume", Pvi,
                 ClosesAndVolumes({10, 11, 12, 11, 12}, {100, 200, 100, 300, 50}), 0,
                 Series({20, 20, 20, 18.333334f, 18.333334f})},
        HandCase{"NVI: equal first closes start from 1", Nvi,
                 ClosesAndVolumes({10, 10, 12, 11}, {100, 200, 100, 300}), 0, Series({1, 1, 1.2f, 1.2f})},
        HandCase{"PVI: a falling start gives a negative seed", Pvi,
                 ClosesAndVolumes({10, 9, 9, 18}, {100, 50, 100, 300}), 0, Series({-5, -5, -5, -10})},
        HandCase{"NVI: a zero previous close carries", Nvi,
                 ClosesAndVolumes({10, 11, 0, 5}, {100, 200, 100, 50}), 0, Series({20, 20, 0, 0})},
        HandCase{"OBV: 0 on bar 1, an equal close carries", Obv,
                 ClosesAndVolumes({10, 11, 11, 9}, {100, 200, 300, 400}), 0, Series({0, 200, 200, -200})},
        // p = 1 (the volume itself) against q = 3; the first average is 0 on bar 2, which
        // carries bar 1's value from before it became 100.
        HandCase{"volume oscillator: divided by the first average, 100 on bar 1", VolumeOsc(3),
                 FlatBars({1, 1, 1, 1}, {0, 0, 30, 30}), 1, Series({100, 0, 50, 25})},
        HandCase{"volume oscillator: a length equal to the count gives zeros", VolumeOsc(2),
                 FlatBars({1, 1, 1, 1}, {0, 0, 30, 30}), 4, Series({0, 0, 0, 0})},
        HandCase{"volume rate of change: 100 on bars 1..n, a zero volume n back carries", VolumeRoc,
                 FlatBars({1, 1, 1, 1, 1, 1}, {100, 200, 150, 0, 300, 450}), 2,
                 Series({100, 100, 50, -100, 100, 100})},
        // A damaged volume (no number or infinite) is passed over, each line as it defines it.
        HandCase{"MFI: a damaged volume adds no flow", Mfi,
                 FlatBars({10, 11, 10, 12, 12}, {1, kNaN, 3, 4, 5}), 3,
                 Series({50, 50, 0, 61.538383f, 61.538383f})},
        HandCase{"A/D: a damaged volume carries", AccumDist,
                 BarsFromHlcv({{10, 8, 9, 100}, {12, 8, 11, kNaN}, {10, 6, 6, 200}}), 0,
                 Series({0, 0, -200})},
        // Raw 0.02, none on bar 3, -3 / 50 on the rangeless bar 4 (bar 2's box), 4 / 50.
        HandCase{"ease of movement: a damaged volume gives no raw value and no box", Eom,
                 BarsFromHlcv(
                     {{10, 8, 0, 100}, {12, 8, 0, 200}, {14, 8, 0, kNaN}, {13, 13, 0, 50}, {17, 9, 0, 400}}),
                 2, Series({0, 0.0099999998f, 0.0099999998f, -0.03f, 0.0099999998f})},
        HandCase{"NVI: a damaged second volume seeds with 1", Nvi,
                 ClosesAndVolumes({10, 11, 12, 11}, {100, kNaN, 100, 50}), 0, Series({1, 1, 1, 0.91666669f})},
        HandCase{"NVI: no volume change into or out of a damaged volume", Nvi,
                 ClosesAndVolumes({10, 11, 12, 11, 12}, {100, 200, kInf, 300, 50}), 0,
                 Series({20, 20, 20, 20, 21.818182f})},
        HandCase{"PVI: no volume change into or out of a damaged volume", Pvi,
                 ClosesAndVolumes({10, 11, 12, 11, 12}, {100, 200, kInf, 300, 400}), 0,
                 Series({20, 20, 20, 20, 21.818182f})},
        HandCase{"OBV: a damaged volume carries", Obv,
                 ClosesAndVolumes({10, 11, 12, 11}, {100, kNaN, 300, 400}), 0, Series({0, 0, 300, -100})},
        // The averages start at bar 2's 0 and stand still on bar 4: 30 against 15, then 22.5.
        HandCase{"volume oscillator: the averages pass over damaged volumes", VolumeOsc(3),
                 FlatBars({1, 1, 1, 1, 1}, {kNaN, 0, 30, -kInf, 30}), 1, Series({100, 0, 50, 50, 25})},
        HandCase{"volume rate of change: a damaged volume now or n back carries", VolumeRoc,
                 FlatBars({1, 1, 1, 1, 1, 1}, {100, 200, 150, kNaN, 300, 450}), 2,
                 Series({100, 100, 50, 50, 100, 100})}));

// Every volume indicator on a walk with one damaged volume: the bars before it stay as they
// were, and the line carries on past it with finite values; a volume that is no number and
// an infinite one are passed over alike. A finite volume, however large, is worked as it is.
struct DamageRow {
  const char* name;
  OneLine routine;
  // The length passed to the routine; it is 0 for lines that take none.
  int n;
  // PrintTo makes gtest show the indicator's name for each parameter.
  friend void PrintTo(const DamageRow& r, std::ostream* os) { *os << r.name; }
};

class DamagedVolume : public ::testing::TestWithParam<std::tuple<DamageRow, float>> {};

TEST_P(DamagedVolume, TheLineCarriesOnPastIt) {
  const DamageRow& row = std::get<0>(GetParam());
  const float volume = std::get<1>(GetParam());
  constexpr int kBars = 60;
  // Bar 30 of 60 is damaged, which leaves a long clean stretch on each side.
  constexpr int kDamaged = 30;
  const PriceSeries clean = test::RandomWalkBars(kBars);
  // Runs the routine on a copy of the walk with bar 30's volume replaced. The output is sized to
  // 60 bars first.
  const auto line = [&](float damage) {
    PriceSeries bars = clean;
    bars[kDamaged].Volume = damage;
    IndicatorSeries out;
    SizeSeries(out, kBars);
    EXPECT_TRUE(row.routine(bars, out, row.n, {}).ok());
    return out;
  };
  const IndicatorSeries damaged = line(volume);
  // A run with the walk's own volume is cut to its first 30 slots, slot 0 and bars 1 to 29. The
  // damaged run must match it before bar 30.
  IndicatorSeries before = line(clean[kDamaged].Volume);
  before.resize(kDamaged);
  EXPECT_TRUE(SameSeries(IndicatorSeries(damaged.begin(), damaged.begin() + kDamaged), before));
  // A finite volume such as 3e38 is worked as it is, so only the bars after it must be finite. A
  // NaN or infinite volume must also leave bar 30 itself finite.
  for (int i = std::isfinite(volume) ? kDamaged + 1 : kDamaged; i <= kBars; ++i)
    ASSERT_TRUE(std::isfinite(damaged[i])) << "bar " << i << ": " << damaged[i];
  if (!std::isfinite(volume)) {
    // A NaN and an infinite volume must give identical lines, so each is checked against the run
    // with the other.
    EXPECT_TRUE(SameSeries(damaged, line(std::isnan(volume) ? kInf : kNaN)));
  }
}

// Nine rows times three volumes give 27 cases. Each is named by joining the row name to NaN, Inf
// or 3e38, for example MFIInf.
INSTANTIATE_TEST_SUITE_P(
    Rows, DamagedVolume,
    ::testing::Combine(::testing::Values(DamageRow{"MFI", Mfi, 14}, DamageRow{"AccumDist", AccumDist, 0},
                                         DamageRow{"ChaikinOsc", ChaikinOsc, 0},
                                         DamageRow{"EaseOfMovement", Eom, 14}, DamageRow{"NVI", Nvi, 0},
                                         DamageRow{"PVI", Pvi, 0}, DamageRow{"OBV", Obv, 0},
                                         DamageRow{"VolumeOscillator", VolumeOsc(10), 5},
                                         DamageRow{"VolumeROC", VolumeRoc, 12}),
                       ::testing::Values(kNaN, kInf, 3e38f)),
    [](const auto& info) {
      const float v = std::get<1>(info.param);
      return std::string(std::get<0>(info.param).name) + (std::isnan(v)   ? "NaN"
                                                          : std::isinf(v) ? "Inf"
                                                                          : "3e38");
    });

// The ease of movement computes its last raw value too: the last average holds the last n.
TEST(CalcEaseOfMovement, LastAverageCoversTheLastNRawValues) {
  const PriceSeries bars = test::RandomWalkBars(40);
  IndicatorSeries n1, n3;
  EXPECT_TRUE(CalcEaseOfMovement(bars, n1, 1, 40, {}).ok());  // n = 1: the raw values themselves
  EXPECT_TRUE(CalcEaseOfMovement(bars, n3, 3, 40, {}).ok());
  EXPECT_NE(n1[40], 0.0f);
  // With n = 3, bar 40 must equal the mean of raw bars 38, 39 and 40, summed in double, within a
  // relative 1e-6 plus 1e-9. The check above ensures the last raw value is not left 0.
  EXPECT_NEAR(n3[40], (static_cast<double>(n1[38]) + n1[39] + n1[40]) / 3, 1e-6 * std::fabs(n3[40]) + 1e-9);
}

TEST(CalcChaikinOsc, NeedsTenBars) {
  test::MessageCapture cap;
  IndicatorSeries out = Filled(10, -7);
  // Ten bars is the first count that computes, against the nine-bar refusal below. Bar 10's slot
  // must move away from -7 without a message.
  EXPECT_TRUE(CalcChaikinOsc(test::RandomWalkBars(10), out, 10, cap.Chart()).ok());
  EXPECT_TRUE(cap.presenter.shown().empty());
  EXPECT_NE(out[10], -7.0f);
}

class VolumeIndicatorRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(VolumeIndicatorRefusals, MessageUnderTheQuietRuleAndZeros) {
  const RefusalCase& c = GetParam();
  // MFI and ease of movement refuse a length of 6 over 5 bars, and volume ROC refuses a length
  // equal to the count. A/D, the Chaikin oscillator, NVI and PVI refuse counts of 1, 9 and 3 bars.
  test::ExpectRefusalUnderTheQuietRule(c, test::RandomWalkBars(c.bars));
}

INSTANTIATE_TEST_SUITE_P(Rows, VolumeIndicatorRefusals,
                         ::testing::Values(RefusalCase{"MFI", Mfi, 5, 6, false},
                                           RefusalCase{"Accumulation/Distribution", AccumDist, 1, 0, true},
                                           RefusalCase{"Chaikin Oscillator", ChaikinOsc, 9, 0, false},
                                           RefusalCase{"Ease Of Movement", Eom, 5, 6, true},
                                           RefusalCase{"Negative Volume Index", Nvi, 3, 0, true},
                                           RefusalCase{"Positive Volume Index", Pvi, 3, 0, true},
                                           RefusalCase{"Volume Rate-Of-Change", VolumeRoc, 5, 5, true}));

// The volume oscillator and the OBV never show a message, not even for a chart.
TEST(VolumeIndicatorMessages, NoneFromTheVolumeOscillatorOrTheObv) {
  test::MessageCapture cap;
  const PriceSeries bars = test::RandomWalkBars(5);
  IndicatorSeries out;
  // Lengths at or above the count (5, 9) and below 1 (0, -1), in either position, give five zeros.
  for (int p : {5, 9, 0, -1}) {
    CalcVolumeOscillator(bars, out, p, 2, 5);
    EXPECT_TRUE(SameSeries(out, Filled(5, 0)));
    CalcVolumeOscillator(bars, out, 2, p, 5);
    EXPECT_TRUE(SameSeries(out, Filled(5, 0)));
  }
  // An empty series first, then a one-bar series whose only OBV value is 0.
  CalcOBV(EmptyPriceSeries(), out, 0);
  CalcOBV(test::RandomWalkBars(1), out, 1);
  EXPECT_TRUE(SameSeries(out, Series({0})));
  EXPECT_TRUE(cap.presenter.shown().empty());
}

TEST(VolumeIndicatorLengths, BelowOneGiveZerosWithoutAMessage) {
  const PriceSeries bars = test::RandomWalkBars(30);
  struct Row {
    const char* what;
    OneLine routine;
    bool sizes_its_output;
  };
  const Row rows[] = {{"MFI", Mfi, false},
                      {"ease of movement", Eom, true},
                      {"volume rate of change", VolumeRoc, true},
                      {"volume oscillator p", VolumeOsc(5), true}};
  for (const Row& row : rows) {
    for (int n : {0, -1}) {
      test::MessageCapture cap;
      IndicatorSeries out = Filled(30, -7.0f);
      EXPECT_TRUE(row.routine(bars, out, n, cap.Chart()).ok());
      // For a length below 1, MFI leaves the -7 prefill as it was, while the others overwrite
      // every slot with 0.
      EXPECT_TRUE(SameSeries(out, Filled(30, row.sizes_its_output ? 0.0f : -7.0f))) << row.what << " " << n;
      EXPECT_TRUE(cap.presenter.shown().empty()) << row.what << " " << n;
    }
  }
}

}  // namespace
}  // namespace pk
