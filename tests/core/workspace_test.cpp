// The workspace file: slot layout, reading and writing through the file seam, and the
// start-up synchronisation with the catalogue.
#include "core/workspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>

#include "core/record_io.h"
#include "core/text_codec.h"
#include "support/counting_file_system.h"

namespace pk {
namespace {

// The program folder for every fixture test. Each test starts from an empty MemoryFileSystem, so a
// path is present only if the test or the code under test puts it there.
const fs::path kFolder = "/prog";
// The lower-case shared file inside kFolder. The letter-case test expects this exact path to stay
// absent when the file already exists as "WSPSET.DAT".
const fs::path kFile = "/prog/wspset.dat";

// Records what a sync or write reports, so tests can compare the whole sequence of statuses and
// percents.
struct RecordingProgress final : SplashProgress {
  void SetStatus(std::string_view text) override { statuses.emplace_back(text); }
  void SetProgress(int percent) override {
    // Checked before the push, so `percents` keeps only the calls that succeeded. With
    // fail_at_call 2, the third call throws and two percents stay recorded; the default -1 never
    // equals a size.
    if (static_cast<int>(percents.size()) == fail_at_call) throw std::runtime_error("progress bar gone");
    percents.push_back(percent);
  }
  std::vector<std::string> statuses;
  std::vector<int> percents;
  int fail_at_call = -1;
};

// A record that tells its origin apart: MAV1, FishLongest and a stored line carry `mark`.
WorkspaceRecord Marked(const std::string& name, int mark) {
  // FishShortest and FishStep are the same for every mark. Only MAV1, FishLongest and Date1 of
  // line (2, 5) tell two marked records apart.
  WorkspaceRecord record = FreshWorkspaceRecord(name);
  record.Parameters.MAV1 = mark;
  record.FishLongest = 100 + mark;
  record.FishShortest = 2;
  record.FishStep = 3;
  record.Lines.Line(2, 5).InUse = kFlagTrue;
  record.Lines.Line(2, 5).Date1 = 45000 + mark;
  return record;
}

// Each test gets a fresh file system, presenter and language state.
class WorkspaceTest : public ::testing::Test {
 protected:
  // The Messenger points at this fixture's presenter and language, so any message shown during a
  // call can be checked through presenter.shown().
  Messenger messenger() { return Messenger{&presenter, &language}; }

  // A table of records named `names`, each marked with its position.
  static WorkspaceState TableOf(const std::vector<std::string>& names) {
    WorkspaceState state;
    // Marks count from 1, so TableOf({"A", "B"}) gives B a record with MAV1 2 and FishLongest 102.
    for (size_t k = 0; k < names.size(); ++k)
      state.Workspace.push_back(Marked(names[k], static_cast<int>(k + 1)));
    return state;
  }
  // Names(3) gives "Object 1" to "Object 3". Passing "New " as the prefix makes names that match
  // no record of a default table.
  static std::vector<std::string> Names(int count, const std::string& prefix = "Object ") {
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k) names.push_back(prefix + std::to_string(k));
    return names;
  }

  MemoryFileSystem files;
  RecordingPresenter presenter;
  LanguageState language;
};

// ---- slot layout ----

TEST(WorkspaceSlot, GoldenSlotCheckedByHand) {
  // Every offset below is fixed by hand. The name takes bytes 0 to 19, the parameter block 20 to
  // 237, the three fish fields 238 to 249, and the trend lines start at 250.
  WorkspaceRecord record = FreshWorkspaceRecord("Sköld");
  record.FishLongest = 200;
  record.FishShortest = 5;
  record.FishStep = 3;
  TrendLine& line = record.Lines.Line(2, 1);
  line.InUse = kFlagTrue;
  line.Date1 = 45323.0;  // 2024-02-01
  line.Date2 = 45323.5;
  line.Price1 = 12.5f;
  line.FibMember = kFlagTrue;
  line.LineStyle = 1;
  line.GroupPlace = 7;
  line.Color = 0x00336699;  // red 0x99, green 0x66, blue 0x33
  record.Lines.Line(1, 2).InUse = kFlagTrue;

  // The slot is exactly one record long, the size the reader divides the file length by.
  std::vector<std::uint8_t> slot(kWorkspaceRecordSize);
  PackWorkspaceRecord(record, slot);
  // Copies n bytes of the packed slot starting at offset `at`.
  auto bytes = [&](size_t at, size_t n) {
    return std::vector<std::uint8_t>(slot.begin() + at, slot.begin() + at + n);
  };
  using B = std::vector<std::uint8_t>;

  // "ö" is packed as the single Latin-1 byte 0xF6, and the name is padded with spaces, not zeros,
  // to 20 bytes.
  B name = {'S', 'k', 0xF6, 'l', 'd'};
  name.resize(20, ' ');
  EXPECT_EQ(bytes(0, 20), name);
  const auto block = PackParameterSet(InitParameterDefaults());
  EXPECT_EQ(bytes(20, 218), B(block.begin(), block.end()));
  // Whole numbers are four bytes with the low byte first: 200 is C8 00 00 00.
  EXPECT_EQ(bytes(238, 4), (B{200, 0, 0, 0}));  // FishLongest first
  EXPECT_EQ(bytes(242, 4), (B{5, 0, 0, 0}));
  EXPECT_EQ(bytes(246, 4), (B{3, 0, 0, 0}));

  // The period varies fastest.
  EXPECT_EQ(WorkspaceLineOffset(2, 1), 284u);
  // One line is 2+8+8+4+4+2+1+1+4 = 34 bytes. A true flag is packed as FF FF, and the dates are
  // eight-byte doubles with the low byte first.
  EXPECT_EQ(bytes(284, 34), (B{0xFF, 0xFF,                                      // InUse
                               0x00, 0x00, 0x00, 0x00, 0x60, 0x21, 0xE6, 0x40,  // Date1 45323.0
                               0x00, 0x00, 0x00, 0x00, 0x70, 0x21, 0xE6, 0x40,  // Date2 45323.5
                               0x00, 0x00, 0x48, 0x41,                          // Price1 12.5f
                               0x00, 0x00, 0x00, 0x00,                          // Price2
                               0xFF, 0xFF,                                      // FibMember
                               0x01, 0x07,                                      // LineStyle, GroupPlace
                               0x99, 0x66, 0x33, 0x00}));                       // Color, red low
  // Line (1, 2) sits three lines after line (1, 1): 250 + 3×34 = 352. So each group holds three
  // periods.
  EXPECT_EQ(WorkspaceLineOffset(1, 2), 352u);
  EXPECT_EQ(bytes(352, 2), (B{0xFF, 0xFF}));
  // Line (1, 1) was never set, so all of its bytes are zero.
  EXPECT_EQ(bytes(250, 34), B(34, 0));  // line (1, 1) free
  // 30 groups of 3 lines give 90 lines: 250 + 90×34 = 3310, which is the whole record.
  EXPECT_EQ(WorkspaceLineOffset(3, 30) + kTrendLineSize, kWorkspaceRecordSize);

  EXPECT_EQ(UnpackWorkspaceRecord(slot), record);
}

// Random bytes test that unpacking and repacking changes no byte of the slot, including values
// that real records would not hold. The fixed seed makes the three rounds repeat.
TEST(WorkspaceSlot, AnySlotRoundTripsByteForByte) {
  std::mt19937 random(6);
  for (int round = 0; round < 3; ++round) {
    std::vector<std::uint8_t> slot(kWorkspaceRecordSize);
    for (auto& b : slot) b = static_cast<std::uint8_t>(random());
    std::vector<std::uint8_t> again(kWorkspaceRecordSize);
    PackWorkspaceRecord(UnpackWorkspaceRecord(slot), again);
    EXPECT_EQ(again, slot) << "round " << round;
  }
}

// ---- reading and writing ----

TEST_F(WorkspaceTest, RecordCountIsLengthDivRecordSize) {
  // The count is the file length divided by 3310, rounded down. 9929 bytes give 2 records, and a
  // trailing partial record is dropped without a message.
  const struct {
    size_t length;
    std::int32_t records;
  } rows[] = {{0, 0}, {3309, 0}, {3310, 1}, {6620, 2}, {6620 + 3309, 2}};
  for (const auto& row : rows) {
    files.Put(kFile, Bytes(row.length, 0x20));
    // The table starts with five records, so each row also shows that the read replaces the table
    // rather than adding to it.
    WorkspaceState state = TableOf(Names(5));
    EXPECT_TRUE(
        ReadWorkspaceSettings(state, files, kFolder, messenger(), WorkspaceReadKind::NewChartWindow).ok());
    EXPECT_EQ(state.WorkspaceCount(), row.records) << row.length << " bytes";
  }
  EXPECT_TRUE(presenter.shown().empty());
}

TEST_F(WorkspaceTest, WriteThenReadGivesTheSameTable) {
  const WorkspaceState written = TableOf({"Alfa", "Beta", "Gamma"});
  RecordingProgress progress;
  ASSERT_TRUE(WriteWorkspaceSettings(written, files, kFolder, messenger(), &progress).ok());
  ASSERT_NE(files.Get(kFile), nullptr);
  EXPECT_EQ(files.Get(kFile)->size(), 3 * kWorkspaceRecordSize);
  // Each percent is records done ×100 / 3, cut to its whole part: 200/3 = 66.7 gives 66, not 67.
  EXPECT_EQ(progress.percents, (std::vector<int>{33, 66, 100}));  // whole part

  WorkspaceState read;
  ASSERT_TRUE(
      ReadWorkspaceSettings(read, files, kFolder, messenger(), WorkspaceReadKind::NewChartWindow).ok());
  EXPECT_EQ(read.Workspace, written.Workspace);
}

// Only an upper-case file exists. The read finds it, and the write goes back to that same name
// instead of creating "wspset.dat" beside it.
TEST_F(WorkspaceTest, FileInAnotherLetterCaseIsReadAndReplaced) {
  std::vector<std::uint8_t> slot(kWorkspaceRecordSize);
  PackWorkspaceRecord(Marked("Alfa", 1), slot);
  files.Put("/prog/WSPSET.DAT", Bytes(slot));
  WorkspaceState state;
  ASSERT_TRUE(ReadWorkspaceSettings(state, files, kFolder, messenger(), WorkspaceReadKind::StartUp).ok());
  ASSERT_EQ(state.WorkspaceCount(), 1);
  state.Record(1).FishStep = 9;
  ASSERT_TRUE(WriteWorkspaceSettings(state, files, kFolder, messenger()).ok());
  EXPECT_EQ(files.Get(kFile), nullptr);
  // Reads FishStep from the first record of the rewritten upper-case file. That it reads 9 shows
  // the record was written under that name.
  EXPECT_EQ(GetI32(*files.Get("/prog/WSPSET.DAT"), kWorkspaceFishStepAt), 9);
}

// At start-up a missing file is not an error. The table that was there before the call is emptied.
TEST_F(WorkspaceTest, MissingFileAtStartUpIsAnEmptyTableWithoutMessage) {
  WorkspaceState state = TableOf(Names(2));
  EXPECT_TRUE(ReadWorkspaceSettings(state, files, kFolder, messenger(), WorkspaceReadKind::StartUp).ok());
  EXPECT_EQ(state.WorkspaceCount(), 0);
  EXPECT_TRUE(presenter.shown().empty());
}

// For a new chart window the same missing file is an error. It shows a message, and the table in
// memory is left as it was.
TEST_F(WorkspaceTest, MissingFileForNewChartWindowShowsMessageAndKeepsTable) {
  WorkspaceState state = TableOf(Names(2));
  const WorkspaceState before = state;
  EXPECT_FALSE(
      ReadWorkspaceSettings(state, files, kFolder, messenger(), WorkspaceReadKind::NewChartWindow).ok());
  EXPECT_EQ(state.Workspace, before.Workspace);
  ASSERT_EQ(presenter.shown().size(), 1u);
  EXPECT_EQ(presenter.last().text, "Felaktig sökväg.");
  EXPECT_EQ(presenter.last().title, "Felmeddelande");
}

// The read fails while the file still holds 2 records, and the start-up load then goes on with
// fresh records for the 3 catalogue objects.
TEST_F(WorkspaceTest, UnreadableFileShowsMessageAndIsNotOverwrittenAtStartUp) {
  const Bytes old(2 * kWorkspaceRecordSize, 0x41);
  files.Put(kFile, old);
  files.FailReadsOf(kFile);
  WorkspaceState state;
  const std::vector<std::string> catalogue = Names(3);
  // The load returns no error value although the read failed: the failure reaches the user only
  // through the message.
  EXPECT_FALSE(LoadWorkspaceFile(state, files, kFolder, catalogue, messenger()).has_value());
  ASSERT_EQ(presenter.shown().size(), 1u);
  EXPECT_EQ(presenter.last().text, "Felaktig sökväg.");
  // The old bytes survive, so the fresh records never replaced the stored ones.
  EXPECT_EQ(*files.Get(kFile), old);
  EXPECT_EQ(state.WorkspaceCount(), 3);  // the program still runs, on fresh records
}

// A write that fails leaves both the file on disk and the table in memory unchanged, and shows one
// message.
TEST_F(WorkspaceTest, RefusedReplaceKeepsOldFileAndShowsMessage) {
  const Bytes old(kWorkspaceRecordSize, 0x42);
  files.Put(kFile, old);
  files.FailWritesOf(kFile);
  const WorkspaceState state = TableOf(Names(4));
  const WorkspaceState before = state;
  EXPECT_FALSE(WriteWorkspaceSettings(state, files, kFolder, messenger()).ok());
  EXPECT_EQ(*files.Get(kFile), old);
  ASSERT_EQ(presenter.shown().size(), 1u);
  EXPECT_EQ(presenter.last().text, "Sökvägen är felaktig. Välj spara igen och ange en giltig sökväg.");
  EXPECT_EQ(presenter.last().title, "Felmeddelande");
  EXPECT_EQ(state.Workspace, before.Workspace);
}

// ---- synchronisation with the catalogue ----

TEST_F(WorkspaceTest, UnchangedCatalogueKeepsEveryRecord) {
  WorkspaceState state = TableOf(Names(12));
  const WorkspaceState before = state;
  // An empty optional means the sync succeeded.
  EXPECT_FALSE(FixAddRemove(state, Names(12)).has_value());
  EXPECT_EQ(state.Workspace, before.Workspace);
  // The first entry is always "". Names of objects new to the table follow it, each padded to 20
  // characters.
  EXPECT_EQ(state.NewObjectNames, (std::vector<std::string>{""}));
}

// One new object in front moves all 30 old records up one place, and only the new object gets a
// fresh record.
TEST_F(WorkspaceTest, InsertAtTheFrontOfThirtyShiftsEveryRecord) {
  WorkspaceState state = TableOf(Names(30));
  const WorkspaceState before = state;
  std::vector<std::string> catalogue = Names(30);
  catalogue.insert(catalogue.begin(), "Nykomling");
  EXPECT_FALSE(FixAddRemove(state, catalogue).has_value());
  ASSERT_EQ(state.WorkspaceCount(), 31);
  EXPECT_EQ(state.Record(1), FreshWorkspaceRecord("Nykomling"));
  EXPECT_EQ(state.Record(1).Parameters, InitParameterDefaults());
  for (int i = 2; i <= 31; ++i) EXPECT_EQ(state.Record(i), before.Record(i - 1)) << "record " << i;
  EXPECT_EQ(state.NewObjectNames, (std::vector<std::string>{"", FixedText("Nykomling", 20)}));
}

// The rotation moves Object 1 from place 1 to place 25 and Objects 2 to 25 down one place each.
// The move of 24 places is outside the window of 15 to 30 around place 25, yet the record still
// follows its name.
TEST_F(WorkspaceTest, ObjectMovedMoreThanTenPlacesIsFoundByTheFullScan) {
  WorkspaceState state = TableOf(Names(30));
  const WorkspaceState before = state;
  std::vector<std::string> catalogue = Names(30);
  std::rotate(catalogue.begin(), catalogue.begin() + 1, catalogue.begin() + 25);  // Object 1 to place 25
  EXPECT_FALSE(FixAddRemove(state, catalogue).has_value());
  EXPECT_EQ(state.Record(25), before.Record(1));
  EXPECT_EQ(state.Record(1), before.Record(2));
  // Only the leading "" is listed, so no object counts as new after a move.
  EXPECT_EQ(state.NewObjectNames.size(), 1u);
}

// The window runs from ten places before to ten places after the new position, clipped to the
// table. At 30 it is 20 to 30, which holds only the second "Twin".
TEST_F(WorkspaceTest, DuplicateNamesTakeTheFirstInTheWindowThenInTheTable) {
  // Old table of 30: "Twin" at 3 and 20.
  std::vector<std::string> old_names = Names(30);
  old_names[3 - 1] = "Twin";
  old_names[20 - 1] = "Twin";
  const struct {
    std::int32_t position;  // of "Twin" in the new catalogue
    int expected_old;
  } rows[] = {
      {5, 3},    // window 1..15 holds 3 only
      {12, 3},   // window 2..22 holds both: the first
      {25, 20},  // window 15..30 holds 20 only
      {30, 20},
  };
  for (const auto& row : rows) {
    WorkspaceState state = TableOf(old_names);
    const WorkspaceState before = state;
    std::vector<std::string> catalogue = Names(30, "New ");
    catalogue[static_cast<size_t>(row.position - 1)] = "Twin";
    EXPECT_FALSE(FixAddRemove(state, catalogue).has_value());
    EXPECT_EQ(state.Record(row.position), before.Record(row.expected_old)) << "Twin at " << row.position;
  }
  // Outside every window: the first in the table.
  WorkspaceState state = TableOf({"A", "Twin", "B", "Twin"});
  const WorkspaceState before = state;
  std::vector<std::string> catalogue = Names(20, "New ");
  catalogue[19] = "Twin";
  EXPECT_FALSE(FixAddRemove(state, catalogue).has_value());
  EXPECT_EQ(state.Record(20), before.Record(2));
}

// Records of removed objects are dropped, not kept as blanks. The byte search works because names
// are packed as plain text.
TEST_F(WorkspaceTest, RemovedObjectsLeaveNoTrace) {
  WorkspaceState state = TableOf({"Alfa", "Beta", "Gamma", "Delta", "Epsilon"});
  const WorkspaceState before = state;
  const std::vector<std::string> catalogue = {"Alfa", "Gamma", "Epsilon"};
  EXPECT_FALSE(FixAddRemove(state, catalogue).has_value());
  ASSERT_EQ(state.WorkspaceCount(), 3);
  EXPECT_EQ(state.Record(2), before.Record(3));
  EXPECT_EQ(state.Record(3), before.Record(5));
  ASSERT_TRUE(WriteWorkspaceSettings(state, files, kFolder, messenger()).ok());
  const Bytes& file = *files.Get(kFile);
  EXPECT_EQ(file.size(), 3 * kWorkspaceRecordSize);
  const std::string text(file.begin(), file.end());
  EXPECT_EQ(text.find("Beta"), std::string::npos);
  EXPECT_EQ(text.find("Delta"), std::string::npos);
}

// With an empty old table every object gets a fresh record, and none of them is listed in
// NewObjectNames.
TEST_F(WorkspaceTest, NoOldTableGivesEveryObjectAFreshRecord) {
  WorkspaceState state;
  const std::vector<std::string> catalogue = {"Alfa", "Beta"};
  EXPECT_FALSE(FixAddRemove(state, catalogue).has_value());
  ASSERT_EQ(state.WorkspaceCount(), 2);
  EXPECT_EQ(state.Record(2), FreshWorkspaceRecord("Beta"));
  // A fresh record has default trend lines, none in use.
  EXPECT_EQ(state.Record(2).Lines, StoredTrendLines{});
  EXPECT_EQ(state.NewObjectNames, (std::vector<std::string>{""}));
}

// Spaces around a name are ignored, but letter case is not. So "Tallmo"'s record is dropped, and
// "TALLMO" gets a fresh one and is listed as new.
TEST_F(WorkspaceTest, NamesCompareTrimmedAndWithCase) {
  // "Tallmo" and "TALLMO" differ only in letter case: the record of the one is no record
  // of the other.
  WorkspaceState state = TableOf({"Volby B", "Tallmo"});
  const WorkspaceState before = state;
  const std::vector<std::string> catalogue = {"  Volby B  ", "TALLMO"};
  EXPECT_FALSE(FixAddRemove(state, catalogue).has_value());
  EXPECT_EQ(state.Record(1), before.Record(1));
  EXPECT_EQ(state.Record(2), FreshWorkspaceRecord("TALLMO"));
  EXPECT_EQ(state.NewObjectNames, (std::vector<std::string>{"", FixedText("TALLMO", 20)}));
}

// Beta's fish range is written, survives a start-up load that shifts it to place 3, and is read
// back by a separate read.
TEST_F(WorkspaceTest, FishNetRangeSurvivesARestart) {
  WorkspaceState saved = TableOf({"Alfa", "Beta"});
  saved.Record(2).FishLongest = 200;
  saved.Record(2).FishShortest = 5;
  saved.Record(2).FishStep = 3;
  ASSERT_TRUE(WriteWorkspaceSettings(saved, files, kFolder, messenger()).ok());

  WorkspaceState state;  // the next start, with one object added in front
  const std::vector<std::string> catalogue = {"Nykomling", "Alfa", "Beta"};
  EXPECT_FALSE(LoadWorkspaceFile(state, files, kFolder, catalogue, messenger()).has_value());
  WorkspaceState again;
  ASSERT_TRUE(ReadWorkspaceSettings(again, files, kFolder, messenger(), WorkspaceReadKind::StartUp).ok());
  ASSERT_EQ(again.WorkspaceCount(), 3);
  EXPECT_EQ(again.Record(3).FishLongest, 200);
  EXPECT_EQ(again.Record(3).FishShortest, 5);
  EXPECT_EQ(again.Record(3).FishStep, 3);
  EXPECT_EQ(again.Record(3), saved.Record(2));
}

// At a first start the silent read of the missing file gives an empty table. The sync then makes 4
// fresh records, and because the records changed the file is written: 4 × 3310 bytes.
TEST_F(WorkspaceTest, FirstStartCreatesTheFileWithoutMessage) {
  WorkspaceState state;
  const std::vector<std::string> catalogue = Names(4);
  EXPECT_FALSE(LoadWorkspaceFile(state, files, kFolder, catalogue, messenger()).has_value());
  EXPECT_TRUE(presenter.shown().empty());
  ASSERT_NE(files.Get(kFile), nullptr);
  EXPECT_EQ(files.Get(kFile)->size(), 4 * kWorkspaceRecordSize);
  EXPECT_EQ(state.NewObjectNames, (std::vector<std::string>{""}));
}

// A start whose catalogue matches the file leaves the file alone; any change of the
// records writes it once, through the atomic write.
TEST_F(WorkspaceTest, StartUpWritesTheFileOnlyWhenTheRecordsChange) {
  // `writes` counts writes to "wspset.dat" during one start-up load.
  struct Row {
    const char* what;
    std::vector<std::string> catalogue;
    int writes;
  };
  const std::vector<std::string> saved = Names(5);
  std::vector<std::string> renamed = saved;
  renamed[2] = "Someone else";
  std::vector<std::string> swapped = saved;
  std::swap(swapped[0], swapped[1]);
  // An empty catalogue writes nothing, so the five stored records stay on disk.
  const Row rows[] = {
      {"the same objects", saved, 0},     {"no objects in the catalogue", {}, 0},
      {"one object more", Names(6), 1},   {"one object fewer", Names(4), 1},
      {"one object renamed", renamed, 1}, {"two objects swapped", swapped, 1},
  };
  for (const Row& row : rows) {
    // Every row starts from the same five-record file, so one row's write cannot change the next
    // row's start.
    ASSERT_TRUE(WriteWorkspaceSettings(TableOf(saved), files, kFolder, messenger()).ok());
    const Bytes before = *files.Get(kFile);
    // The counting wrapper passes each call on to `files`, so the bytes land where the checks
    // below look for them.
    test::CountingFileSystem counted(files);
    WorkspaceState state;
    EXPECT_FALSE(LoadWorkspaceFile(state, counted, kFolder, row.catalogue, messenger()).has_value());
    EXPECT_EQ(counted.Writes("wspset.dat"), row.writes) << row.what;
    if (row.writes == 0) {
      EXPECT_EQ(*files.Get(kFile), before) << row.what;
    }
    EXPECT_TRUE(state.FileInStep) << row.what;
    // Only the final file remains, so whatever the atomic write used on the way is gone once it
    // returns.
    EXPECT_EQ(files.Paths(), std::vector<std::string>{"/prog/wspset.dat"}) << row.what;  // no temporary left
  }
  EXPECT_TRUE(presenter.shown().empty());
}

// Eight records give k×100/8: 12.5 rounds to 12, 37.5 to 38, 62.5 to 62 and 87.5 to 88, each to
// the even neighbour. The last record reaches 100, and the end of the sync reports 100 once more.
TEST_F(WorkspaceTest, ProgressRoundsHalfToEvenThenEndsAtHundred) {
  WorkspaceState state = TableOf(Names(8));
  RecordingProgress progress;
  EXPECT_FALSE(FixAddRemove(state, Names(8), &progress).has_value());
  EXPECT_EQ(progress.statuses, (std::vector<std::string>{"Synkroniserar..."}));
  EXPECT_EQ(progress.percents, (std::vector<int>{12, 25, 38, 50, 62, 75, 88, 100, 100}));
}

// The third progress call throws. The sync returns step 4 and index 3 instead of letting the
// exception through.
TEST_F(WorkspaceTest, FailureReportsStepAndIndexAndKeepsTheTable) {
  WorkspaceState state = TableOf(Names(5));
  const WorkspaceState before = state;
  RecordingProgress progress;
  progress.fail_at_call = 2;  // while placing entry 3
  const auto error = FixAddRemove(state, Names(6), &progress);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->step, 4);
  EXPECT_EQ(error->i, 3);
  EXPECT_EQ(FixAddRemoveErrorText(*error), "FixAddRemove Error - 4 , i - 3");
  // The table in memory is left exactly as it was before the failed sync.
  EXPECT_EQ(state.Workspace, before.Workspace);
}

}  // namespace
}  // namespace pk
