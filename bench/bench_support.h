// Shared pieces of the benchmarks: the seeded 7,500-bar walks and a per-bar rate counter.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/price_bar.h"
#include "support/price_walk.h"

namespace pk::bench {

inline const PriceSeries& Walk() {
  static const PriceSeries bars = test::RandomWalkBars();
  return bars;
}

// Distinct walks of the same length, for kernels measured on fresh prices: a kernel run
// again and again over one walk lets the branch predictor learn its moves by heart.
inline constexpr int kFreshWalks = 16;
inline const std::vector<PriceSeries>& FreshWalks() {
  static const std::vector<PriceSeries> walks = [] {
    std::vector<PriceSeries> all;
    for (int k = 0; k < kFreshWalks; ++k)
      all.push_back(test::RandomWalkBars(test::kWalkBars, test::kWalkSeed + static_cast<std::uint32_t>(k)));
    return all;
  }();
  return walks;
}

// The walks in turn, one per call.
class WalkTurns {
 public:
  const PriceSeries& Next() {
    const PriceSeries& w = FreshWalks()[static_cast<std::size_t>(next_)];
    next_ = (next_ + 1) % kFreshWalks;
    return w;
  }

 private:
  int next_ = 0;
};

// Reports the time per bar of the walk as "ns/bar".
inline void PerBar(benchmark::State& state) {
  state.counters["ns/bar"] = benchmark::Counter(static_cast<double>(state.iterations()) * BarCount(Walk()),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace pk::bench
