// Indicator speed: every row of the descriptor table over distinct 7,500-bar seeded walks
// in turn, reported in ns per bar, and the whole table as one figure.
#include <benchmark/benchmark.h>

#include <deque>
#include <string>

#include "bench_support.h"
#include "indicators/indicator_descriptors.h"
#include "indicators/moving_averages.h"

namespace pk {
namespace {

using bench::PerBar;
using bench::WalkTurns;

void BM_Row(benchmark::State& state, const IndicatorDescriptor* row) {
  const ParameterSet params = InitParameterDefaults();
  const IndicatorContext ctx{};
  IndicatorOutputs out;
  WalkTurns walks;
  for (auto _ : state) {
    // Timed only: the walks are long enough for every default length, so nothing refuses.
    (void)row->compute(walks.Next(), params, ctx, out);
    benchmark::DoNotOptimize(out[0].data());
  }
  PerBar(state);
}

void BM_WholeTable(benchmark::State& state) {
  const ParameterSet params = InitParameterDefaults();
  const IndicatorContext ctx{};
  IndicatorOutputs out;
  WalkTurns walks;
  for (auto _ : state) {
    const PriceSeries& walk = walks.Next();
    for (const IndicatorDescriptor& row : IndicatorDescriptors()) {
      // Timed only: the walks are long enough for every default length, so nothing refuses.
      (void)row.compute(walk, params, ctx, out);
      benchmark::DoNotOptimize(out[0].data());
    }
  }
  PerBar(state);
}

// The two averages alone, at the default moving-average length.
void BM_EmaOfClose(benchmark::State& state) {
  IndicatorSeries out;
  WalkTurns walks;
  for (auto _ : state) {
    const PriceSeries& walk = walks.Next();
    int count = BarCount(walk);
    EmaOfClose(walk, out, 10, count);
    benchmark::DoNotOptimize(out.data());
  }
  PerBar(state);
}

void BM_SmaOfClose(benchmark::State& state) {
  IndicatorSeries out;
  WalkTurns walks;
  for (auto _ : state) {
    const PriceSeries& walk = walks.Next();
    // Timed only: the walks are long enough for every default length, so nothing refuses.
    (void)SmaOfClose(walk, out, 10, BarCount(walk), IndicatorContext{});
    benchmark::DoNotOptimize(out.data());
  }
  PerBar(state);
}

const bool kRegistered = [] {
  static std::deque<std::string> names;  // the library keeps the name pointers
  for (const IndicatorDescriptor& row : IndicatorDescriptors()) {
    names.push_back("Indicator/" + std::string(row.key));
    benchmark::RegisterBenchmark(names.back().c_str(), BM_Row, &row);
  }
  benchmark::RegisterBenchmark("Indicator/WholeTable", BM_WholeTable);
  return true;
}();

BENCHMARK(BM_EmaOfClose);
BENCHMARK(BM_SmaOfClose);

}  // namespace
}  // namespace pk
