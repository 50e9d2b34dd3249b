// The chart settings table and the "GraphSettings" store: defaults, read forms, bad
// values, clamped sizes, the round trip through a settings file and new chart records.
#include "chart/chart_settings.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/temp_folder.h"

namespace pk {
namespace {

// Every test on MemoryFileSystem uses this one path, including the write failure that FailWritesOf
// sets on it.
const fs::path kPath = "/cfg/settings.ini";

class ChartSettingsTest : public ::testing::Test {
 protected:
  // The table must exist before a load, because the load fills record 1.
  ChartSettingsTest() { InitChartTable(state); }
  void Load() { LoadGraphSettings(store, state); }
  // Loads go into record 1, so the tests read it there.
  const ChartSettings& Record() const { return state.ChartTable[1]; }

  // files is declared before store, and members are built in declaration order, so store is handed
  // a file system that already exists.
  MemoryFileSystem files;
  SettingsStore store{kPath, files};
  ChartSettingsState state;
};

// What a first start shows: every default of the section.
ChartSettings DefaultRecord() {
  // Fields not set here keep ChartSettings' defaults. The tests compare whole records, so any
  // default the load gains must be added here too.
  ChartSettings r;
  r.ShowHLC = true;
  r.Period = kPeriodDay;
  r.PriceColor = 16711680;
  r.PriceMAV1Color = 255;
  r.PriceMAV2Color = 0;
  r.SignalColorBuy = 32768;
  r.SignalColorSell = 255;
  r.BackgroundColor = 16777215;
  r.AxisColor = 0;
  r.GridColor = 12632256;
  r.Serie1Color = 0;
  r.Serie2Color = 255;
  r.ParabolicColor = 0;
  r.BollingerColor = 0;
  r.KeyReversalDayColor = r.ReversalDayColor = r.OneDayReversalColor = 255;
  r.TwoDayReversalColor = r.PatternGapColor = r.ReversalGapColor = 255;
  r.CloseColor = 16711680;
  r.FishColor = 8453888;
  r.SupportResistanceColor = 65280;
  r.VolumeColor = 16711680;
  r.DrawAreaColor = 11329768;
  r.CloseWidth = 1;
  r.ShowMinXGrid = r.ShowXGrid = r.ShowYGrid = true;
  r.DayWidth = 2;
  r.DaySpace = 4;
  r.ShowVolume = true;
  r.ColorSignallingIndicator = "Moving Average";
  r.Indicator1 = "Moving Average";
  r.Indicator2 = "MACD";
  return r;
}

TEST_F(ChartSettingsTest, EmptyStoreGivesEveryDefault) {
  const GraphSettingsLoad load = LoadGraphSettings(store, state);
  // With nothing stored, the load still reports PressDayButton, alongside the day period in the
  // record.
  EXPECT_TRUE(load.PressDayButton);
  EXPECT_EQ(Record(), DefaultRecord());
  EXPECT_EQ(state.ChartTable[0], ChartSettings{}) << "only the active record is loaded";
  EXPECT_TRUE(state.FloatingPriceBox);
  EXPECT_FALSE(state.ShowIndicatorErrors);
  // With no Lang key, the language is 1.
  EXPECT_EQ(state.Language.CurrentLanguage, 1);
  EXPECT_TRUE(store.Keys("GraphSettings").empty()) << "the load writes nothing on a first start";
}

// One stored value and what the load must make of it. expected is widened to int64 so flags,
// colours and bytes share one column. get reads the value back from the loaded state.
struct ReadCase {
  const char* section;
  const char* key;
  const char* stored;
  std::int64_t expected;
  std::function<std::int64_t(const ChartSettingsState&)> get;
};

// The auto parameter makes this a function template over the member's type, so one helper reads
// both bool and integer fields of record 1.
std::int64_t Rec(const ChartSettingsState& s, auto ChartSettings::*field) {
  return s.ChartTable[1].*field;
}

TEST_F(ChartSettingsTest, ReadFormsTable) {
  const auto kri = [](const ChartSettingsState& s) { return Rec(s, &ChartSettings::ShowKeyReversalDay); };
  const auto mav1 = [](const ChartSettingsState& s) { return Rec(s, &ChartSettings::ShowPriceMAV1); };
  const auto price = [](const ChartSettingsState& s) { return Rec(s, &ChartSettings::PriceColor); };
  const auto sr = [](const ChartSettingsState& s) { return Rec(s, &ChartSettings::SupportResistanceColor); };
  const auto width = [](const ChartSettingsState& s) { return Rec(s, &ChartSettings::DayWidth); };
  const auto space = [](const ChartSettingsState& s) { return Rec(s, &ChartSettings::DaySpace); };
  const auto box = [](const ChartSettingsState& s) { return std::int64_t{s.FloatingPriceBox}; };
  const auto lang = [](const ChartSettingsState& s) { return std::int64_t{s.Language.CurrentLanguage}; };
  const auto errors = [](const ChartSettingsState& s) { return std::int64_t{s.ShowIndicatorErrors}; };
  const auto volume = [](const ChartSettingsState& s) { return Rec(s, &ChartSettings::ShowVolume); };
  // Traces: ShowFloatingPrice "-1" gives 1 because a nonzero number is true. PriceColor "" and
  // "abc" give 0 under num, while SupportResistanceColor "" keeps 65280 under int, which needs a
  // whole number. "12.5" and "13.5" round to the even 12 and 14. "99999999999" is out of range and
  // keeps 16711680. Lang 256 does not fit a byte and becomes 1, like 0. DayWidth is clamped to
  // 1..5, and DaySpace raised to at least 1 with 25 kept.
  const ReadCase rows[] = {
      // eq: exactly "True"
      {"GraphSettings", "ShowPriceMAV1", "True", 1, mav1},
      {"GraphSettings", "ShowPriceMAV1", "true", 0, mav1},
      {"GraphSettings", "ShowPriceMAV1", "1", 0, mav1},
      {"GraphSettings", "ShowVolume", "False", 0, volume},
      {"GraphSettings", "ShowVolume", "yes", 0, volume},
      // bool: any case, or a number; anything else takes the default
      {"GraphSettings", "ShowKeyReversalDay", "true", 1, kri},
      {"GraphSettings", "ShowKeyReversalDay", "1", 1, kri},
      {"GraphSettings", "ShowKeyReversalDay", "0", 0, kri},
      {"GraphSettings", "ShowKeyReversalDay", "maybe", 0, kri},
      {"GraphSettings", "ShowFloatingPrice", "False", 0, box},
      {"GraphSettings", "ShowFloatingPrice", "0", 0, box},
      {"GraphSettings", "ShowFloatingPrice", "-1", 1, box},
      {"GraphSettings", "ShowFloatingPrice", "junk", 1, box},
      // num: the leading number, half to even; out of range takes the default
      {"GraphSettings", "PriceColor", "255abc", 255, price},
      {"GraphSettings", "PriceColor", "", 0, price},
      {"GraphSettings", "PriceColor", "abc", 0, price},
      {"GraphSettings", "PriceColor", "12.5", 12, price},
      {"GraphSettings", "PriceColor", "13.5", 14, price},
      {"GraphSettings", "PriceColor", "99999999999", 16711680, price},
      // int: the whole text must be a number
      {"GraphSettings", "SupportResistanceColor", "123", 123, sr},
      {"GraphSettings", "SupportResistanceColor", " 123 ", 123, sr},
      {"GraphSettings", "SupportResistanceColor", "", 65280, sr},
      {"GraphSettings", "SupportResistanceColor", "12abc", 65280, sr},
      // byte: 0 is written back as 1; other values stay as read
      {"GraphSettings", "Lang", "2", 2, lang},
      {"GraphSettings", "Lang", "3", 3, lang},
      {"GraphSettings", "Lang", "0", 1, lang},
      {"GraphSettings", "Lang", "256", 1, lang},
      {"GraphSettings", "Lang", "", 1, lang},
      // sizes the commands could never set are brought into range
      {"GraphSettings", "DayWidth", "9", 5, width},
      {"GraphSettings", "DayWidth", "0", 1, width},
      {"GraphSettings", "DayWidth", "3", 3, width},
      {"GraphSettings", "DaySpace", "0", 1, space},
      {"GraphSettings", "DaySpace", "-4", 1, space},
      {"GraphSettings", "DaySpace", "25", 25, space},
      // the error flag lives in its own section
      {"ErrorHandling", "ShowIndicatorErrorMessage", "True", 1, errors},
      {"GraphSettings", "ShowIndicatorErrorMessage", "True", 0, errors},
  };
  // Each row gets its own file system, store and table, so no row's stored key reaches another
  // row's load.
  for (const ReadCase& row : rows) {
    MemoryFileSystem f;
    SettingsStore s(kPath, f);
    // The save must succeed or the row would test only the defaults.
    EXPECT_TRUE(s.Save(row.section, row.key, row.stored).ok());
    ChartSettingsState st;
    InitChartTable(st);
    LoadGraphSettings(s, st);
    EXPECT_EQ(row.get(st), row.expected) << row.section << "/" << row.key << " = \"" << row.stored << "\"";
  }
}

// The rewrite reaches the files: a second store over the same files reads "1" back.
TEST_F(ChartSettingsTest, StoredLangZeroIsRewrittenAsOne) {
  EXPECT_TRUE(store.Save("GraphSettings", "Lang", "0").ok());
  Load();
  EXPECT_EQ(state.Language.CurrentLanguage, 1);
  EXPECT_EQ(SettingsStore(kPath, files).Get("GraphSettings", "Lang"), "1");
}

// Texts are not trimmed and do not fall back to defaults. " RSI " keeps its blanks, and an empty
// Indicator2 stays empty instead of taking "MACD".
TEST_F(ChartSettingsTest, TextsAreTakenUnchanged) {
  EXPECT_TRUE(store.Save("GraphSettings", "Indicator1", " RSI ").ok());
  EXPECT_TRUE(store.Save("GraphSettings", "Indicator2", "").ok());
  EXPECT_TRUE(store.Save("GraphSettings", "ColorSignallingIndicator", "Stochastic").ok());
  Load();
  EXPECT_EQ(Record().Indicator1, " RSI ");
  EXPECT_EQ(Record().Indicator2, "");
  EXPECT_EQ(Record().ColorSignallingIndicator, "Stochastic");
}

// An empty int and a non-boolean flag take their defaults, 65280 and false. The good keys of the
// same load are still read, including ShowFloatingPrice, which goes into the state rather than the
// record.
TEST_F(ChartSettingsTest, BadValueInTheMiddleKeepsEveryLaterKey) {
  EXPECT_TRUE(store.Save("GraphSettings", "SupportResistanceColor", "").ok());
  EXPECT_TRUE(store.Save("GraphSettings", "ShowKeyReversalDay", "maybe").ok());
  EXPECT_TRUE(store.Save("GraphSettings", "VolumeColor", "42").ok());
  EXPECT_TRUE(store.Save("GraphSettings", "DayWidth", "4").ok());
  EXPECT_TRUE(store.Save("GraphSettings", "ShowOneDayReversal", "True").ok());
  EXPECT_TRUE(store.Save("GraphSettings", "Indicator2", "RSI").ok());
  EXPECT_TRUE(store.Save("GraphSettings", "ShowFish", "True").ok());
  EXPECT_TRUE(store.Save("GraphSettings", "ShowFloatingPrice", "0").ok());
  Load();
  EXPECT_EQ(Record().SupportResistanceColor, 65280);
  EXPECT_FALSE(Record().ShowKeyReversalDay);
  EXPECT_EQ(Record().VolumeColor, 42);
  EXPECT_EQ(Record().DayWidth, 4);
  EXPECT_TRUE(Record().ShowOneDayReversal);
  EXPECT_EQ(Record().Indicator2, "RSI");
  EXPECT_TRUE(Record().ShowFish);
  EXPECT_FALSE(state.FloatingPriceBox);
}

// The same round trip as the other tests, through a real file in a temporary folder.
TEST(ChartSettingsFile, SaveThenLoadThroughARealFile) {
  test::TempFolder dir("pk-chart");
  const fs::path path = dir.path() / "settings.ini";
  ChartSettingsState saved;
  InitChartTable(saved);
  {
    SettingsStore first(path);
    // Loading the still empty file fills record 1 with defaults, which AddChartRecord then copies.
    LoadGraphSettings(first, saved);
  }
  // Save from a later chart window, with every saved value away from its default.
  AddChartRecord(saved);
  // The save writes the active record, here record 2. The load puts what it reads into record 1,
  // which is what expected is compared with.
  ChartSettings& r = ActiveChart(saved);
  r.DayWidth = 5;
  r.DaySpace = 11;
  r.CloseWidth = 2;
  // Every flag is flipped from its default. A key that the save or the load skips would then read
  // back as the default and break the comparison.
  for (bool ChartSettings::*flag : {&ChartSettings::ShowHLC,
                                    &ChartSettings::ShowXGrid,
                                    &ChartSettings::ShowMinXGrid,
                                    &ChartSettings::ShowYGrid,
                                    &ChartSettings::ShowPriceMAV1,
                                    &ChartSettings::ShowPriceMAV2,
                                    &ChartSettings::ShowIndicator1,
                                    &ChartSettings::ShowIndicator2,
                                    &ChartSettings::ShowSignalColor,
                                    &ChartSettings::ExponentialPrice,
                                    &ChartSettings::VerticalColorLines,
                                    &ChartSettings::ShowBollinger,
                                    &ChartSettings::ShowParabolic,
                                    &ChartSettings::ShowVolume,
                                    &ChartSettings::ShowKeyReversalDay,
                                    &ChartSettings::ShowOneDayReversal,
                                    &ChartSettings::ShowPatternGap,
                                    &ChartSettings::ShowReversalDay,
                                    &ChartSettings::ShowReversalGap,
                                    &ChartSettings::ShowTwoDayReversal,
                                    &ChartSettings::ShowSupportResistance,
                                    &ChartSettings::ShowFish})
    r.*flag = !(r.*flag);
  r.ColorSignallingIndicator = "RSI";
  r.Indicator1 = "Chaikin's Volatility";
  r.Indicator2 = "TRIX";
  // Neither the period, the price box nor the colours are this save's to write.
  r.Period = kPeriodMonth;
  r.PriceColor = 1;
  saved.FloatingPriceBox = false;
  {
    SettingsStore store(path);
    // ASSERT, because every later check reads this file.
    ASSERT_TRUE(SaveGraphSettings(store, saved).ok());
  }

  // The fresh store opens the file anew, so it sees only what the save put there.
  SettingsStore fresh(path);
  EXPECT_EQ(fresh.Get("GraphSettings", "DayWidth"), "5") << "no leading blank";
  // Flags are written as the words "True" and "False".
  EXPECT_EQ(fresh.Get("GraphSettings", "ShowHLC"), "False");
  for (const char* key : {"Period", "ShowFloatingPrice", "PriceColor", "Lang"})
    EXPECT_FALSE(fresh.Has("GraphSettings", key)) << key;
  ChartSettingsState loaded;
  InitChartTable(loaded);
  LoadGraphSettings(fresh, loaded);
  ChartSettings expected = r;
  // Values the save leaves out come back as their defaults: the day period and 16711680.
  expected.Period = kPeriodDay;
  expected.PriceColor = 16711680;
  EXPECT_EQ(loaded.ChartTable[1], expected);
  // The price box is back at its default, true.
  EXPECT_TRUE(loaded.FloatingPriceBox);
}

TEST(ChartSettingsFile, PatternFlagsWrittenUnderLowerCaseSectionAreFound) {
  MemoryFileSystem files;
  SettingsStore store(kPath, files);
  ChartSettingsState state;
  InitChartTable(state);
  state.ChartTable[1].ShowReversalGap = true;
  ASSERT_TRUE(SaveGraphSettings(store, state).ok());
  // Section names match without regard to case: the save uses "GraphSettings" and the lookup
  // "GRAPHSETTINGS".
  EXPECT_EQ(SettingsStore(kPath, files).Get("GRAPHSETTINGS", "ShowReversalGap"), "True");
  ChartSettingsState loaded;
  InitChartTable(loaded);
  LoadGraphSettings(store, loaded);
  EXPECT_TRUE(loaded.ChartTable[1].ShowReversalGap);
}

TEST(ChartSettingsFile, FailedWriteIsReported) {
  MemoryFileSystem files;
  // Every write to kPath fails, and the failure comes back as a status that is not ok.
  files.FailWritesOf(kPath);
  SettingsStore store(kPath, files);
  ChartSettingsState state;
  InitChartTable(state);
  EXPECT_FALSE(SaveGraphSettings(store, state).ok());
}

TEST(ChartTable, StartsWithTwoClearedRecords) {
  ChartSettingsState state;
  InitChartTable(state);
  // Index 0 and index 1. Record 0 is never loaded, and the table counts its records from 1.
  ASSERT_EQ(state.ChartTable.size(), 2u);
  EXPECT_EQ(state.ChartTable[0], ChartSettings{});
  EXPECT_EQ(state.ChartTable[1], ChartSettings{});
  // LabelSets has one entry per record, starting at 0.
  EXPECT_EQ(state.LabelSets, (std::vector<std::int32_t>{0, 0}));
  EXPECT_EQ(state.ActiveChartIndex, 1);
  EXPECT_EQ(state.LastChartIndex, 1);
}

TEST(ChartTable, NewChartCopiesRecordOneWhicheverIsCurrent) {
  MemoryFileSystem files;
  SettingsStore store(kPath, files);
  ChartSettingsState state;
  InitChartTable(state);
  LoadGraphSettings(store, state);
  const ChartSettings first = state.ChartTable[1];
  // A marker in LabelSets[1] shows that adding records keeps existing label sets.
  state.LabelSets[1] = 17;

  // AddChartRecord returns the new index and makes it the active one.
  EXPECT_EQ(AddChartRecord(state), 2);
  ChartSettings& second = ActiveChart(state);
  EXPECT_EQ(second, first);
  second.ShowBollinger = true;
  second.Indicator1 = "RSI";
  second.Period = kPeriodWeek;
  // The new record is a copy, so changing it leaves record 1 as loaded.
  EXPECT_EQ(state.ChartTable[1], first) << "changing the new record leaves record 1 alone";

  // The current record is 2 now; the next window still starts from record 1.
  EXPECT_EQ(AddChartRecord(state), 3);
  EXPECT_EQ(state.ChartTable[3], first);
  EXPECT_EQ(state.ActiveChartIndex, 3);
  EXPECT_EQ(state.LastChartIndex, 3);
  // Each added record gets a 0 label set, and the 17 stays with record 1.
  EXPECT_EQ(state.LabelSets, (std::vector<std::int32_t>{0, 17, 0, 0}));
  EXPECT_EQ(state.ChartTable[2].Indicator1, "RSI") << "a closed window's record stays";
}

}  // namespace
}  // namespace pk
