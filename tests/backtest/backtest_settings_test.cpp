// The profit-test settings section: defaults, reading and writing rows, the options
// dialog's fields.
#include "backtest/backtest_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "platform/file_system.h"

namespace pk {
namespace {

// The value of a field as a number, through the field table.
double FieldValue(const BacktestSettings& s, std::string_view key) {
  // Looks up the field whose key matches and reads it. The member is a variant of
  // pointer-to-member types, so std::visit reads whichever member type the entry holds and widens
  // it to double. One row check can then compare float, integer and flag fields alike.
  for (const BacktestField& f : BacktestFields()) {
    if (f.key != key) continue;
    return std::visit([&s](auto member) { return static_cast<double>(s.*member); }, f.member);
  }
  // An unknown key fails the test but still returns 0, so the caller's comparison runs and its
  // message names the row.
  ADD_FAILURE() << "no field " << key;
  return 0;
}

// store_ is constructed from files_, and members initialize in declaration order, so files_ must
// stay declared above it. Each test gets a fresh in-memory file system, so tests share no stored
// keys.
class BacktestSettingsTest : public ::testing::Test {
 protected:
  MemoryFileSystem files_;
  SettingsStore store_{"/cfg/settings.ini", files_};
};

TEST_F(BacktestSettingsTest, AnEmptySectionGivesTheDefaults) {
  // Only the non-zero defaults are set here; every other member keeps what BacktestSettings
  // default-constructs.
  BacktestSettings expected;
  expected.BreakevenMethodIsPercent = kFlagTrue;
  expected.InactivityMethodIsPercent = kFlagTrue;
  expected.InactivityMinChange = 5;
  expected.InactivityPeriods = 20;
  expected.MaxLossMethodIsPercent = kFlagTrue;
  expected.MaxLossLevel = 5;
  expected.ProfitTakingMethodIsPercent = kFlagTrue;
  expected.ProfitTarget = 20;
  expected.TrailingMethodIsPercent = kFlagTrue;
  expected.TrailingProfitRisk = 5;
  expected.TrailingPeriods = 5;
  expected.TradePrice = kTradeAtClose;
  expected.LongOnly = kFlagTrue;
  expected.InitialEquity = 10000;
  expected.MarginRequirement = 100;
  expected.UsePercentageCommission = kFlagTrue;
  expected.Capital = 10000;
  expected.MinCommission = 200;
  expected.BuyColor = 10;
  expected.SellColor = 4;
  expected.StopColor = 4;
  BacktestSettings loaded;
  LoadIndicatortestSettings(store_, loaded);
  EXPECT_EQ(loaded, expected);

  // The bool flags of each table entry are summed: 46 fields, 44 read from the store, 43 written
  // back. Adding a field or changing either flag changes these totals, so they must be updated
  // with the table.
  int stored = 0, written = 0;
  for (const BacktestField& f : BacktestFields()) {
    stored += f.stored;
    written += f.written;
  }
  EXPECT_EQ(BacktestFields().size(), 46u);
  EXPECT_EQ(stored, 44);
  EXPECT_EQ(written, 43);
}

TEST_F(BacktestSettingsTest, ReadsEachKeyByItsForm) {
  struct Row {
    const char* key;
    const char* text;
    double value;
  };
  // Each row holds a text stored under one key and the value the load must give. "True" gives -1
  // while "true" and "-1" give 0; "0,5" reads 0; " -2.5E-1x" reads its leading number, -0.25.
  // Delay 2.5 gives 2 and 3.5 gives 4, so halves round to the even integer. A value beyond the
  // field's type gives its default.
  const Row rows[] = {
      {"UseCommission", "True", -1},
      {"UseCommission", "true", 0},
      {"UseCommission", "-1", 0},
      {"LongOnly", "1", 0},
      {"BreakevenLevel", "0.5", 0.5},
      {"BreakevenLevel", "0,5", 0},
      {"BreakevenLevel", "abc", 0},
      {"Percentage", " -2.5E-1x", -0.25},
      {"InitialEquity", "1E+39", 10000},  // beyond float: the default
      // A start capital below 1 would make every figure meaningless: the default.
      {"InitialEquity", "0", 10000},
      {"InitialEquity", "-5000", 10000},
      {"InitialEquity", "0.5", 10000},
      {"InitialEquity", "garbage", 10000},
      {"InitialEquity", "1", 1},
      {"InitialEquity", "2500", 2500},
      {"Delay", "2.5", 2},
      {"Delay", "3.5", 4},
      {"Delay", "40000", 0},  // beyond 16 bits: the default
      {"BuyColor", "-40000", 10},
      {"InactivityPeriods", "3000000000", 20},
      {"TrailingPeriods", "-3", -3},
      {"TradePrice", "1", 1},
  };
  // A new file system and store per row keep one row's key out of the next row's load.
  for (const Row& r : rows) {
    MemoryFileSystem files;
    SettingsStore store("/cfg/settings.ini", files);
    EXPECT_TRUE(store.Save(kIndicatortestSection, r.key, r.text).ok());
    BacktestSettings s;
    LoadIndicatortestSettings(store, s);
    EXPECT_FLOAT_EQ(FieldValue(s, r.key), r.value) << r.key << " = \"" << r.text << '"';
  }
}

TEST_F(BacktestSettingsTest, ABadValueLeavesTheLaterKeysRead) {
  // 99999 is beyond 16 bits, so Delay falls back to its default 0. The keys read after it must
  // still load, so one bad value does not end the section.
  EXPECT_TRUE(store_.Save(kIndicatortestSection, "Delay", "99999").ok());
  EXPECT_TRUE(store_.Save(kIndicatortestSection, "LongOnly", "False").ok());
  EXPECT_TRUE(store_.Save(kIndicatortestSection, "StopColor", "7").ok());
  BacktestSettings s;
  LoadIndicatortestSettings(store_, s);
  EXPECT_EQ(s.Delay, 0);
  EXPECT_EQ(s.LongOnly, kFlagFalse);
  EXPECT_EQ(s.StopColor, 7);
}

TEST_F(BacktestSettingsTest, WritesTheStoredForms) {
  EXPECT_TRUE(store_.Save(kIndicatortestSection, "TradePrice", "1").ok());
  BacktestSettings s;
  // Loading first gives the defaults with TradePrice 1 from the store. That lets the test show
  // that TradePrice is not written back.
  LoadIndicatortestSettings(store_, s);
  s.Percentage = 0.2f;
  s.BreakevenLevel = -0.5f;
  s.ProfitTarget = 1e20f;
  s.TrailingProfitRisk = 1.2345678f;
  s.Delay = 3;
  s.InactivityPeriods = -7;
  s.StartDate = 45000;
  s.EndDate = 45100;
  s.UseCommission = kFlagTrue;
  s.TradePrice = 2;
  ASSERT_TRUE(SaveIndicatortestSettings(store_, s).ok());
  const auto text = [this](const char* key) { return store_.Get(kIndicatortestSection, key, "<none>"); };
  // Expected stored forms: no leading zero (".2", "-.5"), an exponent as "1E+20", a float cut to 7
  // significant digits ("1.234568"), and flags as "True"/"False". TradePrice keeps "1" although
  // the member is 2, and the dates stay absent.
  EXPECT_EQ(text("Percentage"), ".2");
  EXPECT_EQ(text("InitialEquity"), "10000");
  EXPECT_EQ(text("BreakevenLevel"), "-.5");
  EXPECT_EQ(text("ProfitTarget"), "1E+20");
  EXPECT_EQ(text("TrailingProfitRisk"), "1.234568");
  EXPECT_EQ(text("Delay"), "3");
  EXPECT_EQ(text("InactivityPeriods"), "-7");
  EXPECT_EQ(text("UseCommission"), "True");
  EXPECT_EQ(text("ShortOnly"), "False");
  EXPECT_EQ(text("TradePrice"), "1");  // never written
  EXPECT_EQ(text("StartDate"), "<none>");
  EXPECT_EQ(text("EndDate"), "<none>");

  BacktestSettings back;
  // Reloading reads the written text, so TrailingProfitRisk comes back as 1.234568f, not the float
  // that was set.
  LoadIndicatortestSettings(store_, back);
  EXPECT_EQ(back.ProfitTarget, 1e20f);
  EXPECT_EQ(back.BreakevenLevel, -0.5f);
  EXPECT_EQ(back.TrailingProfitRisk, 1.234568f);
  EXPECT_EQ(back.TradePrice, 1);
}

TEST_F(BacktestSettingsTest, ReadsTheOptionsDialogFields) {
  using Positions = IndicatortestOptionsFields::Positions;
  BacktestSettings s;
  LoadIndicatortestSettings(store_, s);
  s.Percentage = 0.3f;

  // Dialog fields for the minimum-commission choice: 40000.6 becomes day 40001 and 40500.4 becomes
  // day 40500, so days round to the nearest whole. The commission keys are also saved to the store
  // while the fields are read.
  IndicatortestOptionsFields minimum;
  minimum.DelayText = "2";
  minimum.Position = Positions::ShortOnly;
  minimum.InitialEquityText = "12,5";
  minimum.StartDay = 40000.6;
  minimum.EndDay = 40500.4;
  minimum.UseCommission = true;
  minimum.PercentageChosen = false;
  minimum.PercentageText = "9";
  minimum.MinCommissionText = "49.5";
  ASSERT_TRUE(ReadIndicatortestOptions(minimum, s, store_).ok());
  EXPECT_EQ(s.Delay, 2);
  EXPECT_EQ(s.LongOnly, kFlagFalse);
  EXPECT_EQ(s.ShortOnly, kFlagTrue);
  EXPECT_EQ(s.BothLongAndShort, kFlagFalse);
  EXPECT_EQ(s.InitialEquity, 12.5f);  // either decimal mark, as the dialog's field reads it
  EXPECT_EQ(s.StartDate, 40001);
  EXPECT_EQ(s.EndDate, 40500);
  EXPECT_EQ(s.UseCommission, kFlagTrue);
  EXPECT_EQ(s.MinCommission, 49.5f);
  EXPECT_EQ(s.Percentage, 0.3f);  // the other kind's amount stays
  EXPECT_EQ(store_.Get(kIndicatortestSection, "UseMinimumCommission"), "True");
  EXPECT_EQ(store_.Get(kIndicatortestSection, "UsePercentageCommission"), "False");
  EXPECT_EQ(store_.Get(kIndicatortestSection, "MinCommission"), "49.5");

  // Either decimal mark gives 0.65. Choosing the percentage flips both commission flags but keeps
  // MinCommission at 49.5.
  for (const char* typed : {"0.65", "0,65"}) {
    IndicatortestOptionsFields percent = minimum;
    percent.Position = Positions::BothLongAndShort;
    percent.PercentageChosen = true;
    percent.PercentageText = typed;
    ASSERT_TRUE(ReadIndicatortestOptions(percent, s, store_).ok());
    EXPECT_EQ(s.Percentage, 0.65f) << typed;
    EXPECT_EQ(s.BothLongAndShort, kFlagTrue);
    EXPECT_EQ(s.UsePercentageCommission, kFlagTrue);
    EXPECT_EQ(s.UseMinimumCommission, kFlagFalse);
    EXPECT_EQ(s.MinCommission, 49.5f);
  }

  // A start capital below 1, or a text that is no number (the dialog refuses both first),
  // keeps the one in force. "0.5" and "0,5" are halves, the fractions that pin the floor
  // at 1.
  for (const char* typed : {"0", "-5000", "0.5", "0,5", "9e-1", "x", "1 000"}) {
    // Each refused text leaves the 12.5 set above, both in the settings and in the stored key, so
    // later rows build on that value.
    IndicatortestOptionsFields capital = minimum;
    capital.InitialEquityText = typed;
    ASSERT_TRUE(ReadIndicatortestOptions(capital, s, store_).ok());
    EXPECT_EQ(s.InitialEquity, 12.5f) << typed;
    EXPECT_EQ(store_.Get(kIndicatortestSection, "InitialEquity"), "12.5") << typed;
  }
  // 1 itself is taken and kept.
  IndicatortestOptionsFields least = minimum;
  // 1 is the floor itself, so it replaces 12.5 and is stored as "1".
  least.InitialEquityText = "1";
  ASSERT_TRUE(ReadIndicatortestOptions(least, s, store_).ok());
  EXPECT_EQ(s.InitialEquity, 1.0f);
  EXPECT_EQ(store_.Get(kIndicatortestSection, "InitialEquity"), "1");
}

// The start capital a typed text gives: a number of at least 1 in either decimal mark, 1
// itself and the texts that read as 1 included; nothing for any other text.
TEST(InitialEquityOfText, TakesOneAndAboveOnly) {
  // nullopt marks a refused text. "10e-1" reads as exactly 1 and is taken, while "0,9999" falls
  // just below the floor.
  const std::pair<const char*, std::optional<float>> rows[] = {
      {"1", 1.0f},
      {"1,0", 1.0f},
      {"1.0", 1.0f},
      {"10e-1", 1.0f},
      {"1,0001", 1.0001f},
      {"0,9999", std::nullopt},
      {"0.99", std::nullopt},
      {"0", std::nullopt},
      {"-1", std::nullopt},
      {"2500", 2500.0f},
      {"", std::nullopt},
      {"x", std::nullopt},
  };
  for (const auto& [text, equity] : rows) EXPECT_EQ(InitialEquityOfText(text), equity) << '"' << text << '"';
}

}  // namespace
}  // namespace pk
