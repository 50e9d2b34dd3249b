// Reversal patterns and colour signalling over the 7,500-bar seeded walk (workload W1),
// in ns per bar: each finder, the chart's merge of all six, colour signalling per name.
#include <benchmark/benchmark.h>

#include <string_view>

#include "bench_support.h"
#include "indicators/color_signal.h"
#include "indicators/indicator_descriptors.h"
#include "indicators/reversal_patterns.h"

namespace pk {
namespace {

using bench::PerBar;
using bench::Walk;

void BM_Finder(benchmark::State& state, void (*finder)(const PriceSeries&, PatternFlags&)) {
  PatternFlags flags;
  for (auto _ : state) {
    finder(Walk(), flags);
    benchmark::DoNotOptimize(flags.data());
  }
  PerBar(state);
}
BENCHMARK_CAPTURE(BM_Finder, KeyReversalDays, FindKeyReversalDays);
BENCHMARK_CAPTURE(BM_Finder, ReversalDays, FindReversalDays);
BENCHMARK_CAPTURE(BM_Finder, OneDayReversals, FindOneDayReversals);
BENCHMARK_CAPTURE(BM_Finder, TwoDayReversals, FindTwoDayReversals);
BENCHMARK_CAPTURE(BM_Finder, PatternGaps, FindPatternGaps);
BENCHMARK_CAPTURE(BM_Finder, ReversalGaps, FindReversalGaps);

void BM_BuildReversalPatternArray(benchmark::State& state) {
  const ShownPatterns all{true, true, true, true, true, true};
  for (auto _ : state) {
    PatternCodes codes = BuildReversalPatternArray(Walk(), all);
    benchmark::DoNotOptimize(codes.data());
  }
  PerBar(state);
}
BENCHMARK(BM_BuildReversalPatternArray);

// Workload W1 as one figure: every named indicator of the descriptor table and the six
// pattern finders once over the walk (target: 2 ms on one thread).
void BM_W1_IndicatorsAndPatterns(benchmark::State& state) {
  const ParameterSet params = InitParameterDefaults();
  const IndicatorContext ctx{};
  IndicatorOutputs out;
  PatternFlags flags;
  for (auto _ : state) {
    for (const IndicatorDescriptor& row : IndicatorDescriptors()) {
      if (row.name.empty()) continue;
      // Timed only: the walk is long enough for every default length, so nothing refuses.
      (void)row.compute(Walk(), params, ctx, out);
      benchmark::DoNotOptimize(out[0].data());
    }
    for (auto finder : {FindKeyReversalDays, FindReversalDays, FindOneDayReversals, FindTwoDayReversals,
                        FindPatternGaps, FindReversalGaps}) {
      finder(Walk(), flags);
      benchmark::DoNotOptimize(flags.data());
    }
  }
  PerBar(state);
}
BENCHMARK(BM_W1_IndicatorsAndPatterns)->Unit(benchmark::kMicrosecond);

void BM_ColorSignal(benchmark::State& state, std::string_view name) {
  const ParameterSet params = InitParameterDefaults();
  for (auto _ : state) {
    ColorSignalFlags flags = BuildColorSignalArray(name, Walk(), 1, params, Messenger{});
    benchmark::DoNotOptimize(flags.data());
  }
  PerBar(state);
}
BENCHMARK_CAPTURE(BM_ColorSignal, EaseOfMovement, "Ease Of Movement");
BENCHMARK_CAPTURE(BM_ColorSignal, MACD, "MACD");
BENCHMARK_CAPTURE(BM_ColorSignal, Momentum, "Momentum");
BENCHMARK_CAPTURE(BM_ColorSignal, MoneyFlowIndex, "Money Flow Index");
BENCHMARK_CAPTURE(BM_ColorSignal, MovingAverage, "Moving Average");
BENCHMARK_CAPTURE(BM_ColorSignal, Parabolic, "Parabolic");
BENCHMARK_CAPTURE(BM_ColorSignal, PriceOscillator, "Price Oscillator");
BENCHMARK_CAPTURE(BM_ColorSignal, RateOfChange, "Rate-Of-Change");
BENCHMARK_CAPTURE(BM_ColorSignal, RelativeStrengthIndex, "Relative Strength Index");
BENCHMARK_CAPTURE(BM_ColorSignal, Stochastic, "Stochastic");
BENCHMARK_CAPTURE(BM_ColorSignal, TRIX, "TRIX");

}  // namespace
}  // namespace pk
