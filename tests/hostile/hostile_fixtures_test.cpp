// Every file of the shared hostile fixtures, each read as the program reads it and taken on
// through what once went wrong with it: one row per fixture. The sanitizer build runs the
// same rows, so undefined behaviour in any of them fails there. Faults that lie in a window
// or the start-up have a row in the window tests as well; this table has a row for every
// fixture, and a fixture without one fails. A few fixtures are texts kept here, each
// written as a fixture file would be.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <set>

#include "backtest/backtest_settings.h"
#include "backtest/indicator_test_run.h"
#include "backtest/trade_simulation.h"
#include "chart/chart_settings.h"
#include "core/day_numbers.h"
#include "core/price_files.h"
#include "core/trigger_file.h"
#include "indicators/parameter_stores.h"
#include "platform/message_presenter.h"
#include "platform/settings_store.h"
#include "portfolio/portfolio_files.h"
#include "portfolio/portfolio_reports.h"
#include "shell/chart_commands.h"
#include "shell/last_state.h"
#include "shell/preferences.h"
#include "support/chart_session.h"
#include "support/price_walk.h"
#include "support/started_state.h"
#include "support/testdata.h"

namespace pk {
namespace {

const fs::path kFolder = "/hostile";

Bytes FixtureBytes(const std::string& name) {
  std::ifstream in(test::TestDataDir() / "hostile" / name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The fixture at /hostile/<name> of a memory file system, so that what is written back can
// be compared with it and the shared folder is never written.
struct Fixture {
  explicit Fixture(const std::string& file) : Fixture(file, FixtureBytes(file)) {}
  Fixture(const std::string& file, Bytes content) : name(file), bytes(std::move(content)) {
    files.AddFolder(kFolder);
    files.Put(kFolder / name, bytes);
  }
  fs::path Path() const { return kFolder / name; }
  const Bytes& Now() const { return *files.Get(Path()); }

  std::string name;
  Bytes bytes;
  MemoryFileSystem files;
  RecordingPresenter presenter;
  LanguageState language;
  Messenger messenger{&presenter, &language};
};

class NoPort final : public ChartCommandPort {
 public:
  void SetChecked(std::string_view, bool) override {}
  void SetEnabled(std::string_view, bool) override {}
  std::string SelectorText(std::string_view) const override { return {}; }
  void RedrawGraph() override {}
  void HideStockLabels(std::int32_t) override {}
};

// Prices: read as an object's prices, then the chart in every period and scale, the
// printed page and every indicator.
void PriceFileRow(Fixture& f) {
  PriceStore store;
  store.Files = &f.files;
  store.DataFolder = kFolder;
  test::ChartSessionInput session;
  const std::string code = f.name.substr(0, f.name.size() - 4);
  ASSERT_TRUE(ReadPriceFile(store, code, session.Daily, f.messenger).ok());
  ASSERT_EQ(BarCount(session.Daily), 2);
  EXPECT_GT(test::RunChartSession(session), 0u);
}

// The chart settings as start-up loads them, then one "Förstora", then the chart drawn with
// the record as it stands.
ChartSettings LoadedChart(Fixture& f, bool zoom_in) {
  SettingsStore store(f.Path(), f.files);
  ShellState state;
  test::RunLoadWithoutWindows(state, {store, f.files, f.presenter});
  ChartSettingsState& charts = state.Chart;
  if (zoom_in) {
    bool recalc = false;
    const bool live = true;
    NoPort port;
    ChartCommandContext c{charts, recalc, live, f.messenger, port};
    ZoomInChart(c);
  }
  test::ChartSessionInput session;
  session.Chart = ActiveChart(charts);
  session.Daily = test::RandomWalkBars(60);
  EXPECT_GT(test::RunChartSession(session), 0u);
  return ActiveChart(charts);
}

void DaySpaceRow(Fixture& f) {
  const ChartSettings chart = LoadedChart(f, true);
  EXPECT_EQ(chart.DaySpace, kMaxDaySpace);
}

void CloseWidthRow(Fixture& f) {
  EXPECT_EQ(LoadedChart(f, false).CloseWidth, kDefaultCloseWidth);
}

// The portfolio opens whole, the damaged date shows as none in the report, and a save
// writes both files back as they were.
void PortfolioRow(Fixture& f) {
  const std::string stem = f.name.substr(0, f.name.size() - 4);
  for (const char* ext : {".prt", ".trn"}) f.files.Put(kFolder / (stem + ext), FixtureBytes(stem + ext));
  const fs::path prt = kFolder / (stem + ".prt");
  const fs::path trn = kFolder / (stem + ".trn");
  const Bytes prt_before = *f.files.Get(prt);
  const Bytes trn_before = *f.files.Get(trn);
  PortfolioState p;
  const Result<bool> valid = ReadPortfolioFile(f.files, p, prt, false);
  ASSERT_TRUE(valid.ok() && *valid);
  ASSERT_TRUE(ReadTransactionFile(f.files, p, trn).ok());
  ASSERT_EQ(p.Transactions.size(), 3u);  // the deposit and the buy
  EXPECT_FALSE(IsCalendarDayNumber(p.Transactions[1].TradeDate));
  const double today = ToDayNumber(2024, 6, 28);
  const Report report = FillTransactionsReport(p, today, f.language);
  ASSERT_EQ(report.rows.size(), 2u);
  EXPECT_EQ(report.rows[0].cells.at(1), "");  // no date
  EXPECT_NE(report.rows[1].cells.at(1), "");
  (void)FillTaxReport(p, today, f.language);
  ASSERT_TRUE(SavePortfolioFiles(f.files, p, prt, false).ok());
  EXPECT_EQ(*f.files.Get(prt), prt_before);
  EXPECT_EQ(*f.files.Get(trn), trn_before);
}

// Both alerts read; the damaged registration shows as no date; written back unchanged.
void AlertsRow(Fixture& f) {
  TriggerTable table;
  ASSERT_TRUE(ReadTriggerFile(f.files, f.Path(), table).ok());
  ASSERT_EQ(TriggerCount(table), 2);
  EXPECT_EQ(DateToIsoText(table[1].Registered), "");
  EXPECT_NE(DateToIsoText(table[2].Registered), "");
  ASSERT_TRUE(WriteTriggerFile(f.files, f.Path(), table).ok());
  EXPECT_EQ(f.Now(), f.bytes);
}

// The domain side of the restore: both lines are read, and the file the exit writes from
// them reads back the same. (The window side is a row of the window tests.)
void LastStateRow(Fixture& f) {
  const LastStateFile file = ParseLastStateFile(std::string(f.bytes.begin(), f.bytes.end()));
  ASSERT_EQ(file.lines.size(), 2u);
  EXPECT_EQ(file.lines[0].chart_index, 1);
  EXPECT_EQ(file.lines[1].chart_index, 3);
  std::vector<std::string> tags;
  for (const LastStateLine& line : file.lines) {
    std::string tag = std::to_string(line.chart_index) + "##" + line.object + "##" + line.group;
    for (const LastStateButton& b : line.buttons) tag += "##" + std::to_string(b.number);
    tags.push_back(tag);
  }
  const LastStateFile again = ParseLastStateFile(LastStateFileText(JoinLastCharts(tags)));
  ASSERT_EQ(again.lines.size(), file.lines.size());
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    EXPECT_EQ(again.lines[i].chart_index, file.lines[i].chart_index);
    EXPECT_EQ(again.lines[i].object, file.lines[i].object);
    EXPECT_EQ(again.lines[i].buttons, file.lines[i].buttons);
  }
}

// Start-up reads the cycle length in object-parameter mode too, and the preferences' OK
// writes back what it read.
void CycleLengthRow(Fixture& f) {
  SettingsStore store(f.Path(), f.files);
  ParameterState parameters;
  WorkspaceState workspace;
  LoadIndicatorParameterMode(parameters, store, workspace, 1, f.messenger);
  EXPECT_FALSE(parameters.UseGeneralParameters);
  EXPECT_EQ(parameters.CycleLength, 40);
  ASSERT_TRUE(SavePreferenceKeys(store, parameters, false, false).ok());
  EXPECT_EQ(SettingsStore(f.Path(), f.files).Get("Indicator", "CycleLenth", ""), "40");
}

// Stored chart-window places read back and put in an area: a place whose edges lie beyond
// the int range or whose size is not positive is refused (its window is arranged as one
// without a place); every other lands inside the area; a sound value comes back as saved.
void ChartPlacesRow(Fixture& f) {
  SettingsStore store(f.Path(), f.files);
  const std::vector<ChartWindowPlace> places =
      ParseChartWindowPlaces(store.Get("Misc", std::string(kLastChartPlacesKey), ""));
  std::vector<std::int32_t> taken;
  for (const ChartWindowPlace& p : places) taken.push_back(p.chart_index);
  EXPECT_EQ(taken, (std::vector<std::int32_t>{3, 7, 8}));
  constexpr int kWidth = 1000, kHeight = 700;
  for (const ChartWindowPlace& p : places) {
    const WindowRect r = PlaceInsideArea(p, kWidth, kHeight);
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.width <= kWidth - r.x &&
                r.height <= kHeight - r.y)
        << p.chart_index;
  }
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(PlaceInsideArea(places[0], kWidth, kHeight), (WindowRect{0, 0, 500, 300}));
  EXPECT_EQ(PlaceInsideArea(places[1], kWidth, kHeight), (WindowRect{40, 30, 640, 480}));
  EXPECT_EQ(PlaceInsideArea(places[2], kWidth, kHeight), (WindowRect{0, 200, 700, 500}));
  ASSERT_TRUE(
      store.Save("Misc", std::string(kLastChartPlacesKey), FormatChartWindowPlaces({places[1]})).ok());
  EXPECT_EQ(SettingsStore(f.Path(), f.files).Get("Misc", std::string(kLastChartPlacesKey), ""),
            "7:40,30,640,480,max");
  EXPECT_EQ(ParseChartWindowPlaces(FormatChartWindowPlaces(places)), places);
}

// The profit test with the stored settings: positions open, and a trailing stop that is to
// wait more bars than any series holds never closes one, so the trades are those of the
// same test without it.
void ProfitTestRow(Fixture& f) {
  SettingsStore store(f.Path(), f.files);
  BacktestSettings settings;
  LoadIndicatortestSettings(store, settings);
  ASSERT_EQ(settings.TrailingPeriods, std::numeric_limits<std::int32_t>::max());
  ASSERT_NE(settings.UseTrailingLongPositions, kFlagFalse);
  const PriceSeries prices = test::RandomWalkBars(120);
  const SignalArray states = IndicatorTestSignals(*FindIndicatorTest("Moving Average"), prices,
                                                  RegistryDefaultParameters(), {{}, true, false, kPeriodDay});
  const TradeList trades = SimulateTrades(states, prices, 1, BarCount(prices), settings);
  ASSERT_GT(trades.Count(), 0);
  BacktestSettings untrailed = settings;
  untrailed.UseTrailingLongPositions = untrailed.UseTrailingShortPositions = kFlagFalse;
  EXPECT_EQ(trades, SimulateTrades(states, prices, 1, BarCount(prices), untrailed));
}

// Texts of fixtures kept here, with their rows.
struct InlineFixture {
  std::string text;
  std::function<void(Fixture&)> row;
};
const std::map<std::string, InlineFixture>& InlineRows() {
  static const std::map<std::string, InlineFixture> rows = {
      {"settings-chart-places-out-of-bounds.ini",
       {"[Misc]\r\n"
        "LastCharts=1 ## Norrverk ## Industri##8##\r\n"
        "LastChartPlaces=1:2147483600,0,900,400;2:0,2147483000,500,1000;"
        "3:-2147483648,-2147483648,500,300;4:10,10,0,300;5:10,10,300,-5;6:a,b,c,d;"
        "9:10,20,99999999999,300;7:40,30,640,480,max;8:-50,5000,700,500\r\n",
        ChartPlacesRow}},
      {"settings-trailing-periods-huge.ini",
       {"[Indicatortest]\r\n"
        "UseTrailingLongPositions=True\r\n"
        "UseTrailingShortPositions=True\r\n"
        "TrailingPeriods=2147483647\r\n",
        ProfitTestRow}},
  };
  return rows;
}

const std::map<std::string, std::function<void(Fixture&)>>& Rows() {
  static const std::map<std::string, std::function<void(Fixture&)>> rows = {
      {"price-file-huge-low.prc", PriceFileRow},
      {"price-file-huge-range.prc", PriceFileRow},
      {"settings-day-space-huge.ini", DaySpaceRow},
      {"settings-close-width-huge.ini", CloseWidthRow},
      {"portfolio-date-out-of-range.prt", PortfolioRow},
      {"portfolio-date-out-of-range.trn", PortfolioRow},
      {"alerts-registered-date-out-of-range.dta", AlertsRow},
      {"last-state-window-not-opened.csv", LastStateRow},
      {"preferences-cycle-length-object-parameters.ini", CycleLengthRow},
  };
  return rows;
}

TEST(HostileFixtures, EachFixtureGoesThroughWhereItOnceFailed) {
  PK_REQUIRE_TESTDATA("hostile");
  std::set<std::string> fixtures;
  for (const auto& entry : fs::directory_iterator(test::TestDataDir() / "hostile"))
    if (entry.path().filename() != "README.md") fixtures.insert(entry.path().filename().string());
  for (const std::string& name : fixtures) {
    SCOPED_TRACE(name);
    const auto row = Rows().find(name);
    if (row == Rows().end()) {
      ADD_FAILURE() << "no row for this fixture";
      continue;
    }
    Fixture fixture(name);
    ASSERT_FALSE(fixture.bytes.empty());
    row->second(fixture);
  }
}

TEST(HostileFixtures, EachFixtureTextGoesThroughWhereItOnceFailed) {
  for (const auto& [name, fixture] : InlineRows()) {
    SCOPED_TRACE(name);
    Fixture f(name, Bytes(fixture.text.begin(), fixture.text.end()));
    fixture.row(f);
  }
}

}  // namespace
}  // namespace pk
