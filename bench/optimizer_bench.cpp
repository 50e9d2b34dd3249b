// The optimiser over the seeded 5,000-bar walk (workload W3), one thread, whole period, 0,65 %
// commission: the RSI with its average over an 90 x 90 grid and the stochastic over
// 20 x 20 x 20, in ms per run and us per combination.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <limits>
#include <thread>

#include "backtest/optimizer.h"
#include "backtest/optimizer_simulation.h"
#include "indicators/moving_averages.h"
#include "indicators/price_indicators.h"
#include "indicators/signal_builders.h"
#include "support/price_walk.h"

namespace pk {
namespace {

const PriceSeries& Walk5000() {
  static const PriceSeries bars = test::RandomWalkBars(5000);
  return bars;
}

OptimizeInputs RsiGrid() {
  OptimizeInputs in;
  in.Method = "Relative Strength Index";
  in.Start1 = in.Start2 = "2";
  in.Stop1 = in.Stop2 = "91";
  in.Step = "1";
  in.Commission = OptimizeCommissionKind::Percent;
  in.PercentText = "0,65";
  in.StartDay = 0;
  in.EndDay = 1e9;
  in.Options = RegistryDefaultParameters();
  in.Options.RSISignalUseMAV = kFlagTrue;
  in.Threads = 1;
  return in;
}

OptimizeInputs StochasticGrid() {
  OptimizeInputs in = RsiGrid();
  in.Method = "Stochastic Oscillator";
  in.Start1 = "5";
  in.Stop1 = "43";
  in.Start2 = "2";
  in.Stop2 = "40";
  in.Start3 = "3";
  in.Stop3 = "41";
  in.Step = "2";
  return in;
}

// The RSI rows as a loop without any reuse computes them, one combination at a time.
std::vector<OptimizeResultRow> PlainRsiRows(const OptimizeInputs& in) {
  const PriceSeries& bars = Walk5000();
  const int n = BarCount(bars);
  const IndicatorContext ctx = QuietContext(Messenger{}, false);
  OptimizeCommission c;
  ReadOptimizeCommission(in, c);
  std::vector<OptimizeResultRow> rows;
  for (int p1 = 2; p1 <= 91; ++p1) {
    for (int p2 = 2; p2 <= 91; ++p2) {
      IndicatorSeries rsi;
      IndicatorSeries average;
      SizeSeries(rsi, n);
      // Timed only: the series is longer than every length of the grid.
      (void)CalcRSI(bars, rsi, p1, n, ctx);
      SizeSeries(average, n);
      EmaOfSeries(rsi, average, p2, n);
      OptimizeFigures f;
      SimulateOptimizeTrades(2, n, *SignalsRSI(rsi, average, n, in.Options), f, bars, c);
      f.Result -= 1.0f;
      AddOptimizeResult(rows, p1, p2, 0, f);
    }
  }
  return rows;
}

void BM_W3_Optimize(benchmark::State& state, OptimizeInputs (*grid)()) {
  const OptimizeInputs in = grid();
  std::size_t combinations = 0;
  for (auto _ : state) {
    const OptimizeOutcome outcome = RunOptimization(in, Walk5000());
    combinations = outcome.Run.Rows.size();
    benchmark::DoNotOptimize(outcome.Run.Rows.data());
  }
  state.counters["combinations"] = static_cast<double>(combinations);
  state.counters["us/combination"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(combinations) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_W3_OptimizeRSI(benchmark::State& state) {
  static const bool same = [] {
    const bool equal = RunOptimization(RsiGrid(), Walk5000()).Run.Rows == PlainRsiRows(RsiGrid());
    if (!equal) std::cerr << "optimiser rows differ from the plain loop\n";
    return equal;
  }();
  if (!same) {
    state.SkipWithError("rows differ from the plain loop");
    return;
  }
  BM_W3_Optimize(state, RsiGrid);
}
BENCHMARK(BM_W3_OptimizeRSI)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_W3_Optimize, Stochastic, StochasticGrid)->Unit(benchmark::kMillisecond);

// The RSI grid of 80 x 100 = 8,000 combinations over 5,000 bars, on one thread and on
// several; each run takes the next of eight distinct walks, so no branch pattern of one
// walk is learnt. Wall time: the workers' time is what the user waits for.
const std::vector<PriceSeries>& DistinctWalks() {
  static const std::vector<PriceSeries> walks = [] {
    std::vector<PriceSeries> w;
    for (std::uint32_t seed = 101; seed < 109; ++seed) w.push_back(test::RandomWalkBars(5000, seed));
    return w;
  }();
  return walks;
}

OptimizeInputs Rsi8000(int threads) {
  OptimizeInputs in = RsiGrid();
  in.Stop1 = "81";
  in.Stop2 = "101";
  in.Threads = threads;
  return in;
}

int Cores() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void BM_OptimizeRsi8000(benchmark::State& state) {
  const int threads = state.range(0) > 0 ? static_cast<int>(state.range(0)) : Cores();
  static const bool same = [] {
    const PriceSeries& walk = DistinctWalks().front();
    const bool equal =
        RunOptimization(Rsi8000(1), walk).Run.Rows == RunOptimization(Rsi8000(Cores()), walk).Run.Rows;
    if (!equal) std::cerr << "rows of one thread and of several differ\n";
    return equal;
  }();
  if (!same) {
    state.SkipWithError("rows of one thread and of several differ");
    return;
  }
  const OptimizeInputs in = Rsi8000(threads);
  std::size_t k = 0;
  std::size_t combinations = 0;
  for (auto _ : state) {
    const OptimizeOutcome outcome = RunOptimization(in, DistinctWalks()[k++ % DistinctWalks().size()]);
    combinations = outcome.Run.Rows.size();
    benchmark::DoNotOptimize(outcome.Run.Rows.data());
  }
  state.counters["threads"] = threads;
  state.counters["combinations"] = static_cast<double>(combinations);
}
// 0: as many threads as the machine has cores.
BENCHMARK(BM_OptimizeRsi8000)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The probe: the same 8,000 rows as a small loop written for this one grid makes them, the
// yardstick of the one-thread run. The RSI once per length, then per combination two
// passes: its average into a kept buffer, and the trades with the crossing found on the
// way (percentage commission only).
std::vector<OptimizeResultRow> ProbeRsi8000Rows(const PriceSeries& bars) {
  const int n = BarCount(bars);
  const IndicatorContext ctx = QuietContext(Messenger{}, false);
  OptimizeCommission commission;
  ReadOptimizeCommission(Rsi8000(1), commission);
  const double c = commission.Fraction;
  std::vector<OptimizeResultRow> rows;
  rows.reserve(8000);
  IndicatorSeries rsi;
  IndicatorSeries average;
  SizeSeries(rsi, n);
  SizeSeries(average, n);
  const auto close = [&bars](int i) { return static_cast<double>(bars[static_cast<std::size_t>(i)].Close); };
  for (int p1 = 2; p1 <= 81; ++p1) {
    // Timed only: the series is longer than every length of the grid.
    (void)CalcRSI(bars, rsi, p1, n, ctx);
    for (int p2 = 2; p2 <= 101; ++p2) {
      EmaOfSeries(rsi, average, p2, n);
      OptimizeFigures f;
      bool spent = false;
      const auto sell = [&](int entry, int x) {
        f.Trades += 1;
        const double r = (close(x) - close(entry)) / close(entry);
        const float d = static_cast<float>(r + 1.0 - 2.0 * c - 1.0);
        if (d > 0) f.Wins += 1;
        if (d < 0) f.Losses += 1;
        if (d > f.Largest) f.Largest = d;
        const double factor = 1.0 + r - 2.0 * c;
        if (spent || factor <= 0) {
          spent = true;
          f.Result = 0;
        } else {
          f.Result =
              static_cast<float>(std::min(f.Result * factor, double{std::numeric_limits<float>::max()}));
        }
      };
      int state = 0;
      int entry = 0;
      bool open = false;
      for (int i = 2; i <= n; ++i) {
        if (rsi[i] > average[i] && rsi[i - 1] < average[i - 1]) {
          if (!open && state != 1 && close(i) > 0) {
            open = true;
            entry = i;
          }
          state = 1;
        } else if (rsi[i] < average[i] && rsi[i - 1] > average[i - 1]) {
          if (open && state == 1) {
            sell(entry, i);
            open = false;
          }
          state = -1;
        }
      }
      if (open) sell(entry, n);
      f.Result -= 1.0f;
      AddOptimizeResult(rows, p1, p2, 0, f);
    }
  }
  return rows;
}

void BM_OptimizeRsi8000Probe(benchmark::State& state) {
  static const bool same = [] {
    const PriceSeries& walk = DistinctWalks().front();
    const bool equal = ProbeRsi8000Rows(walk) == RunOptimization(Rsi8000(1), walk).Run.Rows;
    if (!equal) std::cerr << "rows of the probe and of the optimiser differ\n";
    return equal;
  }();
  if (!same) {
    state.SkipWithError("rows of the probe and of the optimiser differ");
    return;
  }
  std::size_t k = 0;
  for (auto _ : state) {
    const std::vector<OptimizeResultRow> rows =
        ProbeRsi8000Rows(DistinctWalks()[k++ % DistinctWalks().size()]);
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_OptimizeRsi8000Probe)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pk
