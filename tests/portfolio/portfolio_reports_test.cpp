// The report figures: transactions rows, the cash summary, holdings and the tax-return
// basis, with prices given directly.
#include "portfolio/portfolio_reports.h"

#include <gtest/gtest.h>

#include <map>

#include "../core/price_test_helpers.h"
#include "portfolio_test_helpers.h"

namespace pk {
namespace {

using test::Buy;
using test::Cash;
using test::Day;
using test::Enter;
using test::Sell;
using test::WithObjects;

using Cells = std::vector<std::string>;

// A price source that gives, for each name in closes, one bar dated 2024-01-02 at that close, and
// an empty series for any other name. The std::less<> comparator lets find take the trimmed text
// without first building a std::string.
class FixedCloses final : public PortfolioPriceSource {
 public:
  std::map<std::string, float, std::less<>> closes;  // one bar on 2024-01-02 per object
  PriceSeries DailyPrices(std::string_view name) override {
    // Names reach the source padded to their fixed width, so they are trimmed before lookup;
    // without that, the padded "ABJ" would not match the key "ABJ".
    auto it = closes.find(TrimBlanks(name));
    if (it == closes.end()) return EmptyPriceSeries();
    return test::Series({test::Bar(2024, 1, 2, it->second)});
  }
};

// A default LanguageState gives the Swedish headers and labels, as the tax tests' {} row also
// shows.
const LanguageState kSwedish;

// Keeps only each row's cells, so a whole report can be compared against plain vectors of text.
std::vector<Cells> CellsOf(const Report& r) {
  std::vector<Cells> rows;
  for (const ReportRow& row : r.rows) rows.push_back(row.cells);
  return rows;
}

TEST(TransactionsReport, RowsUpToTheReportDay) {
  PortfolioState p = WithObjects({"ABJ"});
  LanguageState english;
  english.CurrentLanguage = kEnglish;
  // The records cover a priced buy with courtage, a sale of an object missing from the list, a
  // dividend naming ABJ, a withdrawal on the report day and a deposit after it.
  Enter(p, {Buy("ABJ", Day(2024, 1, 2), 100, 10.5f, 50), Sell("Gone", Day(2024, 1, 3), 2500, 4, 0),
            Cash("Dividend", Day(2024, 1, 4), 12.5, true, "ABJ"), Cash("Uttag", Day(2024, 1, 5), 1200, false),
            Cash("Insättning", Day(2024, 1, 8), 5000, true)});
  // The report day is inclusive: the Jan 5 withdrawal is listed and the Jan 8 deposit is not.
  // Amounts work out as 100 × 10.5 = "1 050,00" and 2500 × 4 = "10 000,00"; "Gone" is starred
  // because it is not in the object list.
  const Report r = FillTransactionsReport(p, Day(2024, 1, 5), kSwedish);
  EXPECT_EQ(r.headers, (Cells{"Nr", "Datum", "Typ", "Objekt", "Antal", "Belopp", "Courtage"}));
  const std::vector<Cells> expected = {
      // A trade's amount takes the form of the cash amounts beside it.
      {"1", "2024-01-02", "Köp", ToFixedName("ABJ"), "100", "1 050,00", "50,00"},
      {"2", "2024-01-03", "Sälj", "Gone*", "2500", "10 000,00", "0,00"},
      {"3", "2024-01-04", "Utdelning", ToFixedName("ABJ"), "", "12,50", ""},
      {"4", "2024-01-05", ToFixedName("Uttag"), "", "", "-1 200,00", ""},
  };
  EXPECT_EQ(CellsOf(r), expected);
  // The day before the first record gives no rows, and HasTransactionsUpTo turns true exactly on
  // the first record's day.
  EXPECT_EQ(FillTransactionsReport(p, Day(2024, 1, 1), kSwedish).rows.size(), 0u);
  EXPECT_FALSE(HasTransactionsUpTo(p, Day(2024, 1, 1)));
  EXPECT_TRUE(HasTransactionsUpTo(p, Day(2024, 1, 2)));
  // Row 4 is the Jan 8 deposit, which is listed only once the report day reaches it.
  EXPECT_EQ(FillTransactionsReport(p, Day(2024, 1, 2), english).rows[0].cells[2], "Buy");
  // A cash row's kind is shown in the language in force, as the trades' are.
  EXPECT_EQ(FillTransactionsReport(p, Day(2024, 1, 8), english).rows[4].cells[2], "Deposit");
}

// A cash amount as the dialogs store it, read into a float and widened, shows the float's
// digits as the trades' amounts do, money out with its "-"; one no float holds (a file
// written elsewhere) the digits its double holds. In either language.
TEST(TransactionsReport, ACashAmountShowsTheDigitsItWasStoredWith) {
  struct Row {
    double amount;
    bool inflow;
    const char* text;
  };
  LanguageState english;
  english.CurrentLanguage = kEnglish;
  // The expected text is the same in both languages, so only the kind names follow the language
  // and the amount format does not.
  for (const LanguageState& language : {kSwedish, english})
    for (const Row& r : std::initializer_list<Row>{{1e20f, true, "1E+20"},
                                                   {1e20f, false, "-1E+20"},
                                                   {41.3f, true, "41,30"},
                                                   {1.2345678e9f, false, "-1 234 567 800,00"},
                                                   {3e38f, true, "3E+38"},
                                                   {500000027050144.38, true, "500 000 027 050 144"},
                                                   {1e300, true, "1E+300"}}) {
      // A fresh portfolio per case makes the single cash record row 0; cell 5 is the Belopp
      // column.
      PortfolioState p = WithObjects({"ABJ"});
      // The kind text follows the direction: a deposit for money in and a withdrawal for money
      // out.
      Enter(p, {Cash(r.inflow ? "Insättning" : "Uttag", Day(2024, 1, 2), r.amount, r.inflow)});
      EXPECT_EQ(FillTransactionsReport(p, Day(2024, 1, 2), language).rows.at(0).cells.at(5), r.text)
          << r.amount << " language " << int(language.CurrentLanguage);
    }
}

// Before the Jan 10 sale, cash is 5000 − (100 × 10 + 50) = 3950 and the value is 100 × 11 = 1100,
// giving 5050 in all. After the sale, cash is 3950 + 40 × 12 − 30 = 4400 and the value is 60 × 11
// = 660. The single Jan 2 close prices both days.
TEST(CashSummary, TradesAndCashUpToTheReportDay) {
  PortfolioState p = WithObjects({"ABJ"});
  Enter(p, {Buy("ABJ", Day(2024, 1, 2), 100, 10, 50), Cash("Insättning", Day(2024, 1, 2), 5000, true),
            Sell("ABJ", Day(2024, 1, 10), 40, 12, 30)});
  FixedCloses prices;
  prices.closes["ABJ"] = 11;
  const CashSummary before = ShowCashSummary(p, Day(2024, 1, 9), prices);
  EXPECT_EQ(before.TotalCashText(), "3 950,00");
  EXPECT_EQ(before.MarketValueText(), "1 100,00");
  EXPECT_EQ(before.PortfolioValueText(), "5 050,00");
  const CashSummary after = ShowCashSummary(p, Day(2024, 1, 10), prices);
  EXPECT_EQ(after.TotalCashText(), "4 400,00");
  EXPECT_EQ(after.MarketValueText(), "660,00");
  EXPECT_EQ(ShowCashSummary(PortfolioState{}, Day(2024, 1, 10), prices).PortfolioValueText(), "0,00");
}

TEST(HoldingsReport, ValuesHeldObjectsAtTheClose) {
  PortfolioState p = WithObjects({"ABJ", "Half", "Halves", "NoPrice", "SoldOut"});
  Enter(p, {Buy("ABJ", Day(2024, 1, 2), 100, 10, 50), Buy("Half", Day(2024, 1, 2), 10.5f, 2),
            Buy("Halves", Day(2024, 1, 2), 11.5f, 2), Buy("NoPrice", Day(2024, 1, 2), 5, 8),
            Buy("SoldOut", Day(2024, 1, 2), 5, 8), Sell("SoldOut", Day(2024, 1, 3), 5, 9),
            Buy("Removed", Day(2024, 1, 2), 5, 8)});
  FixedCloses prices;
  prices.closes = {{"ABJ", 12}, {"Half", 3}, {"Halves", 3}, {"SoldOut", 9}, {"Removed", 9}};
  const Report r = FillHoldingsReport(p, Day(2024, 2, 1), prices, kSwedish);
  EXPECT_EQ(r.headers,
            (Cells{"Objekt", "Antal", "Köpkurs", "Dagskurs", "Markn.värde", "Oreal. V/F", "Tillväxt"}));
  const std::vector<Cells> expected = {
      {ToFixedName("ABJ"), "100,00", "10,00", "12,00", "1 200,00", "200,00", "20,00"},
      {ToFixedName("Half"), "10,00", "2,00", "3,00", "30,00", "10,00", "50,00"},
      {ToFixedName("Halves"), "12,00", "2,00", "3,00", "36,00", "12,00", "50,00"},
      {ToFixedName("NoPrice"), "5,00", "8,00", "-", "0,00", "0,00", "0,00"},
  };
  EXPECT_EQ(CellsOf(r), expected);
}

// Buy 100 at 10 with commission 50 in January, sell 60 at 15 with commission 40 in March.
PortfolioState TaxYear() {
  // Volby is bought without courtage and sold in two halves. The dividends are not sales. "Gone"
  // trades but is not in the object list.
  PortfolioState p = WithObjects({"ABJ", "Volby"});
  Enter(p, {Buy("ABJ", Day(2025, 1, 10), 100, 10, 50), Sell("ABJ", Day(2025, 3, 10), 60, 15, 40),
            Cash("Utdelning", Day(2025, 4, 1), 300, true, "ABJ"),
            Cash("Dividend", Day(2025, 4, 2), 300, true, "ABJ"), Buy("Volby", Day(2025, 1, 10), 10, 20),
            Sell("Volby", Day(2025, 5, 1), 5, 20), Sell("Volby", Day(2025, 6, 1), 5, 18, 0),
            Buy("Gone", Day(2025, 1, 10), 10, 5), Sell("Gone", Day(2025, 6, 1), 10, 6)});
  return p;
}

// Builds an eight-cell totals row holding only a label and a value, with the row's flag set.
ReportRow Totals(std::string label, std::string value) {
  Cells cells(8);
  cells[0] = std::move(label);
  cells[1] = std::move(value);
  return {cells, true};
}

// ABJ's average cost is (1000 + 50) / 100 = 10.50, so the 60 shares sold cost 630. Net proceeds
// are 900 − 40 = 860, shown as a price of 860 / 60 = 14.33, for a gain of 230. Volby's halves cost
// 100 each and fetch 100 and 90. "Gone" has no row. A blank row comes before the totals: 230 − 10
// = 220.
TEST(TaxReport, SalesOfTheYearWithGainsAndLosses) {
  const Report r = FillTaxReport(TaxYear(), Day(2025, 12, 31), kSwedish);
  const std::vector<ReportRow> expected = {
      {{ToFixedName("ABJ"), "60,00", "10,50", "630,00", "2025-03-10", "14,33", "860,00", "230,00"}},
      // A sale at exactly the average without commission is a gain of 0.
      {{ToFixedName("Volby"), "5,00", "20,00", "100,00", "2025-05-01", "20,00", "100,00", "0,00"}},
      {{ToFixedName("Volby"), "5,00", "20,00", "100,00", "2025-06-01", "18,00", "90,00", "-10,00"}},
      {Cells(8)},
      Totals("Totalt  2025", ""),
      Totals("Reavinster", "230,00"),
      Totals("Reaförluster", "-10,00"),
      Totals("Totalt", "220,00"),
  };
  EXPECT_EQ(r.rows, expected);
}

// Three sale rows and a blank row come first, so the four total labels sit in rows 4 to 7.
TEST(TaxReport, TotalsInTheLanguageInForce) {
  struct Row {
    LanguageState language;
    std::vector<std::string> labels;
  };
  for (const Row& r : {Row{{}, {"Totalt  2025", "Reavinster", "Reaförluster", "Totalt"}},
                       Row{{kEnglish}, {"Total  2025", "Capital gains", "Capital losses", "Total"}}}) {
    const Report report = FillTaxReport(TaxYear(), Day(2025, 12, 31), r.language);
    ASSERT_EQ(report.rows.size(), 8u);
    for (size_t i = 0; i < r.labels.size(); ++i) EXPECT_EQ(report.rows[4 + i].cells[0], r.labels[i]);
  }
}

// In 2026 there are no sales, and by 2025-02-28 none of the year's sales has happened. Each case
// leaves only the blank row and the four totals, with zero sums.
TEST(TaxReport, OnlySalesOfTheReportYearUpToTheReportDay) {
  for (const double date : {Day(2026, 6, 1), Day(2025, 2, 28)}) {
    const Report r = FillTaxReport(TaxYear(), date, kSwedish);
    ASSERT_EQ(r.rows.size(), 5u) << DateToIsoText(date);
    EXPECT_EQ(r.rows[3].cells[1], "0,00");  // no gains: "0,00", never ",00"
    EXPECT_EQ(r.rows[4].cells[1], "0,00");
  }
}

// Selling zero shares shows the sale price itself rather than dividing by the zero volume. The
// courtage alone makes the proceeds and the loss −5.
TEST(TaxReport, SaleOfNoSharesShowsItsPrice) {
  PortfolioState p = WithObjects({"ABJ"});
  Enter(p, {Buy("ABJ", Day(2025, 1, 10), 10, 10), Sell("ABJ", Day(2025, 2, 1), 0, 12, 5)});
  const Report r = FillTaxReport(p, Day(2025, 12, 31), kSwedish);
  EXPECT_EQ(r.rows[0].cells,
            (Cells{ToFixedName("ABJ"), "0,00", "10,00", "0,00", "2025-02-01", "12,00", "-5,00", "-5,00"}));
}

}  // namespace
}  // namespace pk
