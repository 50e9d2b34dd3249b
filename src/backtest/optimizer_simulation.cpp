// The optimiser's trade simulator.
#include "backtest/optimizer_simulation.h"

#include <algorithm>
#include <limits>

namespace pk {
namespace {

constexpr double kLargestFactor = std::numeric_limits<float>::max();

}  // namespace

void SimulateOptimizeTrades(std::int32_t start, std::int32_t end, std::span<const std::int32_t> states,
                            OptimizeFigures& f, const PriceSeries& prices,
                            const OptimizeCommission& commission) {
  const bool minimum = commission.Kind == OptimizeCommissionKind::Minimum;
  float c = commission.Fraction;
  float invested = minimum ? commission.Invested : 0.0f;
  const double m = minimum ? commission.Minimum : 0;
  bool spent = false;        // the factor is 0 for good
  bool amount_gone = false;  // the minimum kind's invested amount is used up: c and A stay

  const std::int32_t last = std::min({end, BarCount(prices), static_cast<std::int32_t>(states.size()) - 1});
  const auto close = [&prices](std::int32_t i) { return static_cast<double>(prices[i].Close); };
  bool open = false;
  std::int32_t entry = 0;

  const auto close_trade = [&](std::int32_t x, bool move_invested) {
    open = false;
    f.Trades += 1;
    const double r = (close(x) - close(entry)) / close(entry);
    const float d = static_cast<float>(r + 1.0 - 2.0 * c - 1.0);
    if (d > 0) f.Wins += 1;
    if (d < 0) f.Losses += 1;
    if (d > f.Largest) f.Largest = d;
    double factor = 1.0 + r - 2.0 * c;
    if (minimum && !amount_gone) {
      const double grown = (static_cast<double>(d) + 1.0) * invested;
      if (grown <= 0) {
        spent = amount_gone = true;
      } else {
        c = static_cast<float>(m / grown + m / invested);
        if (move_invested) invested = static_cast<float>(grown);
      }
    }
    if (minimum) factor = 1.0 + r - c;
    if (spent || factor <= 0) {
      spent = true;
      f.Result = 0;
    } else {
      f.Result = static_cast<float>(std::min(f.Result * factor, kLargestFactor));
    }
  };
  const auto open_trade = [&](std::int32_t i) {
    if (close(i) <= 0) return;  // no return can be measured from a price of 0
    open = true;
    entry = i;
  };

  for (std::int32_t i = std::max(start, 1); i <= last; ++i) {
    const std::int32_t now = states[i];
    if (i == start && start != 2) {
      if (now == 1) open_trade(i);
    } else if (!open && now == 1 && (states[i - 1] == -1 || states[i - 1] == 0)) {
      open_trade(i);
    } else if (open && states[i - 1] == 1 && now == -1) {
      close_trade(i, true);
    }
  }
  if (open) close_trade(last, false);
}

}  // namespace pk
