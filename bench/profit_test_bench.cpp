// The profit test over the 7,500-bar seeded walk (workload W2): RSI with its exponential
// average, its signals, the trade walk with every stop and the statistics, per run; and
// the whole run of each test of the family with the result window's cell texts.
#include <benchmark/benchmark.h>

#include "backtest/indicator_test_run.h"
#include "backtest/test_result_texts.h"
#include "backtest/test_statistics.h"
#include "backtest/trade_simulation.h"
#include "bench_support.h"
#include "core/parameter_set.h"
#include "indicators/moving_averages.h"
#include "indicators/price_indicators.h"
#include "indicators/signal_builders.h"

namespace pk {
namespace {

BacktestSettings EveryStopBothSides() {
  BacktestSettings s;
  s.BothLongAndShort = kFlagTrue;
  s.Delay = 1;
  s.TradePrice = kTradeAtClose;
  s.InitialEquity = 10000;
  s.UseCommission = s.UsePercentageCommission = kFlagTrue;
  s.Percentage = 0.5f;
  for (Flag16 BacktestSettings::*use :
       {&BacktestSettings::UseBreakevenLongPositions, &BacktestSettings::UseBreakevenShortPositions,
        &BacktestSettings::UseInactivityLongPositions, &BacktestSettings::UseInactivityShortPositions,
        &BacktestSettings::UseMaxLossLongPositions, &BacktestSettings::UseMaxLossShortPositions,
        &BacktestSettings::UseProfitTakingLongPositions, &BacktestSettings::UseProfitTakingShortPositions,
        &BacktestSettings::UseTrailingLongPositions, &BacktestSettings::UseTrailingShortPositions})
    s.*use = kFlagTrue;
  s.BreakevenLevel = 0.5f;
  s.InactivityMethodIsPercent = s.MaxLossMethodIsPercent = kFlagTrue;
  s.ProfitTakingMethodIsPercent = s.TrailingMethodIsPercent = kFlagTrue;
  s.InactivityMinChange = 5;
  s.InactivityPeriods = 20;
  s.MaxLossLevel = 5;
  s.ProfitTarget = 20;
  s.TrailingProfitRisk = 5;
  s.TrailingPeriods = 5;
  return s;
}

void BM_W2_ProfitTestRSI(benchmark::State& state) {
  const PriceSeries& bars = bench::Walk();
  const int n = BarCount(bars);
  const ParameterSet params = RegistryDefaultParameters();
  const BacktestSettings settings = EveryStopBothSides();
  const IndicatorContext ctx = QuietContext(Messenger{}, false);
  IndicatorSeries rsi;
  IndicatorSeries average;
  TradeList list;  // the state's list, kept from run to run as the program keeps it
  for (auto _ : state) {
    SizeSeries(rsi, n);
    // Timed only: the series is longer than the RSI length.
    (void)CalcRSI(bars, rsi, params.RSI, n, ctx);
    SizeSeries(average, n);
    EmaOfSeries(rsi, average, params.MAVRSI, n);
    const Result<SignalArray> signals = SignalsRSI(rsi, average, n, params);
    SimulateTrades(*signals, bars, 1, n, settings, list);
    const BacktestResult result = ComputeTestStatistics(list, 1, n, bars, settings);
    benchmark::DoNotOptimize(result.TotalReturn);
  }
  state.counters["trades"] = static_cast<double>(list.Count());
  state.counters["us/run"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_W2_ProfitTestRSI)->Unit(benchmark::kMicrosecond);

// One "Starta" without the window: the test's dispatch, indicator and signals, the trade
// walk, the statistics and the texts of both grids.
void BM_W2_ProfitTestRunWithTexts(benchmark::State& state) {
  const IndicatorTestRow& test = IndicatorTests()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(std::string(test.Entry));
  const PriceSeries& bars = bench::Walk();
  const int n = BarCount(bars);
  const ParameterSet params = RegistryDefaultParameters();
  const BacktestSettings settings = EveryStopBothSides();
  const IndicatorContext ctx = QuietContext(Messenger{}, false);
  const LanguageState language;
  TradeList list;
  for (auto _ : state) {
    const SignalArray signals = IndicatorTestSignals(*FindIndicatorTest(test.Entry), bars, params, ctx);
    SimulateTrades(signals, bars, 1, n, settings, list);
    const BacktestResult result = ComputeTestStatistics(list, 1, n, bars, settings);
    const TradesGridTexts trades = TradesGridCells(list, result, bars, n, language);
    const StatisticsTable table = StatisticsGridCells(list, result, settings, bars, n, language);
    benchmark::DoNotOptimize(trades.Rows.data());
    benchmark::DoNotOptimize(table[0][1].Text.data());
  }
  state.counters["trades"] = static_cast<double>(list.Count());
  state.counters["us/run"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_W2_ProfitTestRunWithTexts)->DenseRange(0, 10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pk
