// Shared pieces of the benchmarks: the seeded 7,500-bar walk and a per-bar rate counter.
#pragma once
#include <benchmark/benchmark.h>

#include "core/price_bar.h"
#include "support/price_walk.h"

namespace pk::bench {

inline const PriceSeries& Walk() {
  static const PriceSeries bars = test::RandomWalkBars();
  return bars;
}

// Reports the time per bar of the walk as "ns/bar".
inline void PerBar(benchmark::State& state) {
  state.counters["ns/bar"] = benchmark::Counter(static_cast<double>(state.iterations()) * BarCount(Walk()),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace pk::bench
