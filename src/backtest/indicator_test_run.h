// The profit-test run: the eleven indicator tests as one table over the indicator
// descriptors, the mapping of the test period onto bars, and the run's domain steps.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "backtest/backtest_settings.h"
#include "backtest/test_statistics.h"
#include "core/messages.h"
#include "core/parameter_set.h"
#include "core/price_files.h"
#include "indicators/indicator_descriptors.h"
#include "platform/settings_store.h"

namespace pk {

// One member of the family: the test dialog's entry (its English identity, whatever
// language the list shows) and the descriptor row whose indicator, second series and
// signal builder the test runs.
struct IndicatorTestRow {
  std::string_view Entry;      // "Rate-of-change"
  std::string_view Test;       // "TestRateOfChange"
  std::string_view Indicator;  // key of the descriptor row ("Rate-Of-Change")
  const IndicatorDescriptor& Descriptor() const;
};

// The eleven rows in the test dialog's order.
std::span<const IndicatorTestRow> IndicatorTests();
// The row of an entry; nullptr for a name the list does not hold.
const IndicatorTestRow* FindIndicatorTest(std::string_view entry);

// The test range as bar indexes of `prices` (bars 1..count), whole days compared. The
// start: 1 when `start_day` is not after bar 1, else the first bar on or after it, else
// count + 1. The end: count when the last bar is not after `end_day`, else the last bar
// on or before it, else 0. A range with its end below its start holds no bar.
std::int32_t TestStartIndex(const PriceSeries& prices, double start_day);
std::int32_t TestEndIndex(const PriceSeries& prices, double end_day);

// The signal states of one test over every bar of `prices` (1..count), its indicator
// computed with `ctx` (quiet for a run). An indicator that cannot give signals (too few
// bars for its line, its average or its builder) gives no state at all, so the run finds
// no trade.
SignalArray IndicatorTestSignals(const IndicatorTestRow& row, const PriceSeries& prices,
                                 const ParameterSet& params, const IndicatorContext& ctx);

// The range a test ran over and whether it ran at all.
struct IndicatorTestOutcome {
  bool Ran = false;  // false: no prices (the message has been shown) or an unknown entry
  std::int32_t Start = 0;
  std::int32_t End = 0;
};

// What a run reads besides the profit test's state.
struct IndicatorTestInputs {
  IndicatortestOptionsFields Options;  // the options dialog's fields
  PriceStore Prices;                   // the store of the mode in force
  std::string PriceKey;                // the test object's key; empty reads nothing
  const ParameterSet& Parameters;      // CurrentParameters at the start of the run
  bool ShowIndicatorErrors = false;
  Messenger Messages;
  SettingsStore& Settings;  // the options are saved at every run
  // The outcome of a read of the same key into the state's test prices made just before
  // (the options dialog's first load): the run takes those prices and does not read, or
  // tell of a failed read, a second time.
  const Status* JustRead = nullptr;
};

inline constexpr std::string_view kTooFewTestPricesText =
    "Det går inte att göra ett indikatortest eftersom det finns mindre än 2 dagskurser lagrade för det "
    "aktiva "
    "objektet.";

// RunIndicatorTest's domain steps: takes the options into the settings (and saves
// them), reads the test object's prices into the state, maps the period, runs the test
// of `entry` and leaves its trades and figures in `state`. Without prices it says so
// ("Felaktig sökväg." first when the store has not said it already) and changes no trade.
IndicatorTestOutcome RunIndicatorTest(BacktestState& state, const IndicatorTestInputs& inputs,
                                      std::string_view entry);

}  // namespace pk
