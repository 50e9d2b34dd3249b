// Price alerts: the zone rule, the prefill texts, the table changes, the newest close in
// both storage modes and the start-up decision.
#include "monitoring/price_alerts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "core/day_numbers.h"
#include "core/metastock_folders.h"
#include "core/text_codec.h"
#include "sample_data/sample_writer.h"

namespace pk {
namespace {

// ---- the zone rule ----

struct ZoneCase {
  const char* what;
  float close, upper, lower;
  // The expected zone: 2 above the upper limit, 1 inside the 5 % band under it, 0 neutral, -1
  // inside the 5 % band over the lower limit, and -2 below it.
  std::int32_t zone;
};

class TriggerZoneTest : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(TriggerZoneTest, FirstTestThatHoldsDecides) {
  const ZoneCase& c = GetParam();
  EXPECT_EQ(TriggerZoneOf(c.close, c.upper, c.lower), c.zone) << c.what;
}

// The bands are the double products of the float limits, rounded once to float.
const float kUpperBand = static_cast<float>(static_cast<double>(33.3f) * 0.95);
const float kLowerBand = static_cast<float>(static_cast<double>(7.7f) * 1.05);

// The first test that holds wins. A close equal to the upper limit is 1, not 2, and one equal to a
// positive lower limit is -1. A close of 0.01 is above an upper limit of 0, and swapped limits
// read 70 as above 60. With overlapping bands, 99 passes the upper band test (95) before the lower
// one (102.9). nextafter steps one float past each band to show the band edge itself is neutral.
INSTANTIATE_TEST_SUITE_P(
    Zones, TriggerZoneTest,
    ::testing::Values(ZoneCase{"above upper", 101, 100, 50, 2}, ZoneCase{"upper 5 %", 96, 100, 50, 1},
                      ZoneCase{"neutral", 95, 100, 50, 0}, ZoneCase{"lower 5 %", 52.4f, 100, 50, -1},
                      ZoneCase{"below lower", 49.9f, 100, 50, -2},
                      ZoneCase{"close equal to upper", 100, 100, 50, 1},
                      ZoneCase{"close equal to the upper band", kUpperBand, 33.3f, 1, 0},
                      ZoneCase{"just above the upper band", std::nextafter(kUpperBand, 100.0f), 33.3f, 1, 1},
                      ZoneCase{"close equal to a positive lower", 50, 100, 50, -1},
                      ZoneCase{"close equal to the lower band", kLowerBand, 100, 7.7f, 0},
                      ZoneCase{"just below the lower band", std::nextafter(kLowerBand, 0.0f), 100, 7.7f, -1},
                      ZoneCase{"upper limit 0", 0.01f, 0, 0, 2}, ZoneCase{"swapped limits", 70, 60, 80, 2},
                      ZoneCase{"overlapping bands", 99, 100, 98, 1}));

// ---- prefill and typed levels ----

TEST(TriggerLevels, PrefillTexts) {
  struct Row {
    float close;
    const char *text, *upper, *lower;
  };
  for (const Row& r : {Row{47.3f, "47,3", "56,00", "37,00"}, Row{0.5f, "0,5", "0,00", "0,00"},
                       Row{1500, "1500", "1 800,00", "1 200,00"}, Row{-2.5f, "-2,5", "-3,00", "-2,00"}}) {
    // The close is written with a decimal comma and no trailing zeros. The limits match 120 % and
    // 80 % of the close with the fraction dropped, two zero decimals added and thousands grouped
    // by a space. For example, 47.3 gives 56.76 and 37.84, shown as 56,00 and 37,00.
    const TriggerLevelTexts t = TriggerLevelsFor(r.close);
    EXPECT_EQ(t.Close, r.text) << r.close;
    EXPECT_EQ(t.Upper, r.upper) << r.close;
    EXPECT_EQ(t.Lower, r.lower) << r.close;
  }
}

TEST(TriggerLevels, TypedTextsReadBackOurOwnForm) {
  const std::map<std::string, std::optional<float>> cases = {
      {"1 200,00", 1200.0f},   {"12,5", 12.5f},        {"12.5", 12.5f},      {"1 234 567,5", 1234567.5f},
      {"56", 56.0f},           {"", std::nullopt},     {"  ", std::nullopt}, {"abc", std::nullopt},
      {"12 34", std::nullopt}, {"1.2.3", std::nullopt}};
  // Either decimal mark is read, but spaces are allowed only between groups of three digits, so 12
  // 34 is refused. Blank text, letters and two points give no value.
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseLevelText(text), value) << '"' << text << '"';
}

// ---- the table ----

TEST(TriggerTableChanges, AddChangeAndDelete) {
  TriggerTable table;  // as a missing file leaves it: no element at all
  // The arguments are the name, a day number, and the upper and lower limits. Leading spaces are
  // dropped and the name is padded or cut to 20 characters.
  AddTrigger(table, "  Objekt 1 ", 41453, 150, 120);
  AddTrigger(table, "Ett mycket långt objektnamn", 41454, 20, 10);
  AddTrigger(table, "Tredje", 41455, 3, 1);
  ASSERT_EQ(TriggerCount(table), 3);
  EXPECT_EQ(table[1].ObjectName, "Objekt 1            ");
  EXPECT_EQ(table[2].ObjectName, "Ett mycket långt obj");
  EXPECT_EQ(table[1].Zone, 0);
  EXPECT_EQ(table[1].LastClose, 0.0f);

  table[2].Zone = 1;
  table[2].LastClose = 19;
  // The update replaces the date and limits but keeps the stored zone and last close (1 and 19).
  // Rows are numbered from 1, so 0 and 4 (past a count of 3) are refused.
  EXPECT_TRUE(UpdateSelectedTrigger(table, 2, 41500, 25.5f, 12));
  EXPECT_EQ(table[2], (TriggerRecord{"Ett mycket långt obj", 41500, 25.5f, 12, 1, 19}));
  EXPECT_FALSE(UpdateSelectedTrigger(table, 4, 1, 1, 1));
  EXPECT_FALSE(UpdateSelectedTrigger(table, 0, 1, 1, 1));

  // Deleting shifts later rows down, so Tredje becomes row 2. Deleting row 1 twice empties the
  // table.
  EXPECT_TRUE(DeleteTrigger(table, 2));
  ASSERT_EQ(TriggerCount(table), 2);
  EXPECT_EQ(table[2].ObjectName.substr(0, 6), "Tredje");
  EXPECT_FALSE(DeleteTrigger(table, 3));
  EXPECT_TRUE(DeleteTrigger(table, 1));
  EXPECT_TRUE(DeleteTrigger(table, 1));
  EXPECT_EQ(TriggerCount(table), 0);
  EXPECT_FALSE(DeleteTrigger(table, 1));
}

// ---- the newest close and the states ----

PriceSeries Closes(std::initializer_list<float> closes) {
  // Consecutive day numbers, with open, high, low and close all at the given price and a volume of
  // 1000.
  PriceSeries s = EmptyPriceSeries();
  double day = ToDayNumber(2024, 3, 1);
  for (float c : closes) {
    PriceBar bar;
    bar.Date = day++;
    bar.Open = bar.High = bar.Low = bar.Close = c;
    bar.Volume = 1000;
    s.push_back(bar);
  }
  return s;
}

TriggerRecord Alert(const char* name, float upper, float lower, std::int32_t zone = 0, float last = 0) {
  // The name is padded to 20 characters, with a fixed day number and, by default, zone 0 and last
  // close 0.
  return {FixedText(name, 20), 41453, upper, lower, zone, last};
}

struct OwnFileWorld {
  MemoryFileSystem files;
  Catalogue catalogue;
  AlertPrices prices;
  // Beta's file is stored as bbb.PRC so the lookup must ignore case. prices keeps pointers to this
  // world's own members, so a copy of the world would still point at the original.
  OwnFileWorld() {
    catalogue.InvestmentArray.push_back({"AAA", "Alfa", 1});
    catalogue.InvestmentArray.push_back({"BBB", "Beta", 1});
    catalogue.InvestmentArray.push_back({"CCC", "Gamma", 1});  // no price file
    catalogue.InvestmentCount = 3;
    EXPECT_TRUE(sample::WritePriceFile(files, "/data/AAA.prc", Closes({10, 11, 12.5f})).ok());
    EXPECT_TRUE(sample::WritePriceFile(files, "/data/bbb.PRC", Closes({40})).ok());
    prices.Store.Files = &files;
    prices.Store.DataFolder = "/data/";
    prices.Objects = &catalogue;
  }
};

TEST(TriggerStates, OwnFilesUpdateWhatCanBeReadAndKeepTheRest) {
  OwnFileWorld w;
  // Slot 0 is an empty record, because rows start at 1.
  TriggerTable table = {TriggerRecord{}, Alert("Alfa", 12, 5), Alert("Borttagen", 1, 0, -1, 7),
                        Alert("Gamma", 100, 50, 2, 99), Alert("Beta", 50, 41)};
  UpdateTriggerStates(table, w.prices);
  // Alfa's newest close, 12.5, is above its upper limit 12, hence zone 2. Beta's 40 is below its
  // lower limit 41, hence -2.
  EXPECT_EQ(table[1].LastClose, 12.5f);
  EXPECT_EQ(table[1].Zone, 2);
  // Not in the catalogue, no price file: the stored values stay.
  EXPECT_EQ(table[2].Zone, -1);
  EXPECT_EQ(table[2].LastClose, 7.0f);
  EXPECT_EQ(table[3].Zone, 2);
  EXPECT_EQ(table[3].LastClose, 99.0f);
  // A one-day file found without regard to case, after a failed one: its own close.
  EXPECT_EQ(table[4].LastClose, 40.0f);
  EXPECT_EQ(table[4].Zone, -2);
}

// A damaged newest record (no number, or infinite either way) is a missing price: the
// neutral zone and a NaN last close, which the list shows blank, whatever was stored; an
// infinite close passes no limit, so the start-up check asks nothing.
TEST(TriggerStates, ANewestCloseThatIsNoNumberIsAMissingPrice) {
  for (const float damaged : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()}) {
    OwnFileWorld w;
    // Rewrites Alfa's file so that the newer of its two closes is damaged.
    ASSERT_TRUE(sample::WritePriceFile(w.files, "/data/AAA.prc", Closes({10, damaged})).ok());
    TriggerTable table = {TriggerRecord{}, Alert("Alfa", 12, 5, 2, 9), Alert("Beta", 50, 30)};
    UpdateTriggerStates(table, w.prices);
    EXPECT_EQ(table[1].Zone, kZoneNeutral) << damaged;
    EXPECT_TRUE(std::isnan(table[1].LastClose)) << damaged;
    // Column 1 of the row texts holds the last close.
    EXPECT_EQ(TriggerRowTexts(table[1])[1], "") << damaged;
    EXPECT_EQ(table[2].LastClose, 40.0f) << damaged;  // the others are still updated
    EXPECT_FALSE(AnyLimitPassed(table)) << damaged;
    EXPECT_TRUE(TriggerLevelsFor(damaged).CloseMissing()) << damaged;
  }
  EXPECT_FALSE(TriggerLevelsFor(0).CloseMissing());
}

// Answers keys from a map; records what it was asked.
class FakeMetaStockSource final : public MetaStockPriceSource {
 public:
  std::map<std::string, PriceSeries> series;
  std::vector<std::string> asked;
  Status ReadDailyPrices(std::string_view key, PriceSeries& out) override {
    asked.emplace_back(key);
    const auto it = series.find(std::string(key));
    // A miss is recorded in asked too, before NotFound is returned.
    if (it == series.end()) return {ErrorCode::NotFound, "no security"};
    out = it->second;
    return Status::Ok();
  }
};

TEST(TriggerStates, MetaStockKeysComeFromTheEntrysOwnFolder) {
  FakeMetaStockSource source;
  const std::vector<fs::path> folders = {"/ms/a", "/ms/a/nested"};
  const std::vector<std::string> entries = {"", MetaStockEntryText("/ms/a", "ACME"),
                                            MetaStockEntryText("/ms/a/nested", "BOLT"),
                                            MetaStockEntryText("/ms/a", "GONE")};
  Catalogue catalogue;
  catalogue.InvestmentArray.push_back({FixedText("/ms/a", 20), "ACME", 1});
  catalogue.InvestmentArray.push_back({FixedText("/ms/a/nested", 20), "BOLT", 2});
  catalogue.InvestmentArray.push_back({FixedText("/ms/a", 20), "GONE", 1});
  catalogue.InvestmentCount = 3;
  source.series[MetaStockKey("/ms/a", "ACME")] = Closes({5, 6});
  source.series[MetaStockKey("/ms/a/nested", "BOLT")] = Closes({80});
  AlertPrices prices;
  prices.Store.MetaStockMode = true;
  prices.Store.MetaStock = &source;
  prices.Objects = &catalogue;
  prices.MetaStockEntries = entries;
  prices.MetaStockFolders = folders;

  // The trailing space after ACME is ignored. The key is built from the entry's own folder, even
  // though /ms/a/nested also lies under /ms/a.
  EXPECT_EQ(NewestClose(prices, "ACME "), 6.0f);
  EXPECT_EQ(NewestClose(prices, "BOLT"), 80.0f);         // a folder below another folder
  EXPECT_EQ(NewestClose(prices, "GONE"), std::nullopt);  // no data
  EXPECT_EQ(NewestClose(prices, "NONE"), std::nullopt);  // not listed
  // NONE is not among the entries, so the source is never asked for it.
  EXPECT_EQ(source.asked, (std::vector<std::string>{"/ms/a,,ACME", "/ms/a/nested,,BOLT", "/ms/a,,GONE"}));
}

// ---- the start-up decision ----

struct StartCase {
  const char* setting;  // nullptr: no value stored
  // The zones the rows should hold once the check has updated them from Alfa's close.
  std::vector<std::int32_t> zones_after_update;
  bool asks;
};

class StartupCheckTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartupCheckTest, AsksOnlyForAPassedLimitWhenSwitchedOn) {
  const StartCase& c = GetParam();
  OwnFileWorld w;
  SettingsStore settings("/config/settings.ini", w.files);
  if (c.setting != nullptr) {
    EXPECT_TRUE(settings.Save(kTriggerSection, kStartCheckKey, c.setting).ok());
  }
  // Alfa closes at 12.5: the limits put it into each wanted zone.
  TriggerTable table(1);
  for (std::int32_t zone : c.zones_after_update) {
    // Against the close 12.5: an upper limit of 10 gives 2, and one of 13 puts it above the band
    // edge 12.35, giving 1. A lower limit of 13 gives -2, and one of 12 puts it under the band
    // edge 12.6, giving -1. Limits of 100 and 1 leave it neutral.
    const float upper = zone == 2 ? 10 : zone == 1 ? 13 : 100;
    const float lower = zone == -2 ? 13 : zone == -1 ? 12 : 1;
    table.push_back(Alert("Alfa", upper, lower));
  }
  ASSERT_TRUE(WriteTriggerFile(w.files, "/prog/triggers.dta", table).ok());
  // A byte snapshot that proves the check reads the file without writing it back.
  const Bytes before = *w.files.Get("/prog/triggers.dta");

  TriggerTable read;
  EXPECT_EQ(CheckTriggersAtStartup(settings, w.files, "/prog/", w.prices, read), c.asks);
  EXPECT_EQ(*w.files.Get("/prog/triggers.dta"), before);  // nothing written
  // The loaded rows are checked only when the setting is missing or exactly True.
  if (c.setting == nullptr || std::string(c.setting) == "True") {
    ASSERT_EQ(TriggerCount(read), static_cast<std::int32_t>(c.zones_after_update.size()));
    for (size_t k = 0; k < c.zones_after_update.size(); ++k)
      EXPECT_EQ(read[k + 1].Zone, c.zones_after_update[k]);
  }
}

// The check asks only when some row ends in zone 2 or -2, so the 5 % zones do not count and an
// empty table asks nothing. A missing setting counts as on. Only the exact text True switches it
// on, so a lower-case true does not.
INSTANTIATE_TEST_SUITE_P(Decisions, StartupCheckTest,
                         ::testing::Values(StartCase{nullptr, {2}, true}, StartCase{"True", {0, -2}, true},
                                           StartCase{"True", {1, -1, 0}, false}, StartCase{"True", {}, false},
                                           StartCase{"true", {2}, false}, StartCase{"False", {-2}, false}));

TEST(StartupCheck, MissingFileAsksNothingAndCreatesNothing) {
  OwnFileWorld w;
  SettingsStore settings("/config/settings.ini", w.files);
  TriggerTable table;
  // With no trigger file there is no question, no file is created and the table stays empty.
  EXPECT_FALSE(CheckTriggersAtStartup(settings, w.files, "/prog/", w.prices, table));
  EXPECT_EQ(w.files.Get("/prog/triggers.dta"), nullptr);
  EXPECT_EQ(TriggerCount(table), 0);
}

TEST(StartupCheck, UnreadableFileIsLeftAloneAndAsksNothing) {
  OwnFileWorld w;
  SettingsStore settings("/config/settings.ini", w.files);
  TriggerTable one(1);
  AddTrigger(one, "Alfa", 1, 1, 0);
  ASSERT_TRUE(WriteTriggerFile(w.files, "/prog/TRIGGERS.DTA", one).ok());
  TriggerTable table;
  EXPECT_TRUE(
      CheckTriggersAtStartup(settings, w.files, "/prog/", w.prices, table));  // found without regard to case
  // From here on, reads of that file fail. The check asks nothing, the caller's table keeps its
  // one row, and a direct load reports the failure.
  w.files.FailReadsOf("/prog/TRIGGERS.DTA");
  TriggerTable kept(1);
  AddTrigger(kept, "Beta", 1, 1, 0);
  EXPECT_FALSE(CheckTriggersAtStartup(settings, w.files, "/prog/", w.prices, kept));
  EXPECT_EQ(TriggerCount(kept), 1);
  EXPECT_FALSE(LoadTriggerFile(w.files, "/prog/", kept).ok());
}

}  // namespace
}  // namespace pk
