// The result window's cell texts: closed, open, long, short, winning and losing trades,
// the zero entry price, many trades, the statistics table, and both languages.
#include "backtest/test_result_texts.h"

#include <gtest/gtest.h>

#include "backtest/backtest_test_support.h"
#include "core/day_numbers.h"

namespace pk {
namespace {

// Each interface language as a LanguageState; TradesGridCells and StatisticsGridCells take one of
// these to choose every label, side and reason text.
const LanguageState kSwedishUi{kSwedish};
const LanguageState kEnglishUi{kEnglish};

// The base day that every trade date in this file is offset from. The expected date cells are this
// day, this day plus 7, and this day plus 9.
const double kDay = DayNumberFromYmd(20240102);

// A closed trade. Its entry at kDay + 0.4 still prints as kDay's date, so the date cell drops the
// fraction of a day. The exit comes 7 days later. The nonzero exit price is what makes ResultOf
// count it as closed. The default reason, kExitSignal, shows as "Normal".
TradeRecord Closed(TradeSide side, float entry, float exit, std::int16_t reason = kExitSignal) {
  TradeRecord t;
  t.Side = side;
  t.EntryPrice = entry;
  t.ExitPrice = exit;
  t.EntryDate = kDay + 0.4;  // a time of day is not shown
  t.ExitDate = kDay + 7;
  t.EntryIndex = 1;
  t.ExitIndex = 2;
  t.ExitReason = reason;
  return t;
}

// An open trade, entered 2 days after Closed's exit. No exit price, date or index is set, and the
// tests rely on ResultOf reading its ExitPrice as 0.
TradeRecord Open(TradeSide side, float entry) {
  TradeRecord t;
  t.Side = side;
  t.EntryPrice = entry;
  t.EntryDate = kDay + 9;
  t.EntryIndex = 3;
  return t;
}

// Append gives the index of the new slot, which is then overwritten. Indices run from 1 to Count,
// so trades[Count()] is the last trade.
TradeList Trades(std::initializer_list<TradeRecord> records) {
  TradeList list;
  for (const TradeRecord& r : records) list[list.Append()] = r;
  return list;
}

// The statistics' count of closed trades, which tells the texts whether the last is open.
BacktestResult ResultOf(const TradeList& trades) {
  BacktestResult r;
  // Count minus one when the last trade has no exit price. For example, five closed trades and a
  // final Open trade give 5. The Count() > 0 test keeps an empty list from indexing trades[0].
  r.ClosedTrades = trades.Count() - (trades.Count() > 0 && trades[trades.Count()].ExitPrice == 0 ? 1 : 0);
  return r;
}

// Closes 10, 10, 10, 125: an open trade is valued at bar 4.
const PriceSeries kPrices = test::CloseBars({10, 10, 10, 125});

// One parameter case. The name becomes the test's suffix through the lambda at the end of
// INSTANTIATE_TEST_SUITE_P.
struct ClosedRow {
  const char* name;
  TradeRecord trade;
  const char* side;
  const char* result;
  TradeRowColour colour;
};

class ClosedTradeTexts : public testing::TestWithParam<ClosedRow> {};

// A single closed trade in Swedish. Cell 0 is the trade number padded with a leading space, and
// cells 1 to 5 are side, entry date, exit date, reason and result.
TEST_P(ClosedTradeTexts, ResultAndColourFollowTheStatistics) {
  const ClosedRow& row = GetParam();
  const TradeList trades = Trades({row.trade});
  const TradesGridTexts grid = TradesGridCells(trades, ResultOf(trades), kPrices, 4, kSwedishUi);
  ASSERT_EQ(grid.Rows.size(), 1u);
  const TradesGridRow& r = grid.Rows[0];
  EXPECT_EQ(r.Cells[0], " 1");
  EXPECT_EQ(r.Cells[1], row.side);
  EXPECT_EQ(r.Cells[2], "2024-01-02");
  EXPECT_EQ(r.Cells[3], "2024-01-09");
  EXPECT_EQ(r.Cells[4], "Normal");
  EXPECT_EQ(r.Cells[5], row.result);
  EXPECT_EQ(r.Colour, row.colour);
  EXPECT_FALSE(r.Grey);
}

// The result is the percentage move on the entry price, with a comma decimal and space grouping.
// For LargeResultGrouped, (12346 - 1) / 1 x 100 = 1234500 gives "1 234 500,00". A 0,00 result is
// coloured Lost, while the zero entry price shows " --- " yet keeps the Won colour.
INSTANTIATE_TEST_SUITE_P(
    Trades, ClosedTradeTexts,
    testing::Values(
        ClosedRow{"LongWon", Closed(kSideLong, 100, 110), "Lång", "10,00", TradeRowColour::Won},
        ClosedRow{"LongLost", Closed(kSideLong, 100, 90), "Lång", "-10,00", TradeRowColour::Lost},
        ClosedRow{"LongAtEntryLost", Closed(kSideLong, 100, 100), "Lång", "0,00", TradeRowColour::Lost},
        // On the entry price, as the statistics count it: 20, not 25.
        ClosedRow{"ShortWon", Closed(kSideShort, 100, 80), "Kort", "20,00", TradeRowColour::Won},
        ClosedRow{"ShortLost", Closed(kSideShort, 100, 125), "Kort", "-25,00", TradeRowColour::Lost},
        // A short closed at its entry is a loser in both tabs.
        ClosedRow{"ShortAtEntryLost", Closed(kSideShort, 100, 100), "Kort", "0,00", TradeRowColour::Lost},
        // A damaged price file: no division by zero.
        ClosedRow{"ZeroEntryPrice", Closed(kSideLong, 0, 5), "Lång", " --- ", TradeRowColour::Won},
        ClosedRow{"LargeResultGrouped", Closed(kSideLong, 1, 12346), "Lång", "1 234 500,00",
                  TradeRowColour::Won}),
    [](const auto& info) { return std::string(info.param.name); });

// Five closed trades with different reasons, then an open long. The second trade's entry at kDay +
// 7.5 prints as the first trade's exit day.
TEST(TradesGridTexts, ReasonsRowsAndOpenLastTrade) {
  TradeRecord reversal = Closed(kSideLong, 10, 11, kExitInactivity);
  reversal.EntryDate = kDay + 7.5;  // the first trade's exit day
  const TradeList trades =
      Trades({Closed(kSideLong, 10, 11, kExitBreakeven), reversal, Closed(kSideShort, 10, 11, kExitMaxLoss),
              Closed(kSideLong, 10, 11, kExitProfitTaking), Closed(kSideLong, 10, 11, kExitTrailing),
              Open(kSideLong, 100)});
  const TradesGridTexts grid = TradesGridCells(trades, ResultOf(trades), kPrices, 4, kSwedishUi);
  ASSERT_EQ(grid.Rows.size(), 6u);
  std::vector<std::string> reasons;
  for (int k = 0; k < 5; ++k) reasons.push_back(grid.Rows[static_cast<std::size_t>(k)].Cells[4]);
  EXPECT_EQ(reasons, (std::vector<std::string>{"Breakeven", "Inaktivitet", "Max förlust", "Vinsttagning",
                                               "Trailing"}));
  EXPECT_EQ(grid.Rows[1].Cells[2], "2024-01-09");
  EXPECT_EQ(grid.Rows[2].Cells[2], "2024-01-02");
  EXPECT_EQ(grid.Rows[0].Grey, false);
  EXPECT_EQ(grid.Rows[1].Grey, true);
  EXPECT_EQ(grid.Rows[3].Grey, true);

  // The open last row has no exit date or reason. Its 25,00 is the entry of 100 valued at bar 4's
  // close of 125: (125 - 100) / 100. The row keeps the Default colour.
  const TradesGridRow& open = grid.Rows[5];
  EXPECT_EQ(open.Cells, (std::array<std::string, 6>{" 6", "Lång - öppen", "2024-01-11", "", "", "25,00"}));
  EXPECT_EQ(open.Colour, TradeRowColour::Default);
  EXPECT_FALSE(open.Grey);
  EXPECT_EQ(grid.Headings, (std::array<std::string, 6>{"Nr.", "Typ", "Startdatum", "Stoppdatum", "Utstoppad",
                                                       "Resultat, %"}));
}

TEST(TradesGridTexts, OpenShortOnItsEntryPrice) {
  const TradeList trades = Trades({Open(kSideShort, 100)});
  const TradesGridTexts grid = TradesGridCells(trades, ResultOf(trades), kPrices, 4, kSwedishUi);
  // For a short the sign turns: entry minus the bar-4 close, over the entry.
  EXPECT_EQ(grid.Rows[0].Cells[5], "-25,00");  // (100 - 125) / 100
  const TradeList zero = Trades({Open(kSideShort, 0)});
  // An entry of 0 would divide by zero, so the cell shows the dash text instead.
  EXPECT_EQ(TradesGridCells(zero, ResultOf(zero), kPrices, 4, kSwedishUi).Rows[0].Cells[5], " --- ");
}

TEST(TradesGridTexts, LastColumnNarrowsBeyondFifteenTrades) {
  // Only the last column's width depends on the count. It is 1495 twips for up to 15 trades and
  // 1150 from 16 on; the other five columns stay fixed.
  for (const auto& [count, width] : {std::pair{15, 1495}, std::pair{16, 1150}}) {
    TradeList trades;
    for (int k = 0; k < count; ++k) trades[trades.Append()] = Closed(kSideLong, 10, 11);
    const TradesGridTexts grid = TradesGridCells(trades, ResultOf(trades), kPrices, 4, kSwedishUi);
    EXPECT_EQ(grid.ColumnTwips, (std::array<int, 6>{600, 1200, 1300, 1300, 1500, width})) << count;
    EXPECT_EQ(grid.Rows.size(), static_cast<std::size_t>(count));
  }
}

// Every reason a trade is closed for is a text of the table, shown in the language in
// force.
TEST(TradesGridTexts, ExitReasonsInEitherLanguage) {
  // One closed long per exit reason, in the order the expected vectors list them.
  const TradeList trades =
      Trades({Closed(kSideLong, 10, 11, kExitSignal), Closed(kSideLong, 10, 11, kExitBreakeven),
              Closed(kSideLong, 10, 11, kExitInactivity), Closed(kSideLong, 10, 11, kExitMaxLoss),
              Closed(kSideLong, 10, 11, kExitProfitTaking), Closed(kSideLong, 10, 11, kExitTrailing)});
  const std::vector<std::string> swedish{"Normal",      "Breakeven",    "Inaktivitet",
                                         "Max förlust", "Vinsttagning", "Trailing"};
  const std::vector<std::string> english{"Normal",   "Breakeven",     "Inactivity",
                                         "Max loss", "Profit Taking", "Trailing"};
  // Normal, Breakeven and Trailing read the same in both languages; the other three differ.
  for (const auto& [language, expected] : {std::pair{kSwedishUi, swedish}, std::pair{kEnglishUi, english}}) {
    const TradesGridTexts grid = TradesGridCells(trades, ResultOf(trades), kPrices, 4, language);
    std::vector<std::string> reasons;
    for (const TradesGridRow& row : grid.Rows) reasons.push_back(row.Cells[4]);
    EXPECT_EQ(reasons, expected) << int(language.CurrentLanguage);
  }
}

// An open long is labelled with the side plus "Open" after a dash, just like the Swedish "Lång -
// öppen".
TEST(TradesGridTexts, EnglishInterface) {
  const TradeList trades = Trades({Closed(kSideShort, 10, 9, kExitInactivity), Open(kSideLong, 100)});
  const TradesGridTexts grid = TradesGridCells(trades, ResultOf(trades), kPrices, 4, kEnglishUi);
  EXPECT_EQ(grid.Rows[0].Cells[1], "Short");
  EXPECT_EQ(grid.Rows[0].Cells[4], "Inactivity");
  EXPECT_EQ(grid.Rows[1].Cells[1], "Long - Open");
  EXPECT_EQ(grid.Headings[2], "Start Date");
  EXPECT_EQ(grid.Headings[5], "Result, %");
}

// ---- statistics ----

BacktestResult Figures() {
  // Inputs for the statistics table. TotalReturn is a fraction, printed as "12,35 %". Amounts get
  // two decimals, space grouping and " kr", and counts such as TestDays print as plain integers.
  BacktestResult r;
  r.TotalProfit = 1234.5f;
  r.TotalReturn = 0.12345f;
  r.StartCapital = 10000;
  r.BuyHoldProfit = -250;
  r.BuyHoldPercent = -2.5f;
  r.TestDays = 250;
  r.AnnualBuyHold = -3.65f;
  r.ClosedTrades = 1;
  r.AverageProfit = 1234.5f;
  r.LongTrades = 1;
  r.LongWinners = 1;
  r.TotalCommission = 50;
  r.WinLossRatio = 100;
  r.Winners = 1;
  r.WinResult = 12.5f;
  r.AverageWin = 12.5f;
  r.DaysWithoutPosition = 240;
  r.WinLossIndex = 1.25f;
  r.BuyHoldIndex = -4.938f;
  return r;
}

BacktestSettings Period() {
  BacktestSettings s;
  // A date with no bar. The table still prints this date, showing that the period cells come from
  // the settings, not from the bars.
  s.StartDate = static_cast<std::int32_t>(DayNumberFromYmd(20240101));  // a day without a bar
  s.EndDate = static_cast<std::int32_t>(DayNumberFromYmd(20241231));
  return s;
}

TEST(StatisticsGridTexts, FiguresLabelsAndEmptyRows) {
  const TradeList trades = Trades({Closed(kSideLong, 100, 112.5f)});
  const StatisticsTable t = StatisticsGridCells(trades, Figures(), Period(), kPrices, 4, kSwedishUi);
  // Cell text by int row and column; the table is indexed with size_t.
  const auto text = [&](int r, int c) {
    return t[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].Text;
  };
  const auto right = [&](int r, int c) {
    return t[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].RightAligned;
  };
  EXPECT_EQ(text(0, 0), "Total vinst");
  EXPECT_EQ(text(0, 1), "1 234,50 kr");
  EXPECT_EQ(text(0, 3), "Öppen position");
  // With no open trade, the open-position value is the dash text, right-aligned.
  EXPECT_EQ(text(0, 4), " --- ");
  EXPECT_TRUE(right(0, 4));
  EXPECT_EQ(text(1, 1), "12,35 %");
  EXPECT_EQ(text(1, 4), "2024-01-01");  // the settings' period, not the bars'
  EXPECT_EQ(text(2, 1), "10 000,00 kr");
  EXPECT_EQ(text(2, 4), "2024-12-31");
  EXPECT_EQ(text(4, 1), "Ingen position");
  EXPECT_EQ(text(4, 4), " --- ");
  EXPECT_TRUE(right(4, 1));
  EXPECT_TRUE(right(4, 4));
  EXPECT_EQ(text(6, 1), "-250,00 kr");
  EXPECT_EQ(text(6, 4), "250");
  EXPECT_EQ(text(7, 3), "Årlig köp & behåll avk.");
  EXPECT_EQ(text(7, 4), "-3,65 %");
  EXPECT_EQ(text(8, 1), "1");
  EXPECT_EQ(text(8, 4), "50,00 kr");
  EXPECT_EQ(text(9, 4), "100,00");
  EXPECT_EQ(text(14, 1), "12,50 %");
  EXPECT_EQ(text(17, 1), "240");
  EXPECT_EQ(text(19, 1), "1,25");
  EXPECT_EQ(text(20, 0), "Köp och behåll index");
  EXPECT_EQ(text(20, 1), "-4,94");
  // Rows 3, 5, 12, 16 and 18 are blank spacer rows across all columns. Rows 17, 19 and 20 fill
  // only the left label and value pair.
  for (int r : {3, 5, 12, 16, 18})
    for (int c = 0; c < kStatisticsColumns; ++c) EXPECT_EQ(text(r, c), "") << r << "," << c;
  for (int r : {17, 19, 20})
    for (int c : {3, 4}) EXPECT_EQ(text(r, c), "") << r << "," << c;
  int filled = 0;
  // Counts the filled value cells, columns 1 and 4, over every row.
  for (int r = 0; r < kStatisticsRows; ++r) filled += !text(r, 1).empty() + !text(r, 4).empty();
  EXPECT_EQ(filled, 29);
}

TEST(StatisticsGridTexts, OpenLastTrade) {
  const TradeList trades = Trades({Closed(kSideLong, 100, 112.5f), Open(kSideShort, 100)});
  for (const LanguageState& language : {kSwedishUi, kEnglishUi}) {
    const StatisticsTable t = StatisticsGridCells(trades, Figures(), Period(), kPrices, 4, language);
    // The open short from 100, valued at bar 4's 125, gives -25,00 %. Unlike the dash text, this
    // cell is left-aligned.
    EXPECT_EQ(t[0][4].Text, "-25,00 %");
    EXPECT_FALSE(t[0][4].RightAligned);
    EXPECT_EQ(t[4][1].Text, language.CurrentLanguage == kSwedish ? "Kort" : "Short");
    // Row 4 names the open position's side and shows its entry date, in place of "Ingen position".
    EXPECT_EQ(t[4][4].Text, "2024-01-11");
  }
  const StatisticsTable english = StatisticsGridCells(trades, Figures(), Period(), kPrices, 4, kEnglishUi);
  EXPECT_EQ(english[0][0].Text, "Total Gain");
  EXPECT_EQ(english[7][3].Text, "Annual buy & keep distr.");
}

}  // namespace
}  // namespace pk
