// The portfolio object pickers' rules: the two lists at opening in both storage modes, the
// moves and what OK makes of the right-hand list.
#include "portfolio/object_pickers.h"

#include <gtest/gtest.h>

#include "core/metastock_folders.h"
#include "metastock_writer/metastock_writer.h"

namespace pk {
namespace {

using Names = std::vector<std::string>;

// Each name is stored in its fixed form in both name fields, and the count is set to match, so the
// catalogue reads as the pickers expect.
Catalogue OwnCatalogue(const Names& names) {
  Catalogue c;
  for (const std::string& name : names)
    c.InvestmentArray.push_back({ToFixedName(name), ToFixedName(name), 1});
  c.InvestmentCount = static_cast<std::int32_t>(names.size());
  return c;
}

// Names are appended after the element a default PortfolioState already holds at index 0; the
// count covers only the appended names.
PortfolioState Holding(const Names& names) {
  PortfolioState p;
  for (const std::string& name : names) p.PortfolioObjects.push_back(ToFixedName(name));
  p.PortfolioObjectCount = static_cast<std::int32_t>(names.size());
  return p;
}

Names Fixed(const Names& names) {
  Names fixed;
  for (const std::string& name : names) fixed.push_back(ToFixedName(name));
  return fixed;
}

// Skips element 0, which comes before the objects, so the result compares directly with
// Fixed(...).
Names Objects(const PortfolioState& p) {
  return Names(p.PortfolioObjects.begin() + 1, p.PortfolioObjects.end());
}

// Catalogue order C, a, B with B held: the left list leaves out B and sorts the rest
// case-insensitively to a, C, with nothing selected.
TEST(OwnFilePicker, HeldObjectRightOthersLeftAndTheLastMovesIn) {
  const Catalogue catalogue = OwnCatalogue({"C", "a", "B"});
  PortfolioState p = Holding({"B"});
  p.Transactions.push_back(Transaction{});
  p.TransactionCount = 1;
  p.FileName = PortfolioFileName::Named("/p/x.prt");
  PickerLists lists = FillOwnFilePickerLists(catalogue, p);
  EXPECT_EQ(lists.Available, Fixed({"a", "C"}));  // sorted without regard to case
  EXPECT_EQ(lists.InPortfolio, Fixed({"B"}));
  EXPECT_EQ(lists.AvailableSelection, -1);

  // "C", the catalogue's first entry but the list's last, moves in and stays at OK.
  EXPECT_EQ(MovePickerEntry(lists.Available, lists.InPortfolio, 1, p), 0);
  EXPECT_EQ(lists.InPortfolio, Fixed({"B", "C"}));
  // In own-file mode, a commit also renames a named portfolio to the untitled name and marks it
  // open. It keeps the transactions and leaves the catalogue untouched.
  CommitPickerList(lists.InPortfolio, catalogue, false, p);
  EXPECT_EQ(Objects(p), Fixed({"B", "C"}));
  EXPECT_EQ(p.PortfolioObjectCount, 2);
  EXPECT_TRUE(p.FileName.IsUntitled());
  EXPECT_EQ(p.FileName.Text(), "Namnlös.prt");
  EXPECT_TRUE(p.PortfolioOpen);
  EXPECT_EQ(p.TransactionCount, 1);
  EXPECT_EQ(catalogue.InvestmentCount, 3);
}

TEST(OwnFilePicker, ObjectTheCatalogueLacksShowsRightAndIsDroppedAtOk) {
  // B appears twice in the catalogue. Holding B takes both copies off the left list, and the
  // commit keeps B twice because each catalogue match is taken.
  const Catalogue catalogue = OwnCatalogue({"A", "B", "B"});
  PortfolioState p = Holding({"Gone", "B"});
  const PickerLists lists = FillOwnFilePickerLists(catalogue, p);
  EXPECT_EQ(lists.Available, Fixed({"A"}));
  EXPECT_EQ(lists.InPortfolio, Fixed({"Gone", "B"}));  // portfolio order
  CommitPickerList(lists.InPortfolio, catalogue, false, p);
  EXPECT_EQ(Objects(p), Fixed({"B", "B"}));  // a name the catalogue holds twice is taken twice
}

TEST(OwnFilePicker, EmptyRightListGivesAnOpenPortfolioWithoutObjects) {
  PortfolioState p = Holding({"A"});
  CommitPickerList({}, OwnCatalogue({"A"}), false, p);
  EXPECT_EQ(p.PortfolioObjectCount, 0);
  EXPECT_TRUE(Objects(p).empty());
  EXPECT_TRUE(p.PortfolioOpen);
}

TEST(PickerMoves, SelectionFollowsTheMovedEntryAndEveryPressMarksChanged) {
  struct Row {
    int selected;
    Names from_after;
    int next;
  };
  // Each row gives the selected index, the left list after the move, and the selection returned.
  // Removing index 2 of three makes 1 the new last.
  const Row rows[] = {
      {0, {"B", "C"}, 0},
      {1, {"A", "C"}, 1},
      {2, {"A", "B"}, 1},         // the last: the new last is selected
      {-1, {"A", "B", "C"}, -1},  // nothing selected: nothing moves
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.selected);
    Names from = {"A", "B", "C"}, to = {"b2"};
    PortfolioState p;
    EXPECT_EQ(MovePickerEntry(from, to, row.selected, p), row.next);
    EXPECT_EQ(from, row.from_after);
    // This also holds for the -1 row, where nothing moved.
    EXPECT_TRUE(p.PortfolioChanged);
  }
  Names one = {"A"}, to;
  PortfolioState p;
  // When the only entry moves out, the list is empty, so the returned selection is -1.
  EXPECT_EQ(MovePickerEntry(one, to, 0, p), -1);  // the list is empty now
  EXPECT_EQ(to, Names{"A"});
}

MetaStockFixtureSecurity Security(int number, const std::string& symbol) {
  return {number, symbol, symbol, 'D', 7, {{20200102, 0, 1, 1, 1, 1, 1, 0}}};
}

// Folders of one, two and many securities under /data.
struct MetaStockWorld {
  MetaStockWorld() {
    const std::vector<std::pair<std::string, Names>> content = {
        {"/data/one", {"Zeta"}},
        {"/data/two", {"beta", "Alfa"}},
        {"/data/many", {"Ör", "Gamma", "delta", "Alfa", "Epsilon"}},
    };
    for (const auto& [folder, names] : content) {
      std::vector<MetaStockFixtureSecurity> securities;
      for (const std::string& name : names) {
        // Numbers restart at 1 in each folder. The symbol is used as both of the security's names.
        securities.push_back(Security(static_cast<int>(securities.size()) + 1, name));
        listing.push_back(folder + "," + name);
      }
      EXPECT_TRUE(WriteMetaStockFolder(files, folder, securities).ok());
      folders.emplace_back(folder);
    }
  }
  MemoryFileSystem files;
  // Declared after files, so the filesystem it reads from is built first.
  MetaStockReader reader{files};
  std::vector<fs::path> folders;
  // Starts with an empty entry, so each "folder,name" entry's index matches its catalogue index.
  // Eight securities fill indices 1 to 8.
  Names listing = {""};
};

TEST(MetaStockPicker, EntriesRebuiltInListingOrderAndHeldNamesMovedRight) {
  MetaStockWorld w;
  ObjectState objects;
  objects.Objects.InvestmentCount = 99;  // a stale catalogue is replaced by the listing
  PortfolioState p = Holding({"Alfa", "Zeta", "Nowhere"});
  auto lists = FillMetaStockPickerLists(w.reader, w.folders, p, objects);
  ASSERT_TRUE(lists.ok()) << lists.status().message();
  EXPECT_EQ(objects.MetaStockEntries, w.listing);
  ASSERT_EQ(objects.Objects.InvestmentCount, 8);
  // Index 4 is listing[4], "/data/many,Ör". Its group number 3 is the third folder's position.
  EXPECT_EQ(TrimBlanks(objects.Objects.InvestmentArray[4].DisplayName), "Ör");
  EXPECT_EQ(objects.Objects.InvestmentArray[4].GroupNumber, 3);
  // "Alfa", listed by two folders, moves twice; "Nowhere" shows in neither list.
  EXPECT_EQ(lists->Available, (Names{"beta", "delta", "Epsilon", "Gamma", "Ör"}));
  EXPECT_EQ(lists->InPortfolio, (Names{"Alfa", "Alfa", "Zeta"}));
  EXPECT_EQ(lists->AvailableSelection, 0);
  // The tip counts the five names on the left list, and the first of them is selected.
  EXPECT_EQ(lists->AvailableToolTip, "5 items found");

  CommitPickerList(lists->InPortfolio, objects.Objects, true, p);
  EXPECT_EQ(Objects(p), Fixed({"Alfa", "Alfa", "Zeta"}));
  EXPECT_EQ(objects.Objects.InvestmentCount, 8);  // the catalogue stays whole
}

TEST(MetaStockPicker, EverythingHeldLeavesTheLeftListWithoutSelectionOrTip) {
  MetaStockWorld w;
  // Keeps only /data/one. Its single security, Zeta, is held, so the left list is empty.
  w.folders.resize(1);
  ObjectState objects;
  auto lists = FillMetaStockPickerLists(w.reader, w.folders, Holding({"Zeta"}), objects);
  ASSERT_TRUE(lists.ok());
  EXPECT_TRUE(lists->Available.empty());
  EXPECT_EQ(lists->AvailableSelection, -1);
  EXPECT_EQ(lists->AvailableToolTip, "");
}

TEST(MetaStockPicker, UnreadableFolderReturnsTheErrorAndKeepsTheEntries) {
  MetaStockWorld w;
  // Ten zero bytes replace the folder's MASTER file, so reading that folder fails.
  w.files.Put("/data/many/MASTER", std::string(10, '\0'));
  ObjectState objects;
  objects.MetaStockEntries = {"", "/old,Kept"};
  auto lists = FillMetaStockPickerLists(w.reader, w.folders, Holding({}), objects);
  ASSERT_FALSE(lists.ok());
  EXPECT_NE(lists.status().message().find("/data/many"), std::string::npos);
  // The fill fails, and the entries stay as they were rather than being partly rebuilt.
  EXPECT_EQ(objects.MetaStockEntries, (Names{"", "/old,Kept"}));
}

}  // namespace
}  // namespace pk
