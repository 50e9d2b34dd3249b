// Group changes and object loads over MetaStock folders: one numbering 1..N at start-up and
// in the "Alla" rebuild, each security's own prices and workspace record, exact names.
#include <gtest/gtest.h>

#include "core/metastock_folders.h"
#include "core/metastock_prices.h"
#include "core/text_codec.h"
#include "core/translation.h"
#include "metastock_writer/metastock_writer.h"
#include "shell/object_selection.h"
#include "shell/object_selection_support.h"
#include "shell/object_table_startup.h"
#include "support/testdata.h"

namespace pk {
namespace {

using test::SelectionWorld;
using test::StartUp;

MetaStockFixtureSecurity Security(int file_number, const std::string& name, int bars) {
  MetaStockFixtureSecurity s;
  s.file_number = file_number;
  s.symbol = name;
  s.name = name;
  for (int i = 0; i < bars; ++i) {
    const float price = 10.0f * static_cast<float>(file_number) + static_cast<float>(i);
    s.bars.push_back(
        {20240102 + i, 0, price, price + 1, price - 1, price, 1000.0f * static_cast<float>(i + 1), 0});
  }
  return s;
}

// Folders below /data/: "A" (SEJA, ABJ), "B" (SEJ, Volby), a folder that vanished after
// the scan, "C/D" (Index). "SEJ" is a part of "SEJA": lookups must not mix them up.
void WriteFolders(SelectionWorld& w) {
  const fs::path data = SelectionWorld::kDataFolder;
  const std::vector<std::pair<std::string, std::vector<MetaStockFixtureSecurity>>> folders = {
      {"A", {Security(1, "SEJA", 3), Security(2, "ABJ", 4)}},
      {"B", {Security(1, "SEJ", 5), Security(2, "Volby", 6)}},
      {"C/D", {Security(1, "Index", 2)}},
  };
  for (const auto& [name, securities] : folders) {
    w.disk.AddFolder(data / name);
    if (name == "C/D") w.disk.AddFolder(data / "C");
    ASSERT_TRUE(WriteMetaStockFolder(w.disk, data / name, securities).ok());
  }
  w.state.Startup.MetaStockMode = true;
  w.state.MetaStockReaderHandle = std::make_unique<MetaStockReader>(w.files);
  std::vector<fs::path> folders_found = FindMetaStockFolders(w.files, data);
  ASSERT_EQ(folders_found.size(), 3u);
  folders_found.insert(folders_found.begin() + 2, data / "Gone");
  w.state.Startup.MetaStockFolders = folders_found;
}

void GoLive(SelectionWorld& w) {
  w.chart = test::ChartRecorder{};
  w.chart.chart_current = true;
  w.state.Redraw.ChartsLive = true;
  w.presenter.Clear();
  w.files.ResetCounts();
}

std::string Entry(const std::string& folder, const std::string& name) {
  return MetaStockEntryText((SelectionWorld::kDataFolder / folder).string(), name);
}

TEST(MetaStockObjects, StartUpNumbersEverySecurityOnceAndTheRebuildKeepsIt) {
  SelectionWorld w;
  WriteFolders(w);
  StartUp(w);

  const std::vector<std::string> expected = {"",
                                             Entry("A", "SEJA"),
                                             Entry("A", "ABJ"),
                                             Entry("B", "SEJ"),
                                             Entry("B", "Volby"),
                                             Entry("C/D", "Index")};
  EXPECT_EQ(w.state.Objects.MetaStockEntries, expected);
  const Catalogue& c = w.state.Objects.Objects;
  ASSERT_EQ(c.InvestmentCount, 5);
  EXPECT_EQ(c.InvestmentArray[3].DisplayName, FixedText("SEJ", 20));
  EXPECT_EQ(c.InvestmentArray[3].GroupNumber, 2);
  EXPECT_EQ(c.InvestmentArray[5].GroupNumber, 4);  // the vanished folder keeps number 3
  // The vanished folder has no group entry; the group selector shows paths below DataFolder.
  EXPECT_EQ(w.Items(Selector::Group),
            (std::vector<std::string>{"Alla", "Portfölj", "Sökresultat", "A", "B", "C/D"}));
  // Entry 0 was selected: the rebuild ran, kept the numbering and loaded the first object.
  EXPECT_EQ(w.selectors.box(Selector::Object).tooltip, "5 items found");
  EXPECT_EQ(w.ShownName(), "ABJ");
  EXPECT_EQ(w.state.Objects.ActivePriceCount(), 4);
  EXPECT_EQ(w.StoredWorkspace().WorkspaceCount(), 5);
  EXPECT_EQ(w.StoredWorkspace().Record(3).Name, FixedText("SEJ", 20));
  // The day-list groups are the folders, named by their last part.
  EXPECT_EQ(w.state.Objects.Objects.GroupCount, 4);
  EXPECT_EQ(w.state.GroupIncludeFlags.size(), 5u);
}

TEST(MetaStockObjects, GroupEntriesInEnglish) {
  SelectionWorld w;
  WriteFolders(w);
  w.state.Language().CurrentLanguage = kEnglish;
  StartUp(w);
  EXPECT_EQ(w.Items(Selector::Group),
            (std::vector<std::string>{"All", "Portfolio", "Search Results", "A", "B", "C/D"}));
}

TEST(MetaStockObjects, ASecurityReadsItsOwnPricesAndRecordFromItsFolderAndFromAlla) {
  SelectionWorld w;
  WriteFolders(w);
  StartUp(w);
  GoLive(w);

  w.ChooseGroup("B");
  EXPECT_EQ(w.selectors.box(Selector::Object).tooltip, "2 items found");
  EXPECT_EQ(w.state.Objects.CurrentObjectIndex, 3);  // SEJ, not SEJA
  EXPECT_EQ(w.state.Objects.ActivePriceCount(), 5);
  EXPECT_EQ(w.chart.redraws, (std::vector<std::int32_t>{3}));

  w.ChooseGroup("Alla");
  w.ChooseObject("SEJ");
  EXPECT_EQ(w.state.Objects.CurrentObjectIndex, 3);
  EXPECT_EQ(w.state.Objects.ActivePriceCount(), 5);
  w.ChooseObject("SEJA");
  EXPECT_EQ(w.state.Objects.CurrentObjectIndex, 1);
  EXPECT_EQ(w.state.Objects.ActivePriceCount(), 3);
  EXPECT_EQ(w.state.Objects.MetaStockEntries.size(), 6u);
}

// Commas in a security's name and in a folder's path are plain text: the whole entry is
// compared, so each opens from "Alla" and from the portfolio with its own prices.
TEST(MetaStockObjects, NamesAndFoldersWithCommasOpenFromAllaAndThePortfolio) {
  SelectionWorld w;
  const fs::path data = SelectionWorld::kDataFolder;
  MetaStockWriteOptions full_names;
  full_names.write_emaster = true;  // names longer than 16 characters
  w.disk.AddFolder(data / "A");
  w.disk.AddFolder(data / "E, Nord");
  MetaStockFixtureSecurity acme = Security(1, "ACME HOLDINGS, INC", 3);
  acme.symbol.clear();  // shown by its long name
  ASSERT_TRUE(WriteMetaStockFolder(w.disk, data / "A", {acme, Security(2, "INC", 4)}, full_names).ok());
  ASSERT_TRUE(WriteMetaStockFolder(w.disk, data / "E, Nord", {Security(1, "Nord", 5)}, full_names).ok());
  w.state.Startup.MetaStockMode = true;
  w.state.MetaStockReaderHandle = std::make_unique<MetaStockReader>(w.files);
  w.state.Startup.MetaStockFolders = FindMetaStockFolders(w.files, data);
  StartUp(w);
  GoLive(w);

  const struct {
    const char* group;
    const char* name;
    std::int32_t index;
    std::int32_t bars;
  } rows[] = {
      {"Alla", "ACME HOLDINGS, INC", 1, 3},
      {"Alla", "INC", 2, 4},
      {"Alla", "Nord", 3, 5},
      {"Portfölj", "ACME HOLDINGS, INC", 1, 3},
  };
  w.state.Portfolio.PortfolioObjects = {"", FixedText("ACME HOLDINGS, INC", 20)};
  w.state.Portfolio.PortfolioObjectCount = 1;
  for (const auto& row : rows) {
    w.ChooseGroup(row.group);
    w.ChooseObject(row.name);
    EXPECT_EQ(w.state.Objects.CurrentObjectIndex, row.index) << row.group << ' ' << row.name;
    EXPECT_EQ(w.state.Objects.ActivePriceCount(), row.bars) << row.group << ' ' << row.name;
    EXPECT_TRUE(w.presenter.shown().empty()) << w.presenter.last().text;
  }
}

// One symbol in two folders, and a folder and a name whose commas spell the same entry
// text: "Alla" lists every entry in order, so the row chosen is the security loaded; the
// portfolio lists names, so a name opens its first security.
TEST(MetaStockObjects, AllaLoadsTheChosenRowAndThePortfolioTheNamesFirstSecurity) {
  SelectionWorld w;
  const fs::path data = SelectionWorld::kDataFolder;
  MetaStockWriteOptions full_names;
  full_names.write_emaster = true;
  const auto named = [](int number, const char* name, int bars) {
    MetaStockFixtureSecurity s = Security(number, name, bars);
    s.symbol.clear();
    return s;
  };
  const std::vector<std::pair<std::string, std::vector<MetaStockFixtureSecurity>>> folders = {
      {"A", {named(1, "ABJ", 3), named(2, "X,Y", 4)}},
      {"A,X", {named(1, "Y", 5), named(2, "Z", 1)}},
      {"B", {named(1, "ABJ", 6)}}};
  for (const auto& [name, securities] : folders) {
    w.disk.AddFolder(data / name);
    ASSERT_TRUE(WriteMetaStockFolder(w.disk, data / name, securities, full_names).ok());
  }
  w.state.Startup.MetaStockMode = true;
  w.state.MetaStockReaderHandle = std::make_unique<MetaStockReader>(w.files);
  w.state.Startup.MetaStockFolders = FindMetaStockFolders(w.files, data);
  StartUp(w);
  GoLive(w);
  ASSERT_EQ(w.state.Objects.MetaStockEntries,
            (std::vector<std::string>{"", Entry("A", "ABJ"), Entry("A", "X,Y"), Entry("A,X", "Y"),
                                      Entry("A,X", "Z"), Entry("B", "ABJ")}));

  w.state.Portfolio.PortfolioObjects = {"", FixedText("ABJ", 20), FixedText("Y", 20), FixedText("X,Y", 20)};
  w.state.Portfolio.PortfolioObjectCount = 3;
  // The list is sorted and keeps namesakes in entry order: "ABJ" (A), "ABJ" (B), "X,Y", "Y",
  // "Z" (a single day).
  ASSERT_EQ(w.Items(Selector::Object), (std::vector<std::string>{"ABJ", "ABJ", "X,Y", "Y", "Z"}));
  // The check the start-up makes before reopening a window reads the same entry as a load,
  // without loading it or saying anything.
  w.ChooseGroup("Alla");
  const std::int32_t shown = w.state.Objects.CurrentObjectIndex;
  for (const int position : {0, 1, 2, 3}) EXPECT_TRUE(w.selection.HasTwoDaysAt(position)) << position;
  EXPECT_FALSE(w.selection.HasTwoDaysAt(4));
  EXPECT_FALSE(w.selection.HasTwoDaysAt(5));
  EXPECT_EQ(w.state.Objects.CurrentObjectIndex, shown);
  EXPECT_TRUE(w.presenter.shown().empty()) << w.presenter.last().text;
  const struct {
    const char* group;
    int position;
    std::int32_t index;
    std::int32_t bars;
  } rows[] = {
      {"Alla", 1, 5, 6}, {"Alla", 0, 1, 3},     {"Alla", 3, 3, 5},     {"Alla", 2, 2, 4},
      {"Alla", 1, 5, 6}, {"Portfölj", 0, 1, 3}, {"Portfölj", 1, 2, 4}, {"Portfölj", 2, 3, 5},
  };
  for (const auto& row : rows) {
    w.ChooseGroup(row.group);
    w.selectors.SetPosition(Selector::Object, row.position);
    EXPECT_EQ(w.state.Objects.CurrentObjectIndex, row.index) << row.group << ' ' << row.position;
    EXPECT_EQ(w.state.Objects.ActivePriceCount(), row.bars) << row.group << ' ' << row.position;
  }
  EXPECT_TRUE(w.presenter.shown().empty()) << w.presenter.last().text;
}

TEST(MetaStockObjects, LinesAreStoredInTheShownSecuritysRecordNotBySelectorPosition) {
  SelectionWorld w;
  WriteFolders(w);
  StartUp(w);
  GoLive(w);
  w.ChooseGroup("B");  // SEJ, catalogue index 3, selector position 0
  TrendLine line;
  line.InUse = kFlagTrue;
  line.Price1 = 12;
  line.Price2 = 14;
  w.state.Runtime.TrendLines.Table.Line(1, 1, 5) = line;

  w.ChooseObject("Volby");  // position 1
  EXPECT_EQ(w.state.Objects.CurrentObjectIndex, 4);
  const WorkspaceState stored = w.StoredWorkspace();
  EXPECT_EQ(stored.Record(3).Lines.Line(1, 5), line);
  EXPECT_EQ(stored.Record(1).Lines, StoredTrendLines{});

  w.ChooseObject("SEJ");
  EXPECT_EQ(w.state.Runtime.TrendLines.Table.Line(1, 1, 5), line);
}

TEST(MetaStockObjects, ASecurityAddedDuringTheRunNeverWritesAnotherSecuritysRecord) {
  SelectionWorld w;
  WriteFolders(w);
  StartUp(w);
  GoLive(w);
  // A security arrives in folder B: the rebuild numbers it 5 and "Index" 6, while the
  // workspace table still has "Index" in record 5.
  ASSERT_TRUE(WriteMetaStockFolder(w.disk, SelectionWorld::kDataFolder / "B",
                                   {Security(1, "SEJ", 5), Security(2, "Volby", 6), Security(3, "Nytt", 3)})
                  .ok());
  w.ChooseGroup("Alla");
  w.ChooseObject("Nytt");
  ASSERT_EQ(w.state.Objects.CurrentObjectIndex, 5);
  TrendLine line;
  line.InUse = kFlagTrue;
  line.Price1 = 7;
  w.state.Runtime.TrendLines.Table.Line(1, 2, 1) = line;
  w.ChooseObject("Index");
  EXPECT_EQ(w.state.Objects.CurrentObjectIndex, 6);
  EXPECT_EQ(w.state.Runtime.TrendLines.Table.Line(1, 2, 1), TrendLine{});  // no record: no lines
  w.ChooseObject("SEJ");
  const WorkspaceState stored = w.StoredWorkspace();
  EXPECT_EQ(stored.WorkspaceCount(), 5);
  EXPECT_EQ(stored.Record(5).Name, FixedText("Index", 20));
  EXPECT_EQ(stored.Record(5).Lines, StoredTrendLines{});
}

TEST(MetaStockObjects, PortfolioNamesAreLookedUpByTheirWholeName) {
  SelectionWorld w;
  WriteFolders(w);
  StartUp(w);
  GoLive(w);
  w.state.Portfolio.PortfolioObjects = {"", FixedText("SEJ", 20), FixedText("Okänd", 20)};
  w.state.Portfolio.PortfolioObjectCount = 2;
  // Entry 0 is "Okänd", which names no security: the first that can be drawn is loaded.
  w.ChooseGroup("Portfölj");
  EXPECT_EQ(w.selectors.Text(Selector::Object), "SEJ");
  EXPECT_EQ(w.state.Objects.CurrentObjectIndex, 3);
  w.ChooseObject("SEJ");
  EXPECT_EQ(w.state.Objects.CurrentObjectIndex, 3);
  EXPECT_EQ(w.state.Objects.ActivePriceCount(), 5);
}

struct NoSearchResultsRow {
  std::uint8_t language;
  const char* group;  // the search-result entry's name in that language
  const char* message;
};
class NoSearchResults : public ::testing::TestWithParam<NoSearchResultsRow> {};

TEST_P(NoSearchResults, GoBackToTheFolderWithAMessageInTheLanguage) {
  SelectionWorld w;
  w.state.Language().CurrentLanguage = GetParam().language;
  WriteFolders(w);
  StartUp(w);
  GoLive(w);
  w.ChooseGroup("B");
  w.ChooseObject("Volby");
  w.ChooseGroup(GetParam().group);
  ASSERT_FALSE(w.presenter.shown().empty());
  EXPECT_EQ(w.presenter.shown()[0].text, GetParam().message);
  EXPECT_EQ(w.selectors.ItemText(Selector::Group, w.selectors.Position(Selector::Group)), "B");
  EXPECT_EQ(w.selectors.ItemText(Selector::Object, w.selectors.Position(Selector::Object)), "Volby");
  EXPECT_EQ(w.state.Objects.CurrentObjectIndex, 4);
}
INSTANTIATE_TEST_SUITE_P(
    MetaStockObjects, NoSearchResults,
    ::testing::Values(NoSearchResultsRow{kSwedish, "Sökresultat",
                                         "Markera ett objekt i listan innan du klickar på sökknappen."},
                      NoSearchResultsRow{kEnglish, "Search Results",
                                         "Please select the list item before you click search button."}));

TEST(MetaStockObjects, FillOnlyListsTheFolderAndLoadsNothing) {
  SelectionWorld w;
  WriteFolders(w);
  StartUp(w);
  GoLive(w);
  w.state.MainWindow.newState = false;
  w.ChooseGroup("B");
  EXPECT_EQ(w.Items(Selector::Object), (std::vector<std::string>{"SEJ", "Volby"}));
  EXPECT_EQ(w.selectors.Position(Selector::Object), -1);
  EXPECT_EQ(
      w.files.TotalReads() - w.files.Reads("MASTER") - w.files.Reads("EMASTER") - w.files.Reads("XMASTER"),
      0);
  EXPECT_EQ(w.ShownName(), "ABJ");
}

TEST(MetaStockObjects, AnUnreadableFolderAtStartUpEndsTheProgram) {
  SelectionWorld w;
  WriteFolders(w);
  w.disk.Put(SelectionWorld::kDataFolder / "B" / "MASTER", std::string("bad"));
  w.disk.Put(SelectionWorld::kDataFolder / "B" / "F1.DAT", std::string("bad"));
  w.disk.Put(SelectionWorld::kDataFolder / "B" / "F2.DAT", std::string("bad"));
  EXPECT_EQ(InitInvestmentArray(w.state, w.env), StepResult::EndProgram);
  ASSERT_EQ(w.presenter.shown().size(), 1u);
  EXPECT_EQ(w.presenter.last().text, "InitInvestmentArray - 70 - i 2");
  EXPECT_EQ(w.presenter.last().title, "Pelmora Kastrin 2");
}

// The real folders: every daily security of every folder, numbered 1..N, in both builds.
TEST(MetaStockObjects, RealFoldersNumberedAlikeAtStartUpAndInTheRebuild) {
  PK_REQUIRE_TESTDATA("metastock");
  SelectionWorld w;
  const fs::path data = test::TestDataDir() / "metastock";
  MetaStockReader reader;  // the disk
  w.state.Startup.MetaStockMode = true;
  w.state.Startup.DataFolder = data.string() + "/";
  w.state.Startup.MetaStockFolders = FindMetaStockFolders(DiskFileSystem(), data);
  w.state.MetaStockReaderHandle = std::make_unique<MetaStockReader>();
  const ShellEnvironment disk_env{w.settings, DiskFileSystem(), w.presenter};
  ASSERT_EQ(InitInvestmentArray(w.state, disk_env), StepResult::Done);

  auto listed = ListMetaStockEntries(reader, w.state.Startup.MetaStockFolders);
  ASSERT_TRUE(listed.ok());
  ASSERT_GT(listed->size(), 40u);
  const std::vector<std::string> at_start = w.state.Objects.MetaStockEntries;
  ASSERT_EQ(at_start.size(), listed->size() + 1);
  for (size_t k = 1; k < at_start.size(); ++k) EXPECT_EQ(at_start[k], (*listed)[k - 1].text);

  ObjectSelection selection(w.state, disk_env, w.selectors, {});
  w.selectors.handlers = {};
  for (const char* g : {"Alla", "Portfölj", "Sökresultat"}) w.selectors.AddItem(Selector::Group, g);
  w.selectors.ShowEntry(Selector::Group, 0);
  selection.FillObjectListMetaStock();
  EXPECT_EQ(w.state.Objects.MetaStockEntries, at_start);
  EXPECT_EQ(w.selectors.box(Selector::Object).tooltip, std::to_string(listed->size()) + " items found");

  // Each security's prices come from its own folder.
  w.selectors.handlers[1] = [&] { selection.ObjectClick(); };
  for (const size_t k : {size_t{0}, listed->size() / 2, listed->size() - 1}) {
    const std::string& name = (*listed)[k].name;
    const std::int32_t index = FindMetaStockEntry(at_start, w.state.Startup.MetaStockFolders, name).index;
    ASSERT_GT(index, 0) << name;
    const MetaStockEntry& e = (*listed)[static_cast<size_t>(index - 1)];
    w.ChooseObject(name);
    EXPECT_EQ(w.state.Objects.CurrentObjectIndex, index);
    PriceSeries expected;
    std::int32_t count = 0;
    ASSERT_TRUE(ReadMetaStockPrices(reader, MetaStockKey(e.folder, e.name), expected, count).ok());
    EXPECT_EQ(w.state.Objects.ActivePriceCount(), count) << e.text;
  }
}

}  // namespace
}  // namespace pk
