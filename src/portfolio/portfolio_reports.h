// The figures of the portfolio report window: the transactions report, the cash summary,
// the holdings and the tax-return basis, each as rows of cell texts.
#pragma once
#include <string>
#include <vector>

#include "core/language.h"
#include "portfolio/portfolio_state.h"
#include "portfolio/valuation.h"

namespace pk {

struct ReportRow {
  std::vector<std::string> cells;
  bool bold = false;  // every cell of the row
  bool operator==(const ReportRow&) const = default;
};

struct Report {
  std::vector<std::string> headers;  // translated into the language in force
  std::vector<ReportRow> rows;       // row n of the grid is rows[n - 1]
};

// Transactions dated up to the report day, in list order: row n shows transaction n.
// "Nr", "Datum", "Typ", "Objekt", "Antal", "Belopp", "Courtage". A trade whose object is
// no longer in the portfolio shows its name with "*"; a dividend (in either language)
// shows its object; money out shows its amount with "-". A cash amount stored from a float
// shows the float's digits, as the trades' amounts do.
Report FillTransactionsReport(const PortfolioState& p, double report_date, const LanguageState& language);

// Per held object in list order: "Objekt", "Antal" (shares rounded half to even),
// "Köpkurs" (average without commission), "Dagskurs", "Markn.värde", "Oreal. V/F",
// "Tillväxt" (per cent), in the two-decimal form. An object without a close shows "-" as
// its close and 0,00 for the three figures that need it. A close of a damaged record, and
// what is worked out of it, reads blank (no number) or with an exponent, here and in the
// cash summary.
Report FillHoldingsReport(const PortfolioState& p, double report_date, PortfolioPriceSource& prices,
                          const LanguageState& language);

// Every sale of the report day's year up to that day, grouped by object in list order:
// "Objekt", "Antal", "Köpkurs" (average with commission), "Investerat", "Säljdatum",
// "Säljkurs" (net of commission per share), "Fsg.intäkt", "Resultat", in the tax form; then
// an empty row and four bold rows: "Totalt  <year>", "Reavinster", "Reaförluster", "Totalt"
// (translated, as the headings).
Report FillTaxReport(const PortfolioState& p, double report_date, const LanguageState& language);

// The three values beside the report, at the end of the report day.
struct CashSummary {
  float TotalCash = 0;
  float MarketValue = 0;
  float PortfolioValue = 0;
  // The three in the two-decimal form.
  std::string TotalCashText() const;
  std::string MarketValueText() const;
  std::string PortfolioValueText() const;
};
CashSummary ShowCashSummary(const PortfolioState& p, double report_date, PortfolioPriceSource& prices);

// True when some transaction is dated on or before the report day (else the window shows
// the header row only).
bool HasTransactionsUpTo(const PortfolioState& p, double report_date);

}  // namespace pk
