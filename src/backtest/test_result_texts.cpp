// The result window's cell texts.
#include "backtest/test_result_texts.h"

#include "core/basic_conversions.h"
#include "core/day_numbers.h"
#include "core/number_text.h"
#include "core/translation.h"

namespace pk {

namespace {

// Width in twips of the result column: with more than kTradesWithoutScrollBar trades the list
// scrolls, and the column gives up 1495 - 1150 = 345 twips to the bar.
constexpr int kLastColumnFew = 1495;
constexpr int kLastColumnMany = 1150;  // room for the scroll bar
constexpr std::int32_t kTradesWithoutScrollBar = 15;

// The record pads the side to five characters ("Long "), so the blanks are trimmed before
// comparing; any side other than Long reads as short.
bool IsLong(const TradeRecord& trade) {
  return TrimBlanks(trade.Side.view()) == "Long";
}

// Translates on every call; it serves the single position cell of the statistics, while the trade
// rows use TradeWords to translate once per list.
std::string SideText(const TradeRecord& trade, const LanguageState& language) {
  return TranslateText(IsLong(trade) ? "Lång" : "Kort", language);
}

std::string DayText(double day) {
  return DateToIsoText(Int(day));
}

// The words of the trade rows, translated once for the whole list.
struct TradeWords {
  std::string Long, Short;
  std::array<std::string, kExitTrailing + 1> Reasons;  // any other reason reads as the last

  // Each reason is the Swedish side of its pair in the text table, so that it shows in
  // the language in force; one the table lacks would stay Swedish in English.
  explicit TradeWords(const LanguageState& language)
      : Long(TranslateText("Lång", language)),
        Short(TranslateText("Kort", language)),
        Reasons{TranslateText("Normal", language),       TranslateText("Breakeven", language),
                TranslateText("Inaktivitet", language),  TranslateText("Max förlust", language),
                TranslateText("Vinsttagning", language), TranslateText("Trailing", language)} {}
  const std::string& Side(const TradeRecord& trade) const { return IsLong(trade) ? Long : Short; }
  // Reasons 0 to kExitTrailing - 1 index themselves; kExitTrailing and every value outside that
  // range, such as -1 or 9, fall through to the last entry.
  const std::string& Reason(std::int16_t reason) const {
    return Reasons[static_cast<std::size_t>(
        reason >= 0 && reason < kExitTrailing ? reason : std::int16_t{kExitTrailing})];
  }
};

// Bars are numbered from 1, so index 0 and anything past the last bar give a close of 0 rather
// than reading out of range.
double CloseOf(const PriceSeries& prices, std::int32_t i) {
  return (i >= 1 && i <= BarCount(prices)) ? prices[static_cast<std::size_t>(i)].Close : 0.0;
}

// The statistics leave a last trade with no exit price out of ClosedTrades, so 5 trades with
// ClosedTrades 4 mean the fifth is still open.
bool LastTradeOpen(const TradeList& trades, const BacktestResult& result) {
  return trades.Count() > 0 && result.ClosedTrades < trades.Count();
}

// The open last trade's result at the close of bar `end`.
std::optional<double> OpenResultPercent(const TradeRecord& trade, const PriceSeries& prices,
                                        std::int32_t end) {
  // An open trade has no exit price yet, so it is valued at the close of bar `end`: long, entry
  // 50, close 55 gives 10.
  return TradeResultPercent(IsLong(trade), trade.EntryPrice, CloseOf(prices, end));
}

// No figure (entry price 0) shows the placeholder instead of a number.
std::string ResultCell(std::optional<double> percent) {
  return percent ? FormatMoney(*percent, 2) : std::string(kNoFigureText);
}

}  // namespace

// Long, entry 50, exit 55: (55 - 50) / 50 * 100 = 10; short at the same prices gives -10.
std::optional<double> TradeResultPercent(bool is_long, double entry, double exit) {
  if (entry == 0.0) return std::nullopt;
  return (is_long ? exit - entry : entry - exit) / entry * 100.0;
}

// An exit equal to the entry is a loss for either side, the same rule ComputeTestStatistics counts
// winners by.
bool TradeWon(bool is_long, double entry, double exit) {
  return is_long ? exit > entry : exit < entry;
}

TradesGridTexts TradesGridCells(const TradeList& trades, const BacktestResult& result,
                                const PriceSeries& prices, std::int32_t end, const LanguageState& language) {
  TradesGridTexts grid;
  // Only the start-date and result headings pass through TranslateText here; the others are stored
  // as written.
  grid.Headings = {"Nr.",        "Typ",       TranslateText("Startdatum", language),
                   "Stoppdatum", "Utstoppad", TranslateText("Resultat", language) + ", %"};
  const std::int32_t count = trades.Count();
  grid.ColumnTwips = {600,  1200, 1300,
                      1300, 1500, count > kTradesWithoutScrollBar ? kLastColumnMany : kLastColumnFew};
  const bool open = LastTradeOpen(trades, result);
  // The open last trade is left out of the loop and gets its own row afterwards, so rows stay in
  // trade order.
  const std::int32_t closed = open ? count - 1 : count;
  const TradeWords words(language);
  // Reserved for every trade, the open one included, so the rows are not moved while thousands are
  // appended.
  grid.Rows.reserve(static_cast<std::size_t>(count));
  // TradeList is numbered from 1, so k is both the trade's index and its number in the first cell.
  for (std::int32_t k = 1; k <= closed; ++k) {
    const TradeRecord& t = trades[k];
    TradesGridRow& row = grid.Rows.emplace_back();
    // Cell by cell: a list of thousands of trades is written into place, not copied.
    row.Cells[0] = " " + std::to_string(k);
    row.Cells[1] = words.Side(t);
    // A reversal enters on the day the trade before it left.
    row.Cells[2] = k > 1 && Int(t.EntryDate) == Int(trades[k - 1].ExitDate)
                       ? grid.Rows[grid.Rows.size() - 2].Cells[3]
                       : DayText(t.EntryDate);
    row.Cells[3] = DayText(t.ExitDate);
    row.Cells[4] = words.Reason(t.ExitReason);
    row.Cells[5] = ResultCell(TradeResultPercent(IsLong(t), t.EntryPrice, t.ExitPrice));
    // A trade exiting at its entry price counts as lost and is coloured so.
    row.Colour = TradeWon(IsLong(t), t.EntryPrice, t.ExitPrice) ? TradeRowColour::Won : TradeRowColour::Lost;
    // Even-numbered trades are grey, so rows alternate from the second one.
    row.Grey = k % 2 == 0;
  }
  // The open row leaves the exit date and reason blank and keeps the default colour and a white
  // background.
  if (open) {
    const TradeRecord& t = trades[count];
    TradesGridRow& row = grid.Rows.emplace_back();
    row.Cells = {" " + std::to_string(count),
                 words.Side(t) + " - " + TranslateText("öppen", language),
                 DayText(t.EntryDate),
                 {},
                 {},
                 ResultCell(OpenResultPercent(t, prices, end))};
  }
  return grid;
}

StatisticsTable StatisticsGridCells(const TradeList& trades, const BacktestResult& r,
                                    const BacktestSettings& settings, const PriceSeries& prices,
                                    std::int32_t end, const LanguageState& language) {
  StatisticsTable table;
  // Labels are looked up in the text table; values are stored as given, left-aligned unless
  // `right` is set.
  const auto label = [&](int row, int column, std::string_view text) {
    table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].Text =
        TranslateText(text, language);
  };
  const auto value = [&](int row, int column, std::string text, bool right = false) {
    table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = {std::move(text), right};
  };
  const auto money = [](float v) { return FormatCurrency(v); };
  const auto number = [](float v) { return FormatMoney(v, 2); };
  const auto percent = [](double v) { return FormatGroupedPercent(v); };
  const auto count = [](std::int32_t v) { return std::to_string(v); };

  const bool open = LastTradeOpen(trades, r);
  // The open trade is the last one, and the list is numbered from 1, so Count() indexes it.
  const TradeRecord* open_trade = open ? &trades[trades.Count()] : nullptr;

  label(0, 0, "Total vinst");
  value(0, 1, money(r.TotalProfit));
  table[0][3].Text = TranslateText("Öppen position", language);
  // A figure appears only for an open trade with a non-zero entry price; otherwise the placeholder
  // is right-aligned.
  if (const std::optional<double> open_result =
          open_trade != nullptr ? OpenResultPercent(*open_trade, prices, end) : std::nullopt)
    value(0, 4, percent(*open_result));
  else
    value(0, 4, std::string(kNoFigureText), true);

  label(1, 0, "Avkastning");
  // TotalReturn is a fraction, so 0.25 shows as 25.
  value(1, 1, percent(static_cast<double>(r.TotalReturn) * 100.0));
  label(1, 3, "Startdatum");
  value(1, 4, DateToIsoText(settings.StartDate));
  label(2, 0, "Startkapital");
  value(2, 1, money(r.StartCapital));
  label(2, 3, "Slutdatum");
  value(2, 4, DateToIsoText(settings.EndDate));

  // Rows 3, 5, 12, 16 and 18 are skipped and stay empty, separating groups of figures.
  label(4, 0, "Nuvarande position");
  value(4, 1,
        open_trade != nullptr ? SideText(*open_trade, language) : TranslateText("Ingen position", language),
        true);
  label(4, 3, "Position tagen");
  value(4, 4, open_trade != nullptr ? DayText(open_trade->EntryDate) : std::string(kNoFigureText), true);

  label(6, 0, "Köp och behåll vinst");
  value(6, 1, money(r.BuyHoldProfit));
  label(6, 3, "Antal testdagar");
  value(6, 4, count(r.TestDays));
  label(7, 0, "Köp och behåll");
  value(7, 1, percent(r.BuyHoldPercent));
  label(7, 3, "Årlig köp & behåll avk.");
  value(7, 4, percent(r.AnnualBuyHold));
  label(8, 0, "Antal avslutade affärer");
  value(8, 1, count(r.ClosedTrades));
  label(8, 3, "Totalt courtage");
  value(8, 4, money(r.TotalCommission));
  label(9, 0, "Medelavkastning per affär");
  value(9, 1, money(r.AverageProfit));
  label(9, 3, "Vinst/förlust förhållande");
  value(9, 4, number(r.WinLossRatio));
  label(10, 0, "Antal långa positioner");
  value(10, 1, count(r.LongTrades));
  label(10, 3, "Antal korta positioner");
  value(10, 4, count(r.ShortTrades));
  label(11, 0, "Antal långa vinstaffärer");
  value(11, 1, count(r.LongWinners));
  label(11, 3, "Antal korta vinstaffärer");
  value(11, 4, count(r.ShortWinners));
  label(13, 0, "Antal vinstaffärer");
  value(13, 1, count(r.Winners));
  label(13, 3, "Antal förlustaffärer");
  value(13, 4, count(r.Losers));
  label(14, 0, "Resultat vinstaffärer");
  value(14, 1, percent(r.WinResult));
  label(14, 3, "Resultat förlustaffärer");
  value(14, 4, percent(r.LossResult));
  label(15, 0, "Medelvinst");
  value(15, 1, percent(r.AverageWin));
  label(15, 3, "Medelförlust");
  value(15, 4, percent(r.AverageLoss));
  label(17, 0, "Antal dagar utan position");
  value(17, 1, count(r.DaysWithoutPosition));
  label(19, 0, "Vinst/förlust index");
  value(19, 1, number(r.WinLossIndex));
  label(20, 0, "Köp och behåll index");
  value(20, 1, number(r.BuyHoldIndex));
  return table;
}

}  // namespace pk
