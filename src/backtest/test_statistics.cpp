// The profit test's statistics.
#include "backtest/test_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pk {
namespace {

// The store of every figure: float32, never NaN or infinite (a value beyond float range
// keeps the largest float of its sign).
float Store(double v) {
  if (std::isnan(v)) return 0.0f;
  constexpr double kMax = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(v, -kMax, kMax));
}

float CloseAt(const PriceSeries& prices, std::int32_t i) {
  return (i >= 1 && i <= BarCount(prices)) ? prices[static_cast<std::size_t>(i)].Close : 0.0f;
}

// Buy and hold from the first non-zero close of the range to its last close, a fraction.
float BuyHoldFraction(const PriceSeries& prices, std::int32_t start, std::int32_t end) {
  for (std::int32_t i = start; i <= end; ++i) {
    const float base = CloseAt(prices, i);
    if (base != 0.0f) return Store((static_cast<double>(CloseAt(prices, end)) - base) / base);
  }
  return 0.0f;
}

}  // namespace

void ClearIndicatortestResult(BacktestResult& result) {
  result = BacktestResult{};
}

BacktestResult ComputeTestStatistics(const TradeList& trades, std::int32_t start, std::int32_t end,
                                     const PriceSeries& prices, const BacktestSettings& settings) {
  BacktestResult r;
  ClearIndicatortestResult(r);
  float a = settings.InitialEquity;
  const std::int32_t count = trades.Count();
  if (count == 0) return r;

  r.StartCapital = settings.InitialEquity;
  r.TestDays = end - start + 1;
  const float b = BuyHoldFraction(prices, start, end);
  r.BuyHoldProfit = Store(static_cast<double>(r.StartCapital) * b);
  r.BuyHoldPercent = Store(static_cast<double>(b) * 100.0);
  r.AnnualBuyHold = r.TestDays > 0 ? Store(365.0 / r.TestDays * r.BuyHoldPercent) : 0.0f;
  r.ClosedTrades = count - (trades[count].ExitPrice == 0.0f ? 1 : 0);

  const bool commission = settings.UseCommission != kFlagFalse;
  const bool percentage = settings.UsePercentageCommission != kFlagFalse;
  float win_sum = 0;
  float loss_sum = 0;
  std::int64_t bars_in_position = 0;
  for (std::int32_t k = 1; k <= r.ClosedTrades; ++k) {
    const TradeRecord& t = trades[k];
    const bool is_long = TrimBlanks(t.Side.view()) == "Long";
    const double e = t.EntryPrice;
    const double x = t.ExitPrice;
    const bool won = is_long ? x > e : x < e;
    (is_long ? r.LongTrades : r.ShortTrades) += 1;
    if (won) (is_long ? r.LongWinners : r.ShortWinners) += 1;
    bars_in_position += static_cast<std::int64_t>(t.ExitIndex) - t.EntryIndex + 1;

    if (e == 0.0) continue;  // no factor without an entry price: no money moves
    const float factor = Store(1.0 + (is_long ? x - e : e - x) / e);
    float trade_return = -1.0f;
    if (a > 0.0f) {
      const double gross = static_cast<double>(factor) * a;  // what the trade brings back
      double c = 0;
      if (commission)
        c = percentage ? settings.Percentage / 100.0 * (gross + a) : 2.0 * settings.MinCommission;
      c = ChargedCommission(c);
      // Commission can take no more than the trade brings back. Whether it takes all of it
      // is decided on the unrounded amounts: rounding the two apart would leave a crumb
      // of equity for later trades to compound on.
      const bool takes_all = c >= gross;
      const float paid = takes_all ? Store(std::max(gross, 0.0)) : Store(c);
      const float u = takes_all ? 0.0f : Store(std::max(gross - paid, 0.0));
      r.TotalCommission = Store(static_cast<double>(r.TotalCommission) + paid);
      r.TotalReturn = Store(static_cast<double>(u) / a * (static_cast<double>(r.TotalReturn) + 1.0) - 1.0);
      trade_return = Store(static_cast<double>(u) / a - 1.0);
      a = u;
    }
    (won ? win_sum : loss_sum) = Store(static_cast<double>(won ? win_sum : loss_sum) + trade_return);
  }

  r.Winners = r.LongWinners + r.ShortWinners;
  r.Losers = r.ClosedTrades - r.Winners;
  r.TotalProfit = Store(static_cast<double>(a) - settings.InitialEquity);
  r.AverageProfit = r.ClosedTrades >= 1 ? Store(static_cast<double>(r.TotalProfit) / r.ClosedTrades) : 0.0f;
  r.WinResult = Store(static_cast<double>(win_sum) * 100.0);
  r.LossResult = Store(static_cast<double>(loss_sum) * 100.0);
  r.AverageWin = r.Winners >= 1 ? Store(static_cast<double>(r.WinResult) / r.Winners) : 0.0f;
  r.AverageLoss = r.Losers >= 1 ? Store(static_cast<double>(r.LossResult) / r.Losers) : 0.0f;
  r.WinLossRatio =
      r.AverageLoss != 0.0f ? Store(std::fabs(static_cast<double>(r.AverageWin) / r.AverageLoss)) : 100.0f;
  r.DaysWithoutPosition = static_cast<std::int32_t>(r.TestDays - bars_in_position);
  r.WinLossIndex =
      r.TotalReturn != 0.0f ? Store((static_cast<double>(r.WinResult) + r.LossResult) / r.TotalReturn) : 0.0f;
  r.BuyHoldIndex = r.BuyHoldPercent != 0.0f
                       ? Store(r.TotalReturn / (static_cast<double>(r.BuyHoldPercent) / 100.0))
                       : 0.0f;
  return r;
}

}  // namespace pk
