// The parameter dialog as data: its field and option tables against the parameter set's
// field table, write/read round trips, the decimal checks and the "Spara" answer paths.
#include "indicators/parameter_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pk {
namespace {

// Finds an entry by its text-box name. A miss records a non-fatal failure and returns 0, so the
// calling test goes on with a valid index.
int EntryIndex(std::string_view text_box) {
  for (int i = 0; i < kParameterEntryCount; ++i)
    if (ParameterEntries()[i].text_box == text_box) return i;
  ADD_FAILURE() << "no field " << text_box;
  return 0;
}

// Finds an option pair by the name of its true option, with the same fallback to 0 on a miss.
int PairIndex(std::string_view true_option) {
  for (int i = 0; i < kParameterOptionCount; ++i)
    if (ParameterOptionPairs()[i].true_option == true_option) return i;
  ADD_FAILURE() << "no pair " << true_option;
  return 0;
}

// ---- the tables ----

TEST(ParameterFormTables, EveryRangedParameterHasOneFieldAndEveryChoiceOnePair) {
  // Multisets keep duplicates, so a parameter reached by two entries or two pairs shows a count of
  // 2 and fails.
  std::multiset<const ParameterField*> fields, pairs;
  for (const ParameterEntry& entry : ParameterEntries())
    std::visit(
        [&](auto member) {
          // Whole-number members of ParameterState, the FishNet fields, are not in the parameter
          // set's field table, so they are skipped.
          if constexpr (!std::is_same_v<decltype(member), std::int32_t ParameterState::*>)
            for (const ParameterField& f : kParameterFields)
              if (f.member == ParameterMember(member)) fields.insert(&f);
        },
        entry.target);
  for (const ParameterOptionPair& pair : ParameterOptionPairs())
    std::visit(
        [&](auto member) {
          for (const ParameterField& f : kParameterFields)
            if (f.member == ParameterMember(member)) pairs.insert(&f);
        },
        pair.target);
  for (const ParameterField& f : kParameterFields) {
    if (!f.IsParameter()) continue;
    // Flags and MAVNbr are chosen with option pairs rather than typed in, so they must have a pair
    // and no text entry. Every other parameter needs exactly one entry.
    const bool choice = f.type == ParameterType::Flag16 || f.key == "MAVNbr";
    EXPECT_EQ(fields.count(&f), choice ? 0u : 1u) << f.key;
    EXPECT_EQ(pairs.count(&f), choice ? 1u : 0u) << f.key;
  }
  // The total must match the parameter count, so no parameter is left out by both tables.
  EXPECT_EQ(fields.size() + pairs.size(), std::size_t(kParameterCount));
}

TEST(ParameterFormTables, RangesAsTheDialogEnforcesThem) {
  // Every field not listed takes 2..500.
  const std::map<std::string_view, ParameterRange> special = {
      {"txtAverageTrueRangeLength", {2, 200}},
      {"tbBollingerSTD", {0.1, 5}},
      {"txtMFILowerSignalLevel", {1, 49}},
      {"txtMFIUpperSignalLevel", {51, 99}},
      {"tbAccelerationfactor", {0.02, 0.2}},
      {"txtRSILowerSignalLevel", {1, 49}},
      {"txtRSIUpperSignalLevel", {51, 99}},
      {"txtStandardDeviationLength", {2, 200}},
      {"txtStandardDeviationMAVLength", {2, 200}},
      {"txtSTOSlowing", {1, 500}},
      {"txtSTOLowerSignalLevel", {1, 49}},
      {"txtSTOUpperSignalLevel", {51, 99}},
      {"txtVolumeOscillatorMAV1Length", {2, 200}},
      {"txtVolumeOscillatorMAV2Length", {3, 200}},
      {"txtVolumeRateOfChangeLength", {2, 200}},
      {"txtFishShortest", {1, 500}},
      {"txtFishLongest", {1, 500}},
      {"txtFishStep", {1, 50}},
  };
  std::set<std::string_view> names;
  for (const ParameterEntry& entry : ParameterEntries()) {
    const auto it = special.find(entry.text_box);
    // Any text box not in the special map must have the range 2..500.
    const ParameterRange expected = it != special.end() ? it->second : ParameterRange{2, 500};
    EXPECT_EQ(EntryRange(entry).min, expected.min) << entry.text_box;
    EXPECT_EQ(EntryRange(entry).max, expected.max) << entry.text_box;
    // Decimal entries have no up-down control, and every whole-number entry has one.
    EXPECT_EQ(entry.up_down.empty(), entry.IsDecimal()) << entry.text_box;
    EXPECT_TRUE(names.insert(entry.text_box).second) << entry.text_box;
    EXPECT_GE(entry.page, 0);
    EXPECT_LT(entry.page, kParameterPageCount);
  }
  // The FishNet step field sits on page 21, whose page name is checked next.
  EXPECT_EQ(ParameterEntries()[EntryIndex("txtFishStep")].page, 21);
  EXPECT_EQ(kParameterPages[21], "FISHNET");
}

// ---- write and read ----

// A set in which every whole number differs from its default and from every other.
ParameterSet DistinctSet() {
  // Gives each whole-number target min + next % (max − min) with next counting up from 3. The
  // first 2..500 field gets 2+3%498=5. Each value stays at or above its minimum and below its
  // maximum.
  ParameterSet set;
  int next = 3;
  for (const ParameterEntry& entry : ParameterEntries())
    if (const auto* length = std::get_if<std::int32_t ParameterSet::*>(&entry.target)) {
      const ParameterRange r = EntryRange(entry);
      set.*(*length) = static_cast<std::int32_t>(r.min) + next++ % static_cast<int>(r.max - r.min);
    }
  // The two decimals are moved off their defaults, which are 2 and 0,02 as the end of the next
  // test shows.
  set.BollingerSTD = 2.5f;
  set.AF = 0.05f;
  return set;
}

// Decimals are written with a comma. The FishNet texts stay empty, yet the read succeeds, so this
// reader does not look at them.
TEST(ParameterFormValuesTest, WholeSetRoundTripsThroughTheTexts) {
  const ParameterSet set = DistinctSet();
  ParameterFormValues form;
  WriteParameterValues(set, form);
  EXPECT_EQ(form.texts[EntryIndex("tbBollingerSTD")], "2,5");
  EXPECT_EQ(form.texts[EntryIndex("tbAccelerationfactor")], "0,05");
  EXPECT_EQ(form.texts[EntryIndex("Para_MAV_Period1")], std::to_string(set.MAV1));
  EXPECT_EQ(form.texts[EntryIndex("txtFishStep")], "") << "FishNet fields are not this writer's";

  ParameterSet read = ParameterSet{};
  // The target's reserved bytes are filled with 9s to show that reading leaves them as they were.
  read.Reserved8 = {9, 9, 9, 9, 9, 9, 9, 9};
  ASSERT_EQ(ReadParameterValues(form, read), std::nullopt) << "FishNet texts are not this reader's";
  ParameterSet expected = set;
  expected.Reserved8 = read.Reserved8;  // the reserved bytes of the target stay
  EXPECT_EQ(read, expected);

  WriteParameterValues(ParameterSet{}, form);
  EXPECT_EQ(form.texts[EntryIndex("tbBollingerSTD")], "2");
  EXPECT_EQ(form.texts[EntryIndex("tbAccelerationfactor")], "0,02");
}

// Each pair in turn has its parameter flipped. Only that pair's selection may change, and reading
// it back must give exactly the flipped set.
TEST(ParameterFormValuesTest, EachPairFollowsItsOwnParameterOnly) {
  const ParameterSet base;  // every flag of the defaults is true but RSI's and MFI's signal
  ParameterFormValues base_form;
  WriteParameterValues(base, base_form);
  for (int i = 0; i < kParameterOptionCount; ++i) {
    const ParameterOptionPair& pair = ParameterOptionPairs()[i];
    ParameterSet flipped = base;
    if (const auto* flag = std::get_if<Flag16 ParameterSet::*>(&pair.target))
      flipped.*(*flag) = ToFlag(flipped.*(*flag) == kFlagFalse);
    else
      flipped.MAVNbr = flipped.MAVNbr == 1 ? 2 : 1;
    ParameterFormValues form;
    WriteParameterValues(flipped, form);
    for (int j = 0; j < kParameterOptionCount; ++j)
      EXPECT_EQ(form.true_selected[j] != base_form.true_selected[j], i == j)
          << pair.true_option << " / " << j;
    ParameterSet read = base;
    ASSERT_EQ(ReadParameterValues(form, read), std::nullopt);
    EXPECT_EQ(read, flipped) << pair.true_option;
  }
}

TEST(ParameterFormValuesTest, ReversedStochasticRowAndTheNumberOfAverages) {
  ParameterSet set;
  set.STOSignalUseSignalLevels = kFlagTrue;
  set.RSISignalUseMAV = kFlagFalse;
  set.PlotTRIXAndMAV = kFlagFalse;
  ParameterFormValues form;
  for (const auto& [mav_nbr, first, read_back] :
       std::vector<std::tuple<int, bool, int>>{{1, true, 1}, {2, false, 2}, {0, false, 2}, {7, false, 2}}) {
    set.MAVNbr = mav_nbr;
    WriteParameterValues(set, form);
    EXPECT_EQ(form.true_selected[PairIndex("Option_OneMAV")], first) << mav_nbr;
    ParameterSet read;
    ASSERT_EQ(ReadParameterValues(form, read), std::nullopt);
    EXPECT_EQ(read.MAVNbr, read_back) << mav_nbr;
  }
  // For the stochastic row, signal levels are the true option. Setting STOSignalUseSignalLevels
  // true therefore selects it.
  EXPECT_TRUE(form.true_selected[PairIndex("optSTOSignalUseLevels")])
      << "signal levels are STO's true option";
  EXPECT_FALSE(form.true_selected[PairIndex("Option_SignalRSIUseMAV")]);
  EXPECT_FALSE(form.true_selected[PairIndex("optTRIXShowMAVYes")]);
}

TEST(ParameterFormValuesTest, TypedTextsConvertLikeTheDialog) {
  struct Row {
    std::string_view field;
    std::string text;
    double expected;  // NaN: refused
  };
  constexpr double NAN_ = std::numeric_limits<double>::quiet_NaN();
  // Whole fields give 12 for "12,5" and 14 for "13.5". Spaces are accepted, and 600 is read
  // although the dialog range stops at 500. Decimals accept either mark. Two marks, letters and an
  // empty text are refused.
  const std::vector<Row> rows = {
      {"Tb_RSILength", "12,5", 12},          {"Tb_RSILength", "13.5", 14},
      {"Tb_RSILength", " 600 ", 600},        {"tbAccelerationfactor", "0.05", 0.05f},
      {"tbAccelerationfactor", "0,1", 0.1f}, {"tbBollingerSTD", "1.2.3", NAN_},
      {"Tb_RSILength", "abc", NAN_},         {"Para_MAV_Period2", "", NAN_},
  };
  for (const Row& row : rows) {
    ParameterFormValues form;
    WriteParameterValues(ParameterSet{}, form);
    const int i = EntryIndex(row.field);
    form.texts[i] = row.text;
    ParameterSet set;
    const std::optional<int> bad = ReadParameterValues(form, set);
    // On refusal the reader returns the failing entry's index and writes nothing into the set.
    // FirstUnreadableEntry reports the same index.
    if (std::isnan(row.expected)) {
      EXPECT_EQ(bad, i) << row.text;
      EXPECT_EQ(set, ParameterSet{}) << "nothing read when a field fails";
      EXPECT_EQ(FirstUnreadableEntry(form), i);
    } else {
      ASSERT_EQ(bad, std::nullopt) << row.text;
      const double value = std::visit(
          [&](auto m) -> double {
            // No row names a FishNet field, so this branch only lets the visit compile.
            if constexpr (std::is_same_v<decltype(m), std::int32_t ParameterState::*>)
              return 0;
            else
              return static_cast<double>(set.*m);
          },
          ParameterEntries()[i].target);
      EXPECT_EQ(value, row.expected) << row.field << " " << row.text;
    }
  }
}

TEST(ParameterFormValuesTest, FishNetRangeHasItsOwnWriterAndReader) {
  ParameterState state;
  state.FishNetShortest = 5;
  state.FishNetLongest = 120;
  state.FishNetStep = 7;
  ParameterFormValues form;
  WriteParameterValues(ParameterSet{}, form);
  WriteFishValues(state, form);
  EXPECT_EQ(form.texts[EntryIndex("txtFishShortest")], "5");
  EXPECT_EQ(form.texts[EntryIndex("txtFishLongest")], "120");
  EXPECT_EQ(form.texts[EntryIndex("txtFishStep")], "7");

  ParameterState read;
  ASSERT_EQ(ReadFishValues(form, read), std::nullopt);
  EXPECT_EQ(read.FishNetShortest, 5);
  EXPECT_EQ(read.FishNetLongest, 120);
  EXPECT_EQ(read.FishNetStep, 7);

  // Both the FishNet longest field and an RSI field are broken. ReadFishValues reports only its
  // own field, while FirstUnreadableEntry scans every entry and returns the lower of the two
  // indices.
  form.texts[EntryIndex("txtFishLongest")] = "x";
  form.texts[EntryIndex("Tb_RSILength")] = "y";
  EXPECT_EQ(ReadFishValues(form, read), EntryIndex("txtFishLongest"));
  EXPECT_EQ(read.FishNetStep, 7);
  EXPECT_EQ(FirstUnreadableEntry(form), std::min(EntryIndex("txtFishLongest"), EntryIndex("Tb_RSILength")));
}

// ---- the decimal fields ----

TEST(ParameterFormDecimals, BoundsCompareAsFloats) {
  // Decimal limits are checked as floats. 0,2 and 0.2 are both accepted at the acceleration
  // factor's maximum, while 0,01 and 0,21 fall outside.
  const ParameterRange af = EntryRange(ParameterEntries()[EntryIndex("tbAccelerationfactor")]);
  const ParameterRange bol = EntryRange(ParameterEntries()[EntryIndex("tbBollingerSTD")]);
  struct Row {
    ParameterRange range;
    std::string text;
    DecimalFieldCheck expected;
  };
  const std::vector<Row> rows = {
      {af, "0,02", DecimalFieldCheck::Accepted},   {af, "0.2", DecimalFieldCheck::Accepted},
      {af, "0,2", DecimalFieldCheck::Accepted},    {af, "0,01", DecimalFieldCheck::OutOfRange},
      {af, "0,21", DecimalFieldCheck::OutOfRange}, {af, "abc", DecimalFieldCheck::NotDecimal},
      {af, "", DecimalFieldCheck::NotDecimal},     {af, "0.1.1", DecimalFieldCheck::NotDecimal},
      {bol, "0,1", DecimalFieldCheck::Accepted},   {bol, "5", DecimalFieldCheck::Accepted},
      {bol, "5,5", DecimalFieldCheck::OutOfRange}, {bol, "0.09", DecimalFieldCheck::OutOfRange},
  };
  for (const Row& row : rows) EXPECT_EQ(CheckDecimalField(row.text, row.range), row.expected) << row.text;
  // 0,2 as a float lies above 0.2 as a double: a double comparison would refuse the bound.
  ASSERT_GT(double{0.2f}, 0.2);

  // The range message prints its limits with a decimal comma.
  EXPECT_EQ(DecimalRangeMessage(af),
            "Du har angivit ett för stort eller för litet värde. Min = 0,02, Max = 0,2. Tänk på att en del "
            "datorer använder . som decimaltalsavskiljare.");
  EXPECT_NE(DecimalRangeMessage(bol).find("Min = 0,1, Max = 5."), std::string::npos);
}

// ---- "Spara" ----

const fs::path kSettings = "/cfg/settings.ini";
// The workspace file lives in the program folder, so the object branch writes it there in the
// in-memory file system.
const fs::path kFolder = "/prog/";
const fs::path kWorkspaceFile = "/prog/wspset.dat";

class SaveParametersTest : public ::testing::Test {
 protected:
  // The state in force starts with a FishNet range of 1/250/1, while the form carries DistinctSet
  // and the range 4/80/2. Whether anything was read from the form is then visible in both.
  SaveParametersTest() {
    files.AddFolder(kFolder);
    for (const char* name : {"Alfa", "Beta"}) workspace.Workspace.push_back(FreshWorkspaceRecord(name));
    state.FishNetShortest = 1;
    state.FishNetLongest = 250;
    state.FishNetStep = 1;
    form_set = DistinctSet();
    WriteParameterValues(form_set, form);
    ParameterState fish;
    fish.FishNetShortest = 4;
    fish.FishNetLongest = 80;
    fish.FishNetStep = 2;
    WriteFishValues(fish, form);
  }

  // Answers are queued in the order the message boxes will consume them. Object 2 is the second of
  // the two records.
  ParameterSaveOutcome Save(std::vector<int> answers, std::int32_t object = 2) {
    for (int a : answers) presenter.Answer(a);
    ParameterSaveTarget target{state, workspace, settings, files, kFolder, object, {&presenter, &language}};
    return SaveParameterForm(form, target);
  }

  // The texts of every message shown so far, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const MessageRequest& r : presenter.shown()) texts.push_back(r.text);
    return texts;
  }

  bool FishRead() const {
    return state.FishNetShortest == 4 && state.FishNetLongest == 80 && state.FishNetStep == 2;
  }

  MemoryFileSystem files;
  SettingsStore settings{kSettings, files};
  RecordingPresenter presenter;
  LanguageState language;
  ParameterState state;
  WorkspaceState workspace;
  ParameterSet form_set;
  ParameterFormValues form;
};

TEST_F(SaveParametersTest, AnswersStoreExactlyWhatWasConfirmed) {
  struct Row {
    const char* name;
    std::vector<int> answers;
    bool general, object;
    std::vector<std::string> shown;
  };
  // After a yes, the "saved" confirmation box uses up the next queued answer (kAnswerOk). A cancel
  // or a closed box (answer 0) at the first question ends the save, and the object question is
  // never asked.
  const std::string q1(kSaveGeneralQuestion), q2(kSaveObjectQuestion);
  const std::string ok1(kSavedGeneral), ok2(kSavedObject);
  const std::vector<Row> rows = {
      {"cancel first", {kAnswerCancel}, false, false, {q1}},
      {"no then yes", {kAnswerNo, kAnswerYes}, false, true, {q1, q2, ok2}},
      {"yes then no", {kAnswerYes, kAnswerOk, kAnswerNo}, true, false, {q1, ok1, q2}},
      {"yes then yes", {kAnswerYes, kAnswerOk, kAnswerYes}, true, true, {q1, ok1, q2, ok2}},
      {"no then cancel", {kAnswerNo, kAnswerCancel}, false, false, {q1, q2}},
      {"closed box", {0}, false, false, {q1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MemoryFileSystem disk;
    disk.AddFolder(kFolder);
    SettingsStore store{kSettings, disk};
    ParameterState in_force;
    WorkspaceState table = workspace;
    presenter.Clear();
    for (int a : row.answers) presenter.Answer(a);
    ParameterSaveTarget target{in_force, table, store, disk, kFolder, 2, {&presenter, &language}};
    const ParameterSaveOutcome outcome = SaveParameterForm(form, target);

    EXPECT_EQ(outcome.general_saved, row.general);
    EXPECT_EQ(outcome.object_saved, row.object);
    EXPECT_EQ(Texts(), row.shown);
    // The form is read into the state in force whenever either save goes ahead. Otherwise the
    // state keeps its defaults and the FishNet longest value 250.
    const bool read = row.general || row.object;
    EXPECT_EQ(in_force.CurrentParameters, read ? form_set : ParameterSet{});
    EXPECT_EQ(in_force.FishNetLongest, read ? 80 : 250);

    const SettingsStore reread{kSettings, disk};
    EXPECT_EQ(reread.Get("Indicator", "MAV1"), row.general ? Str(form_set.MAV1) : "");
    // The settings store writes AF as " .05", with a leading space and no zero before the mark.
    EXPECT_EQ(reread.Get("Indicator", "AF"), row.general ? " .05" : "");
    EXPECT_EQ(reread.Get("Indicator", "FishLongest"), row.general ? " 80" : "");

    const Bytes* file = disk.Get(kWorkspaceFile);
    ASSERT_EQ(file != nullptr, row.object);
    if (row.object) {
      // The file holds both records. Object 2 is the second record, and the first must equal the
      // record already in the table.
      ASSERT_EQ(file->size(), 2 * kWorkspaceRecordSize);
      const WorkspaceRecord stored = UnpackWorkspaceRecord(std::span(*file).subspan(kWorkspaceRecordSize));
      EXPECT_EQ(stored.Parameters, form_set);
      EXPECT_EQ(stored.FishShortest, 4);
      EXPECT_EQ(stored.FishLongest, 80);
      EXPECT_EQ(stored.FishStep, 2);
      EXPECT_EQ(UnpackWorkspaceRecord(*file), workspace.Record(1)) << "other objects unchanged";
    }
    for (const MessageRequest& r : presenter.shown()) {
      if (r.buttons == MessageButtons::YesNoCancel) {
        EXPECT_EQ(r.title, "Spara?");
      } else {
        EXPECT_EQ(r.title, kApplicationTitle);
        EXPECT_EQ(r.icon, MessageIcon::None);
      }
    }
  }
}

TEST_F(SaveParametersTest, ObjectBranchWithoutAValidObjectStoresNothing) {
  // Objects 0, −1 and 3 all fall outside the two 1-based records. After yes to the object
  // question, the missing-parameters message replaces any write.
  for (std::int32_t object : {0, -1, 3}) {
    presenter.Clear();
    const ParameterSet before = state.CurrentParameters;
    const WorkspaceState table = workspace;
    const ParameterSaveOutcome outcome = Save({kAnswerNo, kAnswerYes}, object);
    EXPECT_FALSE(outcome.object_saved);
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{std::string(kSaveGeneralQuestion), std::string(kSaveObjectQuestion),
                                        std::string(kObjectParametersMissing)}))
        << object;
    EXPECT_EQ(presenter.last().icon, MessageIcon::Exclamation);
    EXPECT_EQ(state.CurrentParameters, before) << "nothing read";
    EXPECT_EQ(workspace.Workspace, table.Workspace);
    EXPECT_EQ(files.Get(kWorkspaceFile), nullptr);
  }
}

// Both the settings and the workspace file refuse writes. Each failure message takes the place of
// its confirmation, so no kAnswerOk is used for it.
TEST_F(SaveParametersTest, FailedWritesShowTheirMessageInsteadOfTheConfirmation) {
  const Bytes old = {1, 2, 3};
  files.Put(kWorkspaceFile, old);
  files.FailWritesOf(kWorkspaceFile);
  files.FailWritesOf(kSettings);
  const ParameterSaveOutcome outcome = Save({kAnswerYes, kAnswerOk, kAnswerYes});
  EXPECT_FALSE(outcome.general_saved);
  EXPECT_FALSE(outcome.object_saved);
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{std::string(kSaveGeneralQuestion), std::string(kSettingsWriteFailed),
                                      std::string(kSaveObjectQuestion),
                                      "Sökvägen är felaktig. Välj spara igen och ange en giltig sökväg."}));
  // The failed write leaves the old file bytes intact. The form was still read into the state in
  // force.
  EXPECT_EQ(*files.Get(kWorkspaceFile), old);
  EXPECT_EQ(state.CurrentParameters, form_set) << "what was read stays in force";
  EXPECT_TRUE(FishRead());
}

// The optimiser's take-over keeps the set in force where the mode in force reads it at
// the next start, without a question; a failed write says so.
TEST_F(SaveParametersTest, ParametersInForceAreStoredByTheModeInForce) {
  // StoreParametersInForce asks nothing. It writes the settings in general mode or the object's
  // record in object mode, and returns false with one message on a write failure or a missing
  // record.
  struct Row {
    const char* name;
    bool general;
    std::int32_t object;
    bool fail;
    bool stored;
    std::vector<std::string> shown;
  };
  const std::string write_failed(kSettingsWriteFailed), missing(kObjectParametersMissing);
  const std::vector<Row> rows = {
      {"general", true, 2, false, true, {}},
      {"general, settings not writable", true, 2, true, false, {write_failed}},
      {"object", false, 2, false, true, {}},
      {"object, file not writable", false, 2, true, false, {write_failed}},
      {"object, no record", false, 0, false, false, {missing}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MemoryFileSystem disk;
    disk.AddFolder(kFolder);
    if (row.fail) disk.FailWritesOf(row.general ? kSettings : kWorkspaceFile);
    SettingsStore store{kSettings, disk};
    ParameterState in_force;
    in_force.UseGeneralParameters = row.general;
    in_force.CurrentParameters = form_set;
    WorkspaceState table = workspace;
    presenter.Clear();
    ParameterSaveTarget target{in_force, table, store, disk, kFolder, row.object, {&presenter, &language}};
    EXPECT_EQ(StoreParametersInForce(target), row.stored);
    EXPECT_EQ(Texts(), row.shown);

    const SettingsStore reread{kSettings, disk};
    EXPECT_EQ(reread.Get("Indicator", "MAV1"), row.general && row.stored ? Str(form_set.MAV1) : "");
    const Bytes* file = disk.Get(kWorkspaceFile);
    ASSERT_EQ(file != nullptr, !row.general && row.stored);
    if (file == nullptr) continue;
    ASSERT_EQ(file->size(), 2 * kWorkspaceRecordSize);
    EXPECT_EQ(UnpackWorkspaceRecord(std::span(*file).subspan(kWorkspaceRecordSize)).Parameters, form_set);
    EXPECT_EQ(UnpackWorkspaceRecord(*file), workspace.Record(1)) << "other objects unchanged";
  }
}

TEST_F(SaveParametersTest, EnglishTextsAndTitle) {
  // Switching the language changes both the question texts and the box title.
  language.CurrentLanguage = kEnglish;
  Save({kAnswerYes, kAnswerOk, kAnswerNo});
  ASSERT_EQ(presenter.shown().size(), 3u);
  EXPECT_EQ(presenter.shown()[0].text, "Do you want to save the parameters for all objects?");
  EXPECT_EQ(presenter.shown()[0].title, "Save?");
  EXPECT_EQ(presenter.shown()[1].text, "The parameters are saved as General");
  EXPECT_EQ(presenter.shown()[2].text, "Do you want to save the parameters as object dependant?");
}

}  // namespace
}  // namespace pk
