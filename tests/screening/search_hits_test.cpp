// The days window, the two scans, the hit rows and the result names.
#include "screening/search_hits.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

// The signal array is indexed from bar 1, and the last bar is passed as size minus 1. Each
// expected hit is a bar number and whether it is a buy.
struct ScanCase {
  const char* name;
  SignalArray signal;  // element 0 unused
  int days;
  bool buy, sell;
  std::vector<std::pair<int, bool>> hits;  // bar, buy
};

// Reduces hits to (bar, is_buy) pairs so the whole list compares in one expectation.
std::vector<std::pair<int, bool>> Pairs(const std::vector<ScanHit>& hits) {
  std::vector<std::pair<int, bool>> out;
  for (const ScanHit& h : hits) out.emplace_back(h.bar, h.is_buy);
  return out;
}

class IndicatorScan : public testing::TestWithParam<ScanCase> {};

// A hit is a change between -1 and 1 from the previous bar; a change from or to 0 gives none. In
// SellToBuy, {0,1,1,-1,1} gives a sell hit at bar 3 (1 to -1) and a buy hit at bar 4 (-1 to 1).
// The buy and sell flags drop the unwanted kind.
TEST_P(IndicatorScan, FindsSellToBuyAndBuyToSellChangesInTheWindow) {
  const ScanCase& c = GetParam();
  std::vector<ScanHit> hits;
  ScanIndicatorSignals(c.signal, static_cast<int>(c.signal.size()) - 1, c.days, c.buy, c.sell, hits);
  EXPECT_EQ(Pairs(hits), c.hits);
}

// With days 1 only the last bar is examined. With 3 bars and 10 days the window starts at bar 2,
// because bar 1 has no bar before it to change from.
INSTANTIATE_TEST_SUITE_P(
    Cases, IndicatorScan,
    testing::Values(ScanCase{"FromZeroNoHit", {0, 0, 0, 0, 1}, 10, true, true, {}},
                    ScanCase{"ToZeroNoHit", {0, 1, 1, 0, -1}, 10, true, true, {}},
                    ScanCase{"SellToBuy", {0, 1, 1, -1, 1}, 10, true, true, {{3, false}, {4, true}}},
                    ScanCase{"SellUnwantedUnderOnlyBuy", {0, 0, -1, 1, -1}, 10, true, false, {{3, true}}},
                    ScanCase{"BuyUnwantedUnderOnlySell", {0, 0, -1, 1, -1}, 10, false, true, {{4, false}}},
                    ScanCase{"OneDayLastBarOnly", {0, -1, 1, -1, 1}, 1, true, true, {{4, true}}},
                    ScanCase{"OneDayMissesTheBarBefore", {0, -1, -1, 1, 1}, 1, true, true, {}},
                    ScanCase{"ThreeBarsTenDaysExamineBarsTwoAndThree",
                             {0, -1, 1, -1},
                             10,
                             true,
                             true,
                             {{2, true}, {3, false}}},
                    ScanCase{"TwoDays", {0, -1, 1, -1, 1, -1}, 2, true, true, {{4, true}, {5, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A nonzero flag marks a pattern bar, and every hit is a buy. With days 2 the window is bars 5 and
// 6: the run starts at 5, so bar 6 adds nothing. With days 10 the window starts at bar 2, giving
// hits at 2 and 5.
TEST(PatternScan, OnlyTheFirstBarOfARunIsABuyHit) {
  //                   bar: 1  2  3   4   5   6
  const PatternFlags flags{0, 0, -1, 0, 0, -1, -1};
  std::vector<ScanHit> hits;
  ScanPatternSignals(flags, 6, 2, hits);
  EXPECT_EQ(Pairs(hits), (std::vector<std::pair<int, bool>>{{5, true}}));
  hits.clear();
  ScanPatternSignals(flags, 6, 10, hits);
  EXPECT_EQ(Pairs(hits), (std::vector<std::pair<int, bool>>{{2, true}, {5, true}}));
}

// The window's first bar is last minus days plus 1, raised to 2. For 100 bars and 10 days that is
// 100 - 10 + 1 = 91; for 3 bars and 10 days it is bar 2, and the window ends at bar 3.
TEST(SearchWindow, LatestDaysRaisedToBarTwo) {
  EXPECT_EQ(SearchWindow(100, 1).first, 100);
  EXPECT_EQ(SearchWindow(100, 10).first, 91);
  EXPECT_EQ(SearchWindow(3, 10).first, 2);
  EXPECT_EQ(SearchWindow(3, 10).last, 3);
}

// Only the date and close matter to AddSearchHit in these tests.
PriceBar Bar(double date, float close) {
  PriceBar b;
  b.Date = date;
  b.Close = close;
  return b;
}

// Rows[0] is skipped because rows are numbered from 1, and the stored names are blank-padded.
std::vector<std::string> RowNames(const SearchHitTable& t) {
  std::vector<std::string> names;
  for (std::size_t i = 1; i < t.Rows.size(); ++i) names.emplace_back(TrimBlanks(t.Rows[i].ObjectName));
  return names;
}

// Hits of one object join the current row only while no other object comes between, whatever the
// criterion. So A, B, A gives 3 rows for 4 hits, and A's earlier TRIX buy stays in row 1.
TEST(AddSearchHit, ARowIsOneUninterruptedRunOfAnObjectsHits) {
  SearchHitTable t;
  AddSearchHit(t, Criterion::TRIX, "A", Bar(45000, 10), true);
  AddSearchHit(t, Criterion::TRIX, "B", Bar(45001, 20), false);
  AddSearchHit(t, Criterion::MACD, "A", Bar(45002, 11), true);
  AddSearchHit(t, Criterion::MACD, "A", Bar(45003, 12), false);
  EXPECT_EQ(RowNames(t), (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_EQ(t.RowCount, 3.0f);
  EXPECT_EQ(t.HitCount, 4.0f);
  const SearchHitRow& last = t.Rows[3];
  EXPECT_EQ(last.BuyTotal, 1);
  EXPECT_EQ(last.SellTotal, 1);
  EXPECT_EQ(last.BuyCount[CounterIndex(Criterion::MACD)], 1);
  EXPECT_EQ(last.SellCount[CounterIndex(Criterion::MACD)], 1);
  EXPECT_EQ(last.BuyCount[CounterIndex(Criterion::TRIX)], 0);
  EXPECT_EQ(last.LatestDate, 45003);
  EXPECT_EQ(last.LatestClose, 12.0f);
  EXPECT_EQ(last.LatestIsBuy, kFlagFalse);

  // Element 0 is empty. Each row's name is padded to 30 characters ("A" plus 29 blanks), so row 3
  // repeats row 1's name.
  const std::vector<std::string> names = SearchResultNames(t);
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], "");
  EXPECT_EQ(names[1], "A" + std::string(29, ' '));
  EXPECT_EQ(names[3], names[1]);
}

// Hits whose dates fall on the same whole day both add to the counts (SellTotal becomes 1). The
// latest kind and close stay those of the first hit, and an older date leaves LatestDate
// unchanged.
TEST(AddSearchHit, ASecondHitOnTheSameDayKeepsTheFirstHitsKindAndClose) {
  SearchHitTable t;
  AddSearchHit(t, Criterion::MAV, "A", Bar(45000.0, 10), true);
  AddSearchHit(t, Criterion::RSI, "A", Bar(45000.75, 99), false);  // same whole day
  ASSERT_EQ(t.RowCount, 1.0f);
  EXPECT_EQ(t.Rows[1].LatestIsBuy, kFlagTrue);
  EXPECT_EQ(t.Rows[1].LatestClose, 10.0f);
  EXPECT_EQ(t.Rows[1].SellTotal, 1);
  AddSearchHit(t, Criterion::RSI, "A", Bar(44999, 5), false);  // older: changes nothing either
  EXPECT_EQ(t.Rows[1].LatestDate, 45000.0);
}

// The stored name is only the first 20 characters, so the 27-character name never equals it and
// each hit opens a new row.
TEST(AddSearchHit, NamesAreCutToTwentyCharactersSoALongerNameOpensARowPerHit) {
  SearchHitTable t;
  const std::string long_name = "INTERNATIONAL BUSINESS CORP";  // 27 characters
  AddSearchHit(t, Criterion::SAR, long_name, Bar(45000, 1), true);
  AddSearchHit(t, Criterion::SAR, long_name, Bar(45001, 1), true);
  EXPECT_EQ(t.RowCount, 2.0f);
  EXPECT_EQ(t.Rows[1].ObjectName, long_name.substr(0, 20));
}

}  // namespace
}  // namespace pk
