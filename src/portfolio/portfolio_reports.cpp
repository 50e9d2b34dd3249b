// Building the rows of the portfolio reports and the cash summary.
#include "portfolio/portfolio_reports.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "core/basic_conversions.h"
#include "core/day_numbers.h"
#include "core/number_text.h"
#include "core/translation.h"
#include "portfolio/transaction_kinds.h"

namespace pk {

namespace {

size_t At(std::int32_t index) {
  return static_cast<size_t>(index);
}

bool OnOrBefore(double date, double report_date) {
  return Int(date) <= Int(report_date);
}

std::vector<std::string> Headers(std::initializer_list<std::string_view> swedish,
                                 const LanguageState& language) {
  std::vector<std::string> headers;
  for (std::string_view h : swedish) headers.push_back(TranslateText(h, language));
  return headers;
}

// A price, and a holding's figures worked out of its close, show no digit the float lacks;
// a damaged one reads blank or with an exponent rather than as "NaN" or forty digits.
std::string Money(float value) {
  return FormatSevenDigitMoneyReadout(value, 2);
}

// A sum of money (a trade's amount, a commission, the cash and the portfolio's values)
// keeps its digits as the program holds them.
std::string Amount(float value) {
  return FormatShortestFloatMoneyReadout(value, 2);
}

// A cash amount or dividend as the file holds it. The dialogs read it into a float and store
// it widened: such an amount shows the float's digits, as the trades' amounts beside it do,
// not the binary tail of the widening ("1E+20", not "1,00000002004088E+20"). One that no
// float holds (a file written elsewhere) keeps the digits of its double.
std::string StoredAmount(double amount) {
  if (std::fabs(amount) <= std::numeric_limits<float>::max()) {
    const auto narrowed = static_cast<float>(amount);
    if (static_cast<double>(narrowed) == amount) return FormatShortestFloatMoneyReadout(narrowed, 2);
  }
  return FormatAmountReadout(amount, 2);
}

}  // namespace

bool HasTransactionsUpTo(const PortfolioState& p, double report_date) {
  return p.TransactionCount > 0 && OnOrBefore(p.Transactions[1].TradeDate, report_date);
}

Report FillTransactionsReport(const PortfolioState& p, double report_date, const LanguageState& language) {
  Report report{Headers({"Nr", "Datum", "Typ", "Objekt", "Antal", "Belopp", "Courtage"}, language), {}};
  for (std::int32_t i = 1; i <= p.TransactionCount; ++i) {
    const Transaction& t = p.Transactions[At(i)];
    if (!OnOrBefore(t.TradeDate, report_date)) break;
    std::vector<std::string> row = {std::to_string(i), DateToIsoText(t.TradeDate)};
    if (t.IsTrade != kFlagFalse) {
      row.push_back(TranslateText(t.IsBuy != kFlagFalse ? "Köp" : "Sälj", language));
      row.push_back(PortfolioHasObject(p, t.ObjectName) ? t.ObjectName
                                                        : std::string(TrimBlanks(t.ObjectName)) + "*");
      row.push_back(FormatPlainFloat(t.Volume));
      // In the form of the cash amounts in the same column.
      row.push_back(Amount(static_cast<float>(double(t.Price) * t.Volume)));
      row.push_back(Amount(t.Courtage));
    } else {
      row.push_back(TranslateText(t.KindText, language));
      row.push_back(KindOf(t) == TransactionKind::Dividend ? t.ObjectName : "");
      row.push_back("");
      // A blank amount (a damaged record) takes no sign.
      const std::string amount = StoredAmount(t.Amount);
      row.push_back((t.IsInflow != kFlagFalse || amount.empty() ? "" : "-") + amount);
      row.push_back("");
    }
    report.rows.push_back({std::move(row)});
  }
  return report;
}

Report FillHoldingsReport(const PortfolioState& p, double report_date, PortfolioPriceSource& prices,
                          const LanguageState& language) {
  Report report{
      Headers({"Objekt", "Antal", "Köpkurs", "Dagskurs", "Markn.värde", "Oreal. V/F", "Tillväxt"}, language),
      {}};
  for (std::int32_t k = 1; k <= p.PortfolioObjectCount; ++k) {
    const FixedName& name = p.PortfolioObjects[At(k)];
    const std::int32_t q = CLng(QuantityHeldAtDate(p, name, report_date));
    if (q == 0) continue;
    const float average = AverageCostAtDate(p, name, report_date, false);
    const std::optional<float> close = ClosePriceAtDate(prices, report_date, name);
    const float cost = static_cast<float>(double(average) * q);
    float market = 0, unrealised = 0, growth = 0;
    if (close) {
      market = static_cast<float>(double(*close) * q);
      unrealised = static_cast<float>(double(market) - cost);
      if (average > 0 && q > 0) growth = static_cast<float>(double(unrealised) / cost * 100);
    }
    report.rows.push_back({{name, Money(static_cast<float>(q)), Money(average), close ? Money(*close) : "-",
                            Amount(market), Amount(unrealised), Money(growth)}});
  }
  return report;
}

Report FillTaxReport(const PortfolioState& p, double report_date, const LanguageState& language) {
  Report report{
      Headers({"Objekt", "Antal", "Köpkurs", "Investerat", "Säljdatum", "Säljkurs", "Fsg.intäkt", "Resultat"},
              language),
      {}};
  const int year = FromDayNumber(report_date).year;
  float gains = 0, losses = 0;
  for (std::int32_t k = 1; k <= p.PortfolioObjectCount; ++k) {
    const FixedName& name = p.PortfolioObjects[At(k)];
    const std::string_view trimmed = TrimBlanks(name);
    for (std::int32_t i = 1; i <= p.TransactionCount; ++i) {
      const Transaction& t = p.Transactions[At(i)];
      if (TrimBlanks(t.ObjectName) != trimmed || !OnOrBefore(t.TradeDate, report_date) ||
          FromDayNumber(t.TradeDate).year != year || t.IsBuy != kFlagFalse ||
          KindOf(t) == TransactionKind::Dividend)
        continue;
      const float average = AverageCostAtDate(p, name, t.TradeDate, true);
      const float result = static_cast<float>((double(t.Price) - average) * t.Volume - t.Courtage);
      if (result >= 0)
        gains = static_cast<float>(double(gains) + result);
      else
        losses = static_cast<float>(double(losses) + result);
      // A sale of no shares has no commission per share to take off its price.
      const float net_price =
          t.Volume == 0 ? t.Price : static_cast<float>(double(t.Price) - double(t.Courtage) / t.Volume);
      report.rows.push_back({{name, FormatTaxNumber(t.Volume), FormatTaxNumber(average),
                              FormatTaxNumber(static_cast<float>(double(average) * t.Volume)),
                              DateToIsoText(t.TradeDate), FormatTaxNumber(net_price),
                              FormatTaxNumber(static_cast<float>(double(t.Price) * t.Volume - t.Courtage)),
                              FormatTaxNumber(result)}});
    }
  }
  const size_t columns = report.headers.size();
  const auto totals_row = [columns](std::string label, std::string value) {
    std::vector<std::string> cells(columns);
    cells[0] = std::move(label);
    cells[1] = std::move(value);
    return ReportRow{std::move(cells), true};
  };
  report.rows.push_back({std::vector<std::string>(columns)});
  // The labels in the language in force, as the rest of the window.
  const std::string total = TranslateText("Totalt", language);
  report.rows.push_back(totals_row(total + " " + Str(year), ""));
  report.rows.push_back(totals_row(TranslateText("Reavinster", language), FormatTaxNumber(gains)));
  report.rows.push_back(totals_row(TranslateText("Reaförluster", language), FormatTaxNumber(losses)));
  report.rows.push_back(totals_row(total, FormatTaxNumber(static_cast<float>(double(gains) + losses))));
  return report;
}

std::string CashSummary::TotalCashText() const {
  return Amount(TotalCash);
}
std::string CashSummary::MarketValueText() const {
  return Amount(MarketValue);
}
std::string CashSummary::PortfolioValueText() const {
  return Amount(PortfolioValue);
}

CashSummary ShowCashSummary(const PortfolioState& p, double report_date, PortfolioPriceSource& prices) {
  CashSummary s;
  for (std::int32_t i = 1; i <= p.TransactionCount; ++i) {
    const Transaction& t = p.Transactions[At(i)];
    if (!OnOrBefore(t.TradeDate, report_date)) continue;
    const double gross = double(t.Volume) * t.Price;
    double change = 0;
    if (t.IsTrade != kFlagFalse)
      change = t.IsBuy != kFlagFalse ? -(gross + t.Courtage) : gross - t.Courtage;
    else
      change = t.IsInflow != kFlagFalse ? t.Amount : -t.Amount;
    s.TotalCash = static_cast<float>(double(s.TotalCash) + change);
  }
  s.MarketValue = PortfolioMarketValueAtDate(p, prices, report_date);
  s.PortfolioValue = static_cast<float>(double(s.MarketValue) + s.TotalCash);
  return s;
}

}  // namespace pk
