// The compiled text table: its entries, its repeated sides and first-match lookups.
#include "core/text_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pk {
namespace {

int CountSeparators(std::string_view text) {
  int n = 0;
  // The search resumes one past each hit, so overlapping separators count separately: "---" counts
  // as two.
  for (size_t at = text.find("--"); at != std::string_view::npos; at = text.find("--", at + 1)) ++n;
  return n;
}

TEST(TextTable, ProgramTableHoldsItsPairsAndItsCount) {
  const TextTable& table = TextTable::Program();
  // Entry 50000 holds the count as text, the same number count() returns.
  EXPECT_EQ(table.entry(50000), "782");
  ASSERT_EQ(table.count(), 782);
  // Every entry from 1 to the count has exactly one "--", splitting its English side from its
  // Swedish one.
  for (int k = 1; k <= table.count(); ++k) EXPECT_EQ(CountSeparators(table.entry(k)), 1) << "entry " << k;
  // Numbers with no stored text, 0 and one past the count, give an empty entry.
  EXPECT_EQ(table.entry(0), "");
  EXPECT_EQ(table.entry(783), "");
  EXPECT_EQ(table.entry(1), "1 point--1 punkt");
  EXPECT_EQ(table.entry(741), "Delete--Ta bort");
  EXPECT_EQ(table.pair(743).english, "The start date must not be later than the end date.");
  EXPECT_EQ(table.entry(748), "No share transactions found--Inga aktietransaktioner hittades");
  // Each of two pairs once gave the English of its neighbour: the MAV2 button and the sale
  // price of the tax report read as the MAV1 button and the purchase price.
  EXPECT_EQ(table.entry(150), "Show MAV2--Visa MAV2");
  EXPECT_EQ(table.entry(736), "Sale price--Säljkurs");
}

// Counts entries whose side already stood in an earlier entry, and the distinct texts
// among those repeats.
struct Repeats {
  int entries = 0;
  int distinct = 0;
};
template <class Key>
Repeats CountRepeats(const TextTable& table, Key key) {
  // seen keeps each side the first time it appears; a failed insert marks a repeat, and repeated
  // keeps each such side once for the distinct count.
  std::set<std::string> seen, repeated;
  Repeats r;
  for (int k = 1; k <= table.count(); ++k) {
    const std::string side = key(k);
    if (!seen.insert(side).second) {
      ++r.entries;
      repeated.insert(side);
    }
  }
  r.distinct = static_cast<int>(repeated.size());
  return r;
}

TEST(TextTable, RepeatedSidesAsTheLookupComparesThem) {
  const TextTable& t = TextTable::Program();
  // LookupKey finds more English repeats (46) than the exact texts do (43), so it merges sides
  // that differ only in what it ignores, such as letter case and outer blanks.
  const Repeats english = CountRepeats(t, [&](int k) { return LookupKey(t.pair(k).english); });
  const Repeats swedish = CountRepeats(t, [&](int k) { return LookupKey(t.pair(k).swedish); });
  const Repeats exact_english = CountRepeats(t, [&](int k) { return std::string(t.pair(k).english); });
  const Repeats whole = CountRepeats(t, [&](int k) { return std::string(t.entry(k)); });
  EXPECT_EQ(english.entries, 46);
  EXPECT_EQ(english.distinct, 40);
  EXPECT_EQ(swedish.entries, 36);
  EXPECT_EQ(swedish.distinct, 32);
  EXPECT_EQ(exact_english.entries, 43);
  EXPECT_EQ(exact_english.distinct, 37);
  EXPECT_EQ(whole.entries, 17);
}

TEST(TextTable, FreeEntriesCollideWithNothing) {
  const TextTable& t = TextTable::Program();
  // Each of these entries finds itself by either side, and its Swedish side finds nothing when
  // looked up as English.
  for (int k : {68, 84, 162, 229, 235, 236, 254, 261, 270, 481, 640}) {
    EXPECT_EQ(t.FindEnglish(t.pair(k).english), k) << k;
    EXPECT_EQ(t.FindSwedish(t.pair(k).swedish), k) << k;
    EXPECT_EQ(t.FindEnglish(t.pair(k).swedish), 0) << k;
  }
}

TEST(TextTable, SidesAreTakenAfterStrippingTheWholeEntry) {
  const TextTable& t = TextTable::Program();
  struct Row {
    int entry;
    const char* english;
    const char* swedish;
  };
  // Blanks at the outer ends of an entry are stripped, while blanks beside "--" stay: 645 keeps a
  // trailing blank in its English, and 664 keeps a leading blank in its Swedish.
  for (const Row& r : std::initializer_list<Row>{
           {645, "There are only ", "Det finns endast"},
           {650, "There are only", "Det finns endast"},
           {654, "There are no prices registered for", "Det finns inga kurser registrerade för"},
           {664, "% Complete.", " % är klart."},
           {665, "The database covers ", "Databasen omfattar"},
           {694, "Annual buy & keep distr.", "Årlig köp & behåll avk."}}) {
    EXPECT_EQ(t.pair(r.entry).english, r.english) << r.entry;
    EXPECT_EQ(t.pair(r.entry).swedish, r.swedish) << r.entry;
  }
}

TEST(TextTable, LowestEntryWinsAndTheCountLimitsTheScan) {
  const std::string_view entries[] = {"Price--Kurs", " price --Kurser", "Rate--Kurs", "Late--Sen"};
  // The count comes from the text "3", so only the first three of the four entries take part in
  // lookups.
  const TextTable table(entries, "3");
  EXPECT_EQ(table.count(), 3);
  // Case and outer blanks do not count, so both "Price" and " price " match, and the lowest entry,
  // 1, wins; "Kurs" in entries 1 and 3 likewise gives 1.
  EXPECT_EQ(table.FindEnglish("PRICE"), 1);
  EXPECT_EQ(table.FindSwedish("kurs"), 1);
  EXPECT_EQ(table.FindSwedish("Kurser"), 2);
  EXPECT_EQ(table.FindEnglish("Late"), 0);  // entry 4 lies above the count
  // entry() still returns a stored text above the count, even though no lookup reaches it.
  EXPECT_EQ(table.entry(4), "Late--Sen");
}

}  // namespace
}  // namespace pk
