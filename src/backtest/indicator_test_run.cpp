// The profit-test run and its family of indicator tests.
#include "backtest/indicator_test_run.h"

#include <cassert>

#include "core/basic_conversions.h"
#include "core/translation.h"
#include "core/validators.h"

namespace pk {

namespace {

// The list's texts differ from the descriptor keys in two entries; the rest are equal.
constexpr IndicatorTestRow kTests[] = {
    {"Ease Of Movement", "TestEaseOfMovement", "Ease Of Movement"},
    {"MACD", "TestMACD", "MACD"},
    {"Momentum", "TestMomentum", "Momentum"},
    {"Money Flow Index", "TestMoneyFlowIndex", "Money Flow Index"},
    {"Moving Average", "TestMovingAverage", "Moving Average"},
    {"Parabolic", "TestParabolic", "Parabolic"},
    {"Price Oscillator", "TestPriceOscillator", "Price Oscillator"},
    {"Rate-of-change", "TestRateOfChange", "Rate-Of-Change"},
    {"Relative Strength Index", "TestRSI", "Relative Strength Index"},
    {"Stochastic Oscillator", "TestStochastic", "Stochastic"},
    {"TRIX", "TestTRIX", "TRIX"},
};

// Only the whole-day part of a bar's date counts, so any bar on the start or end day matches that
// day.
double WholeDay(const PriceSeries& prices, std::int32_t i) {
  return Int(prices[static_cast<std::size_t>(i)].Date);
}

}  // namespace

const IndicatorDescriptor& IndicatorTestRow::Descriptor() const {
  const IndicatorDescriptor* row = FindIndicatorDescriptor(Indicator);
  // The assert checks only in debug builds: every kTests row must name a descriptor that exists
  // and gives signals.
  assert(row != nullptr && row->IsSignalIndicator());
  return *row;
}

std::span<const IndicatorTestRow> IndicatorTests() {
  return kTests;
}

// The match is exact, case included: "Rate-of-change" finds a row, while the descriptor key
// "Rate-Of-Change" finds none.
const IndicatorTestRow* FindIndicatorTest(std::string_view entry) {
  for (const IndicatorTestRow& row : kTests)
    if (row.Entry == entry) return &row;
  return nullptr;
}

std::int32_t TestStartIndex(const PriceSeries& prices, double start_day) {
  const std::int32_t count = BarCount(prices);
  const double day = Int(start_day);
  // Example: bars on days 10, 11 and 13. A start day of 10 or earlier gives 1, day 12 gives 3, and
  // day 14 gives 4, which is count + 1.
  if (count < 1 || day <= WholeDay(prices, 1)) return 1;
  for (std::int32_t i = 1; i <= count; ++i)
    if (WholeDay(prices, i) >= day) return i;
  return count + 1;
}

std::int32_t TestEndIndex(const PriceSeries& prices, double end_day) {
  const std::int32_t count = BarCount(prices);
  const double day = Int(end_day);
  // With the same bars on days 10, 11 and 13, an end day of 13 or later gives 3, day 12 gives 2,
  // and day 9 gives 0.
  if (count < 1 || WholeDay(prices, count) <= day) return count;
  for (std::int32_t i = count; i >= 1; --i)
    if (WholeDay(prices, i) <= day) return i;
  return 0;
}

SignalArray IndicatorTestSignals(const IndicatorTestRow& row, const PriceSeries& prices,
                                 const ParameterSet& params, const IndicatorContext& ctx) {
  Result<SignalArray> signals = IndicatorSignals(row.Descriptor(), prices, params, ctx);
  // A refused indicator still gives count + 1 states, all kSignalNone, so SimulateTrades finds no
  // trade rather than an error.
  if (!signals.ok()) return SignalArray(static_cast<std::size_t>(BarCount(prices)) + 1, kSignalNone);
  return std::move(*signals);
}

IndicatorTestOutcome RunIndicatorTest(BacktestState& state, const IndicatorTestInputs& in,
                                      std::string_view entry) {
  IndicatorTestOutcome outcome;
  (void)ReadIndicatortestOptions(in.Options, state.Settings, in.Settings);

  IndicatorTestSelection& test = state.Test;
  // No key reads nothing: the prices become the empty series, and the count check below ends the
  // run.
  if (in.PriceKey.empty()) {
    test.TestPrices = EmptyPriceSeries();
  } else {
    // With JustRead set, the prices already sit in test.TestPrices, and that earlier read's status
    // is taken as this read's outcome.
    const Status read = in.JustRead != nullptr
                            ? *in.JustRead
                            : ReadPriceFile(in.Prices, in.PriceKey, test.TestPrices, in.Messages);
    // Own files have said so already; a MetaStock folder is told the same way.
    if (!read.ok() && in.Prices.MetaStockMode) ShowErrorMessage(in.Messages, kBadPathMessage);
    // After a failed read, partly filled prices are dropped too, so the count below is 0 or less.
    if (!read.ok() || test.TestPrices.empty()) test.TestPrices = EmptyPriceSeries();
  }
  test.TestPriceCount = BarCount(test.TestPrices);
  // Without prices the outcome keeps Ran false, and state.Trades and state.Result stay as they
  // were.
  if (test.TestPriceCount <= 0) {
    if (in.Messages.presenter != nullptr) {
      const LanguageState& language = LanguageOf(in.Messages);
      in.Messages.presenter->Show({TranslateText(kTooFewTestPricesText, language),
                                   TranslateText(kErrorTitle, language), MessageIcon::None,
                                   MessageButtons::Ok});
    }
    return outcome;
  }

  // An unknown entry also returns with Ran false, but the options have been saved and the prices
  // read into the state.
  const IndicatorTestRow* row = FindIndicatorTest(entry);
  if (row == nullptr) return outcome;
  // When no bar falls in the period, End can be below Start; the pair goes to the simulator as it
  // is.
  outcome.Start = TestStartIndex(test.TestPrices, state.Settings.StartDate);
  outcome.End = TestEndIndex(test.TestPrices, state.Settings.EndDate);
  const SignalArray signals = IndicatorTestSignals(*row, test.TestPrices, in.Parameters,
                                                   QuietContext(in.Messages, in.ShowIndicatorErrors));
  // SimulateTrades must run first: the statistics are computed from the trades it leaves in
  // state.Trades, over the same Start and End.
  SimulateTrades(signals, test.TestPrices, outcome.Start, outcome.End, state.Settings, state.Trades);
  state.Result =
      ComputeTestStatistics(state.Trades, outcome.Start, outcome.End, test.TestPrices, state.Settings);
  outcome.Ran = true;
  return outcome;
}

}  // namespace pk
