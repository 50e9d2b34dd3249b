// The optimiser's small trade simulator: long only, at the closes where the signal state
// turns, with commission, counting five figures per period. Allocates nothing.
#pragma once
#include <cstdint>
#include <span>

#include "core/price_bar.h"

namespace pk {

enum class OptimizeCommissionKind { None, Minimum, Percent };

// The commission of a run: the starting fraction c0, and for the minimum kind the
// invested amount A and the minimum commission M. A negative fraction or minimum counts
// as 0.
struct OptimizeCommission {
  OptimizeCommissionKind Kind = OptimizeCommissionKind::None;
  float Fraction = 0;
  float Invested = 0;
  std::int32_t Minimum = 0;
};

// The figures of one period; a fresh value is the caller's reset.
struct OptimizeFigures {
  std::int32_t Wins = 0;
  std::int32_t Losses = 0;
  std::int32_t Trades = 0;
  float Largest = 0;  // largest trade return, a fraction; 0 when none gains
  float Result = 1;   // compounded growth factor, never below 0
};

// Walks bars start..end (cut to the bars both series hold). No position opens at a close
// of 0 or below; once the minimum kind's invested amount is used up, or a trade takes
// the factor to 0 or below, the factor stays 0 for the rest of the period while later
// trades are still counted. A used-up amount no longer moves, nor does the commission
// fraction: later trades count with the fraction in force when the money ran out.
void SimulateOptimizeTrades(std::int32_t start, std::int32_t end, std::span<const std::int32_t> states,
                            OptimizeFigures& figures, const PriceSeries& prices,
                            const OptimizeCommission& commission);

// A signal rule the simulator can walk itself, bar by bar over the rule's lines, so that
// no array of states is built. Each kind gives the states its signal builder gives
// (signal_builders.h): bar 1 the first state, then the state carried until a change.
enum class OptimizeStepKind : std::uint8_t {
  States,     // none: the caller builds the states and uses SimulateOptimizeTrades
  Crossover,  // A crossing B, both bars strictly on their sides
  Level,      // the level rule on one line: up through `lower` buys, down through `upper` sells
  ZeroCross,  // line A crossing 0
};

struct OptimizeStep {
  OptimizeStepKind Kind = OptimizeStepKind::States;
  bool Seeded = false;  // Crossover: bar 1 takes the side A lies on, else 0
  bool OnB = false;     // Level: the rule reads line B, else line A
  double Lower = 0;
  double Upper = 0;
};

// SimulateOptimizeTrades over the states `step` gives on lines a and b (1-based, bars
// 1..n, each holding them; B unread by ZeroCross), for a start of 2 or later.
void SimulateOptimizeStep(std::int32_t start, std::int32_t end, const OptimizeStep& step,
                          std::span<const float> a, std::span<const float> b, std::int32_t n,
                          OptimizeFigures& figures, const PriceSeries& prices,
                          const OptimizeCommission& commission);

}  // namespace pk
