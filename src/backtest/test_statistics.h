// The profit test's figures: the closed trades compounded on the running equity, with
// commission, beside buying and holding over the same range.
#pragma once
#include <cstdint>

#include "backtest/backtest_settings.h"
#include "backtest/indicator_test_object.h"
#include "backtest/trade_simulation.h"
#include "core/price_bar.h"

namespace pk {

// Fractions are 0.05 for 5 %, percents 5 for 5 %; money in the prices' currency.
struct BacktestResult {
  float TotalProfit = 0;      // final equity - InitialEquity
  float TotalReturn = 0;      // compounded return of the closed trades, a fraction
  float StartCapital = 0;     // InitialEquity of the run
  float BuyHoldProfit = 0;    // money
  float BuyHoldPercent = 0;   // percent
  std::int32_t TestDays = 0;  // bars in the range
  float AnnualBuyHold = 0;    // percent per 365 bars
  std::int32_t ClosedTrades = 0;
  float AverageProfit = 0;  // money per closed trade
  std::int32_t LongTrades = 0;
  std::int32_t LongWinners = 0;
  float TotalCommission = 0;
  float WinLossRatio = 0;  // |AverageWin / AverageLoss|, 100 without losses
  std::int32_t ShortTrades = 0;
  std::int32_t ShortWinners = 0;
  std::int32_t Winners = 0;
  float WinResult = 0;   // sum of the winners' returns, percent
  float AverageWin = 0;  // percent
  std::int32_t Losers = 0;
  float LossResult = 0;                  // sum of the other trades' returns, percent
  float AverageLoss = 0;                 // percent
  std::int32_t DaysWithoutPosition = 0;  // bars not covered by a closed trade
  float WinLossIndex = 0;
  float BuyHoldIndex = 0;
  bool operator==(const BacktestResult&) const = default;
};

// Every figure 0.
void ClearIndicatortestResult(BacktestResult& result);

// The figures of `trades` (an open last trade is reported, not counted) over bars
// start..end of `prices`. Every stored value is float32. Commission is never negative
// and takes at most what a trade brings back: a commission at or above that value takes
// all of it (nothing when the value is 0 or below) and leaves the equity at exactly 0.
// The equity never falls below 0: once it is 0 the compounding stops and later trades
// count with a return of -100 % and no commission; a trade entered at a price of 0
// counts for its side but moves no money. No figure is ever NaN or infinite.
BacktestResult ComputeTestStatistics(const TradeList& trades, std::int32_t start, std::int32_t end,
                                     const PriceSeries& prices, const BacktestSettings& settings);

// The profit test's state: its settings, its object, the last run's trades and figures.
struct BacktestState {
  BacktestSettings Settings;
  IndicatorTestSelection Test;
  TradeList Trades;
  BacktestResult Result;
};

}  // namespace pk
