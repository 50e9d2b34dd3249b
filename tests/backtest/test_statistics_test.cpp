// The profit test's figures against tables worked by hand, and the guards that keep the
// equity at or above 0 and every figure finite.
#include "backtest/test_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "backtest_test_support.h"

namespace pk {
namespace {

using test::CloseBars;

struct T {
  char side;
  float entry;
  float exit;  // 0: still open
  std::int32_t entry_bar = 1;
  std::int32_t exit_bar = 2;
};

TradeList Trades(std::initializer_list<T> trades) {
  TradeList list;
  for (const T& t : trades) {
    TradeRecord& r = list[list.Append()];
    r.Side = t.side == 'L' ? kSideLong : kSideShort;
    r.EntryPrice = t.entry;
    r.ExitPrice = t.exit;
    r.EntryIndex = t.entry_bar;
    r.ExitIndex = t.exit ? t.exit_bar : 0;
  }
  return list;
}

BacktestSettings Capital10000() {
  BacktestSettings s;
  s.InitialEquity = 10000;
  return s;
}

// The trades the walk makes of these closes and states in one position mode: 'L' long
// only, 'S' short only, 'B' both.
TradeList Walked(const std::vector<float>& closes, const std::vector<std::int32_t>& states, char mode) {
  BacktestSettings s;
  s.LongOnly = ToFlag(mode == 'L');
  s.ShortOnly = ToFlag(mode == 'S');
  s.BothLongAndShort = ToFlag(mode == 'B');
  s.TradePrice = kTradeAtClose;
  const PriceSeries bars = CloseBars(closes);
  return SimulateTrades(test::States(states), bars, 1, BarCount(bars), s);
}

// Ten flat bars: no buy-and-hold result.
const PriceSeries kFlat = CloseBars(std::vector<float>(10, 50.0f));

TEST(TestStatistics, NoTradeGivesAllZero) {
  EXPECT_EQ(ComputeTestStatistics(TradeList{}, 1, 10, kFlat, Capital10000()), BacktestResult{});
}

TEST(TestStatistics, AnOpenTradeIsLeftOut) {
  const BacktestResult r = ComputeTestStatistics(Trades({{'L', 100, 0}}), 1, 10, kFlat, Capital10000());
  EXPECT_EQ(r.ClosedTrades, 0);
  EXPECT_EQ(r.TotalProfit, 0);
  EXPECT_EQ(r.TotalReturn, 0);
  EXPECT_EQ(r.WinLossRatio, 100);
  EXPECT_EQ(r.DaysWithoutPosition, 10);
  EXPECT_EQ(r.TestDays, 10);
  EXPECT_EQ(r.StartCapital, 10000);
  EXPECT_EQ(r.WinLossIndex, 0);
  EXPECT_EQ(r.BuyHoldIndex, 0);
}

struct FigureRow {
  const char* name;
  TradeList trades;
  std::function<void(BacktestSettings&)> setup;
  float total_profit, total_return, commission, win_result, loss_result;
  std::int32_t winners, losers;
};

TEST(TestStatistics, CompoundsTheClosedTrades) {
  const auto none = [](BacktestSettings&) {};
  const auto percent1 = [](BacktestSettings& s) {
    s.UseCommission = s.UsePercentageCommission = kFlagTrue;
    s.Percentage = 1;
  };
  const auto percent5 = [](BacktestSettings& s) {
    s.UseCommission = s.UsePercentageCommission = kFlagTrue;
    s.Percentage = 5;
  };
  const auto fixed = [](float capital, float minimum) {
    return [capital, minimum](BacktestSettings& s) {
      s.InitialEquity = capital;
      s.UseCommission = kFlagTrue;
      s.UsePercentageCommission = kFlagFalse;
      s.MinCommission = minimum;
    };
  };
  // A fall to 5 % of the entry, or a short's rise to 195 %, then a winner.
  const std::vector<float> kFall = {100, 100, 5, 100, 110};
  const std::vector<float> kRise = {100, 100, 195, 100, 90};
  const std::vector<std::int32_t> kLongTurns = {0, 1, -1, 1, -1};
  const std::vector<std::int32_t> kShortTurns = {0, -1, 1, -1, 1};
  const FigureRow rows[] = {
      {"long 100 to 110", Trades({{'L', 100, 110}}), none, 1000, 0.1f, 0, 10, 0, 1, 0},
      {"with 1 % commission", Trades({{'L', 100, 110}}), percent1, 790, 0.079f, 210, 7.9f, 0, 1, 0},
      {"with the fixed commission", Trades({{'L', 100, 110}}),
       [](BacktestSettings& s) {
         s.UseCommission = kFlagTrue;
         s.MinCommission = 200;
       },
       600, 0.06f, 400, 6, 0, 1, 0},
      {"a winner by price that loses money", Trades({{'L', 100, 100.5f}}), percent1, -150.5f, -0.01505f,
       200.5f, -1.505f, 0, 1, 0},
      {"a short closed at its entry", Trades({{'S', 100, 100}}), none, 0, 0, 0, 0, 0, 0, 1},
      {"plus and minus 10 %", Trades({{'L', 100, 110}, {'S', 100, 110}}), none, -100, -0.01f, 0, 10, -10, 1,
       1},
      // A commission at or above the trade's value takes all of it and leaves exactly 0:
      // the next trade wins by price but has no money left (r = -1, no commission).
      {"5 % takes a long's whole value", Walked(kFall, kLongTurns, 'L'), percent5, -10000, -1, 500, -100,
       -100, 1, 1},
      {"5 % takes a short's whole value", Walked(kRise, kShortTurns, 'S'), percent5, -10000, -1, 500, -100,
       -100, 1, 1},
      {"5 % takes the whole value, both sides", Walked(kFall, kLongTurns, 'B'), percent5, -10000, -1, 500,
       -100, -200, 1, 2},
      {"the fixed commission takes a long's whole value", Walked({100, 100, 101, 100, 110}, kLongTurns, 'L'),
       fixed(300, 200), -300, -1, 303, -200, 0, 2, 0},
      {"the fixed commission takes a short's whole value", Walked(kRise, kShortTurns, 'S'), fixed(10000, 300),
       -10000, -1, 500, -100, -100, 1, 1},
      {"the fixed commission takes the whole value, both sides", Walked(kFall, kLongTurns, 'B'),
       fixed(10000, 300), -10000, -1, 500, -100, -200, 1, 2},
      // A short closed above twice its entry brings back less than nothing: no commission.
      {"a short closed at four times its entry", Walked({100, 100, 400}, {0, -1, 1}, 'S'),
       [](BacktestSettings& s) {
         s.UseCommission = s.UsePercentageCommission = kFlagTrue;
         s.Percentage = 0.65f;
       },
       -10000, -1, 0, 0, -100, 0, 1},
      {"a negative percentage pays nothing", Trades({{'L', 100, 110}}),
       [](BacktestSettings& s) {
         s.UseCommission = s.UsePercentageCommission = kFlagTrue;
         s.Percentage = -1;
       },
       1000, 0.1f, 0, 10, 0, 1, 0},
  };
  for (const FigureRow& row : rows) {
    SCOPED_TRACE(row.name);
    BacktestSettings s = Capital10000();
    row.setup(s);
    const BacktestResult r = ComputeTestStatistics(row.trades, 1, 10, kFlat, s);
    EXPECT_FLOAT_EQ(r.TotalProfit, row.total_profit);
    EXPECT_FLOAT_EQ(r.TotalReturn, row.total_return);
    EXPECT_FLOAT_EQ(r.TotalCommission, row.commission);
    EXPECT_FLOAT_EQ(r.WinResult, row.win_result);
    EXPECT_FLOAT_EQ(r.LossResult, row.loss_result);
    EXPECT_EQ(r.Winners, row.winners);
    EXPECT_EQ(r.Losers, row.losers);
  }
}

TEST(TestStatistics, ClosingFiguresAndBuyAndHold) {
  // Closes 0, 0, 50, ..., 100: buy and hold starts from the first close that is not 0.
  const PriceSeries bars = CloseBars({0, 0, 50, 60, 70, 80, 90, 100});
  const BacktestResult r =
      ComputeTestStatistics(Trades({{'L', 100, 120, 3, 5}, {'S', 100, 110, 5, 6}, {'S', 100, 80, 6, 8}}), 1,
                            8, bars, Capital10000());
  EXPECT_EQ(r.TestDays, 8);
  EXPECT_FLOAT_EQ(r.BuyHoldPercent, 100);
  EXPECT_FLOAT_EQ(r.BuyHoldProfit, 10000);
  EXPECT_FLOAT_EQ(r.AnnualBuyHold, 365.0f / 8 * 100);
  EXPECT_EQ(r.ClosedTrades, 3);
  EXPECT_EQ(r.LongTrades, 1);
  EXPECT_EQ(r.LongWinners, 1);
  EXPECT_EQ(r.ShortTrades, 2);
  EXPECT_EQ(r.ShortWinners, 1);
  // 1.2 x 0.9 x 1.2 = 1.296
  EXPECT_FLOAT_EQ(r.TotalReturn, 0.296f);
  EXPECT_FLOAT_EQ(r.TotalProfit, 2960);
  EXPECT_NEAR(r.AverageProfit, 2960.0 / 3, 1e-3);
  EXPECT_FLOAT_EQ(r.AverageWin, 20);
  EXPECT_FLOAT_EQ(r.AverageLoss, -10);
  EXPECT_FLOAT_EQ(r.WinLossRatio, 2);
  EXPECT_EQ(r.DaysWithoutPosition, 8 - (3 + 2 + 3));  // shared exit/entry bars count twice
  EXPECT_FLOAT_EQ(r.WinLossIndex, 30 / 0.296f);
  EXPECT_FLOAT_EQ(r.BuyHoldIndex, 0.296f);
}

void ExpectFinite(const BacktestResult& r) {
  for (float v : {r.TotalProfit, r.TotalReturn, r.AverageProfit, r.TotalCommission, r.WinLossRatio,
                  r.WinResult, r.AverageWin, r.LossResult, r.AverageLoss, r.WinLossIndex, r.BuyHoldIndex})
    EXPECT_TRUE(std::isfinite(v)) << v;
}

TEST(TestStatistics, EquityNeverFallsBelowZero) {
  // A short closed above twice its entry, then a winner: the money is gone for good.
  BacktestResult r =
      ComputeTestStatistics(Trades({{'S', 100, 250}, {'L', 100, 110}}), 1, 10, kFlat, Capital10000());
  ExpectFinite(r);
  EXPECT_EQ(r.TotalProfit, -10000);
  EXPECT_EQ(r.TotalReturn, -1);
  EXPECT_EQ(r.Winners, 1);
  EXPECT_EQ(r.Losers, 1);
  EXPECT_FLOAT_EQ(r.WinResult, -100);
  EXPECT_FLOAT_EQ(r.LossResult, -100);

  // Commission above the equity: it takes what the trade brings back, no more.
  BacktestSettings s = Capital10000();
  s.UseCommission = kFlagTrue;
  s.UsePercentageCommission = kFlagFalse;
  s.MinCommission = 20000;
  r = ComputeTestStatistics(Trades({{'L', 100, 110}, {'L', 100, 90}}), 1, 10, kFlat, s);
  ExpectFinite(r);
  EXPECT_EQ(r.TotalProfit, -10000);
  EXPECT_EQ(r.TotalCommission, 11000);
  EXPECT_EQ(r.ClosedTrades, 2);

  // An entry price of 0 counts for its side and moves no money.
  r = ComputeTestStatistics(Trades({{'L', 0, 10}, {'L', 100, 110}}), 1, 10, kFlat, Capital10000());
  ExpectFinite(r);
  EXPECT_EQ(r.LongTrades, 2);
  EXPECT_EQ(r.LongWinners, 2);
  EXPECT_FLOAT_EQ(r.TotalProfit, 1000);
  EXPECT_FLOAT_EQ(r.WinResult, 10);
}

}  // namespace
}  // namespace pk
