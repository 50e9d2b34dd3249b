// MetaStock folders below the data folder, the entry list and price keys, and the
// MetaStock variant of the sample data read back through the program's calls.
#include "core/metastock_folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>

#include "core/day_numbers.h"
#include "core/metastock_prices.h"
#include "metastock_writer/metastock_writer.h"
#include "support/testdata.h"

namespace pk {
namespace {

// Folders sort by name without regard to letter case, which is why a1 and b2 fall between A and C
// even though upper-case C comes before lower-case letters by byte value; each folder is listed
// ahead of anything below it.
TEST(MetaStockFolderScan, FolderBeforeItsSubfoldersSiblingsByName) {
  MemoryFileSystem files;
  files.Put("/data/MASTER", "x");       // the data folder itself is no group
  files.Put("/data/C/notes.txt", "x");  // neither file
  // /data/C holds no index file yet is still entered, so its child D is found.
  files.Put("/data/C/D/MASTER", "x");
  files.Put("/data/A/MASTER", "x");
  files.Put("/data/A/B/emaster", "x");          // any letter case
  files.Put("/data/b2/Master/inner.txt", "x");  // a folder named MASTER does not count
  files.Put("/data/a1/EMASTER", "x");
  // The trailing slash on the root does not carry into the paths returned.
  EXPECT_EQ(FindMetaStockFolders(files, "/data/"),
            (std::vector<fs::path>{"/data/A", "/data/A/B", "/data/a1", "/data/C/D"}));
  // A root that does not exist gives an empty list rather than an error.
  EXPECT_TRUE(FindMetaStockFolders(files, "/nowhere").empty());
  // The scan of one folder appends what lies below it.
  std::vector<fs::path> found = {"/before"};
  // The folder given is not added itself; only folders below it are appended, and what the vector
  // already held stays in front.
  ScanFolderForMetaStock(files, "/data/A", found);
  EXPECT_EQ(found, (std::vector<fs::path>{"/before", "/data/A/B"}));
}

TEST(MetaStockFolderScan, SymbolicLinksAreNotFollowed) {
  // The process id keeps the temporary folder's name apart between runs, and it is removed before
  // and after so leftovers from a failed run do not matter.
  const fs::path root = fs::temp_directory_path() / ("pk-msscan-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "data" / "A");
  fs::create_directories(root / "elsewhere" / "M");
  RealFileSystem disk;
  ASSERT_TRUE(disk.WriteAtomic(root / "data" / "A" / "MASTER", Bytes{1}).ok());
  ASSERT_TRUE(disk.WriteAtomic(root / "elsewhere" / "M" / "MASTER", Bytes{1}).ok());
  // This link points back at the data folder; following it would recurse without end.
  fs::create_directory_symlink(root / "data", root / "data" / "A" / "loop");
  // This link leads to a folder that does hold a MASTER, so its absence from the result shows
  // links are skipped, not merely checked for loops.
  fs::create_directory_symlink(root / "elsewhere" / "M", root / "data" / "linked");
  EXPECT_EQ(FindMetaStockFolders(disk, root / "data"), std::vector<fs::path>{root / "data" / "A"});
  fs::remove_all(root);
}

TEST(MetaStockKeys, EntriesAndBothKeyShapes) {
  // An entry joins folder and name with one comma, a key with two.
  EXPECT_EQ(MetaStockEntryText("/d/Aktier", "ABJ"), "/d/Aktier,ABJ");
  EXPECT_EQ(MetaStockKey("/d/Aktier", "ABJ"), "/d/Aktier,,ABJ");
  // Only the trailing name leaves the entry, even when the folder's path holds the name.
  EXPECT_EQ(MetaStockKeyFromEntry("/d/SEJ/x,SEJ", "SEJ"), "/d/SEJ/x,,,SEJ");

  struct Case {
    const char* key;
    const char* folder;
    const char* name;
  };
  // Two and three commas split alike, blanks around each part are dropped while a blank inside a
  // name stays, and a key without commas is all folder with an empty name.
  const Case cases[] = {
      {"/d/Aktier,,ABJ", "/d/Aktier", "ABJ"},
      {"/d/Aktier,,,ABJ", "/d/Aktier", "ABJ"},
      {"  /d/Aktier  ,,,  ABJ  ", "/d/Aktier", "ABJ"},
      {" /d/Aktier ,,  ABJ B ", "/d/Aktier", "ABJ B"},
      {"/d/Aktier", "/d/Aktier", ""},
  };
  for (const auto& c : cases) {
    const MetaStockKeyParts parts = SplitMetaStockKey(c.key);
    EXPECT_EQ(parts.folder, c.folder) << c.key;
    EXPECT_EQ(parts.name, c.name) << c.key;
  }
}

TEST(MetaStockEntries, FindComparesTheWholeEntry) {
  // An entry matches only when its text is one of these folders, a comma and the name.
  const std::vector<fs::path> folders = {"/data/A", "/data/SEJ papers", "/data/B", "/data/C", "/data/D,E"};
  // Element 0 is left empty, so found indexes start at 1 and -1 means no match.
  const std::vector<std::string> entries = {"",
                                            "/data/A,SEJA",
                                            "/data/SEJ papers,XYZ",
                                            "/data/B, SEJ ",
                                            "/data/C,SEJ",
                                            "/data/A,ACME HOLDINGS, INC",
                                            "/data/D,E,Nordbolag",
                                            "/data/C,INC"};
  // "SEJ" and " SEJ" both give 3 because the name and the entry's name part are trimmed, and 3
  // beats 4 because the lowest matching index wins; "SEJA" and "SE" show the name must match
  // whole. "INC" gives 7, not 5, because "/data/A,ACME HOLDINGS" is no listed folder, while
  // "Nordbolag" gives 6 since "/data/D,E" is and "/data/D" is not.
  const struct {
    const char* name;
    std::int32_t index;
    const char* folder;
  } rows[] = {
      {"SEJ", 3, "/data/B"},
      {" SEJ", 3, "/data/B"},
      {"SEJA", 1, "/data/A"},
      {"XYZ", 2, "/data/SEJ papers"},
      {"seb", -1, ""},
      {"SE", -1, ""},
      {"", -1, ""},
      {"  ", -1, ""},
      {"papers", -1, ""},
      {"ACME HOLDINGS, INC", 5, "/data/A"},
      {"INC", 7, "/data/C"},
      {" INC", 7, "/data/C"},
      {"Nordbolag", 6, "/data/D,E"},
      {"E,Nordbolag", -1, ""},
  };
  for (const auto& row : rows) {
    const MetaStockEntryMatch match = FindMetaStockEntry(entries, folders, row.name);
    EXPECT_EQ(match.index, row.index) << '"' << row.name << '"';
    EXPECT_EQ(match.folder, row.folder) << '"' << row.name << '"';
  }
}

// With the catalogue beside the entries each entry belongs to its own folder alone: folder
// paths and names holding commas can spell the same entry text, and one symbol in two
// folders is two securities.
TEST(MetaStockEntries, WithTheCatalogueAnEntryIsItsOwnFoldersOnly) {
  // Entry texts 1 and 2 are the same string, read once as folder "/d/a,X" with name "Y" and once
  // as folder "/d/a" with name "X,Y".
  const std::vector<fs::path> folders = {"/d/a", "/d/a,X", "/d/b"};
  const std::vector<std::string> entries = {"", "/d/a,X,Y", "/d/a,X,Y", "/d/a,X,Z", "/d/b,ABJ", "/d/a,ABJ"};
  Catalogue catalogue;
  // Each row's last number picks a folder from the list counting from 1, so 2 is "/d/a,X"; element
  // 0 is left empty like the entries' first element.
  catalogue.InvestmentArray = {{},           {"", "Y", 2},   {"", "X,Y", 1},
                               {"", "Z", 2}, {"", "ABJ", 3}, {"", "ABJ", 1}};
  // The count covers rows 1 to 5, leaving element 0 out.
  catalogue.InvestmentCount = 5;
  // Traced: "X,Y" gives 2 with the catalogue, whose row 2 names "X,Y" in folder 1, but 1 without
  // it, since entry 1's text already reads "/d/a" + "," + "X,Y"; "X,Z" matches entry 3 through
  // "/d/a" only without the catalogue, whose row 3 puts "Z" in "/d/a,X".
  const struct {
    const char* name;
    std::int32_t index;    // with the catalogue
    std::int32_t without;  // the entries and folders alone
    const char* folder;
  } rows[] = {
      {"Y", 1, 1, "/d/a,X"}, {"X,Y", 2, 1, "/d/a"}, {"Z", 3, 3, "/d/a,X"}, {"X,Z", -1, 3, ""},
      {"ABJ", 4, 4, "/d/b"}, {",Y", -1, -1, ""},    {"a,X,Y", -1, -1, ""},
  };
  for (const auto& row : rows) {
    const MetaStockEntryMatch match = FindMetaStockEntry(entries, folders, row.name, &catalogue);
    EXPECT_EQ(match.index, row.index) << '"' << row.name << '"';
    EXPECT_EQ(match.folder, row.folder) << '"' << row.name << '"';
    // The same lookup without the catalogue pointer falls back to matching entry text alone.
    EXPECT_EQ(FindMetaStockEntry(entries, folders, row.name).index, row.without) << '"' << row.name << '"';
  }
}

// The key a security's labels are stored under names its folder: one symbol in two
// folders, and a folder and a name whose commas spell one entry text, keep apart.
TEST(MetaStockEntries, ObjectKeysNeverMeetAcrossFolders) {
  ObjectState objects;
  const std::vector<fs::path> folders = {"/d/a", "/d/a,X", "/d/b"};
  // Each row gives the folder's place in the list, the folder, the name and the entry text; rows 1
  // and 2 share a name and rows 3 and 4 an entry text.
  SetMetaStockCatalogue(objects, {{1, "/d/a", "ABJ", "/d/a,ABJ"},
                                  {3, "/d/b", "ABJ", "/d/b,ABJ"},
                                  {1, "/d/a", "X,Y", "/d/a,X,Y"},
                                  {2, "/d/a,X", "Y", "/d/a,X,Y"}});
  std::set<std::string> keys;
  // Objects are numbered from 1, so k runs over the four rows.
  for (std::int32_t k = 1; k <= 4; ++k) keys.insert(MetaStockObjectKey(objects, folders, k));
  EXPECT_EQ(keys.size(), 4u);
  // Object 2 is the second row, so its key takes that row's folder, not the first ABJ's.
  EXPECT_EQ(MetaStockObjectKey(objects, folders, 2), "/d/b,,ABJ");
  // Numbers outside 1 to the row count give an empty key.
  EXPECT_EQ(MetaStockObjectKey(objects, folders, 0), "");
  EXPECT_EQ(MetaStockObjectKey(objects, folders, 5), "");
}

TEST(MetaStockEntries, FolderByFolderAndAGoneFolderKeepsItsNumber) {
  MemoryFileSystem files;
  MetaStockFixtureSecurity a{1, "AAA", "A", 'D', 7, {{20200102, 0, 1, 1, 1, 1, 1, 0}}};
  // c keeps file number 1 like a, which is allowed because it goes into another folder.
  MetaStockFixtureSecurity b = a, c = a;
  b.file_number = 2;
  b.symbol = "BBB";
  c.symbol = "CCC";
  ASSERT_TRUE(WriteMetaStockFolder(files, "/data/one", {a, b}).ok());
  ASSERT_TRUE(WriteMetaStockFolder(files, "/data/three", {c}).ok());
  const MetaStockReader reader(files);
  // "/data/two" was never written, so it gives no entries, yet group numbers stay tied to each
  // folder's place in the list: CCC gets 3, not 2.
  auto entries = ListMetaStockEntries(reader, {"/data/one", "/data/two", "/data/three"});
  ASSERT_TRUE(entries.ok()) << entries.status().message();
  ASSERT_EQ(entries->size(), 3u);
  EXPECT_EQ((*entries)[0].text, "/data/one,AAA");
  EXPECT_EQ((*entries)[1].text, "/data/one,BBB");
  EXPECT_EQ((*entries)[2].text, "/data/three,CCC");
  EXPECT_EQ((*entries)[1].group, 1);
  EXPECT_EQ((*entries)[2].group, 3);

  files.Put("/data/three/MASTER", Bytes(10, 0));  // damaged: the error names the folder
  // One damaged folder fails the whole listing rather than being skipped.
  auto broken = ListMetaStockEntries(reader, {"/data/one", "/data/three"});
  ASSERT_FALSE(broken.ok());
  EXPECT_NE(broken.status().message().find("/data/three"), std::string::npos);
}

TEST(MetaStockSample, TwoFoldersOneNestedReadBack) {
  const fs::path root = fs::temp_directory_path() / ("pk-mssample-" + std::to_string(::getpid()));
  fs::remove_all(root);
  std::vector<MetaStockSampleObject> objects;
  const double start = ToDayNumber(2015, 3, 2);
  // Five securities with 10 to 14 days each; prices rise by one per day and by ten per security,
  // so no two bars are alike.
  for (int o = 0; o < 5; ++o) {
    MetaStockSampleObject object{"SYM" + std::to_string(o), "Bolag Ö" + std::to_string(o),
                                 EmptyPriceSeries()};
    for (int d = 0; d < 10 + o; ++d) {
      const float p = 50.0f + static_cast<float>(o * 10 + d);
      // EmptyPriceSeries already holds element 0, so pushed bars are numbered from 1, matching
      // series[k] below.
      object.bars.push_back(
          {start + d, p, p + 0.5f, p + 1.0f, p - 1.0f, 1000.0f * static_cast<float>(d + 1), 0});
    }
    objects.push_back(std::move(object));
  }
  auto written = WriteMetaStockSample(root, objects);
  ASSERT_TRUE(written.ok()) << written.status().message();

  const MetaStockReader reader;
  const std::vector<fs::path> folders = FindMetaStockFolders(DiskFileSystem(), root);
  // The sample writer spreads the securities over two folders, one nested two levels down, and the
  // scan finds both and nothing else.
  EXPECT_EQ(folders, (std::vector<fs::path>{root / "Aktier", root / "Fler" / "Index"}));
  auto entries = ListMetaStockEntries(reader, folders);
  ASSERT_TRUE(entries.ok()) << entries.status().message();
  ASSERT_EQ(entries->size(), objects.size());
  for (size_t i = 0; i < objects.size(); ++i) {
    const MetaStockEntry& e = (*entries)[i];
    SCOPED_TRACE(e.text);
    EXPECT_EQ(e.name, objects[i].symbol);
    // The first three securities land in the first folder, the other two in the second.
    EXPECT_EQ(e.group, i < 3 ? 1 : 2);
    PriceSeries series;
    std::int32_t count = 0;
    // The key is built from the entry text as the program does, and read through the price path
    // rather than ReadBars.
    ASSERT_TRUE(ReadMetaStockPrices(reader, MetaStockKeyFromEntry(e.text, e.name), series, count).ok());
    ASSERT_EQ(count, BarCount(objects[i].bars));
    // Bars must come back exactly equal, so no rounding may happen on the way through the files.
    for (int k = 1; k <= count; ++k) EXPECT_EQ(series[k], objects[i].bars[k]) << k;
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace pk
