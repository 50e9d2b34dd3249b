// The read forms of stored setting texts, and the fall-back on a key's default.
#include "core/setting_forms.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

// The signed 32-bit range, passed as the accepted bounds to WholeText and FlooredText.
constexpr std::int64_t kMin32 = -2147483648LL, kMax32 = 2147483647LL;

TEST(SettingForms, WholeNumberForms) {
  struct Row {
    const char* text;
    std::optional<std::int32_t> leading;  // num: leading number, half to even
    std::optional<std::int64_t> whole;    // int: whole text, half to even
    std::optional<std::int64_t> floored;  // indicator integers: whole text, rounded down
  };
  // "3.5" rounds half to even to 4 but floors to 3; "-2.5" gives -2 and floors to -3. "3,7" stops
  // the leading reading at the comma (3) while the whole-text forms read the comma as a decimal
  // point (4). "12abc" has a leading number but fails as a whole text, and one past the 32-bit
  // maximum fails every form.
  const Row rows[] = {
      {" 14", 14, 14, 14},
      {"14 ", 14, 14, 14},
      {"", 0, std::nullopt, std::nullopt},
      {"abc", 0, std::nullopt, std::nullopt},
      {"12abc", 12, std::nullopt, std::nullopt},
      {"2.5", 2, 2, 2},
      {"3.5", 4, 4, 3},
      {"3,7", 3, 4, 3},
      {"-2.5", -2, -2, -3},
      {"2147483647", 2147483647, 2147483647, 2147483647},
      {"2147483648", std::nullopt, std::nullopt, std::nullopt},
      {"-2147483648", -2147483647 - 1, kMin32, kMin32},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(LeadingWholeText(r.text), r.leading) << '"' << r.text << '"';
    EXPECT_EQ(WholeText(r.text, kMin32, kMax32), r.whole) << '"' << r.text << '"';
    EXPECT_EQ(FlooredText(r.text, kMin32, kMax32), r.floored) << '"' << r.text << '"';
  }
  // Both bounds are inclusive: 255 passes with an upper bound of 255, and 256 fails.
  EXPECT_EQ(WholeText("255", 0, 255), 255);
  EXPECT_EQ(WholeText("256", 0, 255), std::nullopt);
  EXPECT_EQ(FlooredText("70000", -32768, 32767), std::nullopt);
  // The 16-bit leading form rounds 32767.4 down into range, refuses 40000 and gives 0 for text
  // with no number.
  EXPECT_EQ(LeadingWhole16Text("32767.4"), 32767);
  EXPECT_EQ(LeadingWhole16Text("-32768"), -32768);
  EXPECT_EQ(LeadingWhole16Text("40000"), std::nullopt);
  EXPECT_EQ(LeadingWhole16Text("x"), 0);
}

TEST(SettingForms, FlagsAndDecimals) {
  // Only "True" exactly counts here; the bool form ignores letter case, takes any nonzero number
  // as true and refuses other words.
  EXPECT_EQ(ExactTrueText("True"), true);
  EXPECT_EQ(ExactTrueText("true"), false);
  EXPECT_EQ(ExactTrueText(" True"), false);
  EXPECT_EQ(BoolFormText("tRUE"), true);
  EXPECT_EQ(BoolFormText("0"), false);
  EXPECT_EQ(BoolFormText("2"), true);
  EXPECT_EQ(BoolFormText("maybe"), std::nullopt);
  // A point or a comma serves as the decimal sign, with a blank or a missing leading digit
  // allowed; a second separator or a value beyond float range fails.
  for (const char* t : {" .02", "0.02", "0,02", ",02"}) EXPECT_EQ(DecimalText(t), 0.02f) << t;
  EXPECT_EQ(DecimalText("2,0"), 2.0f);
  EXPECT_EQ(DecimalText("1.2.3"), std::nullopt);
  EXPECT_EQ(DecimalText("1e39"), std::nullopt);
  EXPECT_EQ(DecimalText("x"), std::nullopt);
  EXPECT_EQ(LeadingFloatText(" 0.5"), 0.5f);
  // The leading form takes only a point, so "0,5" reads as 0; it stops before trailing text and
  // fails beyond float range.
  EXPECT_EQ(LeadingFloatText("0,5"), 0.0f);
  EXPECT_EQ(LeadingFloatText("-2.5E+1x"), -25.0f);
  EXPECT_EQ(LeadingFloatText("1E+39"), std::nullopt);
}

TEST(SettingForms, ReadSettingFallsBackOnTheDefault) {
  MemoryFileSystem files;
  SettingsStore store("/cfg/settings.ini", files);
  EXPECT_TRUE(store.Save("S", "Bad", "abc").ok());
  EXPECT_TRUE(store.Save("S", "Good", " 7").ok());
  auto whole = [](std::string_view t) { return WholeText(t, kMin32, kMax32); };
  // A stored text its form cannot read falls back on the default just as a missing key does, while
  // " 7" reads despite its blank.
  EXPECT_EQ(ReadSetting(store, "S", "Bad", "5", whole), 5);
  EXPECT_EQ(ReadSetting(store, "S", "Good", "5", whole), 7);
  EXPECT_EQ(ReadSetting(store, "S", "Missing", "5", whole), 5);
}

}  // namespace
}  // namespace pk
