// Every text a window or the chart makes of a price record's values, for a record with one
// damaged value: no number, infinite, or far too large (3e38). Such a value, and what is
// worked out of it, reads blank where it is not finite and with an exponent in the
// program's number format where it is too large to read in full; no text shows "Inf",
// "NaN" or a run of digits. One row per window and value.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "chart/chart_coordinates.h"
#include "chart/chart_settings.h"
#include "chart/chart_style.h"
#include "chart/chart_test_scaling.h"
#include "chart/performance.h"
#include "chart/price_header.h"
#include "chartwindow/fibonacci_tools.h"
#include "core/day_numbers.h"
#include "core/price_table.h"
#include "core/text_codec.h"
#include "monitoring/price_alerts.h"
#include "monitoring/stock_list.h"
#include "portfolio/portfolio_reports.h"
#include "portfolio/portfolio_test_helpers.h"
#include "screening/search_result_grid.h"
#include "support/raw_number.h"

namespace pk {
namespace {

using Texts = std::vector<std::string>;

const double kDay = ToDayNumber(2024, 5, 16);  // a Thursday

PriceBar Bar(double date, float close, float volume = 1000) {
  PriceBar bar;
  bar.Date = date;
  bar.Close = close;
  bar.High = 60;
  bar.Low = 40;
  bar.Volume = volume;
  return bar;
}

// Three days closing at 50, then `close`, then 55; the middle day's volume is `volume`.
PriceSeries ThreeDays(float close, float volume = 1000) {
  PriceSeries bars = EmptyPriceSeries();
  bars.push_back(Bar(kDay - 1, 50));
  bars.push_back(Bar(kDay, close, volume));
  bars.push_back(Bar(kDay + 1, 55));
  return bars;
}

Texts Cells(const PriceTableRow& row, std::initializer_list<std::size_t> columns) {
  Texts texts;
  for (const std::size_t c : columns) texts.push_back(row[c]);
  return texts;
}

// A day-quotes line of one object whose last day closes at `close` after 1000, with `volume`.
std::array<std::string, 7> DayListLine(float close, float volume) {
  Catalogue catalogue;
  catalogue.InvestmentArray.push_back({FixedText("ALFA", 20), FixedText("Alfa", 20), 1});
  catalogue.InvestmentCount = 1;
  catalogue.GroupCount = 1;
  PriceBar last = Bar(kDay, close, volume);
  last.High = last.Low = close;
  const StockList list =
      BuildStockList(catalogue, {false, true}, [&](std::int32_t, PriceBar& l, PriceBar& p) {
        l = last;
        p = Bar(kDay - 1, 1000);
        return true;
      });
  return DayListCells(list.Lines.at(0));
}

// One share of Alfa bought at 10, valued at `close`.
struct OneHolding final : PortfolioPriceSource {
  explicit OneHolding(float c) : close(c) { test::Enter(portfolio, {test::Buy("Alfa", kDay - 30, 1, 10)}); }
  PriceSeries DailyPrices(std::string_view) override {
    PriceSeries bars = EmptyPriceSeries();
    bars.push_back(Bar(kDay, close));
    return bars;
  }
  float close;
  PortfolioState portfolio = test::WithObjects({"Alfa"});
};

TriggerRecord Alert(float last_close) {
  TriggerRecord alert;
  alert.ObjectName = "Alfa";
  alert.UpperLimit = 60;
  alert.LowerLimit = 40;
  alert.LastClose = last_close;
  return alert;
}

// The last close and the day's change in the chart's header, over days closing at 50 and
// then `close`.
Texts HeaderTexts(float close) {
  PriceSeries daily = EmptyPriceSeries();
  daily.push_back(Bar(kDay - 1, 50));
  daily.push_back(Bar(kDay, close));
  ChartData data;
  CalcPerformanceFigures(daily, data);
  const ChartStyle style = BuildChartStyle(ChartSettings{}, "Alfa", daily, data.PerformanceTexts);
  const std::vector<PriceHeaderItem> items = PriceHeaderItems(style, kDay - 1, kDay, LanguageState{});
  return {items.at(2).Text, items.at(6).Text};
}

struct Window {
  const char* name;
  std::function<Texts(float)> texts;  // what shows the damaged value and what is worked out of it
  Texts nan, inf, huge;               // expected for NaN, +Inf and 3e38
  friend void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }
};

const Window kWindows[] = {
    {"PriceTableVolume",
     [](float v) { return Cells(PriceTableRowText(ThreeDays(50, v), 2), {6}); },
     {""},
     {""},
     {"3E+38"}},
    // The day's close, its change, and the next day's change against it.
    {"PriceTableClose",
     [](float v) {
       const PriceSeries bars = ThreeDays(v);
       Texts texts = Cells(PriceTableRowText(bars, 2), {3, 4, 5});
       for (const std::string& t : Cells(PriceTableRowText(bars, 3), {4, 5})) texts.push_back(t);
       return texts;
     },
     {"", "", "", "", ""},
     {"", "", "", "", ""},
     {"3E+38", "+3E+38", "+6E+38 %", "-3E+38", "-100,0 %"}},
    {"PriceTableYearChange",
     [](float v) { return Texts{YearChangeText(50, v)}; },
     {"--"},
     {"--"},
     {" 6E+38 %"}},
    {"DayListVolume", [](float v) { return Texts{DayListLine(50, v)[6]}; }, {""}, {""}, {"3E+38"}},
    // Per cent, change, close, high and low.
    {"DayListClose",
     [](float v) {
       const auto cells = DayListLine(v, 1000);
       return Texts(cells.begin() + 1, cells.begin() + 6);
     },
     {"", "", "", "", ""},
     {"", "", "", "", ""},
     {"3E+37", "3E+38", "3E+38", "3E+38", "3E+38"}},
    // Close, market value, unrealised result and growth: a growth of 3e39 % is past a float.
    {"HoldingsReportClose",
     [](float v) {
       OneHolding prices(v);
       const Report report = FillHoldingsReport(prices.portfolio, kDay, prices, LanguageState{});
       const Texts& cells = report.rows.at(0).cells;
       return Texts(cells.begin() + 3, cells.end());
     },
     {"", "", "", ""},
     {"", "", "", ""},
     {"3E+38", "3E+38", "3E+38", ""}},
    {"CashSummaryClose",
     [](float v) {
       OneHolding prices(v);
       const CashSummary s = ShowCashSummary(prices.portfolio, kDay, prices);
       return Texts{s.MarketValueText(), s.PortfolioValueText()};
     },
     {"", ""},
     {"", ""},
     {"3E+38", "3E+38"}},
    {"ScreenGridLatestClose",
     [](float v) {
       SearchHitTable hits;
       AddSearchHit(hits, Criterion::PatternGap, "Alfa", Bar(kDay, v), true);
       return Texts{BuildSearchResultGrid(hits, "1", "1", LanguageState{}).rows.at(0)[4].text};
     },
     {""},
     {""},
     {"3E+38 kr"}},
    {"AlertListLastClose",
     [](float v) { return Texts{TriggerRowTexts(Alert(v))[1]}; },
     {""},
     {""},
     {"3E+38 kr"}},
    {"AlertRegistrationPickedClose",
     [](float v) {
       const TriggerLevelTexts t = TriggerLevelsFor(v);
       return Texts{t.Close, t.Upper, t.Lower};
     },
     {"", "", ""},
     {"", "", ""},
     {"3E+38", "3,6E+38", "2,4E+38"}},
    {"AlertRegistrationStoredClose",
     [](float v) { return Texts{StoredTriggerLevels(Alert(v)).Close}; },
     {""},
     {""},
     {"3E+38"}},
    {"ChartHeaderLastClose",
     HeaderTexts,
     {"Senast:", "1D: "},
     {"Senast:", "1D: "},
     {"Senast:3E+38", "1D: 6E+38 %"}},
    // A level's price comes from the pointer, far out only on an axis a damaged price stretched.
    {"FibonacciLevelLabel",
     [](float v) { return Texts{FibLevelCaption(v, 2)}; },
     {"/ 50%"},
     {"/ 50%"},
     {"3E+38/ 50%"}},
};

enum class Damage { NaN, Inf, Huge };
void PrintTo(Damage d, std::ostream* os) {
  *os << (d == Damage::NaN ? "NaN" : d == Damage::Inf ? "+Inf" : "3e38");
}

class DamagedValueTexts : public ::testing::TestWithParam<std::tuple<Window, Damage>> {};

TEST_P(DamagedValueTexts, ReadBlankOrWithAnExponent) {
  const auto& [window, damage] = GetParam();
  const float value = damage == Damage::NaN   ? std::numeric_limits<float>::quiet_NaN()
                      : damage == Damage::Inf ? std::numeric_limits<float>::infinity()
                                              : 3e38f;
  const Texts texts = window.texts(value);
  EXPECT_EQ(texts, damage == Damage::NaN ? window.nan : damage == Damage::Inf ? window.inf : window.huge);
  for (const std::string& text : texts) EXPECT_FALSE(test::ShowsRawNumber(text)) << '"' << text << '"';
}

INSTANTIATE_TEST_SUITE_P(Windows, DamagedValueTexts,
                         ::testing::Combine(::testing::ValuesIn(kWindows),
                                            ::testing::Values(Damage::NaN, Damage::Inf, Damage::Huge)),
                         [](const auto& info) {
                           const Damage d = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) + (d == Damage::NaN   ? "NaN"
                                                                               : d == Damage::Inf ? "Inf"
                                                                                                  : "3e38");
                         });

// The places that show a price whole, over a value far larger than any price (a file in the
// wrong unit, a damaged one): the price table's close with its change and the volume, the
// chart's last close, a level label, the pointer's read-outs on either scale and a stored
// alert's close.
struct Place {
  const char* name;
  std::function<Texts(float)> texts;
  friend void PrintTo(const Place& p, std::ostream* os) { *os << p.name; }
};

Texts PointerReadouts(float v, bool exponential) {
  PricePlotState plot = test::KnownPlot(exponential);
  PriceBar& bar = plot.ChartBars[12];
  bar.High = bar.Low = bar.Close = exponential ? std::log(v) : v;
  bar.Volume = v;
  PointerTexts texts;
  ShowPriceAtPointer(plot, test::BarX(12), 200, exponential, texts);
  return {texts.High, texts.Close, texts.Volume};
}

const Place kPlaces[] = {
    {"PriceTableClose",
     [](float v) {
       return Cells(PriceTableRowText(ThreeDays(v), 2), {3, 4, 5});
     }},
    {"PriceTableVolume", [](float v) { return Cells(PriceTableRowText(ThreeDays(50, v), 2), {6}); }},
    {"ChartHeaderLastClose", HeaderTexts},
    {"FibonacciLevelLabel",
     [](float v) {
       return Texts{FibLevelCaption(v, 0), FibLevelCaption(v, 3)};
     }},
    {"PointerReadoutLinear", [](float v) { return PointerReadouts(v, false); }},
    {"PointerReadoutExponential", [](float v) { return PointerReadouts(v, true); }},
    {"AlertRegistrationStoredClose", [](float v) { return Texts{StoredTriggerLevels(Alert(v)).Close}; }},
    // The limits the dialog works out of a picked close, and the alert list's close and limits.
    {"AlertRegistrationPickedClose",
     [](float v) {
       const TriggerLevelTexts t = TriggerLevelsFor(v);
       return Texts{t.Close, t.Upper, t.Lower};
     }},
    {"AlertListCloseAndLimits",
     [](float v) {
       TriggerRecord alert = Alert(v);
       alert.UpperLimit = v * 1.2f;
       alert.LowerLimit = v * 0.8f;
       const auto cells = TriggerRowTexts(alert);
       return Texts(cells.begin() + 1, cells.begin() + 4);
     }},
    {"DayListClose",
     [](float v) {
       const auto cells = DayListLine(v, 1000);
       return Texts(cells.begin() + 1, cells.begin() + 6);
     }},
    {"ScreenGridLatestClose",
     [](float v) {
       SearchHitTable hits;
       AddSearchHit(hits, Criterion::PatternGap, "Alfa", Bar(kDay, v), true);
       return Texts{BuildSearchResultGrid(hits, "1", "1", LanguageState{}).rows.at(0)[4].text};
     }},
    // A holding's close and growth; its money (market value, result) and the cash summary
    // are sums that keep their digits.
    {"HoldingsReportCloseAndGrowth",
     [](float v) {
       OneHolding prices(v);
       const Report report = FillHoldingsReport(prices.portfolio, kDay, prices, LanguageState{});
       const Texts& cells = report.rows.at(0).cells;
       return Texts{cells.at(3), cells.at(6)};
     }},
};

class FarTooLargeValueTexts : public ::testing::TestWithParam<std::tuple<Place, float>> {};

TEST_P(FarTooLargeValueTexts, ShowNoDigitTheFloatDoesNotHold) {
  const auto& [place, value] = GetParam();
  for (const std::string& text : place.texts(value)) {
    EXPECT_FALSE(test::ShowsRawNumber(text)) << '"' << text << '"';
    EXPECT_FALSE(test::ShowsNoiseDigits(text)) << '"' << text << '"';
  }
}

INSTANTIATE_TEST_SUITE_P(Places, FarTooLargeValueTexts,
                         ::testing::Combine(::testing::ValuesIn(kPlaces),
                                            ::testing::Values(1.2345678e9f, 4.2949673e9f, 2.2365947e14f,
                                                              5e14f, 9.999999e14f, 4.5e15f, 1e16f)),
                         [](const auto& info) {
                           const float v = std::get<1>(info.param);
                           std::string name = std::string(std::get<0>(info.param).name) + "_" +
                                              std::to_string(static_cast<int>(std::log10(v)));
                           return name + "_" + std::to_string(info.index);
                         });

// A level label's price over its whole range: a usual price as ever, a larger one in at most
// ten characters, whole or with an exponent.
TEST(FibonacciLevelLabel, UsualPricesInFullLargerOnesInTenCharacters) {
  const std::pair<float, const char*> rows[] = {
      {12.3f, "12,30/ 61.8%"},
      {41.3f, "41,30/ 61.8%"},
      {123456.78f, "123456,78/ 61.8%"},
      {1234567.9f, "1234567,88/ 61.8%"},
      {1e9f, "1000000000/ 61.8%"},
      {1.2345678e9f, "1234568000/ 61.8%"},
      {4.2949673e9f, "4294967000/ 61.8%"},
      {1.2345678e10f, "1,2346E+10/ 61.8%"},
      {3.3073929e14f, "3,3074E+14/ 61.8%"},
      {5e14f, "5E+14/ 61.8%"},
      {4.5e15f, "4,5E+15/ 61.8%"},
      {1e16f, "1E+16/ 61.8%"},
  };
  for (const auto& [price, caption] : rows) EXPECT_EQ(FibLevelCaption(price, 3), caption) << price;
}

// A cash amount is a double of the portfolio file: the transactions report shows the
// digits a double holds, blank for one that is no number, and money out keeps its sign.
TEST(TransactionsReportAmount, ShowsTheDigitsADoubleHolds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<double, const char*> rows[] = {
      {41.3, "-41,30"},
      {1234567890.12, "-1 234 567 890,12"},
      {500000027050144.38, "-500 000 027 050 144"},
      {1e300, "-1E+300"},
      {nan, ""},
      {inf, ""},
  };
  for (const auto& [amount, text] : rows) {
    PortfolioState portfolio = test::WithObjects({});
    test::Enter(portfolio, {test::Cash("Uttag", kDay, amount, false)});
    const Report report = FillTransactionsReport(portfolio, kDay, LanguageState{});
    EXPECT_EQ(report.rows.at(0).cells.at(5), text) << amount;
  }
}

}  // namespace
}  // namespace pk
