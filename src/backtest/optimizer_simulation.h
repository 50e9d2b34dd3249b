// The optimiser's small trade simulator: long only, at the closes where the signal state
// turns, with commission, counting five figures per period. Allocates nothing.
#pragma once
#include <cstdint>
#include <span>

#include "core/price_bar.h"

namespace pk {

enum class OptimizeCommissionKind { None, Minimum, Percent };

// The commission of a run: the starting fraction c0, and for the minimum kind the
// invested amount A and the minimum commission M.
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

}  // namespace pk
