// The parameter stores: the "Indicator" section's read and written forms, bad and
// out-of-range values, the FishNet range, the object stores and the parameter mode.
#include "indicators/parameter_stores.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/temp_folder.h"

namespace pk {
namespace {

// The settings path inside the in-memory file system used by the fixtures.
const fs::path kPath = "/cfg/settings.ini";

// The registry defaults differ from a new object's set in three fields only.
ParameterSet RegistryDefaults() {
  // A new object's set has both signal-average flags false and another TRIX average length. The
  // registry defaults turn the flags true and the length to 9.
  ParameterSet p = InitParameterDefaults();
  p.RSISignalUseMAV = kFlagTrue;
  p.MFISignalUseMAV = kFlagTrue;
  p.TRIXMAVLength = 9;
  return p;
}

class IndicatorSettingsTest : public ::testing::Test {
 protected:
  MemoryFileSystem files;
  SettingsStore store{kPath, files};
  ParameterState state;
};

// The load replaces the parameter values but keeps the target's reserved bytes. It resets the two
// shell settings to 1 and 26 and does not touch the FishNet range.
TEST_F(IndicatorSettingsTest, EmptySectionGivesTheRegistryDefaults) {
  state.CurrentParameters.Reserved4 = {1, 2, 3, 4};
  state.FishNetShortest = 7;
  state.GraphAtStartup = 0;
  state.CycleLength = 0;
  LoadIndicatorSettings(state, store);
  ParameterSet expected = RegistryDefaults();
  expected.Reserved4 = {1, 2, 3, 4};
  EXPECT_EQ(state.CurrentParameters, expected);
  EXPECT_EQ(state.CurrentParameters.AF, 0.02f);
  EXPECT_EQ(state.CurrentParameters.BollingerSTD, 2.0f);
  EXPECT_EQ(state.GraphAtStartup, 1);
  EXPECT_EQ(state.CycleLength, 26);
  EXPECT_EQ(state.FishNetShortest, 7) << "the FishNet range is not this load's";
}

// One stored text for one key, the value expected after loading, and the accessor that reads it
// back from the state.
struct ReadCase {
  const char* key;
  const char* stored;
  double expected;
  std::function<double(const ParameterState&)> get;
};

TEST_F(IndicatorSettingsTest, ReadFormsTable) {
  const auto af = [](const ParameterState& s) { return double{s.CurrentParameters.AF}; };
  const auto std_dev = [](const ParameterState& s) { return double{s.CurrentParameters.BollingerSTD}; };
  const auto rsi = [](const ParameterState& s) { return double(s.CurrentParameters.RSI); };
  const auto trix = [](const ParameterState& s) { return double(s.CurrentParameters.PlotTRIXAndMAV); };
  const auto sto_levels = [](const ParameterState& s) {
    return double(s.CurrentParameters.STOSignalUseSignalLevels);
  };
  const auto macd = [](const ParameterState& s) { return double(s.CurrentParameters.MACDMAV); };
  const auto atr = [](const ParameterState& s) { return double(s.CurrentParameters.AverageTrueRangeLength); };
  const auto cvol = [](const ParameterState& s) { return double(s.CurrentParameters.ChaikinsVolatilityROC); };
  const auto mfi_up = [](const ParameterState& s) { return double(s.CurrentParameters.MFIUpperSignalLevel); };
  const auto rsi_low = [](const ParameterState& s) {
    return double(s.CurrentParameters.RSILowerSignalLevel);
  };
  const auto vosc2 = [](const ParameterState& s) {
    return double(s.CurrentParameters.VolumeOscillatorMAV2Length);
  };
  const auto slowing = [](const ParameterState& s) { return double(s.CurrentParameters.STOSlowing); };
  const auto nbr = [](const ParameterState& s) { return double(s.CurrentParameters.MAVNbr); };
  const auto graph = [](const ParameterState& s) { return double(s.GraphAtStartup); };
  const auto cycle = [](const ParameterState& s) { return double(s.CycleLength); };
  // Unreadable decimals fall back to the default 0,02, while readable ones are clamped: 0.01
  // becomes 0.02 and 1 becomes 0.2. Whole numbers are cut down (14.9 to 14) and then clamped, so 0
  // and −5 become 2 and 700 becomes 500. An unreadable or empty value takes the default 14.
  const ReadCase rows[] = {
      // decimals: either mark, with or without the zero before it
      {"AF", "0.05", 0.05f, af},
      {"AF", " .05", 0.05f, af},
      {"AF", "0,05", 0.05f, af},
      {"AF", "1.2.3", 0.02f, af},
      {"AF", "abc", 0.02f, af},
      {"AF", "0.01", 0.02f, af},
      {"AF", "1", 0.2f, af},
      {"BollingerSTD", " 2.5", 2.5f, std_dev},
      {"BollingerSTD", " 9", 5.0f, std_dev},
      // integers: rounded down, then into the dialog's range
      {"RSI", " 21", 21, rsi},
      {"RSI", " 14.9", 14, rsi},
      {"RSI", " 0", 2, rsi},
      {"RSI", "-5", 2, rsi},
      {"RSI", " 700", 500, rsi},
      {"RSI", "abc", 14, rsi},
      {"RSI", "", 14, rsi},
      {"MFIUpperSignalLevel", " 120", 99, mfi_up},
      {"RSILowerSignalLevel", " 50", 49, rsi_low},
      {"VolumeOscillatorMAV2Length", " 2", 3, vosc2},
      {"STOSlowing", " 1", 1, slowing},
      {"MAVNbr", " 7", 7, nbr},
      // flags: exactly "True", except the stochastic's signal mode
      {"PlotTRIXAndMAV", "True", kFlagTrue, trix},
      {"PlotTRIXAndMAV", "true", kFlagFalse, trix},
      {"PlotTRIXAndMAV", "-1", kFlagFalse, trix},
      {"STOSignalUseSignalLevels", "true", kFlagTrue, sto_levels},
      {"STOSignalUseSignalLevels", "0", kFlagFalse, sto_levels},
      {"STOSignalUseSignalLevels", "maybe", kFlagTrue, sto_levels},
      // key spellings
      {"MACDMav", "False", kFlagFalse, macd},
      {"AverageTrueRangeLenth", " 30", 30, atr},
      {"AverageTrueRangeLength", " 30", 14, atr},
      {"Chaikin's Volatility ROC", " 33", 33, cvol},
      // the shell's two settings
      {"ShowGraphAtStartup", "0", 0, graph},
      {"ShowGraphAtStartup", "300", 1, graph},
      {"CycleLenth", "40", 40, cycle},
      {"CycleLenth", "70000", 26, cycle},
  };
  for (const ReadCase& row : rows) {
    MemoryFileSystem f;
    SettingsStore s(kPath, f);
    EXPECT_TRUE(s.Save("Indicator", row.key, row.stored).ok());
    ParameterState st;
    LoadIndicatorSettings(st, s);
    EXPECT_EQ(row.get(st), row.expected) << row.key << " = \"" << row.stored << "\"";
  }
}

TEST_F(IndicatorSettingsTest, BadValueInTheMiddleKeepsEveryLaterKey) {
  // Bad values for RSI, the stochastic mode and AF sit between good keys. Each bad one takes its
  // default, and loading still reads every key written after it.
  EXPECT_TRUE(store.Save("Indicator", "MAV1", " 11").ok());
  EXPECT_TRUE(store.Save("Indicator", "RSI", "abc").ok());
  EXPECT_TRUE(store.Save("Indicator", "STOSignalUseSignalLevels", "maybe").ok());
  EXPECT_TRUE(store.Save("Indicator", "AF", "x").ok());
  EXPECT_TRUE(store.Save("Indicator", "Volatility", " 30").ok());
  EXPECT_TRUE(store.Save("Indicator", "PlotVolatilityAndMAV", "False").ok());
  EXPECT_TRUE(store.Save("Indicator", "CycleLenth", "70000").ok());
  EXPECT_TRUE(store.Save("Indicator", "ShowGraphAtStartup", "0").ok());
  LoadIndicatorSettings(state, store);
  ParameterSet expected = RegistryDefaults();
  expected.MAV1 = 11;
  expected.Volatility = 30;
  expected.PlotVolatilityAndMAV = kFlagFalse;
  EXPECT_EQ(state.CurrentParameters, expected);
  EXPECT_EQ(state.CycleLength, 26);
  EXPECT_EQ(state.GraphAtStartup, 0);
}

// A set with every parameter away from its default and inside its range.
ParameterSet ChangedParameters() {
  // Every flag is flipped between 0 and −1, and every ranged whole number is set to its minimum
  // plus one. Four fields are then set by hand: MAVNbr, the slowing (whose min+1 would be 2), and
  // the two decimals.
  ParameterSet p = RegistryDefaults();
  for (const ParameterField& field : kParameterFields) {
    if (field.type == ParameterType::Flag16)
      SetParameter(p, field, GetParameter(p, field) == 0 ? -1 : 0);
    else if (field.type == ParameterType::Int32 && field.range)
      SetParameter(p, field, field.range->min + 1);
  }
  p.MAVNbr = 1;
  p.STOSlowing = 7;
  p.AF = 0.05f;
  p.BollingerSTD = 2.5f;
  return p;
}

TEST(IndicatorSettingsFile, SaveThenLoadThroughARealFile) {
  test::TempFolder dir("pk-indicator");
  const fs::path path = dir.path() / "settings.ini";
  ParameterState saved;
  saved.CurrentParameters = ChangedParameters();
  // RSI is put back at its default, so the round trip also covers a value equal to the default.
  saved.CurrentParameters.RSI = 14;
  saved.FishNetShortest = 5;
  saved.FishNetLongest = 120;
  saved.FishNetStep = 3;
  {
    SettingsStore store(path);
    ASSERT_TRUE(SaveIndicatorSettings(saved, store).ok());
    // The set alone writes 61 keys. The FishNet range is added only by SaveFishSettings.
    EXPECT_EQ(store.Keys("Indicator").size(), 61u) << "the FishNet range is not written with the set";
    ASSERT_TRUE(SaveFishSettings(saved, store).ok());
  }

  SettingsStore fresh(path);
  EXPECT_EQ(fresh.Get("Indicator", "RSI"), " 14");
  EXPECT_EQ(fresh.Get("Indicator", "AF"), " .05");
  EXPECT_EQ(fresh.Get("Indicator", "BollingerSTD"), " 2.5");
  EXPECT_EQ(fresh.Get("Indicator", "MAVUseExp"), "False");
  EXPECT_EQ(fresh.Get("Indicator", "FishLongest"), " 120");
  const std::vector<std::string> keys = fresh.Keys("Indicator");
  for (const char* key :
       {"AverageTrueRangeLenth", "MACDMav", "Chaikin's Volatility", "Chaikin's Volatility ROC"})
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;

  ParameterState loaded;
  LoadIndicatorSettings(loaded, fresh);
  LoadFishSettings(loaded, fresh);
  EXPECT_EQ(loaded.CurrentParameters, saved.CurrentParameters);
  EXPECT_EQ(loaded.FishNetShortest, 5);
  EXPECT_EQ(loaded.FishNetLongest, 120);
  EXPECT_EQ(loaded.FishNetStep, 3);
}

TEST_F(IndicatorSettingsTest, FishRangeReadForms) {
  struct Row {
    const char *shortest, *longest, *step;
    std::int32_t s, l, st;
  };
  // Missing keys give 1/250/1. Decimals are cut down, so 10.7 becomes 10. Out-of-range values
  // clamp: shortest 0 and −3 become 1, longest 999 becomes 500, step 80 becomes 50 and step 0
  // becomes 1. The unreadable longest falls back to 250.
  const Row rows[] = {
      {nullptr, nullptr, nullptr, 1, 250, 1},
      {" 10.7", " 90", " 2", 10, 90, 2},
      {"0", "999", "80", 1, 500, 50},
      {"-3", "abc", "0", 1, 250, 1},
  };
  for (const Row& r : rows) {
    MemoryFileSystem f;
    SettingsStore s(kPath, f);
    if (r.shortest) {
      EXPECT_TRUE(s.Save("Indicator", "FishShortest", r.shortest).ok());
      EXPECT_TRUE(s.Save("Indicator", "FishLongest", r.longest).ok());
      EXPECT_TRUE(s.Save("Indicator", "FishStep", r.step).ok());
    }
    ParameterState st;
    LoadFishSettings(st, s);
    EXPECT_EQ(st.FishNetShortest, r.s) << (r.shortest ? r.shortest : "(empty)");
    EXPECT_EQ(st.FishNetLongest, r.l) << (r.longest ? r.longest : "(empty)");
    EXPECT_EQ(st.FishNetStep, r.st) << (r.step ? r.step : "(empty)");
  }
}

// Two objects: one saved with its own range and reserved bytes, one never saved.
class ObjectStoresTest : public ::testing::Test {
 protected:
  // Record 1 holds a stochastic length below its range, non-zero reserved bytes and its own
  // FishNet range. Record 2 is fresh. The general FishNet range in the settings is 5/60/5.
  ObjectStoresTest() {
    WorkspaceRecord saved = FreshWorkspaceRecord("Alfa");
    saved.Parameters.RSI = 21;
    saved.Parameters.STO = -5;
    saved.Parameters.Reserved4 = {0xDE, 0xAD, 0xBE, 0xEF};
    saved.Parameters.Reserved8 = {1, 2, 3, 4, 5, 6, 7, 8};
    saved.FishShortest = 7;
    saved.FishLongest = 90;
    saved.FishStep = 2;
    workspace.Workspace.push_back(saved);
    workspace.Workspace.push_back(FreshWorkspaceRecord("Beta"));
    EXPECT_TRUE(store.Save("Indicator", "FishShortest", " 5").ok());
    EXPECT_TRUE(store.Save("Indicator", "FishLongest", " 60").ok());
    EXPECT_TRUE(store.Save("Indicator", "FishStep", " 5").ok());
  }

  MemoryFileSystem files;
  SettingsStore store{kPath, files};
  WorkspaceState workspace;
  ParameterState state;
  RecordingPresenter presenter;
  LanguageState language;
  Messenger messenger{&presenter, &language};
};

TEST_F(ObjectStoresTest, IndexOutsideTheTableShowsTheMessageAndChangesNothing) {
  using Routine = std::function<bool(std::int32_t)>;
  const std::pair<const char*, Routine> routines[] = {
      {"LoadObjectParameters",
       [&](std::int32_t n) { return LoadObjectParameters(state, workspace, n, messenger); }},
      {"StoreObjectParameters",
       [&](std::int32_t n) { return StoreObjectParameters(state, workspace, n, messenger); }},
      {"LoadObjectFishParams",
       [&](std::int32_t n) { return LoadObjectFishParams(state, workspace, store, n, messenger); }},
      {"StoreObjectFishParams",
       [&](std::int32_t n) { return StoreObjectFishParams(state, workspace, n, messenger); }},
  };
  state.CurrentParameters.RSI = 33;
  state.FishNetLongest = 44;
  const ParameterState state_before = state;
  const WorkspaceState workspace_before = workspace;
  for (const auto& [name, routine] : routines) {
    // Records are counted from 1, so 0, the count plus one and −1 all lie outside the table. Each
    // routine must show one message and change neither the state nor the table.
    for (std::int32_t n : {0, workspace.WorkspaceCount() + 1, -1}) {
      presenter.Clear();
      EXPECT_FALSE(routine(n)) << name << " " << n;
      ASSERT_EQ(presenter.shown().size(), 1u) << name << " " << n;
      EXPECT_EQ(presenter.last().text, "Kunde inte hämta objektberoende parametrar");
      EXPECT_EQ(presenter.last().title, "Felmeddelande");
      EXPECT_EQ(presenter.last().icon, MessageIcon::Exclamation);
      EXPECT_EQ(state.CurrentParameters, state_before.CurrentParameters) << name;
      EXPECT_EQ(state.FishNetLongest, 44) << name;
      EXPECT_EQ(workspace.Workspace, workspace_before.Workspace) << name;
    }
  }
}

TEST_F(ObjectStoresTest, LoadTakesTheParametersClampedAndLeavesTheRecord) {
  state.CurrentParameters.Reserved4 = {9, 9, 9, 9};
  // Loading clamps the stochastic length −5 up to its minimum 2 in the state. The record keeps −5,
  // and the state keeps its own reserved bytes.
  ASSERT_TRUE(LoadObjectParameters(state, workspace, 1, messenger));
  EXPECT_TRUE(presenter.shown().empty());
  EXPECT_EQ(state.CurrentParameters.RSI, 21);
  EXPECT_EQ(state.CurrentParameters.STO, 2) << "a length below the range arrives at its minimum";
  EXPECT_EQ(state.CurrentParameters.Reserved4, (std::array<std::uint8_t, 4>{9, 9, 9, 9}));
  EXPECT_EQ(workspace.Record(1).Parameters.STO, -5) << "the stored bytes stay until saved";
}

TEST_F(ObjectStoresTest, ReservedBytesSurviveLoadsAndStores) {
  const ParameterSet original = workspace.Record(1).Parameters;
  // Each round loads record 1, changes MAV1, clears the state's reserved bytes and stores into
  // both records. Record 1 must keep its own reserved bytes, and record 2 keeps the zero bytes it
  // was created with.
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(LoadObjectParameters(state, workspace, 1, messenger));
    state.CurrentParameters.MAV1 = 10 + round;
    state.CurrentParameters.Reserved4 = {};
    state.CurrentParameters.Reserved8 = {};
    ASSERT_TRUE(StoreObjectParameters(state, workspace, 1, messenger));
    ASSERT_TRUE(StoreObjectParameters(state, workspace, 2, messenger));
  }
  EXPECT_EQ(workspace.Record(1).Parameters.Reserved4, original.Reserved4);
  EXPECT_EQ(workspace.Record(1).Parameters.Reserved8, original.Reserved8);
  EXPECT_EQ(workspace.Record(1).Parameters.MAV1, 12);
  EXPECT_EQ(workspace.Record(1).Parameters.STO, 2) << "the stored set is the clamped one in force";
  EXPECT_EQ(workspace.Record(2).Parameters.Reserved8, (std::array<std::uint8_t, 8>{}));
}

TEST_F(ObjectStoresTest, FishRangeStoreThenLoadMapsByName) {
  state.FishNetShortest = 3;
  state.FishNetLongest = 150;
  state.FishNetStep = 4;
  // FishNet values move between state and record by field name, so the record's shortest, longest
  // and step land in the same-named state fields.
  ASSERT_TRUE(StoreObjectFishParams(state, workspace, 2, messenger));
  EXPECT_EQ(workspace.Record(2).FishShortest, 3);
  EXPECT_EQ(workspace.Record(2).FishLongest, 150);
  EXPECT_EQ(workspace.Record(2).FishStep, 4);
  ParameterState other;
  ASSERT_TRUE(LoadObjectFishParams(other, workspace, store, 2, messenger));
  EXPECT_EQ(other.FishNetShortest, 3);
  EXPECT_EQ(other.FishNetLongest, 150);
  EXPECT_EQ(other.FishNetStep, 4);
}

TEST_F(ObjectStoresTest, FishRangeNeverSavedTakesTheGeneralRange) {
  // Record 2 never had a range saved, so the general range 5/60/5 is loaded. Record 1's own range
  // is loaded with clamping: longest 900 becomes 500 and step 70 becomes 50.
  ASSERT_TRUE(LoadObjectFishParams(state, workspace, store, 2, messenger));
  EXPECT_EQ(state.FishNetShortest, 5);
  EXPECT_EQ(state.FishNetLongest, 60);
  EXPECT_EQ(state.FishNetStep, 5);
  workspace.Record(1).FishLongest = 900;
  workspace.Record(1).FishStep = 70;
  ASSERT_TRUE(LoadObjectFishParams(state, workspace, store, 1, messenger));
  EXPECT_EQ(state.FishNetShortest, 7);
  EXPECT_EQ(state.FishNetLongest, 500);
  EXPECT_EQ(state.FishNetStep, 50);
  EXPECT_TRUE(presenter.shown().empty());
}

TEST_F(ObjectStoresTest, ParameterModeLoadsTheGeneralOrTheObjectsSet) {
  EXPECT_TRUE(store.Save("Indicator", "RSI", " 25").ok());
  // With no stored value, or with exactly "True", the general set is used: RSI 25 from the
  // settings and FishNet shortest 5. Any other text, "true" included, loads object 1's RSI 21 and
  // shortest 7.
  const struct {
    const char* stored;  // nullptr: no value stored
    bool general;
    std::int32_t rsi, shortest;
  } rows[] = {{nullptr, true, 25, 5}, {"True", true, 25, 5}, {"False", false, 21, 7}, {"true", false, 21, 7}};
  for (const auto& row : rows) {
    if (row.stored) {
      EXPECT_TRUE(store.Save("Indicator", "UseGeneralIndicatorParameters", row.stored).ok());
    }
    ParameterState st;
    // The mode starts opposite to the expected one, so the check shows that the load set it.
    st.UseGeneralParameters = !row.general;
    LoadIndicatorParameterMode(st, store, workspace, 1, messenger);
    const char* label = row.stored ? row.stored : "(missing)";
    EXPECT_EQ(st.UseGeneralParameters, row.general) << label;
    EXPECT_EQ(st.CurrentParameters.RSI, row.rsi) << label;
    EXPECT_EQ(st.FishNetShortest, row.shortest) << label;
  }
  EXPECT_TRUE(presenter.shown().empty());
}

}  // namespace
}  // namespace pk
