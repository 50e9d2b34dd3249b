// The result grid of a screen: blocks per object, the minimum, the count texts and colours.
#include "screening/search_result_grid.h"

#include <gtest/gtest.h>

#include "core/day_numbers.h"

namespace pk {
namespace {

// One criterion's buy and sell counts for a test row.
struct Hits {
  Criterion criterion;
  int buy = 0;
  int sell = 0;
};

// Pads the name with blanks to kHitRowNameLength. The date (2024-03-05) and close (1234.5) are
// fixed. Each count is added both per criterion and to the totals, so the totals always equal the
// sum over criteria.
SearchHitRow Row(const std::string& name, std::vector<Hits> hits, bool latest_buy = true) {
  SearchHitRow row;
  row.ObjectName = name + std::string(kHitRowNameLength - name.size(), ' ');
  row.LatestDate = DateSerial(2024, 3, 5);
  row.LatestClose = 1234.5f;
  row.LatestIsBuy = ToFlag(latest_buy);
  for (const Hits& h : hits) {
    row.BuyCount[CounterIndex(h.criterion)] += h.buy;
    row.SellCount[CounterIndex(h.criterion)] += h.sell;
    row.BuyTotal += h.buy;
    row.SellTotal += h.sell;
  }
  return row;
}

// HitCount sums every row's buys and sells. RowCount subtracts 1 for element 0, since the tests
// read rows from index 1.
SearchHitTable Table(std::vector<SearchHitRow> rows) {
  SearchHitTable table;
  for (SearchHitRow& r : rows) {
    table.HitCount += static_cast<float>(r.BuyTotal + r.SellTotal);
    table.Rows.push_back(std::move(r));
  }
  table.RowCount = static_cast<float>(table.Rows.size() - 1);
  return table;
}

// Columns 0..2 of every row, as the grid shows them.
std::vector<std::array<std::string, 3>> Texts(const SearchResultGrid& grid) {
  // Only the name, label and count columns are compared.
  std::vector<std::array<std::string, 3>> out;
  for (const SearchGridRow& row : grid.rows) out.push_back({row[0].text, row[1].text, row[2].text});
  return out;
}

// The minimum and the number of ticked criteria are passed as text, as typed; the defaults are "1"
// and "2" in Swedish.
SearchResultGrid Build(const SearchHitTable& table, std::string_view minimum = "1",
                       std::string_view ticked = "2", std::uint8_t language = kSwedish) {
  return BuildSearchResultGrid(table, minimum, ticked, LanguageState{language});
}

TEST(SearchResultGrid, NoHitsGivesNoRowsAndZeroCounts) {
  const SearchResultGrid grid = Build(SearchHitTable{});
  EXPECT_TRUE(grid.rows.empty());
  EXPECT_EQ(grid.hitCountText, "0");
  EXPECT_EQ(grid.rowCountText, "0");
}

// The counts use a blank as the thousands separator (12345 gives "12 345"). They come from the
// table totals even though a minimum of 5 hides the only row.
TEST(SearchResultGrid, CountsAreGroupedAndIncludeHiddenRows) {
  SearchHitTable table = Table({Row("A", {{Criterion::MACD, 1}})});
  table.HitCount = 12345;
  const SearchResultGrid grid = Build(table, "5", "3");
  EXPECT_TRUE(grid.rows.empty());
  EXPECT_EQ(grid.hitCountText, "12 345");
  EXPECT_EQ(grid.rowCountText, "1");
}

struct MinimumCase {
  const char* name;
  const char* minimum;
  const char* ticked;
  std::vector<std::string> shown;  // object names of the blocks
};

class Minimum : public testing::TestWithParam<MinimumCase> {};

// Only an object row has a bold name cell, so this collects one name per shown block. The totals
// are: BuyOneSellTwo buy 1 and sell 2, OneAndOne 1 and 1, SellOnly 0 and 1.
TEST_P(Minimum, ShowsRowsWhoseBuyOrSellTotalReachesIt) {
  const MinimumCase& c = GetParam();
  const SearchHitTable table = Table({Row("BuyOneSellTwo", {{Criterion::MACD, 1, 1}, {Criterion::RSI, 0, 1}}),
                                      Row("OneAndOne", {{Criterion::MACD, 1}, {Criterion::RSI, 0, 1}}),
                                      Row("SellOnly", {{Criterion::RSI, 0, 1}})});
  std::vector<std::string> shown;
  for (const SearchGridRow& row : Build(table, c.minimum, c.ticked).rows)
    if (row[0].bold) shown.push_back(row[0].text);
  EXPECT_EQ(shown, c.shown);
}

// A minimum above the ticked count is lowered to it. So 3 with 2 ticked keeps only BuyOneSellTwo's
// sell total of 2, and 5 with 1 ticked shows every row. Zero, negative or non-numeric text shows
// all.
INSTANTIATE_TEST_SUITE_P(
    Cases, Minimum,
    testing::Values(MinimumCase{"ThreeLoweredToTwoCriteria", "3", "2", {"BuyOneSellTwo"}},
                    MinimumCase{"ZeroShowsAll", "0", "2", {"BuyOneSellTwo", "OneAndOne", "SellOnly"}},
                    MinimumCase{"OneShowsAll", "1", "2", {"BuyOneSellTwo", "OneAndOne", "SellOnly"}},
                    MinimumCase{"OneCriterionShowsAll", "5", "1", {"BuyOneSellTwo", "OneAndOne", "SellOnly"}},
                    MinimumCase{"NegativeShowsAll", "-3", "2", {"BuyOneSellTwo", "OneAndOne", "SellOnly"}},
                    MinimumCase{
                        "NoNumberCountsAsZero", "abc", "2", {"BuyOneSellTwo", "OneAndOne", "SellOnly"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A block is laid out as the object row (name, "Antal", total 4), then the buy row (3), the sell
// row (1), one row per criterion (MACD 3 + 1 gives "04") and an empty row. The total is in the buy
// colour since 3 buys exceed 1 sell. The date takes the latest hit's kind, and the close is
// formatted Swedish with no colour.
TEST(SearchResultGrid, OneCriterionBlockWithColours) {
  const SearchResultGrid grid = Build(Table({Row("Alfa", {{Criterion::MACD, 3, 1}}, false)}));
  using T = std::array<std::string, 3>;
  EXPECT_EQ(Texts(grid), (std::vector<T>{{"Alfa", "Antal", "4"},
                                         {"", "Köpsignaler", "3"},
                                         {"", "Säljsignaler", "1"},
                                         {"", "MACD", "04"},
                                         {"", "", ""}}));
  const SearchGridRow& object = grid.rows[0];
  for (const SearchGridCell& cell : object) {
    EXPECT_TRUE(cell.bold);
    EXPECT_EQ(cell.back, kObjectRowColor);
  }
  EXPECT_EQ(object[2].fore, kBuyColor);
  EXPECT_EQ(object[3].text, "2024-03-05");
  EXPECT_EQ(object[3].fore, kSellColor);  // the latest hit was a sell
  EXPECT_EQ(object[4].text, "1 234,50 kr");
  EXPECT_EQ(object[4].fore, std::nullopt);
  EXPECT_EQ(grid.rows[1][1].fore, kBuyColor);
  EXPECT_EQ(grid.rows[1][2].fore, kBuyColor);
  EXPECT_EQ(grid.rows[2][1].fore, kSellColor);
  EXPECT_EQ(grid.rows[2][2].fore, kSellColor);
  EXPECT_TRUE(grid.rows[3][1].italic);
  EXPECT_FALSE(grid.rows[3][2].italic);
  EXPECT_EQ(grid.rows[4], SearchGridRow{});
}

// With 2 buys and 2 sells the total takes the sell colour. The date stays in the buy colour
// because the latest hit defaults to a buy.
TEST(SearchResultGrid, ATieIsRed) {
  const SearchResultGrid grid = Build(Table({Row("Alfa", {{Criterion::RSI, 2, 2}})}));
  EXPECT_EQ(grid.rows[0][2].text, "4");
  EXPECT_EQ(grid.rows[0][2].fore, kSellColor);
  EXPECT_EQ(grid.rows[0][3].fore, kBuyColor);
}

// The second Alfa row's sell raises Säljsignaler from 1 to 2. Its Momentum count joins the MACD
// row through AppendCountText ("02" with 1 gives "2,1"), and the grid ends with one more empty
// row.
TEST(SearchResultGrid, ALaterRowOfAnObjectJoinsItsFirstCriterionRow) {
  const SearchHitTable table =
      Table({Row("Alfa", {{Criterion::MACD, 2}, {Criterion::RSI, 0, 1}}), Row("Beta", {{Criterion::MOM, 1}}),
             Row("Alfa", {{Criterion::MOM, 0, 1}}, false)});
  using T = std::array<std::string, 3>;
  EXPECT_EQ(Texts(Build(table)), (std::vector<T>{{"Alfa", "Antal", "3"},
                                                 {"", "Köpsignaler", "2"},
                                                 {"", "Säljsignaler", "2"},
                                                 {"", "MACD,Momentum", "2,1"},
                                                 {"", "RSI", "01"},
                                                 {"", "", ""},
                                                 {"Beta", "Antal", "1"},
                                                 {"", "Köpsignaler", "1"},
                                                 {"", "Säljsignaler", "0"},
                                                 {"", "Momentum", "01"},
                                                 {"", "", ""},
                                                 {"", "", ""}}));
}

// "alfa" differs from "Alfa" only in letter case, so it forms its own block, giving 3 in all.
TEST(SearchResultGrid, TheMapKeyIsTheTrimmedNameWithLetterCase) {
  const SearchHitTable table =
      Table({Row("Alfa", {{Criterion::MACD, 1}}), Row("Beta", {{Criterion::MACD, 1}}),
             Row("alfa", {{Criterion::MACD, 1}})});
  int blocks = 0;
  for (const SearchGridRow& row : Build(table).rows) blocks += row[0].bold ? 1 : 0;
  EXPECT_EQ(blocks, 3);
}

// Rows 3 and 4 are the criterion rows for MAV and MFI. Only MAV's label changes with the language;
// MFI shows "Money Flow" in English.
TEST(SearchResultGrid, MeanIsTranslatedAndOtherCriterionTextsAreNot) {
  const SearchHitTable table = Table({Row("Alfa", {{Criterion::MAV, 1}, {Criterion::MFI, 1}})});
  const SearchResultGrid swedish = Build(table);
  const SearchResultGrid english = Build(table, "1", "2", kEnglish);
  EXPECT_EQ(swedish.rows[3][1].text, "Medelvärde");
  EXPECT_EQ(english.rows[3][1].text, "Average");
  EXPECT_EQ(english.rows[4][1].text, "Money Flow");
  EXPECT_EQ(english.rows[1][1].text, "Buy signals");
}

struct CountCase {
  const char* cell;
  int n;
  const char* expected;
};

class CountText : public testing::TestWithParam<CountCase> {};

// An empty cell gets "0" before the count ("03", "010"). "02" loses its zero when 1 is appended,
// giving "2,1", while "010" and cells that already hold a comma only gain ",n".
TEST_P(CountText, AppendsTheCount) {
  EXPECT_EQ(AppendCountText(GetParam().cell, GetParam().n), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CountText,
                         testing::Values(CountCase{"", 3, "03"}, CountCase{"", 10, "010"},
                                         CountCase{"02", 1, "2,1"}, CountCase{"010", 1, "010,1"},
                                         CountCase{"010,1", 2, "010,1,2"}, CountCase{"2,1", 4, "2,1,4"}));

}  // namespace
}  // namespace pk
