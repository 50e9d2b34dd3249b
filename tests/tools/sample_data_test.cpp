// The sample-data writer: the same bytes on every run, and a folder the readers take in.
#include "sample_data/sample_data.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/basic_conversions.h"
#include "core/day_numbers.h"
#include "core/price_files.h"

namespace pk {
namespace {

// FNV-1a over every file name and its bytes, in name order.
std::uint64_t FolderHash(const FileSystem& files, const fs::path& folder) {
  // The FNV-1a 64-bit offset basis and prime; the name's bytes go in before the file's bytes, so
  // renaming a file changes the hash.
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  auto mix = [&](std::uint8_t b) { hash = (hash ^ b) * 0x100000001b3ULL; };
  std::vector<std::string> names = files.List(folder);
  // Sorted so that the hash does not depend on the order the file system lists the files in.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    for (char c : name) mix(static_cast<std::uint8_t>(c));
    const Result<Bytes> bytes = files.ReadAll(folder / name);
    for (std::uint8_t b : *bytes) mix(b);
  }
  return hash;
}

TEST(SampleData, SameBytesOnEveryRunAndMachine) {
  // Two separate in-memory file systems, so equal output cannot come from state the runs share.
  MemoryFileSystem runs[2];
  for (MemoryFileSystem& files : runs) {
    files.AddFolder("/s");
    ASSERT_TRUE(sample::WriteSampleData(files, "/s", false).ok());
  }
  const std::vector<std::string> names = runs[0].List("/s");
  EXPECT_EQ(names.size(), 31u);
  EXPECT_EQ(runs[1].List("/s"), names);
  for (const std::string& name : names)
    EXPECT_EQ(*runs[0].Get("/s/" + name), *runs[1].Get("/s/" + name)) << name;
  // Pinned: a change of generator, shape or layout, or a machine that computes otherwise,
  // shows here.
  EXPECT_EQ(FolderHash(runs[0], "/s"), 0x50e1db352e258e85ULL);
}

// A missing folder gives NotFound; a folder holding a foreign file gives InvalidArgument and is
// left as it was; with overwrite the foreign file stays beside the written files: 31 + notes.txt =
// 32.
TEST(SampleData, RefusesAFolderThatIsNotEmptyUnlessToldToOverwrite) {
  MemoryFileSystem files;
  EXPECT_EQ(sample::WriteSampleData(files, "/s", false).code(), ErrorCode::NotFound);
  files.Put("/s/notes.txt", "keep");
  EXPECT_EQ(sample::WriteSampleData(files, "/s", false).code(), ErrorCode::InvalidArgument);
  EXPECT_EQ(files.List("/s"), std::vector<std::string>{"notes.txt"});
  ASSERT_TRUE(sample::WriteSampleData(files, "/s", true).ok());
  EXPECT_EQ(files.List("/s").size(), 32u);
}

TEST(SampleData, FolderReadsBackThroughTheReaders) {
  MemoryFileSystem files;
  files.AddFolder("/s");
  ASSERT_TRUE(sample::WriteSampleData(files, "/s", false).ok());
  RecordingPresenter presenter;
  LanguageState language;
  // Reader messages go to the recording presenter; the last check expects it to have shown none.
  const Messenger m{&presenter, &language};

  Catalogue c;
  ASSERT_TRUE(ReadObjectInfoFile(files, "/s/InvInfo.dat", c, m).ok());
  DescrambleObjectInfo(c);
  ASSERT_TRUE(ReadGroupInfoFile(files, "/s/Category.dat", c, m).ok());
  BlankUnusedGroups(c);
  EXPECT_EQ(c.InvestmentCount, 29);
  // Entry 0 is empty and entry 3 is expected to be 20 blanks.
  EXPECT_EQ(c.GroupNames, (std::vector<FixedName>{"", "Industri", "Bank och försäkring", std::string(20, ' '),
                                                  "Fastigheter & bygg", "Index"}));
  // A name with non-ASCII letters must be found by its text, so such text has to survive the
  // writing and the reading.
  EXPECT_EQ(FindObjectIndex(c, "Åkerö Förvaltning"), 22);
  EXPECT_EQ(c.InvestmentArray[22].GroupNumber, 4);

  PriceStore store{&files, "/s"};
  int short_histories = 0, fewer_than_three = 0;
  float highest_close = 0;
  // The catalogue is indexed from 1 through InvestmentCount.
  for (int k = 1; k <= c.InvestmentCount; ++k) {
    const InvestInfo& entry = c.InvestmentArray[static_cast<size_t>(k)];
    PriceSeries series;
    ASSERT_TRUE(ReadPriceFile(store, entry.FileCode, series, m).ok()) << entry.FileCode;
    // Each history falls in one of three classes: fewer than 3 bars, fewer than 500, or exactly
    // 2555; the counts at the end ask for one in each short class, so the other 27 of the 29 have
    // 2555 bars.
    const int n = BarCount(series);
    if (n < 3)
      ++fewer_than_three;
    else if (n < 500)
      ++short_histories;
    else
      EXPECT_EQ(n, 2555) << entry.DisplayName;
    for (int i = 1; i <= n; ++i) {
      const PriceBar& b = series[static_cast<size_t>(i)];
      // Every bar must have a positive low, a high at or above open and close, a low at or below
      // them and a positive volume.
      ASSERT_TRUE(b.Low <= b.Open && b.Low <= b.Close && b.Open <= b.High && b.Close <= b.High && b.Low > 0)
          << entry.DisplayName << " bar " << i;
      ASSERT_GT(b.Volume, 0);
      // No bar may fall on Weekday 1 or 7, and dates must strictly rise.
      ASSERT_NE(Weekday(b.Date), 1);
      ASSERT_NE(Weekday(b.Date), 7);
      if (i > 1) {
        ASSERT_GT(b.Date, series[static_cast<size_t>(i) - 1].Date);
      }
      highest_close = std::max(highest_close, b.Close);
    }
    // Every history, short ones included, has to end on the same day.
    EXPECT_EQ(series[static_cast<size_t>(n)].Date, ToDayNumber(2024, 12, 30));
  }
  EXPECT_EQ(short_histories, 1);
  EXPECT_EQ(fewer_than_three, 1);
  EXPECT_GT(highest_close, 32000);
  EXPECT_TRUE(presenter.shown().empty());
}

}  // namespace
}  // namespace pk
