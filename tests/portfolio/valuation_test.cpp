// Valuation at a day: quantities, average buy prices, closes and the market value, with
// prices given directly and read from a real series through the price files.
#include "portfolio/valuation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "../core/price_test_helpers.h"
#include "core/metastock_folders.h"
#include "portfolio_test_helpers.h"
#include "sample_data/sample_writer.h"
#include "support/testdata.h"

namespace pk {
namespace {

using test::Buy;
using test::Cash;
using test::Day;
using test::Enter;
using test::Sell;
using test::WithObjects;

// Prices by trimmed name; counts every read.
class FakePrices final : public PortfolioPriceSource {
 public:
  std::map<std::string, PriceSeries, std::less<>> series;
  std::map<std::string, int, std::less<>> reads;
  PriceSeries DailyPrices(std::string_view name) override {
    const std::string key(TrimBlanks(name));
    ++reads[key];
    auto it = series.find(key);
    return it == series.end() ? EmptyPriceSeries() : it->second;
  }
};

// Buy 100 at 10 with 50, sell 50, buy 50 at 20 with 50 (all in January 2024).
PortfolioState Mixed() {
  PortfolioState p = WithObjects({"ABJ"});
  Enter(p, {Buy("ABJ", Day(2024, 1, 2), 100, 10, 50), Sell("ABJ", Day(2024, 1, 3), 50, 12, 10),
            Cash("Utdelning", Day(2024, 1, 4), 30, true, "ABJ"), Buy("ABJ", Day(2024, 1, 5), 50, 20, 50)});
  return p;
}

struct HoldingCase {
  const char* name;
  PortfolioState portfolio;
  std::string object;
  double date;
  float quantity, average, average_with_commission;
};

class Holding : public ::testing::TestWithParam<HoldingCase> {};
TEST_P(Holding, QuantityAndAverage) {
  const HoldingCase& c = GetParam();
  EXPECT_EQ(QuantityHeldAtDate(c.portfolio, c.object, c.date), c.quantity);
  EXPECT_FLOAT_EQ(AverageCostAtDate(c.portfolio, c.object, c.date, false), c.average);
  EXPECT_FLOAT_EQ(AverageCostAtDate(c.portfolio, c.object, c.date, true), c.average_with_commission);
}

PortfolioState SoldOutAndBack() {
  PortfolioState p = WithObjects({"ABJ"});
  Enter(p, {Buy("ABJ", 1, 100, 10), Sell("ABJ", 2, 100, 11), Buy("ABJ", 3, 10, 30)});
  return p;
}

// A sale entered before a later sale can leave the holding below 0; a buy that brings it
// back to exactly 0 must not divide by 0.
PortfolioState BackToZero() {
  PortfolioState p = WithObjects({"ABJ"});
  Enter(p, {Sell("ABJ", 1, 10, 10), Buy("ABJ", 2, 10, 15), Buy("ABJ", 3, 5, 20)});
  return p;
}

// 50 bought at 10 (commission 15), then on day 5 a sale of 120 and a buy of 100 at 20
// (commission 30) that covers it: entered in that order, or listed so by a file.
PortfolioState SaleCoveredOnItsDay(bool as_read) {
  PortfolioState p = WithObjects({"ABJ"});
  const std::vector<Transaction> records = {Buy("ABJ", 3, 50, 10, 15), Sell("ABJ", 5, 120, 25),
                                            Buy("ABJ", 5, 100, 20, 30)};
  if (as_read)
    test::Append(p, records);
  else
    for (const Transaction& t : records) InsertTransaction(p, t);
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Holding,
    ::testing::Values(HoldingCase{"BuySellBuy", Mixed(), "ABJ", Day(2024, 1, 31), 100, 15, 15.75f},
                      HoldingCase{"TrailingBlanksMatch", Mixed(), "ABJ                 ", Day(2024, 1, 31),
                                  100, 15, 15.75f},
                      HoldingCase{"OtherCaseDoesNot", Mixed(), "abj", Day(2024, 1, 31), 0, 0, 0},
                      HoldingCase{"BeforeTheFirstTransaction", Mixed(), "ABJ", Day(2024, 1, 1), 0, 0, 0},
                      HoldingCase{"TheDayCountsWhole", Mixed(), "ABJ", Day(2024, 1, 3) + 0.25, 50, 10, 10.5f},
                      HoldingCase{"SoldOutRestartsTheAverage", SoldOutAndBack(), "ABJ", 3, 10, 30, 30},
                      HoldingCase{"BackToZeroGivesNoAverage", BackToZero(), "ABJ", 2, 0, 0, 0},
                      HoldingCase{"AndTheNextBuyStartsAfresh", BackToZero(), "ABJ", 3, 5, 20, 20},
                      // The day's buy counts before its sale: (50 x 10 + 100 x 20) / 150.
                      HoldingCase{"SaleCoveredOnItsDayEntered", SaleCoveredOnItsDay(false), "ABJ", 5, 30,
                                  2500.0f / 150, 2545.0f / 150},
                      HoldingCase{"SaleCoveredOnItsDayAsRead", SaleCoveredOnItsDay(true), "ABJ", 5, 30,
                                  2500.0f / 150, 2545.0f / 150}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClosePriceAtDate, FindsTheDayOrTheLastDayBefore) {
  FakePrices prices;
  prices.series["ABJ"] =
      test::Series({test::Bar(2024, 1, 5, 10), test::Bar(2024, 1, 8, 11), test::Bar(2024, 1, 9, 12)});
  struct Row {
    double date;
    std::optional<float> close;
  };
  for (const Row& r : std::initializer_list<Row>{{Day(2024, 1, 4), std::nullopt},
                                                 {Day(2024, 1, 5), 10.0f},
                                                 {Day(2024, 1, 7), 10.0f},
                                                 {Day(2024, 1, 8) + 0.9, 11.0f},
                                                 {Day(2024, 3, 1), 12.0f}})
    EXPECT_EQ(ClosePriceAtDate(prices, r.date, "ABJ "), r.close) << DateToIsoText(r.date);
  EXPECT_EQ(ClosePriceAtDate(prices, Day(2024, 3, 1), "Okänd"), std::nullopt);
}

TEST(PortfolioMarketValueAtDate, ReadsEveryObjectAndAddsNothingWithoutAPrice) {
  FakePrices prices;
  EXPECT_EQ(PortfolioMarketValueAtDate(PortfolioState{}, prices, Day(2024, 2, 1)), 0);
  EXPECT_TRUE(prices.reads.empty());

  prices.series["ABJ"] = test::Series({test::Bar(2024, 1, 2, 12)});
  prices.series["Late"] = test::Series({test::Bar(2024, 6, 3, 99)});
  PortfolioState p = WithObjects({"ABJ", "Late", "None", "Zero"});
  Enter(p, {Buy("ABJ", Day(2024, 1, 2), 100), Buy("Late", Day(2024, 1, 2), 10),
            Buy("None", Day(2024, 1, 2), 10)});
  EXPECT_EQ(PortfolioMarketValueAtDate(p, prices, Day(2024, 2, 1)), 1200);
  for (const char* name : {"ABJ", "Late", "None", "Zero"}) EXPECT_EQ(prices.reads[name], 1) << name;
}

// A damaged close (no number, or infinite) beside 100 ABJ held at 12: an object the
// portfolio does not hold adds nothing, whatever its close; a held one makes the sum unknown.
struct DamagedCloseRow {
  const char* name;
  float close;
  std::vector<Transaction> records;  // of "Damaged"
  bool known;                        // the sum is ABJ's 1200
};

void PrintTo(const DamagedCloseRow& r, std::ostream* os) {
  *os << r.name;
}

class DamagedClose : public ::testing::TestWithParam<DamagedCloseRow> {};

TEST_P(DamagedClose, OnlyAHeldObjectsCloseCounts) {
  const DamagedCloseRow& r = GetParam();
  FakePrices prices;
  prices.series["ABJ"] = test::Series({test::Bar(2024, 1, 2, 12)});
  prices.series["Damaged"] = test::Series({test::Bar(2024, 1, 2, 40), test::Bar(2024, 1, 3, r.close)});
  PortfolioState p = WithObjects({"ABJ", "Damaged"});
  Enter(p, {Buy("ABJ", Day(2024, 1, 2), 100)});
  for (const Transaction& t : r.records) InsertTransaction(p, t);
  const float value = PortfolioMarketValueAtDate(p, prices, Day(2024, 2, 1));
  if (r.known)
    EXPECT_EQ(value, 1200);
  else
    EXPECT_FALSE(std::isfinite(value)) << value;
  EXPECT_EQ(prices.reads["Damaged"], 1);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinite = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Rows, DamagedClose,
    ::testing::Values(
        DamagedCloseRow{"NeverBoughtNaN", kNaN, {}, true},
        DamagedCloseRow{"NeverBoughtInfinite", kInfinite, {}, true},
        DamagedCloseRow{"SoldOutNaN",
                        kNaN,
                        {Buy("Damaged", Day(2024, 1, 2), 5), Sell("Damaged", Day(2024, 1, 3), 5)},
                        true},
        DamagedCloseRow{"HeldNaN", kNaN, {Buy("Damaged", Day(2024, 1, 2), 5)}, false},
        DamagedCloseRow{"HeldInfinite", kInfinite, {Buy("Damaged", Day(2024, 1, 2), 5)}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoredPriceSource, RealSeriesThroughThePriceFiles) {
  PK_REQUIRE_TESTDATA("prices/backtesting-py/GOOG.csv");
  const PriceSeries csv = test::ReadCsvPrices(test::TestDataDir() / "prices/backtesting-py/GOOG.csv");
  ASSERT_GT(BarCount(csv), 2);
  MemoryFileSystem files;
  ASSERT_TRUE(sample::WritePriceFile(files, "/data/GOOG.prc", csv).ok());
  PriceStore store;
  store.Files = &files;
  store.DataFolder = "/data/";
  Catalogue catalogue;
  catalogue.InvestmentArray.push_back({ToFixedName("GOOG"), ToFixedName("Google"), 1});
  catalogue.InvestmentCount = 1;
  RecordingPresenter presenter;
  StoredPriceSource prices(store, catalogue, {}, {}, Messenger{&presenter, nullptr});

  // The first Friday of the series, and the Saturday after it.
  int friday = 1;
  while (Weekday(csv[friday].Date) != 6) ++friday;
  EXPECT_EQ(ClosePriceAtDate(prices, csv[friday].Date + 1, "Google"), csv[friday].Close);
  EXPECT_EQ(ClosePriceAtDate(prices, csv[1].Date - 1, "Google"), std::nullopt);
  const int last = BarCount(csv);
  EXPECT_EQ(ClosePriceAtDate(prices, csv[last].Date + 30, "Google"), csv[last].Close);
  // An object the catalogue lacks reads nothing and shows nothing.
  EXPECT_EQ(ClosePriceAtDate(prices, csv[last].Date, "Okänd"), std::nullopt);
  EXPECT_TRUE(presenter.shown().empty());
}

// Records the keys it is asked for.
class KeyRecorder final : public MetaStockPriceSource {
 public:
  std::vector<std::string> keys;
  Status ReadDailyPrices(std::string_view key, PriceSeries& series) override {
    keys.emplace_back(key);
    series = test::Series({test::Bar(2024, 1, 2, 7)});
    return Status::Ok();
  }
};

// The security read is the whole entry in its own folder: not one whose name ends in
// "," + the name, not the same symbol of another folder.
TEST(StoredPriceSource, MetaStockReadsTheWholeEntrysFolder) {
  const std::vector<fs::path> folders = {"/data/ABJ/daily", "/data/A", "/data/B"};
  const struct {
    const char* name;
    std::vector<std::string> entries;
    const char* key;  // empty: none read
  } rows[] = {
      {"ABJ  ", {"", "/data/ABJ/daily,ABJ"}, "/data/ABJ/daily,,ABJ"},
      {"Y", {"", "/data/A,X,Y", "/data/A,Y"}, "/data/A,,Y"},
      {"Y", {"", "/data/B,Y", "/data/A,Y"}, "/data/B,,Y"},
      {"X,Y", {"", "/data/A,X,Y"}, "/data/A,,X,Y"},
      {"Volby", {"", "/data/A,X,Volby"}, ""},
  };
  for (const auto& row : rows) {
    KeyRecorder reader;
    PriceStore store;
    store.MetaStockMode = true;
    store.MetaStock = &reader;
    const Catalogue no_catalogue;
    StoredPriceSource prices(store, no_catalogue, row.entries, folders, Messenger{});
    const bool found = *row.key != '\0';
    EXPECT_EQ(ClosePriceAtDate(prices, Day(2024, 2, 1), row.name), found ? std::optional(7.0f) : std::nullopt)
        << row.name;
    EXPECT_EQ(reader.keys, found ? std::vector<std::string>{row.key} : std::vector<std::string>{})
        << row.name;
  }
}

}  // namespace
}  // namespace pk
