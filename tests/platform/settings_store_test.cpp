// The settings store: case rules, exact values, damaged files, atomic writes.
#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "support/temp_folder.h"

namespace pk {
namespace {

const fs::path kPath = "/cfg/Pelmora Kastrin 2/settings.ini";

std::string FileText(const MemoryFileSystem& files) {
  const Bytes* b = files.Get(kPath);
  return b ? std::string(b->begin(), b->end()) : std::string();
}

TEST(SettingsStore, ValuesComeBackByteForByte) {
  MemoryFileSystem files;
  const std::vector<std::pair<std::string, std::string>> rows = {{"Period", " 14"},
                                                                 {"Step", " .02"},
                                                                 {"Empty", ""},
                                                                 {"Chaikin's Volatility ROC", "a=b==c"},
                                                                 {"Path", "C:\\Program Files\\PK\\"},
                                                                 {"Multi", "line1\nline2\r"},
                                                                 {"Brackets", "[x] ; # y"},
                                                                 {"Key=With[Odd]", "ok"},
                                                                 {"Unicode", "Sökresultat – €"},
                                                                 {"Trailing", "x  "}};
  {
    SettingsStore store(kPath, files);
    for (const auto& [k, v] : rows) ASSERT_TRUE(store.Save("Indicator", k, v).ok());
  }
  SettingsStore again(kPath, files);
  for (const auto& [k, v] : rows) EXPECT_EQ(again.Get("Indicator", k, "missing"), v) << k;
  EXPECT_EQ(again.DamagedLineCount(), 0);
}

TEST(SettingsStore, CaseInsensitiveAndKeepsFirstSpelling) {
  MemoryFileSystem files;
  SettingsStore store(kPath, files);
  EXPECT_TRUE(store.Save("GraphSettings", "ReversalGapCOlor", "255").ok());
  EXPECT_TRUE(store.Save("graphSettings", "reversalgapcolor", "128").ok());
  EXPECT_EQ(store.Get("GRAPHSETTINGS", "ReversalGapColor"), "128");
  EXPECT_EQ(store.Keys("graphsettings"), std::vector<std::string>{"ReversalGapCOlor"});
  EXPECT_NE(FileText(files).find("[GraphSettings]\nReversalGapCOlor=128\n"), std::string::npos);
  EXPECT_EQ(store.Get("GraphSettings", "Missing", "dflt"), "dflt");
  EXPECT_EQ(store.Get("NoSection", "Missing"), "");
}

TEST(SettingsStore, DeleteValueAndSectionWithSubSections) {
  MemoryFileSystem files;
  SettingsStore store(kPath, files);
  EXPECT_TRUE(store.Save("MISC", "Lang", "2").ok());
  EXPECT_TRUE(store.Save("MISC", "LastView", "1").ok());
  EXPECT_TRUE(store.Save("Nembra Uplink", "TL1", "a").ok());
  EXPECT_TRUE(store.Save("Nembra Uplink\\Sub", "X", "b").ok());
  EXPECT_TRUE(store.DeleteValue("misc", "LANG").ok());
  EXPECT_FALSE(store.Has("MISC", "Lang"));
  EXPECT_TRUE(store.Has("MISC", "LastView"));
  EXPECT_TRUE(store.DeleteSection("nembra uplink").ok());
  EXPECT_FALSE(store.Has("Nembra Uplink", "TL1"));
  EXPECT_FALSE(store.Has("Nembra Uplink\\Sub", "X"));
  SettingsStore reread(kPath, files);
  EXPECT_EQ(reread.Get("misc", "lastview"), "1");
  EXPECT_FALSE(reread.Has("Nembra Uplink\\Sub", "X"));
}

TEST(SettingsStore, DamagedFileReadsWhatItCanAndKeepsACopy) {
  MemoryFileSystem files;
  files.Put(kPath, std::string("orphan=1\n[MISC]\nLang=2\nno equals "
                               "sign\n[Broken\nKey=lost\n[Indicator]\r\nRSI=\\q\r\nMAV= 14\r\n"));
  SettingsStore store(kPath, files);
  EXPECT_EQ(store.Get("MISC", "Lang"), "2");
  EXPECT_EQ(store.Get("Indicator", "MAV"), " 14");
  EXPECT_EQ(store.Get("Indicator", "RSI", "dflt"), "dflt");
  EXPECT_EQ(store.DamagedLineCount(), 5);
  EXPECT_TRUE(store.Save("MISC", "Lang", "1").ok());
  fs::path backup = kPath;
  backup += ".damaged";
  ASSERT_NE(files.Get(backup), nullptr);
  EXPECT_NE(std::string(files.Get(backup)->begin(), files.Get(backup)->end()).find("no equals sign"),
            std::string::npos);
}

// Damaged again while the program runs (another program wrote it): the copy of the first
// damage stays and the second is kept beside it; a damage kept already is not kept twice.
TEST(SettingsStore, EachDamageIsKeptInACopyOfItsOwn) {
  MemoryFileSystem files;
  const auto damage = [&files](const std::string& line) {
    files.Put(kPath, "[MISC]\nLang=2\n" + line + "\n");
  };
  const auto kept = [&files](const std::string& suffix) {
    fs::path copy = kPath;
    copy += suffix;
    const Bytes* bytes = files.Get(copy);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("none");
  };
  SettingsStore store(kPath, files);
  damage("first damage");
  ASSERT_TRUE(store.Save("MISC", "Lang", "1").ok());
  damage("second damage");
  ASSERT_TRUE(store.Save("MISC", "Lang", "1").ok());
  damage("first damage");
  ASSERT_TRUE(store.Save("MISC", "Lang", "1").ok());
  EXPECT_EQ(kept(".damaged"), "[MISC]\nLang=2\nfirst damage\n");
  EXPECT_EQ(kept(".damaged.2"), "[MISC]\nLang=2\nsecond damage\n");
  EXPECT_EQ(kept(".damaged.3"), "none");
  EXPECT_EQ(store.Get("MISC", "Lang"), "1");
  EXPECT_EQ(FileText(files).find("damage"), std::string::npos);
}

// A change to what the file holds already (written by this program, or by another since,
// or under a key or section spelled in other case) leaves the file untouched; a real
// change writes it.
TEST(SettingsStore, AValueTheFileHoldsAlreadyWritesNothing) {
  using Change = std::function<Status(SettingsStore&)>;
  struct Row {
    const char* name;
    const char* other_program_writes;  // the file another program writes before the change
    Change change;
    bool writes;
  };
  const std::vector<Row> rows = {
      {"the same value again", nullptr, [](SettingsStore& s) { return s.Save("MISC", "Lang", "2"); }, false},
      {"other case", nullptr, [](SettingsStore& s) { return s.Save("misc", "LANG", "2"); }, false},
      {"the value another program wrote", "[MISC]\nLang=3\n",
       [](SettingsStore& s) { return s.Save("MISC", "Lang", "3"); }, false},
      {"delete a value not there", nullptr, [](SettingsStore& s) { return s.DeleteValue("MISC", "Missing"); },
       false},
      {"delete a section not there", nullptr, [](SettingsStore& s) { return s.DeleteSection("Missing"); },
       false},
      {"a new value", nullptr, [](SettingsStore& s) { return s.Save("MISC", "Lang", "1"); }, true},
      {"a new key", nullptr, [](SettingsStore& s) { return s.Save("MISC", "Other", "2"); }, true},
      {"back to the value another program replaced", "[MISC]\nLang=3\n",
       [](SettingsStore& s) { return s.Save("MISC", "Lang", "2"); }, true},
  };
  for (const Row& row : rows) {
    MemoryFileSystem files;
    SettingsStore store(kPath, files);
    ASSERT_TRUE(store.Save("MISC", "Lang", "2").ok());
    if (row.other_program_writes != nullptr) files.Put(kPath, std::string(row.other_program_writes));
    // Every write gives the file a new stamp.
    const std::optional<FileStamp> before = files.Stamp(kPath);
    EXPECT_TRUE(row.change(store).ok()) << row.name;
    EXPECT_EQ(files.Stamp(kPath) != before, row.writes) << row.name;
  }
}

TEST(SettingsStore, UnreadableOrMissingFileGivesDefaults) {
  MemoryFileSystem files;
  files.Put(kPath, std::string("[MISC]\nLang=2\n"));
  files.FailReadsOf(kPath);
  SettingsStore store(kPath, files);
  EXPECT_EQ(store.Get("MISC", "Lang", "1"), "1");
  MemoryFileSystem empty;
  SettingsStore fresh(kPath, empty);
  EXPECT_EQ(fresh.Get("MISC", "Lang", "1"), "1");
}

TEST(SettingsStore, FailedWriteIsReportedAndBatchWritesOnce) {
  MemoryFileSystem files;
  SettingsStore store(kPath, files);
  {
    SettingsStore::Batch batch(store);
    EXPECT_TRUE(store.Save("Indicator", "A", "1").ok());
    EXPECT_TRUE(store.Save("Indicator", "B", "2").ok());
    EXPECT_EQ(files.Get(kPath), nullptr);  // nothing written while the batch is open
  }
  EXPECT_NE(FileText(files).find("B=2"), std::string::npos);
  files.FailWritesOf(kPath);
  EXPECT_FALSE(store.Save("Indicator", "A", "3").ok());
  EXPECT_FALSE(store.LastWriteStatus().ok());
  EXPECT_NE(FileText(files).find("A=1"), std::string::npos);
}

// Another program writes the file between two writes of this one: a value this program
// never writes, one it writes too, and a damaged line.
TEST(SettingsStore, AnotherWriterBetweenTwoWritesKeepsWhatItWrote) {
  MemoryFileSystem files;
  SettingsStore store(kPath, files);
  ASSERT_TRUE(store.Save("MISC", "Lang", "1").ok());
  ASSERT_TRUE(store.Save("Misc", "LastItems", "0,1,2,3").ok());
  files.Put(kPath, std::string("[MISC]\nLang=2\nLastItems=0,1,2,3\nFeedFormat=MS\nno equals sign\n"
                               "[Directories]\nDataPath=/elsewhere\n"));

  EXPECT_EQ(store.Get("MISC", "FeedFormat", "PK"), "MS");  // read as the file holds it now
  EXPECT_EQ(store.DamagedLineCount(), 1);
  // The value this program had before: still its write, and it wins, coming later.
  ASSERT_TRUE(store.Save("MISC", "Lang", "1").ok());
  {
    SettingsStore::Batch batch(store);
    batch.Save("Misc", "LastPortfolio", "/p/a.pfo");
    files.Put(kPath, FileText(files) + "[Indicator]\nRSI=9\n");  // written while the batch is open
  }
  ASSERT_TRUE(store.LastWriteStatus().ok());

  SettingsStore next_start(kPath, files);
  for (const auto& [section, key, value] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"MISC", "FeedFormat", "MS"},
           {"Directories", "DataPath", "/elsewhere"},
           {"MISC", "Lang", "1"},
           {"MISC", "LastItems", "0,1,2,3"},
           {"MISC", "LastPortfolio", "/p/a.pfo"},
           {"Indicator", "RSI", "9"}})
    EXPECT_EQ(next_start.Get(section, key, "missing"), value) << key;
  // The damaged line is left out of the file and kept beside it, as at start.
  EXPECT_EQ(FileText(files).find("no equals sign"), std::string::npos);
  fs::path backup = kPath;
  backup += ".damaged";
  ASSERT_NE(files.Get(backup), nullptr);
  EXPECT_NE(std::string(files.Get(backup)->begin(), files.Get(backup)->end()).find("no equals sign"),
            std::string::npos);
  EXPECT_EQ(next_start.DamagedLineCount(), 0);
}

// On disk, a change is seen whether the other program replaces the file or rewrites it in
// place; a file removed meanwhile is written anew with only this program's values.
TEST(SettingsStore, ReadsFollowTheFileOnDisk) {
  const test::TempFolder dir("pk-settings");
  const fs::path path = dir.path() / "settings.ini";
  SettingsStore store(path);
  ASSERT_TRUE(store.Save("MISC", "Lang", "1").ok());
  EXPECT_EQ(store.Get("MISC", "FeedFormat", "PK"), "PK");
  ASSERT_TRUE(SettingsStore(path).Save("MISC", "FeedFormat", "MS").ok());  // replaced
  EXPECT_EQ(store.Get("MISC", "FeedFormat", "PK"), "MS");
  std::ofstream(path, std::ios::trunc) << "[MISC]\nLang=1\nFeedFormat=XX\n";  // in place
  EXPECT_EQ(store.Get("MISC", "FeedFormat", "PK"), "XX");
  fs::remove(path);
  EXPECT_FALSE(store.Has("MISC", "Lang"));
  ASSERT_TRUE(store.Save("MISC", "Lang", "2").ok());
  EXPECT_EQ(SettingsStore(path).Keys("MISC"), std::vector<std::string>{"Lang"});
}

TEST(SettingsStore, DefaultPathFollowsTheEnvironment) {
  ::setenv("PK_SETTINGS_DIR", "/tmp/pk-test-settings", 1);
  EXPECT_EQ(SettingsStore::DefaultPath(), fs::path("/tmp/pk-test-settings/settings.ini"));
  ::unsetenv("PK_SETTINGS_DIR");
  ::setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(SettingsStore::DefaultPath(), fs::path("/tmp/xdg/Pelmora Kastrin 2/settings.ini"));
}

}  // namespace
}  // namespace pk
