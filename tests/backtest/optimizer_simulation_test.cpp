// The optimiser's simulator over small hand-made closes and signal states, with its
// worked example and the guards of a period whose money runs out.
#include "backtest/optimizer_simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "backtest_test_support.h"
#include "indicators/indicator_series.h"
#include "indicators/kernel_level.h"
#include "indicators/signal_builders.h"
#include "support/price_walk.h"

namespace pk {
namespace {

using test::CloseBars;
using test::States;

// A plain percentage commission, with invested amount and minimum left at 0.
OptimizeCommission Percent(float fraction) {
  return {OptimizeCommissionKind::Percent, fraction, 0, 0};
}
// The minimum kind keeps minimum / invested as its fraction, so Minimum(50, 10000) gives 0.005.
OptimizeCommission Minimum(std::int32_t minimum, float invested) {
  return {OptimizeCommissionKind::Minimum, static_cast<float>(minimum / static_cast<double>(invested)),
          invested, minimum};
}

// Closes and states are given from bar 1. A state of 1 buys and -1 sells. Start and end are bar
// numbers, and the remaining fields are the expected figures.
struct SimRow {
  const char* name;
  std::vector<float> closes;
  std::vector<std::int32_t> states;
  std::int32_t start, end;
  OptimizeCommission commission;
  std::int32_t trades, wins, losses;
  float largest, result;
};

TEST(SimulateOptimizeTrades, Rows) {
  // Percentage example: buy at 100 and sell at 110 for a 0.1 gain, less 0.0065 on each side, gives
  // 0.087, and the result is 1 + 0.087. Further rows: a break-even trade counts as neither a win
  // nor a loss. Trades compound (0.9 × 0.9 = 0.81). A close of 0 opens nothing. A total loss
  // leaves the result at 0 even when a later trade wins.
  const SimRow rows[] = {
      {"worked example, percentage", {100, 110}, {1, -1}, 1, 2, Percent(0.0065f), 1, 1, 0, 0.087f, 1.087f},
      {"worked example, minimum", {100, 110}, {1, -1}, 1, 2, Minimum(50, 10000), 1, 1, 0, 0.09f, 1.0904128f},
      {"empty period", {100, 110}, {1, -1}, 2, 1, Percent(0.01f), 0, 0, 0, 0, 1},
      {"one bar, not bar 2", {100, 110, 120}, {1, 1, 1}, 3, 3, Percent(0.01f), 1, 0, 1, 0, 0.98f},
      {"one bar without commission", {100, 110, 120}, {1, 1, 1}, 3, 3, Percent(0), 1, 0, 0, 0, 1},
      {"a held state is taken up from bar 3",
       {100, 110, 120, 130},
       {1, 1, 1, -1},
       3,
       4,
       Percent(0),
       1,
       1,
       0,
       10 / 120.0f,
       130 / 120.0f},
      {"but not from bar 2", {100, 110, 120, 130}, {1, 1, 1, -1}, 2, 4, Percent(0), 0, 0, 0, 0, 1},
      {"0 to buy opens", {100, 110, 120}, {0, 1, -1}, 2, 3, Percent(0), 1, 1, 0, 10 / 110.0f, 120 / 110.0f},
      {"open after the end closes there", {100, 110, 99}, {-1, 1, 1}, 2, 3, Percent(0), 1, 0, 1, 0, 0.9f},
      {"every trade loses", {100, 90, 100, 90}, {1, -1, 1, -1}, 1, 4, Percent(0), 2, 0, 2, 0, 0.81f},
      {"no entry at a close of 0", {0, 10, 20}, {1, 1, -1}, 1, 3, Percent(0), 0, 0, 0, 0, 1},
      {"a total loss ends the money",
       {100, 0, 10, 20},
       {1, -1, 1, -1},
       1,
       4,
       Percent(0.01f),
       2,
       1,
       1,
       0.98f,
       0},
      {"the minimum kind's money used up",
       {100, 0, 10, 20},
       {1, -1, 1, -1},
       1,
       4,
       Minimum(50, 10000),
       2,
       1,
       1,
       0.99f,
       0},
      {"a used-up amount keeps its commission",  // 100 to 102 wins by 0.01; 100 to 101.5 by 0.005
       {100, 100, 0, 100, 102, 100, 101.5f},
       {-1, 1, -1, 1, -1, 1, -1},
       2,
       7,
       Minimum(50, 10000),
       3,
       2,
       1,
       0.01f,
       0},
  };
  for (const SimRow& r : rows) {
    SCOPED_TRACE(r.name);
    const PriceSeries bars = CloseBars(r.closes);
    const SignalArray signals = States(r.states);
    // Each call starts from fresh figures, and the second call must match the first.
    for (int call = 0; call < 2; ++call) {  // nothing carries from one call to the next
      OptimizeFigures f;
      SimulateOptimizeTrades(r.start, r.end, signals, f, bars, r.commission);
      EXPECT_EQ(f.Trades, r.trades);
      EXPECT_EQ(f.Wins, r.wins);
      EXPECT_EQ(f.Losses, r.losses);
      // Largest is allowed a small float tolerance. The finite check covers the rows whose closes
      // fall to 0.
      EXPECT_NEAR(f.Largest, r.largest, 2e-6);
      EXPECT_FLOAT_EQ(f.Result, r.result);
      EXPECT_TRUE(std::isfinite(f.Largest) && std::isfinite(f.Result));
    }
  }
}

// ---- the rules the simulator walks itself, against their builders ----

constexpr int kLineBars = 300;  // several of the walk's 63-bar blocks

// A line of whole steps around `mid`: equal bars, bars on the levels, and many crossings.
// One bar is NaN, which compares false every way.
IndicatorSeries SteppedLine(std::uint32_t seed, float mid, float unit) {
  // Fixed seeds give the same line on every run, so every table row and kernel level sees the same
  // data.
  std::mt19937 gen(seed);
  // Index 0 stays 0, so bars run from 1 to kLineBars.
  IndicatorSeries line(kLineBars + 1, 0.0f);
  int v = 0;
  for (int i = 1; i <= kLineBars; ++i) {
    // gen() % 9 - 4 draws from -4 to 4. Subtracting v / 5 pulls the value back, for example by 3
    // at v = 15. The clamp keeps it within ±15 units of mid.
    v = std::clamp(v + static_cast<int>(gen() % 9) - 4 - v / 5, -15, 15);  // drawn back to the middle
    line[static_cast<std::size_t>(i)] = mid + unit * static_cast<float>(v);
  }
  // Bar 101 compares false against both lines and every level, so the step simulator must treat it
  // as the builder does.
  line[101] = std::numeric_limits<float>::quiet_NaN();
  return line;
}

// Sets the RSI options the builder reads: crossing or levels, the line to test, and the two
// levels.
ParameterSet RsiRule(bool crossing, bool on_average, std::int32_t lower, std::int32_t upper) {
  ParameterSet p = RegistryDefaultParameters();
  p.RSISignalUseMAV = ToFlag(crossing);
  p.PlotRSIandMAV = ToFlag(on_average);
  p.RSILowerSignalLevel = lower;
  p.RSIUpperSignalLevel = upper;
  return p;
}

// step drives SimulateOptimizeStep, and states builds the reference signals from the same two
// lines.
struct StepRow {
  const char* name;
  OptimizeStep step;
  // The builder's states over the lines.
  Result<SignalArray> (*states)(std::span<const float> a, std::span<const float> b, const ParameterSet& p);
  ParameterSet params;
  bool huge = false;  // lines around 2^24, where a float32 cannot hold every whole level
};

Result<SignalArray> Crossover(std::span<const float> a, std::span<const float> b, const ParameterSet&) {
  return SignalsFromCrossover(a, b, kLineBars);
}
Result<SignalArray> Rsi(std::span<const float> a, std::span<const float> b, const ParameterSet& p) {
  return SignalsRSI(a, b, kLineBars, p);
}
Result<SignalArray> ZeroCross(std::span<const float> a, std::span<const float>, const ParameterSet&) {
  return SignalsZeroCross(a, kLineBars);
}

TEST(SimulateOptimizeStep, TradesTheStatesItsBuilderGives) {
  using K = OptimizeStepKind;
  // Converting 16777217 to float32 gives a value that differs from the integer, so level tests
  // made in float and in whole numbers can disagree.
  constexpr std::int32_t kHuge = 16777217;  // 2^24 + 1: between two float32 values
  const StepRow rows[] = {
      {"crossover, bar 1 on its side", {K::Crossover, true}, Crossover, {}},
      {"crossover from bar 2", {K::Crossover, false}, Rsi, RsiRule(true, false, 30, 70)},
      {"levels on line A", {K::Level, false, false, 45, 55}, Rsi, RsiRule(false, false, 45, 55)},
      {"levels on line B", {K::Level, false, true, 45, 55}, Rsi, RsiRule(false, true, 45, 55)},
      {"one level for both", {K::Level, false, false, 50, 50}, Rsi, RsiRule(false, false, 50, 50)},
      {"lower level above the upper", {K::Level, false, false, 55, 45}, Rsi, RsiRule(false, false, 55, 45)},
      {"a level no float32 holds",
       {K::Level, false, false, kHuge, kHuge},
       Rsi,
       RsiRule(false, false, kHuge, kHuge),
       true},
      {"zero line", {K::ZeroCross}, ZeroCross, {}},
  };
  PriceSeries bars = test::RandomWalkBars(kLineBars, 7);
  bars[150].Close = 0;  // no entry there
  const OptimizeCommission commissions[] = {Percent(0.0065f), Minimum(50, 10000)};
  for (const StepRow& r : rows) {
    SCOPED_TRACE(r.name);
    // The levels 45, 50 and 55 lie inside the ±15 spread around 50. The zero line is centred on 0.
    // Huge lines sit at 2^24 with a step of 2, so every line value is exactly representable.
    const float mid = r.huge ? 16777216.0f : (r.step.Kind == K::ZeroCross ? 0.0f : 50.0f);
    const float unit = r.huge ? 2.0f : 1.0f;
    const IndicatorSeries b = SteppedLine(2, mid, unit);
    IndicatorSeries a = SteppedLine(1, mid, unit);
    // A above B over the first bars: a start past bar 2 finds bar 1's side still in force.
    for (std::size_t i = 1; i <= 10; ++i) a[i] = b[i] + unit;
    const Result<SignalArray> states = r.states(a, b, r.params);
    ASSERT_TRUE(states.ok());
    // Levels are tried in rising order, so the first unsupported level ends the loop.
    for (const KernelLevel level : {KernelLevel::Portable, KernelLevel::Avx512}) {
      if (level > SupportedKernelLevel()) break;
      SetKernelLevel(level);  // the masks are taken 4 or 16 bars at a time
      SCOPED_TRACE(testing::Message() << "kernel level " << static_cast<int>(level));
      for (const OptimizeCommission& commission : commissions) {
        // The starts lie on both sides of the 63- and 64-bar boundaries. An end of 2 gives periods
        // that are empty or inverted for every start above 2.
        for (const std::int32_t start : {2, 3, 63, 64, 65, 200}) {
          for (const std::int32_t end : {kLineBars, 127, 2}) {
            SCOPED_TRACE(testing::Message() << "bars " << start << ".." << end);
            OptimizeFigures want;
            // The builder's states fed to the general simulator are the reference. The step
            // simulator must match it exactly, not within a tolerance.
            SimulateOptimizeTrades(start, end, *states, want, bars, commission);
            OptimizeFigures got;
            SimulateOptimizeStep(start, end, r.step, a, b, kLineBars, got, bars, commission);
            EXPECT_EQ(got.Trades, want.Trades);
            EXPECT_EQ(got.Wins, want.Wins);
            EXPECT_EQ(got.Losses, want.Losses);
            EXPECT_EQ(got.Largest, want.Largest);
            EXPECT_EQ(got.Result, want.Result);
            if (start == 2 && end == kLineBars) {
              EXPECT_GT(want.Trades, 3);  // the row can tell rules apart
            }
          }
        }
      }
    }
    // Restores the highest supported level so later rows and tests do not inherit Portable.
    SetKernelLevel(SupportedKernelLevel());
  }
}

}  // namespace
}  // namespace pk
