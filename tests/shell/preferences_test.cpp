// The preferences' rules: the cycle length stepped and applied, the typed data folder
// against the stored one, and the preference keys read back from the settings file.
#include "shell/preferences.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

// The typed text, the values after stepping up and down by one, and the value actually applied.
struct CycleCase {
  const char* text;
  int stepped_up;
  int stepped_down;
  int applied;
};

class CycleLength : public ::testing::TestWithParam<CycleCase> {};

TEST_P(CycleLength, StepsWithoutBoundsButTheSixteenBitRangeAndAppliesAtLeastTen) {
  const CycleCase& c = GetParam();
  EXPECT_EQ(SteppedCycleLength(c.text, 1), c.stepped_up) << c.text;
  EXPECT_EQ(SteppedCycleLength(c.text, -1), c.stepped_down) << c.text;
  EXPECT_EQ(AppliedCycleLength(c.text), c.applied) << c.text;
}

// The text's leading number is read, so "abc" and "" count as 0 and "12x" as 12. Halves round to
// even: "12.5" gives 12 and "13.5" gives 14. Stepping clamps to the 16-bit range, so "99999"
// becomes 32767 and steps down to 32766. The applied value is at least 10, so "5" and "-4" give
// 10.
INSTANTIATE_TEST_SUITE_P(
    Texts, CycleLength,
    ::testing::Values(CycleCase{"26", 27, 25, 26}, CycleCase{"5", 6, 4, 10}, CycleCase{"30", 31, 29, 30},
                      CycleCase{"10", 11, 9, 10}, CycleCase{"abc", 1, -1, 10}, CycleCase{"", 1, -1, 10},
                      CycleCase{"12x", 13, 11, 12}, CycleCase{"12.5", 13, 11, 12},
                      CycleCase{"13.5", 15, 13, 14}, CycleCase{"-4", -3, -5, 10},
                      CycleCase{"32767", 32767, 32766, 32767}, CycleCase{"99999", 32767, 32766, 32767},
                      CycleCase{"-32768", -32767, -32768, 10}, CycleCase{"-99999", -32767, -32768, 10}));

// Both paths are trimmed before they are compared, and the comparison is case-sensitive. A changed
// path is classed by whether its folder exists, so "/DATA" counts as missing. An empty path is
// missing too.
TEST(DataPath, ComparedTrimmedWithCaseCountingAndTheFolderLookedFor) {
  MemoryFileSystem files;
  files.AddFolder("/data");
  files.AddFolder("/other");
  EXPECT_EQ(CompareDataPath("/data", "/data", files), DataPathChange::Unchanged);
  EXPECT_EQ(CompareDataPath("  /data ", "/data  ", files), DataPathChange::Unchanged);
  EXPECT_EQ(CompareDataPath(" /other ", "/data", files), DataPathChange::ExistingFolder);
  EXPECT_EQ(CompareDataPath("/DATA", "/data", files), DataPathChange::MissingFolder);
  EXPECT_EQ(CompareDataPath("/nowhere", "/data", files), DataPathChange::MissingFolder);
  EXPECT_EQ(CompareDataPath("", "/data", files), DataPathChange::MissingFolder);
  EXPECT_EQ(StoredDataPath("  /other  "), "/other");
}

// Integers are stored as decimal text and flags as "True" or "False". The two bool arguments fill
// ShowIndicatorErrorMessage and UseSavedToolbarSettings. The inner braces end the writing store
// before a second store reads the file back.
TEST(PreferenceKeys, WrittenAsTextsInOneWrite) {
  MemoryFileSystem files;
  ParameterState parameters;
  parameters.CycleLength = 30;
  parameters.GraphAtStartup = 0;
  parameters.UseGeneralParameters = false;
  {
    SettingsStore store("/cfg/pk.ini", files);
    ASSERT_TRUE(SavePreferenceKeys(store, parameters, true, false).ok());
  }
  const SettingsStore again("/cfg/pk.ini", files);
  EXPECT_EQ(again.Get("Indicator", "CycleLenth"), "30");
  EXPECT_EQ(again.Get("Indicator", "ShowGraphAtStartup"), "0");
  EXPECT_EQ(again.Get("Indicator", "UseGeneralIndicatorParameters"), "False");
  EXPECT_EQ(again.Get("ErrorHandling", "ShowIndicatorErrorMessage"), "True");
  EXPECT_EQ(again.Get("Misc", "UseSavedToolbarSettings"), "False");
}

// Once writes to the file fail, the save must return a status that is not ok.
TEST(PreferenceKeys, AFailedWriteIsReported) {
  MemoryFileSystem files;
  SettingsStore store("/cfg/pk.ini", files);
  files.FailWritesOf("/cfg/pk.ini");
  EXPECT_FALSE(SavePreferenceKeys(store, ParameterState{}, false, true).ok());
}

}  // namespace
}  // namespace pk
