// The day-quotes list: which entries are listed, the change figures, stale lines, the
// two top-10 lists, and the readers of both storage modes on real and written files.
#include "monitoring/stock_list.h"

#include <gtest/gtest.h>

#include <map>

#include "core/basic_conversions.h"
#include "core/day_numbers.h"
#include "core/metastock_folders.h"
#include "core/metastock_prices.h"
#include "core/text_codec.h"
#include "sample_data/sample_writer.h"
#include "support/testdata.h"

namespace pk {
namespace {

// The last day fresh entries get; the list's newest date is compared with it by day.
const double kToday = ToDayNumber(2024, 5, 17);

// Open and low sit 1% under the close and high 1% over it, so close 100 shows high "101,00" and
// low "99,00".
PriceBar Day(double date, float close, float volume = 1000) {
  PriceBar bar;
  bar.Date = date;
  bar.Open = bar.Low = close * 0.99f;
  bar.High = close * 1.01f;
  bar.Close = close;
  bar.Volume = volume;
  return bar;
}

// A catalogue of named entries in group 1 and a fake reader of their last two days.
struct World {
  Catalogue catalogue;
  // Indexed by group with slot 0 unused; groups 1 and 2 are ticked.
  std::vector<bool> flags = {false, true, true};
  // Keyed by catalogue index; the pair is (last day, day before).
  std::map<std::int32_t, std::pair<PriceBar, PriceBar>> days;  // index: last, previous

  // The catalogue count follows the array size minus one. The first Add gets index 1, as w.days[1]
  // below and the count of 4 after four adds show.
  std::int32_t Add(const std::string& name, float previous, float last, std::int32_t group = 1,
                   double date = kToday) {
    catalogue.InvestmentArray.push_back({FixedText(name, 20), FixedText(name, 20), group});
    catalogue.InvestmentCount = static_cast<std::int32_t>(catalogue.InvestmentArray.size()) - 1;
    days[catalogue.InvestmentCount] = {Day(date, last), Day(date - 1, previous)};
    return catalogue.InvestmentCount;
  }
  // The reader returns false for an index with no days, and the test then expects no line for that
  // entry.
  StockList Build() {
    catalogue.GroupCount = 2;
    return BuildStockList(catalogue, flags, [this](std::int32_t i, PriceBar& last, PriceBar& previous) {
      const auto it = days.find(i);
      if (it == days.end()) return false;
      last = it->second.first;
      previous = it->second.second;
      return true;
    });
  }
};

// TopTen slots run from 1 to Count, so slot 0 is skipped; names are trimmed of their padding to
// 20.
std::vector<std::string> Names(const TopTen& list) {
  std::vector<std::string> names;
  for (std::int32_t k = 1; k <= list.Count; ++k)
    names.emplace_back(TrimBlanks(list.Slots[static_cast<size_t>(k)].Name));
  return names;
}

// Both ways give no lines and no ranks: all flags off, or a reader that fails for every entry.
TEST(StockList, NothingTickedOrNothingReadableGivesEmptyLists) {
  World w;
  w.Add("Alfa", 10, 11);
  w.Add("Beta", 10, 9);
  w.flags = {false, false, false};
  StockList list = w.Build();
  EXPECT_TRUE(list.Lines.empty());
  EXPECT_EQ(list.Winners.Count + list.Losers.Count, 0);
  w.flags = {false, true, true};
  w.days.clear();
  list = w.Build();
  EXPECT_TRUE(list.Lines.empty());
  EXPECT_EQ(list.Winners.Count + list.Losers.Count, 0);
}

// Change is 100 - 80 = 20 and percent is 20 / 80 * 100 = 25. Cells run name, percent, change,
// close, high, low, volume, with a comma as the decimal mark.
TEST(StockList, LineFiguresAndCells) {
  World w;
  w.Add("Alfa", 80, 100);
  w.days[1].first.Volume = 25000000;
  const StockList list = w.Build();
  ASSERT_EQ(list.Lines.size(), 1u);
  const DayListRow& row = list.Lines[0];
  EXPECT_EQ(row.Name, "Alfa                ");
  EXPECT_EQ(row.Change, 20.0f);
  EXPECT_EQ(row.PercentChange, 25.0f);
  EXPECT_EQ(DayListCells(row), (std::array<std::string, 7>{"Alfa                ", "25,00", "20,00", "100,00",
                                                           "101,00", "99,00", "25000000"}));
  DayListRow big;
  big.Volume = 12345678;  // seven significant digits, as every volume column shows them
  big.Close = 1234.5f;
  // 12345678 kept to seven significant digits rounds to 12345680.
  EXPECT_EQ(DayListCells(big)[6], "12345680");
  // Thousands are grouped with a space.
  EXPECT_EQ(DayListCells(big)[3], "1 234,50");
}

// A zero close on either day keeps the line but gives zero change and percent, and the row goes
// into neither top-10 list.
TEST(StockList, AZeroCloseGivesNoChangeAndNoRank) {
  World w;
  w.Add("Noll före", 0, 10);  // also a one-day MetaStock security: a zero day before
  w.Add("Noll nu", 10, 0);
  const StockList list = w.Build();
  ASSERT_EQ(list.Lines.size(), 2u);
  for (const DayListRow& row : list.Lines) {
    EXPECT_EQ(row.Change, 0.0f) << row.Name;
    EXPECT_EQ(row.PercentChange, 0.0f) << row.Name;
  }
  EXPECT_EQ(list.Winners.Count + list.Losers.Count, 0);
}

// Only groups 1..flags.size()-1 are listed: group 0, group 9 (beyond the three flags) and group -1
// are all left out, and the catalogue count is not touched.
TEST(StockList, GroupsOutsideTheFlagsAreNeverListed) {
  World w;
  w.Add("Grupp noll", 10, 11, 0);
  w.Add("Grupp ett", 10, 11, 1);
  w.Add("Grupp nio", 10, 11, 9);
  w.Add("Grupp minus", 10, 11, -1);
  w.flags = {true, true, true};  // even a set flag 0 lists nothing
  const StockList list = w.Build();
  ASSERT_EQ(list.Lines.size(), 1u);
  EXPECT_EQ(TrimBlanks(list.Lines[0].Name), "Grupp ett");
  EXPECT_EQ(w.catalogue.InvestmentCount, 4);
}

// Staleness compares whole days. The 0.75 time of day still counts as today, and a day-old line is
// still ranked: Gammal at +20% stands before Färsk at +10%.
TEST(StockList, AnOlderLastDayIsStaleAndStillRanked) {
  World w;
  w.Add("Färsk", 10, 11);
  w.Add("Gammal", 10, 12, 1, kToday - 1);
  w.Add("Också färsk", 10, 9, 1, kToday + 0.75);  // the same day with a time of day
  const StockList list = w.Build();
  EXPECT_EQ(list.NewestDate, kToday);
  EXPECT_FALSE(list.IsStale(list.Lines[0]));
  EXPECT_TRUE(list.IsStale(list.Lines[1]));
  EXPECT_FALSE(list.IsStale(list.Lines[2]));
  EXPECT_EQ(Names(list.Winners), (std::vector<std::string>{"Gammal", "Färsk"}));

  World same;
  same.Add("A", 1, 2);
  same.Add("B", 2, 1);
  const StockList fresh = same.Build();
  for (const DayListRow& row : fresh.Lines) EXPECT_FALSE(fresh.IsStale(row));
}

// Rises of 1% to 12% keep the ten largest, so R2 and R1 drop out; the one fall makes up the losers
// alone.
TEST(StockList, TwelveRisesGiveTenWinnersInDescendingOrder) {
  World w;
  for (int k = 1; k <= 12; ++k) w.Add("R" + std::to_string(k), 100, 100.0f + static_cast<float>(k));
  w.Add("Fall", 100, 90);
  const StockList list = w.Build();
  EXPECT_EQ(list.Lines.size(), 13u);
  EXPECT_EQ(Names(list.Winners),
            (std::vector<std::string>{"R12", "R11", "R10", "R9", "R8", "R7", "R6", "R5", "R4", "R3"}));
  EXPECT_EQ(Names(list.Losers), (std::vector<std::string>{"Fall"}));
}

// W1..W9 rise 19% down to 11% and Tionde rises 5%, which fills the list. Lika W1 ties W1 and goes
// in behind it, pushing Tionde out. Equal falls keep catalogue order behind the larger fall.
TEST(StockList, EqualChangesKeepCatalogueOrderAndTheTenthKeepsItsPlace) {
  World w;
  for (int k = 1; k <= 9; ++k) w.Add("W" + std::to_string(k), 100, 120.0f - static_cast<float>(k));
  w.Add("Tionde", 100, 105);
  w.Add("Lika tionde", 100, 105);  // equal to the tenth of a full list: stays out
  w.Add("Lika W1", 100, 119);      // equal to the first: behind it
  for (int k = 1; k <= 3; ++k) w.Add("L" + std::to_string(k), 100, 95);
  w.Add("Störst fall", 100, 50);
  const StockList list = w.Build();
  EXPECT_EQ(Names(list.Winners),
            (std::vector<std::string>{"W1", "Lika W1", "W2", "W3", "W4", "W5", "W6", "W7", "W8", "W9"}));
  EXPECT_EQ(Names(list.Losers), (std::vector<std::string>{"Störst fall", "L1", "L2", "L3"}));
}

// The caller raises Count before each insert. A row inserted at slot p pushes slots p.. down: c at
// slot 1 moves a to slot 2 and b to slot 3.
TEST(StockList, InsertIntoTopTenMovesTheRestDown) {
  TopTen list;
  DayListRow a, b, c;
  a.Name = "a";
  b.Name = "b";
  c.Name = "c";
  list.Count = 1;
  InsertIntoTopTen(a, list, 1);
  list.Count = 2;
  InsertIntoTopTen(b, list, 2);  // beyond the lines so far: straight into the slot
  list.Count = 3;
  InsertIntoTopTen(c, list, 1);
  EXPECT_EQ(list.Slots[1].Name, "c");
  EXPECT_EQ(list.Slots[2].Name, "a");
  EXPECT_EQ(list.Slots[3].Name, "b");
}

// ---- the readers of the two storage modes ----

TEST(StockListReaders, OwnFilesNeedTwoDays) {
  // Only TWO has two days; its last two closes 10 and 11 give a change of 1. ONE has one day, NONE
  // has no file, and "../X" gives no line either.
  MemoryFileSystem files;
  Catalogue c;
  c.InvestmentArray.push_back({"TWO", "Två dagar", 1});
  c.InvestmentArray.push_back({"ONE", "En dag", 1});
  c.InvestmentArray.push_back({"NONE", "Ingen fil", 1});
  c.InvestmentArray.push_back({"../X", "Farlig kod", 1});
  c.InvestmentCount = 4;
  c.GroupCount = 1;
  ASSERT_TRUE(sample::WritePriceFile(files, "/data/TWO.prc",
                                     {PriceBar{}, Day(kToday - 2, 9), Day(kToday - 1, 10), Day(kToday, 11)})
                  .ok());
  ASSERT_TRUE(sample::WritePriceFile(files, "/data/ONE.prc", {PriceBar{}, Day(kToday, 5)}).ok());
  PriceStore store;
  store.Files = &files;
  store.DataFolder = "/data/";
  // Flags {false, true}: only group 1 is ticked.
  const StockList list = BuildStockList(c, {false, true}, OwnFileLastTwoDays(store, c));
  ASSERT_EQ(list.Lines.size(), 1u);
  EXPECT_EQ(TrimBlanks(list.Lines[0].Name), "Två dagar");
  EXPECT_EQ(list.Lines[0].LastDate, kToday);
  EXPECT_EQ(list.Lines[0].Change, 1.0f);
}

// The real MetaStock folders: every security with a readable last day is listed, one with a
// single day with no change, each from its own folder.
TEST(StockListReaders, RealMetaStockFolders) {
  PK_REQUIRE_TESTDATA("metastock");
  const fs::path data = test::TestDataDir() / "metastock";
  const MetaStockReader reader;
  // Every group number comes from the entry read from these folders, and GroupCount is set to the
  // folder count below.
  const std::vector<fs::path> folders = FindMetaStockFolders(DiskFileSystem(), data);
  const auto listed = ListMetaStockEntries(reader, folders);
  ASSERT_TRUE(listed.ok());
  Catalogue c;
  std::vector<std::string> entries = {""};
  for (const MetaStockEntry& e : *listed) {
    c.InvestmentArray.push_back({FixedText(e.folder, 20), FixedText(e.name, 20), e.group});
    entries.push_back(e.text);
  }
  c.InvestmentCount = static_cast<std::int32_t>(listed->size());
  c.GroupCount = static_cast<std::int32_t>(folders.size());
  // Every flag is true, slot 0 included, so every folder's group is ticked.
  const StockList list = BuildStockList(c, std::vector<bool>(folders.size() + 1, true),
                                        MetaStockLastTwoDays(&reader, c, entries, folders));

  // Counted on its own: the entries whose ReadLastPrices succeeds with a count of exactly 2.
  size_t expected = 0;
  for (const MetaStockEntry& e : *listed) {
    PriceSeries series;
    std::int32_t count = 0;
    if (ReadLastPrices(&reader, MetaStockKey(e.folder, e.name), series, count).ok() && count == 2) ++expected;
  }
  // Keeps the comparison from passing on data that lists next to nothing.
  ASSERT_GT(expected, 10u);
  EXPECT_EQ(list.Lines.size(), expected);
  // Building the list leaves the catalogue count as it was.
  EXPECT_EQ(c.InvestmentCount, static_cast<std::int32_t>(listed->size()));
  for (const DayListRow& row : list.Lines) EXPECT_GT(row.LastDate, 0) << row.Name;
}

}  // namespace
}  // namespace pk
