// Our kernels side by side with Tulip Indicators (built into this program only, from the
// shared anchors): SMA, EMA, RSI, MACD and Bollinger bands over distinct 7,500-bar walks in
// turn, the two timed alternately in the same iterations. Counters: our ns per bar, Tulip's,
// and their ratio (ours / Tulip). Tulip works on doubles throughout and keeps running sums;
// ours stores float32 with each formula worked at double precision, so the ratio compares
// the work of the indicator, not identical outputs.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <vector>

#include "bench_support.h"
#include "core/parameter_set.h"
#include "indicators/kernel_level.h"
#include "indicators/moving_averages.h"
#include "indicators/price_indicators.h"
#include "indicators/volatility_indicators.h"

extern "C" {
#include "indicators.h"
}

namespace pk {
namespace {

using Clock = std::chrono::steady_clock;

// The closes of every fresh walk as Tulip's contiguous doubles (from bar 1 on).
const std::vector<std::vector<double>>& TulipCloses() {
  static const std::vector<std::vector<double>> all = [] {
    std::vector<std::vector<double>> closes;
    for (const PriceSeries& walk : bench::FreshWalks()) {
      std::vector<double>& c = closes.emplace_back();
      for (int i = 1; i <= BarCount(walk); ++i) c.push_back(walk[static_cast<std::size_t>(i)].Close);
    }
    return closes;
  }();
  return all;
}

enum class Kernel { Sma, Ema, Rsi, Macd, Bollinger };

// Our side: the indicator as the program computes it, default lengths.
struct Ours {
  ParameterSet params;
  IndicatorSeries a, b, c;
  void Run(Kernel kernel, const PriceSeries& bars) {
    int count = BarCount(bars);
    switch (kernel) {
      case Kernel::Sma:
        // Timed only: the walk is long enough for every default length, so nothing refuses.
        (void)SmaOfClose(bars, a, params.MAV1, count, {});
        break;
      case Kernel::Ema:
        EmaOfClose(bars, a, params.MAV1, count);
        break;
      case Kernel::Rsi:
        (void)CalcRSI(bars, a, params.RSI, count, {});
        break;
      case Kernel::Macd:
        (void)CalcMACD(bars, a, b, count, {});
        break;
      case Kernel::Bollinger:
        (void)CalcBollinger(bars, a, b, c, count, params, {});
        break;
    }
    benchmark::DoNotOptimize(a.data());
    benchmark::ClobberMemory();
  }
};

// Tulip's side with the same lengths.
struct Tulip {
  ParameterSet params;
  std::array<std::vector<double>, 3> out;
  explicit Tulip() {
    for (std::vector<double>& o : out) o.resize(static_cast<std::size_t>(test::kWalkBars));
  }
  void Run(Kernel kernel, const std::vector<double>& close) {
    const double* in[] = {close.data()};
    double* o[] = {out[0].data(), out[1].data(), out[2].data()};
    const int size = static_cast<int>(close.size());
    switch (kernel) {
      case Kernel::Sma: {
        const double options[] = {static_cast<double>(params.MAV1)};
        ti_sma(size, in, options, o);
        break;
      }
      case Kernel::Ema: {
        const double options[] = {static_cast<double>(params.MAV1)};
        ti_ema(size, in, options, o);
        break;
      }
      case Kernel::Rsi: {
        const double options[] = {static_cast<double>(params.RSI)};
        ti_rsi(size, in, options, o);
        break;
      }
      case Kernel::Macd: {
        const double options[] = {12, 26, 9};
        ti_macd(size, in, options, o);
        break;
      }
      case Kernel::Bollinger: {
        const double options[] = {static_cast<double>(params.BollingerMAV), params.BollingerSTD};
        ti_bbands(size, in, options, o);
        break;
      }
    }
    benchmark::DoNotOptimize(out[0].data());
    benchmark::ClobberMemory();
  }
};

void BM_VsTulip(benchmark::State& state, Kernel kernel) {
  const auto level = static_cast<KernelLevel>(state.range(0));
  if (level > SupportedKernelLevel()) {
    state.SkipWithError("kernel level not supported here");
    return;
  }
  SetKernelLevel(level);
  Ours ours;
  Tulip tulip;
  double ours_s = 0, tulip_s = 0;
  int walk = 0;
  for (auto _ : state) {
    const PriceSeries& bars = bench::FreshWalks()[static_cast<std::size_t>(walk)];
    const std::vector<double>& close = TulipCloses()[static_cast<std::size_t>(walk)];
    walk = (walk + 1) % bench::kFreshWalks;
    // Alternate which side runs first, so neither always finds the caches the other left.
    const bool ours_first = (walk & 1) != 0;
    const auto t0 = Clock::now();
    if (ours_first)
      ours.Run(kernel, bars);
    else
      tulip.Run(kernel, close);
    const auto t1 = Clock::now();
    if (ours_first)
      tulip.Run(kernel, close);
    else
      ours.Run(kernel, bars);
    const auto t2 = Clock::now();
    const double first = std::chrono::duration<double>(t1 - t0).count();
    const double second = std::chrono::duration<double>(t2 - t1).count();
    ours_s += ours_first ? first : second;
    tulip_s += ours_first ? second : first;
    state.SetIterationTime(ours_first ? first : second);
  }
  const double bars = static_cast<double>(state.iterations()) * test::kWalkBars;
  state.counters["ours_ns/bar"] = 1e9 * ours_s / bars;
  state.counters["tulip_ns/bar"] = 1e9 * tulip_s / bars;
  state.counters["ratio"] = ours_s / tulip_s;
  SetKernelLevel(SupportedKernelLevel());
}

// level: 0 portable, 1 AVX2, 2 AVX-512 (kernel_level.h); a level above the processor's is skipped.
#define PK_VS_TULIP(name, kernel) \
  BENCHMARK_CAPTURE(BM_VsTulip, name, kernel)->ArgName("level")->DenseRange(0, 2)->UseManualTime()
PK_VS_TULIP(SMA, Kernel::Sma);
PK_VS_TULIP(EMA, Kernel::Ema);
PK_VS_TULIP(RSI, Kernel::Rsi);
PK_VS_TULIP(MACD, Kernel::Macd);
PK_VS_TULIP(Bollinger, Kernel::Bollinger);
#undef PK_VS_TULIP

}  // namespace
}  // namespace pk
