// The profit test's trade walk over small hand-made series: each trading mode, the delay,
// the fill price and every stop at exactly its level.
#include "backtest/trade_simulation.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "backtest_test_support.h"

namespace pk {
namespace {

using test::CloseBars;
using test::States;

// A trade in short: entry bar, exit bar (0 open), side, prices, reason.
struct Trade {
  // Entry and exit bar indices, with exit 0 for a trade still open.
  std::int32_t entry;
  std::int32_t exit;
  char side;  // 'L' or 'S'
  float entry_price;
  float exit_price;
  std::int16_t reason;
  // The defaulted operator== lets EXPECT_EQ compare whole vectors of trades.
  bool operator==(const Trade&) const = default;
};
// Lets googletest print a mismatching trade field by field.
std::ostream& operator<<(std::ostream& os, const Trade& t) {
  return os << '{' << t.entry << ", " << t.exit << ", " << t.side << ", " << t.entry_price << ", "
            << t.exit_price << ", " << t.reason << '}';
}

// Shrinks a TradeList, walked from 1 to Count, into Trade values. Any side other than kSideLong
// becomes 'S'.
std::vector<Trade> Short(const TradeList& list) {
  std::vector<Trade> out;
  for (std::int32_t k = 1; k <= list.Count(); ++k) {
    const TradeRecord& t = list[k];
    out.push_back({t.EntryIndex, t.ExitIndex, t.Side == kSideLong ? 'L' : 'S', t.EntryPrice, t.ExitPrice,
                   t.ExitReason});
  }
  return out;
}

// The base settings for every row: long only and filled at the close, so prices here equal the
// closes unless a row changes TradePrice.
BacktestSettings LongOnly() {
  BacktestSettings s;
  s.LongOnly = kFlagTrue;
  s.TradePrice = kTradeAtClose;
  return s;
}

struct WalkRow {
  const char* name;
  std::vector<float> closes;
  std::vector<std::int32_t> states;
  std::function<void(BacktestSettings&)> setup;
  std::vector<Trade> expected;
  std::int32_t start = 1;
  std::int32_t end = 0;  // 0: the last bar
  std::vector<float> highs = {};
};

const std::vector<float> kRising = {10, 11, 12, 13, 14};
// The per-bar states: 1 to go long, -1 to go short or sell. In long-only mode the -1 on bar 1 has
// no position to close. Bar 2 opens at 11, bar 4 closes at 13, and bar 5 opens a trade that stays
// open.
const std::vector<std::int32_t> kTurns = {-1, 1, 1, -1, 1};

// The fill rows show each bar's high one above its close and its low one below. For example, bar 2
// closes at 11, fills at 12 at the high and at 10 at the low.
const WalkRow kRows[] = {
    {"long only: a sell without position does nothing",
     kRising,
     kTurns,
     [](BacktestSettings&) {},
     {{2, 4, 'L', 11, 13, kExitSignal}, {5, 0, 'L', 14, 0, kExitSignal}}},
    {"short only",
     kRising,
     kTurns,
     [](BacktestSettings& s) {
       // LongOnly must be cleared as well, because the base settings set it.
       s.LongOnly = kFlagFalse;
       s.ShortOnly = kFlagTrue;
     },
     {{1, 2, 'S', 10, 11, kExitSignal}, {4, 5, 'S', 13, 14, kExitSignal}}},
    {"both: a reversal closes and opens on one bar",
     kRising,
     kTurns,
     [](BacktestSettings& s) {
       s.LongOnly = kFlagFalse;
       s.BothLongAndShort = kFlagTrue;
     },
     {{1, 2, 'S', 10, 11, kExitSignal},
      {2, 4, 'L', 11, 13, kExitSignal},
      {4, 5, 'S', 13, 14, kExitSignal},
      {5, 0, 'L', 14, 0, kExitSignal}}},
    {"delay 2 on the last bar but one enters on the last bar",
     kRising,
     {-1, -1, -1, 1, 1},
     [](BacktestSettings& s) { s.Delay = 2; },
     {{5, 0, 'L', 14, 0, kExitSignal}}},
    {"a negative delay counts as none",
     kRising,
     kTurns,
     [](BacktestSettings& s) { s.Delay = -4; },
     {{2, 4, 'L', 11, 13, kExitSignal}, {5, 0, 'L', 14, 0, kExitSignal}}},
    {"fill at the high",
     kRising,
     kTurns,
     [](BacktestSettings& s) { s.TradePrice = kTradeAtHigh; },
     {{2, 4, 'L', 12, 14, kExitSignal}, {5, 0, 'L', 15, 0, kExitSignal}}},
    {"fill at the low",
     kRising,
     kTurns,
     [](BacktestSettings& s) { s.TradePrice = kTradeAtLow; },
     {{2, 4, 'L', 10, 12, kExitSignal}, {5, 0, 'L', 13, 0, kExitSignal}}},
    {"fill code 0 is the close",
     kRising,
     kTurns,
     [](BacktestSettings& s) { s.TradePrice = 0; },
     {{2, 4, 'L', 11, 13, kExitSignal}, {5, 0, 'L', 14, 0, kExitSignal}}},
    {"a state holding at a later start is no change",
     kRising,
     {1, 1, 1, -1, 1},
     [](BacktestSettings&) {},
     {{5, 0, 'L', 14, 0, kExitSignal}},
     3},
    {"a state holding from bar 1 opens at start 1",
     kRising,
     {1, 1, 1, -1, 1},
     [](BacktestSettings&) {},
     {{1, 4, 'L', 10, 13, kExitSignal}, {5, 0, 'L', 14, 0, kExitSignal}}},
    {"a range ending early cuts the delay",
     kRising,
     {1, 1, -1, -1, -1},
     [](BacktestSettings& s) { s.Delay = 3; },
     {{3, 3, 'L', 12, 12, kExitSignal}},
     1,
     3},
    {"maximum loss before trailing on one bar",
     {100, 94},
     {1, 1},
     [](BacktestSettings& s) {
       // 94 is 6 % under 100, beyond both 5 % stops. The trade is recorded as kExitMaxLoss, so
       // maximum loss is tested before trailing on the same bar.
       s.UseMaxLossLongPositions = s.UseTrailingLongPositions = kFlagTrue;
       s.MaxLossMethodIsPercent = s.TrailingMethodIsPercent = kFlagTrue;
       s.MaxLossLevel = s.TrailingProfitRisk = 5;
     },
     {{1, 2, 'L', 100, 94, kExitMaxLoss}}},
    {"maximum loss exactly at its level holds",
     {100, 95},
     {1, 1},
     [](BacktestSettings& s) {
       // 95 is exactly 5 % under 100. That does not stop the trade, and it stays open.
       s.UseMaxLossLongPositions = s.MaxLossMethodIsPercent = kFlagTrue;
       s.MaxLossLevel = 5;
     },
     {{1, 0, 'L', 100, 0, kExitSignal}}},
    {"maximum loss for shorts only stops shorts",
     {100, 80, 100, 110},
     {1, 1, -1, -1},
     [](BacktestSettings& s) {
       // The long falls 20 % and is not stopped. The short opened at 100 on bar 3 is stopped at
       // 110, 10 % against it.
       s.LongOnly = kFlagFalse;
       s.BothLongAndShort = kFlagTrue;
       s.UseMaxLossShortPositions = s.MaxLossMethodIsPercent = kFlagTrue;
       s.MaxLossLevel = 5;
     },
     {{1, 3, 'L', 100, 100, kExitSignal}, {3, 4, 'S', 100, 110, kExitMaxLoss}}},
    {"profit taking fires at its amount",
     {100, 110},
     {1, 1},
     [](BacktestSettings& s) {
       // Without the percent flag the target is a price amount: 100 + 10 = 110 is reached exactly
       // and fires.
       s.UseProfitTakingLongPositions = kFlagTrue;
       s.ProfitTarget = 10;
     },
     {{1, 2, 'L', 100, 110, kExitProfitTaking}}},
    {"profit taking of a short fires at its percentage",
     {100, 90.5f, 90},
     {-1, -1, -1},
     [](BacktestSettings& s) {
       s.LongOnly = kFlagFalse;
       s.ShortOnly = kFlagTrue;
       s.UseProfitTakingShortPositions = s.ProfitTakingMethodIsPercent = kFlagTrue;
       // At 90.5 the short has gained 9.5 %, so no exit. At 90 it reaches exactly 10 %.
       s.ProfitTarget = 10;
     },
     {{1, 3, 'S', 100, 90, kExitProfitTaking}}},
    {"inactivity below its target on its one bar",
     {100, 90, 104, 90},
     {1, 1, 1, 1},
     [](BacktestSettings& s) {
       s.UseInactivityLongPositions = s.InactivityMethodIsPercent = kFlagTrue;
       s.InactivityMinChange = 5;
       // The test falls on bar 3, entry plus 2 periods. Its close of 104 moved 4 %, under the 5 %
       // minimum, so the trade exits there. Bar 2's fall to 90 is not tested.
       s.InactivityPeriods = 2;
     },
     {{1, 3, 'L', 100, 104, kExitInactivity}}},
    {"inactivity exactly at its target never fires",
     {100, 90, 105, 90},
     {1, 1, 1, 1},
     [](BacktestSettings& s) {
       s.UseInactivityLongPositions = s.InactivityMethodIsPercent = kFlagTrue;
       s.InactivityMinChange = 5;
       // 105 moved exactly 5 %, which is not below the minimum. Bar 4 is not tested again, so the
       // trade stays open.
       s.InactivityPeriods = 2;
     },
     {{1, 0, 'L', 100, 0, kExitSignal}}},
    {"breakeven arms above and fires strictly below",
     {100, 100, 101, 100, 99.5f},
     {1, 1, 1, 1, 1},
     [](BacktestSettings& s) { s.UseBreakevenLongPositions = kFlagTrue; },
     {{1, 5, 'L', 100, 99.5f, kExitBreakeven}}},
    {"breakeven lifted by twice the percentage commission",
     {100, 101.5f, 102, 101.4f},
     {1, 1, 1, 1},
     [](BacktestSettings& s) {
       s.UseBreakevenLongPositions = s.UseCommission = s.UsePercentageCommission = kFlagTrue;
       s.Percentage = 1;
       // A plain breakeven at the entry of 100 would never see 101.4 as a fall below it. The exit
       // at 101.4 on bar 4 therefore shows the level has been raised.
       s.BreakevenLevel = 0.5f;
     },
     {{1, 4, 'L', 100, 101.4f, kExitBreakeven}}},
    {"a negative percentage commission lowers no breakeven",
     {100, 101, 99.5f},
     {1, 1, 1},
     [](BacktestSettings& s) {
       s.UseBreakevenLongPositions = s.UseCommission = s.UsePercentageCommission = kFlagTrue;
       // If the negative percentage lowered the level, 99.5 could stay above it. The exit at 99.5
       // shows the level is not lowered.
       s.Percentage = -1;
     },
     {{1, 3, 'L', 100, 99.5f, kExitBreakeven}}},
    {"breakeven of a short",
     {100, 100.5f, 101, 101.5f},
     {-1, -1, -1, -1},
     [](BacktestSettings& s) {
       s.LongOnly = kFlagFalse;
       s.ShortOnly = kFlagTrue;
       s.UseBreakevenShortPositions = kFlagTrue;
       s.BreakevenLevel = 1;
     },
     {{1, 4, 'S', 100, 101.5f, kExitBreakeven}}},
    {"breakeven comes before maximum loss",
     {100, 110, 90},
     {1, 1, 1},
     [](BacktestSettings& s) {
       s.UseBreakevenLongPositions = s.UseMaxLossLongPositions = s.MaxLossMethodIsPercent = kFlagTrue;
       // 110 arms the breakeven, and 90 is then both below breakeven and 10 % under entry. The
       // kExitBreakeven reason shows breakeven is tested first.
       s.MaxLossLevel = 5;
     },
     {{1, 3, 'L', 100, 90, kExitBreakeven}}},
    {"trailing follows the high a bar late",
     {100, 104, 108, 99.5f},
     {1, 1, 1, 1},
     [](BacktestSettings& s) {
       s.UseTrailingLongPositions = kFlagTrue;
       s.TrailingProfitRisk = 5;
       // An amount of 5 under the previous bar's high. On bar 4 the stop is 109 - 5 = 104, and
       // 99.5 falls below it.
       s.TrailingPeriods = 1;
     },
     {{1, 4, 'L', 100, 99.5f, kExitTrailing}}},
    {"trailing is first tested on entry bar + its periods",
     {100, 94},
     {1, 1},
     [](BacktestSettings& s) {
       s.UseTrailingLongPositions = s.TrailingMethodIsPercent = kFlagTrue;
       s.TrailingProfitRisk = 5;
       // Entry on bar 1 plus 1 period makes bar 2 the first bar tested. Bar 2's 94 is already more
       // than 5 % down.
       s.TrailingPeriods = 1;
     },
     {{1, 2, 'L', 100, 94, kExitTrailing}}},
    {"trailing of a short follows the low",
     {100, 96, 92, 100.5f},
     {-1, -1, -1, -1},
     [](BacktestSettings& s) {
       s.LongOnly = kFlagFalse;
       s.ShortOnly = kFlagTrue;
       s.UseTrailingShortPositions = kFlagTrue;
       s.TrailingProfitRisk = 5;
       // The mirror of the long row. On bar 4, 100.5 rises more than 5 above the previous bar's
       // low of 91, so the stop fires.
       s.TrailingPeriods = 1;
     },
     {{1, 4, 'S', 100, 100.5f, kExitTrailing}}},
    {"a stop on the signal bar closes on the delayed entry bar",
     {90, 100, 100},
     {1, 1, 1},
     [](BacktestSettings& s) {
       s.Delay = 1;
       s.UseMaxLossLongPositions = s.MaxLossMethodIsPercent = kFlagTrue;
       // The signal on bar 1 enters on bar 2 at 100. The trade also closes on bar 2 at that price,
       // with kExitMaxLoss.
       s.MaxLossLevel = 5;
     },
     {{2, 2, 'L', 100, 100, kExitMaxLoss}}},
};

TEST(SimulateTrades, WalksTheHandMadeRows) {
  for (const WalkRow& row : kRows) {
    SCOPED_TRACE(row.name);
    BacktestSettings s = LongOnly();
    row.setup(s);
    const PriceSeries bars = CloseBars(row.closes);
    // An end of 0 in a row means the last bar of its series.
    const std::int32_t end = row.end ? row.end : BarCount(bars);
    EXPECT_EQ(Short(SimulateTrades(States(row.states), bars, row.start, end, s)), row.expected);
  }
}

// In both-ways mode the four trades alternate short and long, as in the "both" row.
TEST(SimulateTrades, RecordsDatesAndSides) {
  BacktestSettings s = LongOnly();
  s.LongOnly = kFlagFalse;
  s.BothLongAndShort = kFlagTrue;
  const TradeList trades = SimulateTrades(States(kTurns), CloseBars(kRising), 1, 5, s);
  ASSERT_EQ(trades.Count(), 4);
  // Side compares equal to five-character texts, and the long one ends in a space.
  EXPECT_EQ(trades[1].Side, "Short");
  EXPECT_EQ(trades[2].Side, "Long ");
  // Trade 2 runs from bar 2 to bar 4, so the dates show bar k dated 1000 + k. The open last trade
  // keeps an exit date of 0.
  EXPECT_EQ(trades[2].EntryDate, 1002.0);
  EXPECT_EQ(trades[2].ExitDate, 1004.0);
  EXPECT_EQ(trades[4].ExitDate, 0.0);
}

TEST(SimulateTrades, AnEmptyRangeMakesNoTrade) {
  // A start of 4 after an end of 3 walks no bar and records no trade.
  EXPECT_EQ(SimulateTrades(States(kTurns), CloseBars(kRising), 4, 3, LongOnly()).Count(), 0);
}

}  // namespace
}  // namespace pk
