// The optimiser's trade simulator.
#include "backtest/optimizer_simulation.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "backtest/backtest_settings.h"
#include "indicators/kernel_level.h"
#include "indicators/vector_lanes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pk {
namespace {

constexpr double kLargestFactor = std::numeric_limits<float>::max();

// The trades of one period as the walks open and close them, with the commission and the
// figures they carry.
class Trades {
 public:
  Trades(OptimizeFigures& f, const PriceSeries& prices, const OptimizeCommission& commission)
      : f_(f),
        prices_(prices),
        minimum_(commission.Kind == OptimizeCommissionKind::Minimum),
        c_(static_cast<float>(ChargedCommission(commission.Fraction))),
        invested_(minimum_ ? commission.Invested : 0.0f),
        m_(minimum_ ? ChargedCommission(commission.Minimum) : 0) {}

  bool IsOpen() const { return open_; }

  void Open(std::int32_t i) {
    if (Price(i) <= 0) return;  // no return can be measured from a price of 0
    open_ = true;
    entry_ = i;
  }

  void Close(std::int32_t x, bool move_invested) {
    open_ = false;
    f_.Trades += 1;
    const double r = (Price(x) - Price(entry_)) / Price(entry_);
    const float d = static_cast<float>(r + 1.0 - 2.0 * c_ - 1.0);
    // Without branches: a win or a loss is a coin toss to the processor.
    f_.Wins += static_cast<std::int32_t>(d > 0);
    f_.Losses += static_cast<std::int32_t>(d < 0);
    f_.Largest = d > f_.Largest ? d : f_.Largest;
    double factor = 1.0 + r - 2.0 * c_;
    if (minimum_ && !amount_gone_) {
      const double grown = (static_cast<double>(d) + 1.0) * invested_;
      if (grown <= 0) {
        spent_ = amount_gone_ = true;
      } else {
        c_ = static_cast<float>(m_ / grown + m_ / invested_);
        if (move_invested) invested_ = static_cast<float>(grown);
      }
    }
    if (minimum_) factor = 1.0 + r - c_;
    if (spent_ || factor <= 0) {
      spent_ = true;
      f_.Result = 0;
    } else {
      f_.Result = static_cast<float>(std::min(f_.Result * factor, kLargestFactor));
    }
  }

  // A position still open at the period's last bar is closed there.
  void Finish(std::int32_t last) {
    if (open_) Close(last, false);
  }

 private:
  double Price(std::int32_t i) const { return static_cast<double>(prices_[i].Close); }

  OptimizeFigures& f_;
  const PriceSeries& prices_;
  const bool minimum_;
  float c_;
  float invested_;
  const double m_;
  bool spent_ = false;        // the factor is 0 for good
  bool amount_gone_ = false;  // the minimum kind's invested amount is used up: c and A stay
  bool open_ = false;
  std::int32_t entry_ = 0;
};

// The sides of a line against another line or a level over 64 bars: bit t of `above` set
// where bar from + t lies strictly above, of `below` strictly below (both clear for
// NaN and equal values). Bars beyond `last` are left clear.
struct Sides {
  std::uint64_t above = 0;
  std::uint64_t below = 0;
};

// What a rule compares: line x against line y, or against a level when y is null. The
// level compares as double, as the builders widen the line to it.
struct Comparison {
  const float* x;
  const float* y;
  double level;
  bool float_level;  // the level is a float32 value, so float32 comparisons agree
};

// Sets bits t..63 of `s`, for bars from + t on: what a wider path left over.
void SidesFrom(const Comparison& c, std::int32_t from, std::int32_t last, int t, Sides& s) {
#if defined(__SSE2__)
  if (c.y != nullptr || c.float_level) {
    const __m128 level = _mm_set1_ps(static_cast<float>(c.level));
    for (; t + 4 <= 64 && from + t + 3 <= last; t += 4) {
      const __m128 x = _mm_loadu_ps(c.x + from + t);
      const __m128 y = c.y != nullptr ? _mm_loadu_ps(c.y + from + t) : level;
      s.above |= static_cast<std::uint64_t>(_mm_movemask_ps(_mm_cmpgt_ps(x, y))) << t;
      s.below |= static_cast<std::uint64_t>(_mm_movemask_ps(_mm_cmplt_ps(x, y))) << t;
    }
  }
#endif
  for (; t < 64 && from + t <= last; ++t) {
    const std::int32_t i = from + t;
    bool above;
    bool below;
    if (c.y != nullptr) {
      above = c.x[i] > c.y[i];
      below = c.x[i] < c.y[i];
    } else {
      const double x = c.x[i];
      above = x > c.level;
      below = x < c.level;
    }
    s.above |= static_cast<std::uint64_t>(above) << t;
    s.below |= static_cast<std::uint64_t>(below) << t;
  }
}

Sides SidesPortable(const Comparison& c, std::int32_t from, std::int32_t last) {
  Sides s;
  SidesFrom(c, from, last, 0, s);
  return s;
}

#if PK_VECTOR_LANES
// Sixteen bars a compare, straight into bit masks.
[[gnu::target("avx512f")]] Sides SidesAvx512(const Comparison& c, std::int32_t from, std::int32_t last) {
  Sides s;
  int t = 0;
  if (c.y != nullptr || c.float_level) {
    const __m512 level = _mm512_set1_ps(static_cast<float>(c.level));
    for (; t + 16 <= 64 && from + t + 15 <= last; t += 16) {
      const __m512 x = _mm512_loadu_ps(c.x + from + t);
      const __m512 y = c.y != nullptr ? _mm512_loadu_ps(c.y + from + t) : level;
      s.above |= static_cast<std::uint64_t>(_mm512_cmp_ps_mask(x, y, _CMP_GT_OQ)) << t;
      s.below |= static_cast<std::uint64_t>(_mm512_cmp_ps_mask(x, y, _CMP_LT_OQ)) << t;
    }
  }
  SidesFrom(c, from, last, t, s);
  return s;
}
#endif

using SidesFn = Sides (*)(const Comparison&, std::int32_t, std::int32_t);

SidesFn SidesAtLevel() {
#if PK_VECTOR_LANES
  if (ActiveKernelLevel() == KernelLevel::Avx512) return SidesAvx512;
#endif
  return SidesPortable;
}

// Calls fn(i, change) for each bar i of from..last (from 2 or later) where the rule gives
// a change, in bar order: +1 where the buy comparison's line rises through (below on bar
// i - 1, above on bar i), -1 where the sell comparison's line falls through (never both on
// one bar: the line cannot lie below the lower level and above the upper at once when it
// then lies between them). Works 63 bars at a time on bit masks, without a branch per bar.
template <class Fn>
void ForEachChange(SidesFn sides, const Comparison& buy, const Comparison& sell, bool same, std::int32_t from,
                   std::int32_t last, const Fn& fn) {
  for (std::int32_t base = from - 1; base < last; base += 63) {
    // Bit t stands for bar base + t; bits 1..63 are this block's bars.
    const Sides b = sides(buy, base, last);
    const Sides s = same ? b : sides(sell, base, last);
    const std::uint64_t up = b.above & (b.below << 1);
    const std::uint64_t down = s.below & (s.above << 1);
    // Bit 0 is never set: it has no bar before it here.
    for (std::uint64_t any = up | down; any != 0; any &= any - 1) {
      const int t = std::countr_zero(any);
      fn(base + t, ((up >> t) & 1) != 0 ? 1 : -1);
    }
  }
}

// Walks the states that `first` (bar 1) and the changes give, from `start` (2 or later) to
// `last`, trading them as SimulateOptimizeTrades trades an array of them. Only a change
// to another state can open or close a trade, so the walk acts on those alone.
void WalkChanges(std::int32_t start, std::int32_t last, std::int32_t first, const Comparison& buy,
                 const Comparison& sell, bool same, Trades& t) {
  if (start > last) return;
  const SidesFn sides = SidesAtLevel();
  std::int32_t state = first;
  if (start != 2) {
    // A start past bar 2 opens there when the state in force is buy.
    ForEachChange(sides, buy, sell, same, 2, start, [&](std::int32_t, std::int32_t c) { state = c; });
    if (state == 1) t.Open(start);
  }
  ForEachChange(sides, buy, sell, same, start != 2 ? start + 1 : 2, last,
                [&](std::int32_t i, std::int32_t c) {
                  if (c == state) return;
                  if (c == 1) {
                    if (!t.IsOpen()) t.Open(i);
                  } else if (state == 1 && t.IsOpen()) {
                    t.Close(i, true);
                  }
                  state = c;
                });
  t.Finish(last);
}

Comparison Against(const float* x, double level) {
  return {x, nullptr, level, static_cast<double>(static_cast<float>(level)) == level};
}

}  // namespace

void SimulateOptimizeTrades(std::int32_t start, std::int32_t end, std::span<const std::int32_t> states,
                            OptimizeFigures& f, const PriceSeries& prices,
                            const OptimizeCommission& commission) {
  Trades t(f, prices, commission);
  const std::int32_t last = std::min({end, BarCount(prices), static_cast<std::int32_t>(states.size()) - 1});
  for (std::int32_t i = std::max(start, 1); i <= last; ++i) {
    const std::int32_t now = states[i];
    if (i == start && start != 2) {
      if (now == 1) t.Open(i);
    } else if (!t.IsOpen() && now == 1 && (states[i - 1] == -1 || states[i - 1] == 0)) {
      t.Open(i);
    } else if (t.IsOpen() && states[i - 1] == 1 && now == -1) {
      t.Close(i, true);
    }
  }
  t.Finish(last);
}

void SimulateOptimizeStep(std::int32_t start, std::int32_t end, const OptimizeStep& step,
                          std::span<const float> a, std::span<const float> b, std::int32_t n,
                          OptimizeFigures& f, const PriceSeries& prices,
                          const OptimizeCommission& commission) {
  Trades t(f, prices, commission);
  const std::int32_t last = std::min({end, BarCount(prices), n});
  const float* x = a.data();
  const float* y = b.data();
  switch (step.Kind) {
    case OptimizeStepKind::Crossover: {
      const std::int32_t first = !step.Seeded ? 0 : (x[1] > y[1] ? 1 : (x[1] < y[1] ? -1 : 0));
      const Comparison lines{x, y, 0, false};
      WalkChanges(start, last, first, lines, lines, true, t);
      break;
    }
    case OptimizeStepKind::Level: {
      const float* line = step.OnB ? y : x;
      WalkChanges(start, last, 0, Against(line, step.Lower), Against(line, step.Upper),
                  step.Lower == step.Upper, t);
      break;
    }
    case OptimizeStepKind::ZeroCross:
      WalkChanges(start, last, 0, Against(x, 0.0), Against(x, 0.0), true, t);
      break;
    case OptimizeStepKind::States:
      break;
  }
}

}  // namespace pk
