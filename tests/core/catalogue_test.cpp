// The catalogue and group files: scrambling, sizes, open failures, blanking and lookups.
#include "core/catalogue.h"

#include <gtest/gtest.h>

#include "core/basic_conversions.h"
#include "core/text_codec.h"
#include "sample_data/sample_writer.h"

namespace pk {
namespace {

// Pads the code and the name to the fixed width of 20 that the catalogue stores; the group number
// is kept as given.
InvestInfo Entry(std::string code, std::string name, std::int32_t group) {
  return {FixedText(code, 20), FixedText(name, 20), group};
}

// Slot 0 of each table comes from the default Catalogue, so the given entries and groups land from
// index 1. The counts cover only the appended items, not that slot.
Catalogue MakeCatalogue(std::vector<InvestInfo> entries, std::vector<std::string> groups = {}) {
  Catalogue c;
  c.InvestmentArray.insert(c.InvestmentArray.end(), entries.begin(), entries.end());
  c.InvestmentCount = static_cast<std::int32_t>(entries.size());
  c.GroupNames.insert(c.GroupNames.end(), groups.begin(), groups.end());
  c.GroupCount = static_cast<std::int32_t>(groups.size());
  return c;
}

class CatalogueFiles : public ::testing::Test {
 protected:
  // Writes both on-disk forms under the paths that Load reads; the object file is encoded in its
  // scrambled form.
  void Put(const Catalogue& c) {
    files_.Put("/data/InvInfo.dat", *sample::EncodeObjectInfoFile(c));
    files_.Put("/data/Category.dat", sample::EncodeGroupInfoFile(c));
  }
  // Start-up's order: catalogue, unscramble, groups, blank the unused ones.
  Catalogue Load() {
    Catalogue c;
    EXPECT_TRUE(ReadObjectInfoFile(files_, "/data/InvInfo.dat", c, messenger_).ok());
    // Reading leaves the records scrambled. DescrambleObjectInfo must therefore run before
    // BlankUnusedGroups, which depends on the real group numbers.
    DescrambleObjectInfo(c);
    EXPECT_TRUE(ReadGroupInfoFile(files_, "/data/Category.dat", c, messenger_).ok());
    BlankUnusedGroups(c);
    return c;
  }

  MemoryFileSystem files_;
  RecordingPresenter presenter_;
  LanguageState language_;
  // The messenger keeps pointers to the presenter and language members, which are declared above
  // it and so are built first.
  Messenger messenger_{&presenter_, &language_};
};

TEST_F(CatalogueFiles, RoundTripThroughTheScrambledFile) {
  Put(MakeCatalogue(
      {Entry("  ABC", " Sjöbank  ", 2), Entry("ÅÄÖ1", "Älvstad Bostäder", 1), Entry("X", "Örn", 2)},
      {"Industri", " Bank ", "Tom"}));
  const Catalogue c = Load();
  ASSERT_EQ(c.InvestmentCount, 3);
  ASSERT_EQ(c.InvestmentArray.size(), 4u);
  // The code loses its leading blanks and is padded again; the name keeps its blanks.
  EXPECT_EQ(c.InvestmentArray[1].FileCode, FixedText("ABC", 20));
  EXPECT_EQ(c.InvestmentArray[1].DisplayName, FixedText(" Sjöbank", 20));
  EXPECT_EQ(c.InvestmentArray[2], Entry("ÅÄÖ1", "Älvstad Bostäder", 1));
  EXPECT_EQ(c.InvestmentArray[3].GroupNumber, 2);
  EXPECT_EQ(c.GroupCount, 3);
  // Group names are trimmed on load, and slot 0 stays empty. Group 3, which no object uses, is
  // blanked to 20 spaces.
  EXPECT_EQ(c.GroupNames, (std::vector<FixedName>{"", "Industri", "Bank", std::string(20, ' ')}));
  // An empty list means no read step reported an error.
  EXPECT_TRUE(presenter_.shown().empty());
}

TEST_F(CatalogueFiles, StoredBytesFollowTheKeyAndTheRecordNumber) {
  // 300 identical entries: record k is stored as plain ^ key ^ ((k - 1) mod 256).
  std::vector<InvestInfo> entries(300, Entry("CODE", "Name", 7));
  const Bytes bytes = *sample::EncodeObjectInfoFile(MakeCatalogue(entries));
  // Each record takes 41 bytes: 20 for the code, 20 for the name and one for the group number at
  // offset 40.
  ASSERT_EQ(bytes.size(), 300u * 41);
  EXPECT_EQ(bytes[0], 'C' ^ ObjectInfoKey[0]);             // record 1: the key alone
  EXPECT_EQ(bytes[41 + 20], 'N' ^ ObjectInfoKey[20] ^ 1);  // record 2
  EXPECT_EQ(bytes[41 * 1 + 40], 7 ^ ObjectInfoKey[40] ^ 1);
  // Record 256 adds 255, the last value before the record term wraps back to 0.
  EXPECT_EQ(bytes[41 * 255 + 5], ' ' ^ ObjectInfoKey[5] ^ 255);  // record 256
  // Record 257 uses the same value as record 1.
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 41, bytes.begin() + 41 * 256));

  // Reading the bytes back and descrambling restores every sampled record, including those after
  // the wrap.
  files_.Put("/data/InvInfo.dat", bytes);
  Catalogue c;
  ASSERT_TRUE(ReadObjectInfoFile(files_, "/data/InvInfo.dat", c, messenger_).ok());
  DescrambleObjectInfo(c);
  for (int k : {1, 2, 256, 257, 300}) EXPECT_EQ(c.InvestmentArray[static_cast<size_t>(k)], entries[0]) << k;
}

// The record count is the file length divided by 41, with any remainder dropped: 123 bytes give 3
// records and 40 bytes give none.
TEST_F(CatalogueFiles, RecordCountIsTheLengthDividedBy41) {
  const Bytes full = *sample::EncodeObjectInfoFile(
      MakeCatalogue({Entry("A", "a", 1), Entry("B", "b", 1), Entry("C", "c", 1), Entry("D", "d", 1)}));
  for (const auto& [length, count] :
       std::vector<std::pair<size_t, int>>{{123, 3}, {40, 0}, {0, 0}, {41, 1}}) {
    files_.Put("/data/InvInfo.dat", Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length)));
    Catalogue c;
    ASSERT_TRUE(ReadObjectInfoFile(files_, "/data/InvInfo.dat", c, messenger_).ok());
    DescrambleObjectInfo(c);
    EXPECT_EQ(c.InvestmentCount, count) << length;
    // In each case the array holds one more slot than the count, for index 0, even when the file
    // has no whole record.
    EXPECT_EQ(c.InvestmentArray.size(), static_cast<size_t>(count) + 1) << length;
    if (count == 3) {
      EXPECT_EQ(TrimBlanks(c.InvestmentArray[3].FileCode), "C");
    }
  }
}

// After the removals only the copies with other letter cases exist, so Load succeeds only if the
// file lookup ignores letter case.
TEST_F(CatalogueFiles, NamesAreFoundWithoutRegardToLetterCase) {
  Put(MakeCatalogue({Entry("A", "Alfa", 1)}, {"Grupp"}));
  files_.Put("/data/INVINFO.DAT", *files_.Get("/data/InvInfo.dat"));
  files_.Put("/data/category.dat", *files_.Get("/data/Category.dat"));
  ASSERT_TRUE(files_.Remove("/data/InvInfo.dat").ok());
  ASSERT_TRUE(files_.Remove("/data/Category.dat").ok());
  const Catalogue c = Load();
  EXPECT_EQ(c.InvestmentCount, 1);
  EXPECT_EQ(c.GroupNames[1], "Grupp");
}

TEST_F(CatalogueFiles, OpenFailuresShowTheirMessageAndKeepTheTables) {
  const Catalogue before = MakeCatalogue({Entry("OLD", "Gammal", 1)}, {"Grupp"});
  Catalogue c = before;
  // The group file exists but its reads fail, so it reports ReadFailed, while the absent object
  // file reports NotFound.
  files_.Put("/data/Category.dat", std::string(40, 'x'));
  files_.FailReadsOf("/data/Category.dat");

  const Status objects = ReadObjectInfoFile(files_, "/data/InvInfo.dat", c, messenger_);
  const Status groups = ReadGroupInfoFile(files_, "/data/Category.dat", c, messenger_);

  EXPECT_EQ(objects.code(), ErrorCode::NotFound);
  EXPECT_EQ(groups.code(), ErrorCode::ReadFailed);
  ASSERT_EQ(presenter_.shown().size(), 2u);
  EXPECT_EQ(presenter_.shown()[0].text, "Kan ej hitta filen med objektinformation.");
  EXPECT_EQ(presenter_.shown()[1].text, "Kan ej hitta filen med gruppinformation");
  for (const auto& shown : presenter_.shown()) {
    EXPECT_EQ(shown.title, "Felmeddelande");
    EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
  }
  // A failed read leaves both tables and both counts exactly as they were before the call.
  EXPECT_EQ(c.InvestmentArray, before.InvestmentArray);
  EXPECT_EQ(c.InvestmentCount, 1);
  EXPECT_EQ(c.GroupNames, before.GroupNames);
  EXPECT_EQ(c.GroupCount, 1);
}

// BlankUnusedGroups trims the name of each group that at least one object refers to and overwrites
// the rest with 20 blanks. Group numbers outside the table are ignored, and names keep their
// indices.
TEST(BlankUnusedGroups, KeepsUsedGroupsAndTheirNumbers) {
  const std::string blank(20, ' ');
  struct Row {
    std::vector<std::int32_t> object_groups;
    std::vector<std::string> expected;  // groups 1..3
  };
  const Row rows[] = {
      {{1, 3}, {"A", blank, "C"}},
      {{0, 9, -1}, {blank, blank, blank}},  // numbers outside 1..3 mark nothing
      {{2, 2, 3}, {blank, "B", "C"}},       // group 3's only object is the last entry
      {{}, {blank, blank, blank}},
  };
  for (const Row& row : rows) {
    std::vector<InvestInfo> entries;
    for (std::int32_t g : row.object_groups) entries.push_back(Entry("X", "x", g));
    Catalogue c = MakeCatalogue(entries, {" A ", "B", "C  "});
    BlankUnusedGroups(c);
    EXPECT_EQ(std::vector<std::string>(c.GroupNames.begin() + 1, c.GroupNames.end()), row.expected);
  }
  // A default catalogue holds only slot 0 and keeps it.
  Catalogue none;
  BlankUnusedGroups(none);
  EXPECT_EQ(none.GroupNames.size(), 1u);
}

// FindObjectIndex trims both sides and compares with case sensitivity. It returns the first
// matching index from 1, or -1 when nothing matches; a prefix does not count as a match.
TEST(FindObjectIndex, OwnFilesCompareTrimmedNamesExactly) {
  const Catalogue c =
      MakeCatalogue({Entry("A", "Sjöbank", 1), Entry("B", "  Norrverk", 1), Entry("C", "Sjöbank", 2)});
  EXPECT_EQ(FindObjectIndex(c, "Sjöbank"), 1);  // the first of two
  EXPECT_EQ(FindObjectIndex(c, " Norrverk  "), 2);
  EXPECT_EQ(FindObjectIndex(c, "norrverk"), -1);
  EXPECT_EQ(FindObjectIndex(c, "Norr"), -1);
  EXPECT_EQ(FindObjectIndex(Catalogue{}, "Sjöbank"), -1);
}

// GroupIndexFromName matches group names the same way but returns 0, not -1, when no name matches.
TEST(GroupIndexFromName, FirstTrimmedExactMatch) {
  const Catalogue c = MakeCatalogue({}, {"Bank", "Industri ", "Bank"});
  EXPECT_EQ(GroupIndexFromName(c, "Bank"), 1);
  EXPECT_EQ(GroupIndexFromName(c, " Industri"), 2);
  EXPECT_EQ(GroupIndexFromName(c, "industri"), 0);
  EXPECT_EQ(GroupIndexFromName(c, "Okänd"), 0);
}

}  // namespace
}  // namespace pk
