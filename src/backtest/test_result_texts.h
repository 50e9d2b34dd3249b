// The cell texts of the profit test's result window: the trade list and the table of
// statistics, as pure functions of the run's trades, figures, settings and prices.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backtest/test_statistics.h"
#include "core/language.h"

namespace pk {

inline constexpr std::string_view kNoTradesText = "No share transactions found";
inline constexpr std::string_view kNoFigureText = " --- ";

// A trade's result in percent, by the statistics' rules: long (exit - entry) / entry,
// short (entry - exit) / entry. None for an entry price of 0 (a damaged price file).
std::optional<double> TradeResultPercent(bool is_long, double entry, double exit);
// Whether a closed trade won: a long one exits above its entry, a short one below.
bool TradeWon(bool is_long, double entry, double exit);

// ---- the trades grid ----

inline constexpr int kTradesColumns = 6;
enum class TradeRowColour { Default, Won, Lost };

struct TradesGridRow {
  std::array<std::string, kTradesColumns> Cells;
  TradeRowColour Colour = TradeRowColour::Default;
  bool Grey = false;  // the background of alternate rows
};

struct TradesGridTexts {
  std::array<std::string, kTradesColumns> Headings;  // row 0, before the window's translation
  std::array<int, kTradesColumns> ColumnTwips{};
  std::vector<TradesGridRow> Rows;  // rows 1..trade count
};

// One row per trade; an open last trade (the statistics counted fewer closed trades than
// there are trades) shows its side as open and its result at the close of bar `end`.
TradesGridTexts TradesGridCells(const TradeList& trades, const BacktestResult& result,
                                const PriceSeries& prices, std::int32_t end, const LanguageState& language);

// ---- the statistics grid ----

inline constexpr int kStatisticsRows = 21;
inline constexpr int kStatisticsColumns = 5;
inline constexpr std::array<int, kStatisticsColumns> kStatisticsColumnTwips = {2560, 1325, 100, 2560, 1325};

struct StatisticsCell {
  std::string Text;
  bool RightAligned = false;
};
using StatisticsTable = std::array<std::array<StatisticsCell, kStatisticsColumns>, kStatisticsRows>;

// The 29 figures with their labels; rows 3, 5, 12, 16 and 18 stay empty. Rows 1 and 2
// show the settings' period, not the bars' dates.
StatisticsTable StatisticsGridCells(const TradeList& trades, const BacktestResult& result,
                                    const BacktestSettings& settings, const PriceSeries& prices,
                                    std::int32_t end, const LanguageState& language);
// The odd rows are grey.
inline bool StatisticsRowGrey(int row) {
  return row % 2 == 1;
}

}  // namespace pk
