// The profit test's trade walk: long and short positions at the changes of a signal
// state, with a delay, a fill price, and five kinds of stop.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

#include "backtest/backtest_settings.h"
#include "core/price_bar.h"
#include "indicators/signal_builders.h"

namespace pk {

// Why a trade was closed.
enum ExitReason : std::int16_t {
  kExitSignal = 0,
  kExitBreakeven = 1,
  kExitInactivity = 2,
  kExitMaxLoss = 3,
  kExitProfitTaking = 4,
  kExitTrailing = 5,
};

inline constexpr std::string_view kSideLong = "Long ";  // padded to five like "Short"
inline constexpr std::string_view kSideShort = "Short";

// A side as the record keeps it: a fixed text of five characters, blank-padded.
class TradeSide {
 public:
  constexpr TradeSide() = default;
  constexpr TradeSide(std::string_view text) {  // NOLINT: a text converts implicitly
    text_.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), text_.size()), text_.begin());
  }
  constexpr std::string_view view() const { return {text_.data(), text_.size()}; }
  bool operator==(const TradeSide&) const = default;
  friend bool operator==(const TradeSide& side, std::string_view text) { return side.view() == text; }
  friend std::ostream& operator<<(std::ostream& os, const TradeSide& side) { return os << side.view(); }

 private:
  std::array<char, 5> text_{};
};

// One trade; the exit fields stay 0 while it is open.
struct TradeRecord {
  double EntryDate = 0;  // day numbers
  double ExitDate = 0;
  float EntryPrice = 0;
  float ExitPrice = 0;
  TradeSide Side;  // kSideLong or kSideShort
  std::int16_t ExitReason = kExitSignal;
  std::int32_t EntryIndex = 0;  // bars of the test prices
  std::int32_t ExitIndex = 0;
  bool operator==(const TradeRecord&) const = default;
};

// The trades of one run, numbered from 1.
class TradeList {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(records_.size()); }
  const TradeRecord& operator[](std::int32_t k) const { return records_[static_cast<std::size_t>(k - 1)]; }
  TradeRecord& operator[](std::int32_t k) { return records_[static_cast<std::size_t>(k - 1)]; }
  std::int32_t Append() {
    records_.emplace_back();
    return Count();
  }
  void Clear() { records_.clear(); }
  void Reserve(std::int32_t count) { records_.reserve(static_cast<std::size_t>(std::max(count, 0))); }
  bool operator==(const TradeList&) const = default;

 private:
  std::vector<TradeRecord> records_;
};

// The bar a signal or stop at bar i trades on (the delay cut short at `end`), and its
// fill price by the settings' TradePrice.
std::int32_t TradeBar(std::int32_t i, std::int32_t end, const BacktestSettings& settings);
float FillPrice(const PriceBar& bar, const BacktestSettings& settings);

// Fill the entry or exit fields of trade k for an event at bar i.
void OpenTestPosition(TradeRecord& trade, std::int32_t i, const PriceSeries& prices, std::int32_t end,
                      bool long_side, const BacktestSettings& settings);
void CloseTestPosition(TradeRecord& trade, std::int32_t i, const PriceSeries& prices, std::int32_t end,
                       std::int16_t reason, const BacktestSettings& settings);

// Walks bars start..end of `prices` (1-based, element 0 empty) against the signal states
// (same indexes) and returns every trade, an open last one included. The range is cut to
// the bars both series hold; an empty range gives no trade. A negative Delay or
// TrailingPeriods counts as 0.
TradeList SimulateTrades(const SignalArray& states, const PriceSeries& prices, std::int32_t start,
                         std::int32_t end, const BacktestSettings& settings);
// The same into a list of the caller's (the profit test's state), which keeps its memory
// from run to run; nothing of an earlier run stays in it.
void SimulateTrades(const SignalArray& states, const PriceSeries& prices, std::int32_t start,
                    std::int32_t end, const BacktestSettings& settings, TradeList& trades);

}  // namespace pk
