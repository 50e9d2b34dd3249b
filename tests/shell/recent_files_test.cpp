// The recent-files list: its moves, the case rule, its settings section and the removal
// of a dead entry.
#include "shell/recent_files.h"

#include <gtest/gtest.h>

#include <vector>

#include "portfolio/portfolio_state.h"
#include "shell/neighbour_lists.h"
#include "shell/object_selection_support.h"

namespace pk {
namespace {

// Collects the tags of entries 0 through MRULastIndex inclusive; an index of -1 gives an empty
// vector.
std::vector<std::string> Paths(const RecentFiles& list) {
  std::vector<std::string> paths;
  for (std::int32_t i = 0; i <= list.MRULastIndex; ++i)
    paths.push_back(list.mnuMRU[static_cast<size_t>(i)].Tag);
  return paths;
}

// Each add puts its path on top, so the paths are added last-first to leave the first given path
// at the top.
RecentFiles ListOf(const std::vector<std::string>& top_first) {
  RecentFiles list;
  for (auto it = top_first.rbegin(); it != top_first.rend(); ++it) AddMRUItem(list, *it);
  return list;
}

struct CaptionCase {
  const char* path;
  const char* caption;
};
// Both '/' and '\\' count as separators. A path ending in a separator gives an empty caption, and
// a path without one is returned whole.
class FileNameFromPathTest : public ::testing::TestWithParam<CaptionCase> {};
TEST_P(FileNameFromPathTest, IsTheTextAfterTheLastSeparator) {
  EXPECT_EQ(FileNameFromPath(GetParam().path), GetParam().caption);
}
INSTANTIATE_TEST_SUITE_P(Paths, FileNameFromPathTest,
                         ::testing::Values(CaptionCase{"/home/eva/Aktier.prt", "Aktier.prt"},
                                           CaptionCase{"C:\\Portf\\Fond.prt", "Fond.prt"},
                                           CaptionCase{"/mnt/win\\old/Mix.prt", "Mix.prt"},
                                           CaptionCase{"Bare.prt", "Bare.prt"}, CaptionCase{"/home/eva/", ""},
                                           CaptionCase{"", ""}));

// The list holds ten entries. The eleventh add pushes out "/p/1.prt" and leaves MRULastIndex at 9,
// and the caption is the file name only.
TEST(RecentFilesTest, ElevenAddsKeepTheLastTenNewestFirst) {
  RecentFiles list;
  for (int i = 1; i <= 11; ++i) AddMRUItem(list, "/p/" + std::to_string(i) + ".prt");
  EXPECT_EQ(list.MRULastIndex, 9);
  EXPECT_EQ(Paths(list).front(), "/p/11.prt");
  EXPECT_EQ(Paths(list).back(), "/p/2.prt");
  EXPECT_EQ(list.mnuMRU[0].Caption, "11.prt");
}

// The duplicate check ignores case and returns the index found, or -1 when the path is absent.
// Adding the listed path moves that entry to the top under the new spelling, without duplicating
// it.
TEST(RecentFilesTest, AListedPathInOtherCaseMovesUpWithItsNewCase) {
  RecentFiles list = ListOf({"/p/A.prt", "/p/B.prt", "/p/C.prt", "/p/D.prt"});
  EXPECT_EQ(CheckForDuplicateMRU(list, "/P/c.PRT"), 2);
  EXPECT_EQ(CheckForDuplicateMRU(list, "/p/E.prt"), -1);
  AddMRUItem(list, "/P/c.PRT");
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"/P/c.PRT", "/p/A.prt", "/p/B.prt", "/p/D.prt"}));
  EXPECT_EQ(list.mnuMRU[0].Caption, "c.PRT");
}

// A path handed over as an entry of the list itself (as a click on it does) moves up whole,
// and so does an entry added anew when the list shifts down under it.
TEST(RecentFilesTest, AnEntryOfTheListItselfMovesToTheTopWhole) {
  // The tag passed in lives inside the list, which shifts while the add runs, yet "/p/C.prt" must
  // arrive at the top intact.
  RecentFiles list = ListOf({"/p/A.prt", "/p/B.prt", "/p/C.prt"});
  AddMRUItem(list, list.mnuMRU[2].Tag);
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"/p/C.prt", "/p/A.prt", "/p/B.prt"}));
  EXPECT_EQ(list.mnuMRU[0].Caption, "C.prt");
  MoveMRUItemToTop(list, list.mnuMRU[1].Tag, 1);
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"/p/A.prt", "/p/C.prt", "/p/B.prt"}));
}

// Entries below a removed one move up by one place. An index past MRULastIndex changes nothing.
TEST(RecentFilesTest, RemovingMovesTheEntriesBelowUp) {
  RecentFiles list = ListOf({"/a", "/b", "/c", "/d", "/e"});
  RemoveMRUItem(list, 2);
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"/a", "/b", "/d", "/e"}));
  RemoveMRUItem(list, 0);
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"/b", "/d", "/e"}));
  RemoveMRUItem(list, 7);  // not listed: nothing
  EXPECT_EQ(list.MRULastIndex, 2);
}

class RecentFilesStoreTest : public ::testing::Test {
 protected:
  // Lists each stored key and its value as "key=value", in the order Keys returns them.
  std::vector<std::string> Stored() const {
    std::vector<std::string> values;
    for (const std::string& key : store.Keys(kRecentFilesSection))
      values.push_back(key + "=" + store.Get(kRecentFilesSection, key));
    return values;
  }
  MemoryFileSystem files;
  SettingsStore store{"/cfg/settings.ini", files};
};

// With no stored section the list stays empty, with MRULastIndex at -1.
TEST_F(RecentFilesStoreTest, NoStoredListIsEmpty) {
  RecentFiles list;
  LoadMRUFileList(list, store);
  EXPECT_EQ(list.MRULastIndex, -1);
}

// Keys "0", "1", "2" hold the paths top first, and saving writes them back under the same keys.
TEST_F(RecentFilesStoreTest, StoredOrderIsReadAndWrittenBackAlike) {
  EXPECT_TRUE(store.Save(kRecentFilesSection, "0", "/p/A.prt").ok());
  EXPECT_TRUE(store.Save(kRecentFilesSection, "1", "/p/B.prt").ok());
  EXPECT_TRUE(store.Save(kRecentFilesSection, "2", "/p/C.prt").ok());
  RecentFiles list;
  LoadMRUFileList(list, store);
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"/p/A.prt", "/p/B.prt", "/p/C.prt"}));
  ASSERT_TRUE(SaveMRUFileList(list, store).ok());
  SettingsStore reread("/cfg/settings.ini", files);
  EXPECT_EQ(reread.Get(kRecentFilesSection, "0"), "/p/A.prt");
  EXPECT_EQ(reread.Get(kRecentFilesSection, "2"), "/p/C.prt");
}

// Reading stops at the missing key "3", so "4" is never read. "/P/a.prt" matches "/p/A.prt" when
// case is ignored, so only the upper entry is kept.
TEST_F(RecentFilesStoreTest, AGapStopsTheReadingAndATwiceStoredPathIsListedOnceAtItsUpperPlace) {
  EXPECT_TRUE(store.Save(kRecentFilesSection, "0", "/p/A.prt").ok());
  EXPECT_TRUE(store.Save(kRecentFilesSection, "1", "/p/B.prt").ok());
  EXPECT_TRUE(store.Save(kRecentFilesSection, "2", "/P/a.prt").ok());
  EXPECT_TRUE(store.Save(kRecentFilesSection, "4", "/p/After-gap.prt").ok());
  RecentFiles list;
  LoadMRUFileList(list, store);
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"/p/A.prt", "/p/B.prt"}));
}

// Saving four entries rewrites keys 0 to 3 and deletes key 4. Saving an emptied list leaves no
// keys in the section.
TEST_F(RecentFilesStoreTest, SavingAShorterListDeletesTheValuesBelowIt) {
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(store.Save(kRecentFilesSection, std::to_string(i), "/p/" + std::to_string(i)).ok());
  RecentFiles list;
  LoadMRUFileList(list, store);
  RemoveMRUItem(list, 2);
  ASSERT_TRUE(SaveMRUFileList(list, store).ok());
  EXPECT_EQ(Stored(), (std::vector<std::string>{"0=/p/0", "1=/p/1", "2=/p/3", "3=/p/4"}));
  RemoveMRUItem(list, 0);
  RemoveMRUItem(list, 0);
  RemoveMRUItem(list, 0);
  RemoveMRUItem(list, 0);
  ASSERT_TRUE(SaveMRUFileList(list, store).ok());
  EXPECT_TRUE(Stored().empty());
}

// Slot 0 of PortfolioObjects is not shown, and trailing spaces are trimmed. The old item is
// replaced, and the selector lands on position 0 with one click.
TEST(PortfolioObjectsTest, FillTheObjectSelectorTrimmedAndSelectTheFirst) {
  test::MemorySelectors selectors;
  selectors.AddItem(Selector::Object, "Old");
  PortfolioState portfolio;
  portfolio.PortfolioObjects = {"", "Volby B             ", "ABJ                 "};
  portfolio.PortfolioObjectCount = 2;
  ShowPortfolioObjects(portfolio, selectors);
  EXPECT_EQ(selectors.box(Selector::Object).items, (std::vector<std::string>{"ABJ", "Volby B"}));
  EXPECT_EQ(selectors.Position(Selector::Object), 0);
  EXPECT_EQ(selectors.clicks[test::MemorySelectors::Index(Selector::Object)], 1);

  // A count of zero empties the selector and fires no further click.
  portfolio.PortfolioObjectCount = 0;
  ShowPortfolioObjects(portfolio, selectors);
  EXPECT_EQ(selectors.Count(Selector::Object), 0);
  EXPECT_EQ(selectors.clicks[test::MemorySelectors::Index(Selector::Object)], 1);
}

}  // namespace
}  // namespace pk
