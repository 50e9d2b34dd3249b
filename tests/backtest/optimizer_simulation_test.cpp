// The optimiser's simulator over small hand-made closes and signal states, with its
// worked example and the guards of a period whose money runs out.
#include "backtest/optimizer_simulation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "backtest_test_support.h"

namespace pk {
namespace {

using test::CloseBars;
using test::States;

OptimizeCommission Percent(float fraction) {
  return {OptimizeCommissionKind::Percent, fraction, 0, 0};
}
OptimizeCommission Minimum(std::int32_t minimum, float invested) {
  return {OptimizeCommissionKind::Minimum, static_cast<float>(minimum / static_cast<double>(invested)),
          invested, minimum};
}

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
    for (int call = 0; call < 2; ++call) {  // nothing carries from one call to the next
      OptimizeFigures f;
      SimulateOptimizeTrades(r.start, r.end, signals, f, bars, r.commission);
      EXPECT_EQ(f.Trades, r.trades);
      EXPECT_EQ(f.Wins, r.wins);
      EXPECT_EQ(f.Losses, r.losses);
      EXPECT_NEAR(f.Largest, r.largest, 2e-6);
      EXPECT_FLOAT_EQ(f.Result, r.result);
      EXPECT_TRUE(std::isfinite(f.Largest) && std::isfinite(f.Result));
    }
  }
}

}  // namespace
}  // namespace pk
