// The profit test's trade walk and its stops.
#include "backtest/trade_simulation.h"

#include <algorithm>

namespace pk {
namespace {

enum class Mode { LongOnly, ShortOnly, Both };

// LongOnly is tested first, so it wins when both flags are set.
Mode TradingMode(const BacktestSettings& s) {
  if (s.LongOnly != kFlagFalse) return Mode::LongOnly;
  if (s.ShortOnly != kFlagFalse) return Mode::ShortOnly;
  return Mode::Both;
}

// Any value other than kFlagFalse counts as set.
bool On(Flag16 f) {
  return f != kFlagFalse;
}

// A stop level: from a base price by a percentage or an amount, rounded to float32.
float Level(float base, double setting, bool percent, int direction) {
  // Percent: base 100, setting 5, direction -1 gives 100 * 0.95 = 95; as an amount, 100 - 5 = 95.
  const double b = base;
  return static_cast<float>(percent ? b * (1.0 + direction * setting / 100.0) : b + direction * setting);
}

// Holds at most one position at a time; its entry, stop reference and breakeven state carry from
// bar to bar until it closes.
class Walk {
 public:
  Walk(const SignalArray& states, const PriceSeries& prices, std::int32_t end, const BacktestSettings& s,
       TradeList& trades)
      : signals_(states),
        prices_(prices),
        end_(end),
        s_(s),
        delay_(std::max<std::int32_t>(s.Delay, 0)),
        trailing_periods_(std::max<std::int32_t>(s.TrailingPeriods, 0)),
        trades_(trades) {}

  // Signals act before stops, so a position opened on bar i is tested by the stops on that same
  // bar.
  void Bar(std::int32_t i) {
    SignalStep(i);
    if (open_) StopStep(i);
  }

 private:
  // Only a change of state acts; reading i - 1 needs i >= 1, which the caller's loop keeps.
  void SignalStep(std::int32_t i) {
    const std::int32_t now = signals_[static_cast<std::size_t>(i)];
    if (now == kSignalNone) return;
    const std::int32_t before = signals_[static_cast<std::size_t>(i - 1)];
    if (before == now) return;
    const bool buy = now == kSignalBuy;
    const bool from_state = before != kSignalNone;
    // LongOnly: buy opens long, a sell closes only when coming from another state. Both: close
    // then open, so sell after buy reverses to short, and sell after none just opens short.
    switch (TradingMode(s_)) {
      case Mode::LongOnly:
        if (buy)
          Open(i, true);
        else if (from_state)
          Close(i, kExitSignal);
        break;
      case Mode::ShortOnly:
        if (!buy)
          Open(i, false);
        else if (from_state)
          Close(i, kExitSignal);
        break;
      case Mode::Both:
        if (from_state) Close(i, kExitSignal);
        Open(i, buy);
        break;
    }
  }

  void Open(std::int32_t i, bool long_side) {
    if (open_) return;  // a state change never opens a second position
    // Append returns the new trade's 1-based number, kept to close the same record later.
    current_ = trades_.Append();
    TradeRecord& t = trades_[current_];
    OpenTestPosition(t, i, prices_, end_, long_side, s_);
    open_ = true;
    long_ = long_side;
    entry_ = t.EntryPrice;
    reference_ = entry_;
    entry_bar_ = static_cast<std::int64_t>(i) + delay_;
    armed_ = false;
    const int dir = long_ ? 1 : -1;
    // With percentage commission the base moves in the position's favour by both sides'
    // commission: long, entry 100, a charged 0.5 gives 101; a BreakevenLevel of 1 then sets 100.
    double base = entry_;
    if (On(s_.UseCommission) && On(s_.UsePercentageCommission))
      base = base * (1.0 + dir * 2.0 * ChargedCommission(s_.Percentage) / 100.0);
    breakeven_ = static_cast<float>(base - dir * static_cast<double>(s_.BreakevenLevel));
  }

  // Ignored when no position is open; disarming keeps a later position's breakeven from starting
  // armed.
  void Close(std::int32_t i, std::int16_t reason) {
    if (!open_) return;
    CloseTestPosition(trades_[current_], i, prices_, end_, reason, s_);
    open_ = false;
    armed_ = false;
  }

  // A close strictly beyond `level` against the position, or at or beyond it in its favour.
  bool Against(float c, float level) const { return long_ ? c < level : c > level; }
  bool AtOrBeyondFavour(float c, float level) const { return long_ ? c >= level : c <= level; }

  // The stops are tried in a fixed order, and the first to fire closes and returns, so later ones
  // are not tested on that bar.
  void StopStep(std::int32_t i) {
    const float c = prices_[static_cast<std::size_t>(i)].Close;
    const int dir = long_ ? 1 : -1;
    auto use = [this](Flag16 long_flag, Flag16 short_flag) { return On(long_ ? long_flag : short_flag); };

    if (use(s_.UseBreakevenLongPositions, s_.UseBreakevenShortPositions)) {
      // The bar that arms breakeven cannot also trigger it; only a later close against the level
      // does.
      if (!armed_ && (long_ ? c > breakeven_ : c < breakeven_))
        armed_ = true;
      else if (armed_ && Against(c, breakeven_))
        return Close(i, kExitBreakeven);
    }
    // Tested only on the one bar InactivityPeriods after entry: long, entry 100, 2 % gives 102,
    // and a close of 101.5 exits.
    if (use(s_.UseInactivityLongPositions, s_.UseInactivityShortPositions) &&
        i == entry_bar_ + s_.InactivityPeriods) {
      if (Against(c, Level(entry_, s_.InactivityMinChange, On(s_.InactivityMethodIsPercent), dir)))
        return Close(i, kExitInactivity);
    }
    // Long, entry 100, an amount of 10 puts the level at 90; a close below 90 exits.
    if (use(s_.UseMaxLossLongPositions, s_.UseMaxLossShortPositions)) {
      if (Against(c, Level(entry_, s_.MaxLossLevel, On(s_.MaxLossMethodIsPercent), -dir)))
        return Close(i, kExitMaxLoss);
    }
    if (use(s_.UseProfitTakingLongPositions, s_.UseProfitTakingShortPositions)) {
      if (AtOrBeyondFavour(c, Level(entry_, s_.ProfitTarget, On(s_.ProfitTakingMethodIsPercent), dir)))
        return Close(i, kExitProfitTaking);
    }
    // The close is tested against the old reference before the reference moves; it then follows
    // the high (long) or low (short) of the bar trailing_periods_ back, only in the position's
    // favour.
    if (use(s_.UseTrailingLongPositions, s_.UseTrailingShortPositions) &&
        i >= entry_bar_ + trailing_periods_) {
      if (Against(c, Level(reference_, s_.TrailingProfitRisk, On(s_.TrailingMethodIsPercent), -dir)))
        return Close(i, kExitTrailing);
      const PriceBar& back = prices_[static_cast<std::size_t>(i - trailing_periods_)];
      if (long_ && back.High > reference_) reference_ = back.High;
      if (!long_ && back.Low < reference_) reference_ = back.Low;
    }
  }

  const SignalArray& signals_;
  const PriceSeries& prices_;
  const std::int32_t end_;
  const BacktestSettings& s_;
  const std::int32_t delay_;
  const std::int32_t trailing_periods_;
  TradeList& trades_;
  std::int32_t current_ = 0;
  bool open_ = false;
  bool long_ = true;
  bool armed_ = false;
  float entry_ = 0;
  float reference_ = 0;
  float breakeven_ = 0;
  // The bar the stops' periods count from. In 64 bits: a damaged settings file may hold
  // any count, and the sums with it must not overflow.
  std::int64_t entry_bar_ = 0;
};

}  // namespace

// Signal at bar 10, Delay 2, end 11: trades on bar 11, not 12.
std::int32_t TradeBar(std::int32_t i, std::int32_t end, const BacktestSettings& settings) {
  return std::min(i + std::max<std::int32_t>(settings.Delay, 0), end);
}

// Any TradePrice other than high or low fills at the close.
float FillPrice(const PriceBar& bar, const BacktestSettings& settings) {
  switch (settings.TradePrice) {
    case kTradeAtHigh:
      return bar.High;
    case kTradeAtLow:
      return bar.Low;
    default:
      return bar.Close;
  }
}

void OpenTestPosition(TradeRecord& trade, std::int32_t i, const PriceSeries& prices, std::int32_t end,
                      bool long_side, const BacktestSettings& settings) {
  const std::int32_t bar = TradeBar(i, end, settings);
  trade.EntryIndex = bar;
  trade.EntryDate = prices[static_cast<std::size_t>(bar)].Date;
  trade.Side = long_side ? kSideLong : kSideShort;
  trade.EntryPrice = FillPrice(prices[static_cast<std::size_t>(bar)], settings);
}

void CloseTestPosition(TradeRecord& trade, std::int32_t i, const PriceSeries& prices, std::int32_t end,
                       std::int16_t reason, const BacktestSettings& settings) {
  const std::int32_t bar = TradeBar(i, end, settings);
  trade.ExitIndex = bar;
  trade.ExitReason = reason;
  trade.ExitDate = prices[static_cast<std::size_t>(bar)].Date;
  trade.ExitPrice = FillPrice(prices[static_cast<std::size_t>(bar)], settings);
}

TradeList SimulateTrades(const SignalArray& states, const PriceSeries& prices, std::int32_t start,
                         std::int32_t end, const BacktestSettings& settings) {
  TradeList trades;
  SimulateTrades(states, prices, start, end, settings, trades);
  return trades;
}

void SimulateTrades(const SignalArray& states, const PriceSeries& prices, std::int32_t start,
                    std::int32_t end, const BacktestSettings& settings, TradeList& trades) {
  trades.Clear();
  // The walk stops at the first of `end`, the last price bar and the last signal state;
  // states.size() - 1 because element 0 holds no bar.
  const auto last = static_cast<std::int32_t>(
      std::min<std::int64_t>({end, BarCount(prices), static_cast<std::int64_t>(states.size()) - 1}));
  Walk walk(states, prices, last, settings, trades);
  // Starts at bar 1 at least, because SignalStep reads the state of the bar before.
  for (std::int32_t i = std::max(start, 1); i <= last; ++i) walk.Bar(i);
}

}  // namespace pk
