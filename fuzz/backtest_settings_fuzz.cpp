// The profit test's settings section as start-up reads it; every test of the dialog then
// runs with those settings over a price walk, and the section written back must read to
// the same settings.
#include "backtest/backtest_settings.h"
#include "backtest/indicator_test_run.h"
#include "backtest/test_statistics.h"
#include "backtest/trade_simulation.h"
#include "fuzz_input.h"
#include "indicators/parameter_stores.h"
#include "support/price_walk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pk;
  fuzz::SettingsInput input({data, size});
  SettingsStore& store = input.Store();
  BacktestSettings settings;
  LoadIndicatortestSettings(store, settings);
  static const PriceSeries prices = test::RandomWalkBars(80);
  const ParameterSet parameters = RegistryDefaultParameters();
  const IndicatorContext quiet{{}, true, false, kPeriodDay};
  const std::int32_t end = BarCount(prices);
  for (const IndicatorTestRow& row : IndicatorTests()) {
    const SignalArray states = IndicatorTestSignals(row, prices, parameters, quiet);
    const TradeList trades = SimulateTrades(states, prices, 1, end, settings);
    (void)ComputeTestStatistics(trades, 1, end, prices, settings);
  }
  // What is written reads back to the same section: saving what was read writes it again.
  if (!SaveIndicatortestSettings(store, settings).ok()) return 0;
  const auto section = [&store] {
    std::vector<std::pair<std::string, std::string>> values;
    for (const std::string& key : store.Keys(kIndicatortestSection))
      values.emplace_back(key, store.Get(kIndicatortestSection, key));
    return values;
  };
  const auto written = section();
  BacktestSettings again;
  LoadIndicatortestSettings(store, again);
  if (!SaveIndicatortestSettings(store, again).ok() || section() != written) __builtin_trap();
  return 0;
}
