// The start-up settings: folders, storage mode, the MetaStock folder scan, the missing data
// folder, the failure box, and the small settings and file checks start-up relies on.
#include "shell/startup_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>

#include "support/temp_folder.h"
#include "support/testdata.h"

namespace pk {
namespace {

// Each empty optional leaves its value out of the settings file, so the load sees it as missing.
struct Row {
  const char* name;
  std::optional<const char*> feed_format, data_path, general, saved_toolbars;
  // When true, /data/A/MASTER is created, which makes /data/A the only folder the scan can find.
  bool data_folder_exists;
  // Expected:
  StartupSettingsOutcome outcome;
  bool metastock;
  // Expected with one trailing separator, as DataFolderFromSetting adds it.
  const char* data_folder;
  bool use_general;
  bool use_saved_toolbars;
};

class LoadStartupSettingsTable : public ::testing::TestWithParam<Row> {};

TEST_P(LoadStartupSettingsTable, ReadsModesFoldersAndPreferences) {
  const Row& row = GetParam();
  MemoryFileSystem files;
  // /data exists in every row. DataPathNamesNoFolder relies on /nowhere not existing, and
  // DataPathNamesAFile relies on /data/A/MASTER being a file.
  files.AddFolder("/data");
  SettingsStore store("/cfg/settings.ini", files);
  // Path is written in every row, so ProgramFolder is always expected as "/prog/" and the labels
  // file is looked for under it.
  EXPECT_TRUE(store.Save("Directories", "Path", "/prog/").ok());
  if (row.feed_format) {
    EXPECT_TRUE(store.Save("MISC", "FeedFormat", *row.feed_format).ok());
  }
  if (row.data_path) {
    EXPECT_TRUE(store.Save("Directories", "DataPath", *row.data_path).ok());
  }
  if (row.general) {
    EXPECT_TRUE(store.Save("Indicator", "UseGeneralIndicatorParameters", *row.general).ok());
  }
  if (row.saved_toolbars) {
    EXPECT_TRUE(store.Save("Misc", "UseSavedToolbarSettings", *row.saved_toolbars).ok());
  }
  if (row.data_folder_exists) files.Put("/data/A/MASTER", "x");
  // This snapshot is compared after the load to show that LoadStartupSettings writes nothing to
  // the settings file.
  const Bytes settings_before = *files.Get("/cfg/settings.ini");

  RecordingPresenter presenter;
  const ShellEnvironment env{store, files, presenter};
  ShellState state;
  // These values are set so that the load must change them. PortfolioOpen must end false.
  // UseGeneralParameters starts opposite to the row's expectation. LabelSets[1] of the active
  // chart starts at 7 and must end at 0.
  state.Portfolio.PortfolioOpen = true;
  state.Parameters.UseGeneralParameters = !row.use_general;
  state.Chart.LabelSets = {0, 7};
  state.Chart.ActiveChartIndex = 1;
  // A labels file with header version 1 and one label line for ABJ-Dag, so a successful load has
  // something to enumerate.
  files.Put("/prog/TextLabels.dat", "PK2 TextLabels 1\nABJ-Dag\t45000\t101.5\t255\tTopp\n");
  // True when enumerating the labels shown for ABJ-Dag from index 0 returns nonzero; only called
  // once the load has built the store.
  const auto label_store_read = [&state] {
    return state.Labels.EnumStockLabels(state.Labels.ShowStockLabels("ABJ-Dag"), 0) != 0;
  };

  EXPECT_EQ(LoadStartupSettings(state, env), row.outcome);
  EXPECT_FALSE(state.Portfolio.PortfolioOpen);
  EXPECT_EQ(state.Startup.ProgramFolder, "/prog/");
  EXPECT_EQ(state.Startup.MetaStockMode, row.metastock);
  EXPECT_EQ(state.Startup.DataFolder, row.data_folder);
  EXPECT_EQ(*files.Get("/cfg/settings.ini"), settings_before) << "start-up settings write nothing";
  // A missing data folder gives exactly one exclamation box with OK that names the folder. The
  // load stops before the reader handle, the recalculation flag and the label store are set.
  if (row.outcome == StartupSettingsOutcome::DataFolderMissing) {
    ASSERT_EQ(presenter.shown().size(), 1u);
    EXPECT_EQ(presenter.last().text, "Nembra Uplink not installed!\n" + state.Startup.DataFolder);
    EXPECT_EQ(presenter.last().title, "Nembra Uplink Validation");
    EXPECT_EQ(presenter.last().icon, MessageIcon::Exclamation);
    EXPECT_EQ(presenter.last().buttons, MessageButtons::Ok);
    EXPECT_EQ(state.MetaStockReaderHandle, nullptr);
    EXPECT_FALSE(state.Redraw.RecalcNeeded);
    EXPECT_FALSE(state.Labels.HasStore());
    return;
  }
  EXPECT_TRUE(presenter.shown().empty());
  EXPECT_EQ(state.Parameters.UseGeneralParameters, row.use_general);
  EXPECT_EQ(state.Startup.UseSavedToolbarSettings, row.use_saved_toolbars);
  EXPECT_TRUE(state.Redraw.RecalcNeeded);
  EXPECT_EQ(state.Chart.LabelSets[1], 0);
  // A reader handle exists only in the scan mode.
  EXPECT_EQ(state.MetaStockReaderHandle != nullptr, row.metastock);
  // Both storage modes keep their text labels.
  EXPECT_TRUE(state.Labels.HasStore());
  EXPECT_TRUE(label_store_read());
  if (row.metastock) {
    // With only /data/A/MASTER present, the scan finds exactly /data/A.
    EXPECT_EQ(state.Startup.MetaStockFolders, std::vector<fs::path>{"/data/A"});
  } else {
    EXPECT_TRUE(state.Startup.MetaStockFolders.empty()) << "own files never scan";
  }
}

using O = StartupSettingsOutcome;
// In these rows, a missing FeedFormat or exactly "PK" gives own files, while "pk" or "MS" gives
// the scan mode. "/data" and "/data/" both end as "/data/". A missing DataPath ends as "Empty/"
// and counts as a missing folder. UseSavedToolbarSettings reads "true" and "-1" as true, and "0",
// "maybe" or nothing as false. UseGeneralParameters ends true only in ExactPK.
INSTANTIATE_TEST_SUITE_P(
    Rows, LoadStartupSettingsTable,
    ::testing::Values(
        Row{"Defaults", {}, "/data", {}, {}, true, O::Loaded, false, "/data/", false, false},
        Row{"ExactPK", "PK", "/data/", "True", "true", true, O::Loaded, false, "/data/", true, true},
        Row{"LowerCasePkIsMetaStock", "pk", "/data", "true", "-1", true, O::Loaded, true, "/data/", false,
            true},
        Row{"OtherFormat", "MS", "/data", "False", "0", true, O::Loaded, true, "/data/", false, false},
        Row{"BadToolbarTextTakesDefault",
            "PK",
            "/data",
            {},
            "maybe",
            true,
            O::Loaded,
            false,
            "/data/",
            false,
            false},
        Row{"MissingDataPath", "PK", {}, {}, {}, true, O::DataFolderMissing, false, "Empty/", false, false},
        Row{"DataPathNamesNoFolder",
            "MS",
            "/nowhere",
            {},
            {},
            true,
            O::DataFolderMissing,
            true,
            "/nowhere/",
            false,
            false},
        Row{"DataPathNamesAFile",
            "PK",
            "/data/A/MASTER",
            {},
            {},
            true,
            O::DataFolderMissing,
            false,
            "/data/A/MASTER/",
            false,
            false}),
    [](const auto& info) { return std::string(info.param.name); });

// A file system that breaks down on one file.
class BreakingFiles final : public FileSystem {
 public:
  // Every call is forwarded to the wrapped memory file system, except ReadAll of the one broken
  // path, which throws instead of returning an error result.
  BreakingFiles(MemoryFileSystem& files, fs::path broken) : files_(files), broken_(std::move(broken)) {}
  Result<Bytes> ReadAll(const fs::path& p) const override {
    if (p == broken_) throw std::runtime_error("device error");
    return files_.ReadAll(p);
  }
  Status WriteAtomic(const fs::path& p, std::span<const std::uint8_t> b) override {
    return files_.WriteAtomic(p, b);
  }
  bool Exists(const fs::path& p) const override { return files_.Exists(p); }
  bool IsDirectory(const fs::path& p) const override { return files_.IsDirectory(p); }
  Status Remove(const fs::path& p) override { return files_.Remove(p); }
  std::vector<std::string> List(const fs::path& folder) const override { return files_.List(folder); }

 private:
  MemoryFileSystem& files_;
  fs::path broken_;
};

// The throw while reading /prog/TextLabels.dat must become Failed and one critical box. Because
// the recalculation flag is already set, the labels file must be read after that flag.
TEST(LoadStartupSettings, FailureShowsTheBoxAndSkipsTheRest) {
  MemoryFileSystem memory;
  memory.AddFolder("/data");
  memory.Put("/prog/TextLabels.dat", "PK2 TextLabels 1\n");
  SettingsStore store("/cfg/settings.ini", memory);
  EXPECT_TRUE(store.Save("Directories", "Path", "/prog/").ok());
  EXPECT_TRUE(store.Save("Directories", "DataPath", "/data").ok());
  BreakingFiles files(memory, "/prog/TextLabels.dat");
  RecordingPresenter presenter;
  ShellState state;

  EXPECT_EQ(LoadStartupSettings(state, {store, files, presenter}), StartupSettingsOutcome::Failed);
  ASSERT_EQ(presenter.shown().size(), 1u);
  EXPECT_EQ(presenter.last().text, "Some files of MetaStock are missing");
  EXPECT_EQ(presenter.last().title, "Pelmora Kastrin 2");
  EXPECT_EQ(presenter.last().icon, MessageIcon::Critical);
  EXPECT_TRUE(state.Redraw.RecalcNeeded) << "set before the label store";
}

// A header with an unknown version still gives Loaded and no box. The 17 bytes of "PK2 TextLabels
// 9\n" must stay unchanged, so the file is neither rewritten nor removed.
TEST(LoadStartupSettings, UnreadableLabelStoreIsNoFailure) {
  MemoryFileSystem files;
  files.AddFolder("/data");
  files.Put("/prog/TextLabels.dat", "PK2 TextLabels 9\n");  // a later version
  SettingsStore store("/cfg/settings.ini", files);
  EXPECT_TRUE(store.Save("Directories", "Path", "/prog/").ok());
  EXPECT_TRUE(store.Save("Directories", "DataPath", "/data").ok());
  RecordingPresenter presenter;
  ShellState state;
  EXPECT_EQ(LoadStartupSettings(state, {store, files, presenter}), StartupSettingsOutcome::Loaded);
  EXPECT_TRUE(presenter.shown().empty());
  EXPECT_EQ(files.Get("/prog/TextLabels.dat")->size(), 17u) << "left alone";
}

// ---- the MetaStock folder scan on real folders ----

// A file system whose listed folders cannot be read.
class UnreadableFolders final : public FileSystem {
 public:
  // The set is stored normalized, and List normalizes the asked path before looking it up. A
  // folder in the set lists as empty while every other call goes to the real disk.
  explicit UnreadableFolders(std::set<fs::path> unreadable) : unreadable_(std::move(unreadable)) {}
  Result<Bytes> ReadAll(const fs::path& p) const override { return disk_.ReadAll(p); }
  Status WriteAtomic(const fs::path& p, std::span<const std::uint8_t> b) override {
    return disk_.WriteAtomic(p, b);
  }
  bool Exists(const fs::path& p) const override { return disk_.Exists(p); }
  bool IsDirectory(const fs::path& p) const override { return disk_.IsDirectory(p); }
  Status Remove(const fs::path& p) override { return disk_.Remove(p); }
  bool IsSymlink(const fs::path& p) const override { return disk_.IsSymlink(p); }
  std::vector<std::string> List(const fs::path& folder) const override {
    return unreadable_.count(folder.lexically_normal()) ? std::vector<std::string>{} : disk_.List(folder);
  }

 private:
  RealFileSystem disk_;
  std::set<fs::path> unreadable_;
};

// This runs the whole load with a FeedFormat other than PK, so the scan runs, and returns the
// folders it found. Settings live in memory, and any box or non-Loaded outcome fails the calling
// test.
std::vector<fs::path> ScanWithSettings(const fs::path& data_folder, FileSystem& files) {
  MemoryFileSystem settings_files;
  SettingsStore store("/cfg/settings.ini", settings_files);
  EXPECT_TRUE(store.Save("MISC", "FeedFormat", "MetaStock").ok());
  EXPECT_TRUE(store.Save("Directories", "DataPath", data_folder.string()).ok());
  RecordingPresenter presenter;
  ShellState state;
  EXPECT_EQ(LoadStartupSettings(state, {store, files, presenter}), StartupSettingsOutcome::Loaded);
  EXPECT_TRUE(presenter.shown().empty());
  return state.Startup.MetaStockFolders;
}

// Creates the parent folders and a one-byte file. The ASSERT inside this void helper returns only
// from Touch, not from the calling test.
void Touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
  ASSERT_TRUE(fs::is_regular_file(file));
}

// The expected order A/deep, b, b/inner, D ignores case: byte order would put D before b. The data
// folder itself is not listed despite its MASTER. b counts through EMASTER and b/inner through the
// lower-case master. The search goes below A, which has no marker.
TEST(MetaStockScan, OrderCaseExclusionLinksAndUnreadableFolders) {
  test::TempFolder temp("pk-shell-scan");
  const fs::path data = temp.path() / "data";
  Touch(data / "MASTER");  // the data folder itself is no group
  Touch(data / "b" / "EMASTER");
  Touch(data / "b" / "inner" / "master");  // lower case, from a Windows disk
  Touch(data / "A" / "x.txt");
  Touch(data / "A" / "deep" / "MASTER");  // found below a folder that is none
  Touch(data / "C" / "MASTER");
  Touch(data / "C" / "hidden" / "MASTER");  // below an unreadable folder
  Touch(data / "D" / "MASTER");
  // The cycle must not make the scan repeat b. E, a link to D, must not add a second entry.
  fs::create_directory_symlink(data, data / "b" / "loop");  // a cycle
  fs::create_directory_symlink(data / "D", data / "E");     // a link to a MetaStock folder

  // C lists as empty, so neither C (despite its MASTER) nor C/hidden below it is found.
  UnreadableFolders files({(data / "C").lexically_normal()});
  EXPECT_EQ(ScanWithSettings(data, files),
            (std::vector<fs::path>{data / "A" / "deep", data / "b", data / "b" / "inner", data / "D"}));
}

TEST(MetaStockScan, MoreThan255FoldersAllBecomeGroups) {
  MemoryFileSystem files;  // the count is the point here; links are covered on disk above
  for (int i = 0; i < 300; ++i) {
    // Dropping the leading 1 of 1000 + i gives three digits, so i = 5 gives F005 and the names
    // sort in creation order.
    const std::string number = std::to_string(1000 + i).substr(1);
    files.Put("/data/F" + number + "/MASTER", "x");
  }
  const std::vector<fs::path> folders = ScanWithSettings("/data", files);
  ASSERT_EQ(folders.size(), 300u);
  // Index 255 is F255, so the scan keeps going past 255 folders and does not cap the count.
  EXPECT_EQ(folders[255], fs::path("/data/F255")) << "group 256 is an ordinary group";
  EXPECT_EQ(folders.back(), fs::path("/data/F299"));
}

TEST(MetaStockScan, SharedTestFoldersIncludingLowerCaseNames) {
  PK_REQUIRE_TESTDATA("metastock");
  RealFileSystem disk;
  const fs::path data = test::TestDataDir() / "metastock";
  const std::vector<fs::path> folders = ScanWithSettings(data, disk);
  std::vector<std::string> names;
  // Only the last path component is compared, which keeps the expectation independent of where the
  // test data lives.
  for (const fs::path& folder : folders) names.push_back(folder.filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"atem-bbfinance", "atem-equis-b", "atem-stooq",
                                             "metastock2pd-futures"}));
}

// ---- small pieces ----

TEST(StartupSettings, HelpFileAndItsMessage) {
  ShellState state;
  // With no ProgramFolder set, the help file name gets the literal prefix Empty.
  SetHelpFile(state);
  EXPECT_EQ(state.Startup.HelpFile, "EmptyPelmoraKastrin2.chm");
  state.Startup.ProgramFolder = "/home/u/.local/share/Pelmora Kastrin 2/";
  SetHelpFile(state);
  EXPECT_EQ(state.Startup.HelpFile, "/home/u/.local/share/Pelmora Kastrin 2/PelmoraKastrin2.chm");
  // The message keeps a space on each side of the file name inside the quotes.
  EXPECT_EQ(HelpFileMissingText(), "file ' PelmoraKastrin2.chm ' missing");
}

TEST(StartupSettings, ByteSettingsFallBackOnAnythingButZeroTo255) {
  MemoryFileSystem files;
  SettingsStore store("/s.ini", files);
  // Each pair is a stored text and the expected result with default 1. " 7 " reads as 7 and "2,5"
  // as its leading 2. "3x", "abc", "", "256", "-1" and a missing value all give the default.
  const std::pair<std::optional<const char*>, int> rows[] = {
      {{}, 1},   {"2", 2},   {" 7 ", 7}, {"0", 0},   {"255", 255}, {"256", 1},
      {"-1", 1}, {"abc", 1}, {"", 1},    {"2,5", 2}, {"3x", 1},
  };
  for (const auto& [stored, expected] : rows) {
    // Each row overwrites or deletes the same value, so no row sees the previous one's text.
    if (stored)
      EXPECT_TRUE(store.Save("Misc", "Lang", *stored).ok());
    else
      EXPECT_TRUE(store.DeleteValue("Misc", "Lang").ok());
    EXPECT_EQ(ReadByteSetting(store, "Misc", "Lang", 1), expected) << (stored ? *stored : "(missing)");
  }
}

// FileExists and FolderExists each accept only their own kind. Both return false for an empty path
// and for a path below a file. DataFolderFromSetting adds a trailing separator only when one is
// missing.
TEST(StartupSettings, FileAndFolderChecks) {
  test::TempFolder temp("pk-shell-exists");
  Touch(temp.path() / "file.dat");
  const std::string file = (temp.path() / "file.dat").string();
  const std::string folder = temp.path().string();
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FolderExists(file)) << "a file is no folder";
  EXPECT_TRUE(FolderExists(folder));
  EXPECT_FALSE(FileExists(folder)) << "a folder is no file";
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FolderExists(""));
  EXPECT_FALSE(FileExists(folder + "/missing"));
  EXPECT_FALSE(FolderExists(file + "/below-a-file"));
  EXPECT_EQ(DataFolderFromSetting("/d"), "/d/");
  EXPECT_EQ(DataFolderFromSetting("/d/"), "/d/");
}

}  // namespace
}  // namespace pk
