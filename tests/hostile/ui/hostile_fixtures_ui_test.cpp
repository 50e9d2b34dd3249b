// The hostile fixtures whose fault lies in a window or the start-up, each on the whole
// program over a small catalogue on disk: one row per fixture. The domain table has a row
// for every fixture; a row here adds what only the assembled program shows.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "chart/chart_settings.h"
#include "chartwindow/chart_driver.h"
#include "core/day_numbers.h"
#include "sample_data/sample_data.h"
#include "sample_data/sample_writer.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/last_state_ui.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/testdata.h"

namespace pk {

namespace {

// A catalogue with the object and group the fixtures name, "Volvo B" ("Verkstad", a single
// day), beside "ABJ" ("Verkstad", 300 days) and "SEJ A" ("Banker", 70 days).
void WriteFixtureCatalogue(const fs::path& data) {
  const std::vector<double> days = sample::TradingDays(ToDayNumber(2023, 1, 2), ToDayNumber(2024, 6, 28));
  const struct {
    const char* code;
    const char* name;
    std::int32_t group;
    std::size_t days;
  } objects[] = {{"ABJ", "ABJ", 1, 300}, {"SEJA", "SEJ A", 2, 70}, {"VOLVB", "Volvo B", 1, 1}};
  Catalogue c;
  std::uint64_t seed = 0;
  for (const auto& o : objects) {
    c.InvestmentArray.push_back({o.code, o.name, o.group});
    const std::vector<double> own(days.end() - static_cast<std::ptrdiff_t>(o.days), days.end());
    (void)sample::WritePriceFile(DiskFileSystem(), data / (std::string(o.code) + ".prc"),
                                 sample::RandomWalk(++seed, own, {}));
  }
  c.InvestmentCount = 3;
  c.GroupNames = {"", "Verkstad", "Banker"};
  c.GroupCount = 2;
  (void)sample::WriteObjectInfoFile(DiskFileSystem(), data / kObjectInfoFileName, c);
  (void)sample::WriteGroupInfoFile(DiskFileSystem(), data / kGroupInfoFileName, c);
}

std::string FixtureText(const std::string& name) {
  std::ifstream in(test::TestDataDir() / "hostile" / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Rig : test::ProgramOnDisk {
  Rig() : ProgramOnDisk(WriteFixtureCatalogue) {}

  fs::path StateFile() const { return Folder("program") / "LastState.csv"; }
  void Start() {
    program->LastState().EndProcess = [] {};
    program->Main().resize(1100, 850);
    program->Main().show();
    QVERIFY(program->Load().Run().completed());
    program->Main().Activate();
    QCoreApplication::processEvents();
  }
  ChartWindows& charts() { return program->Charts(); }
  ShellState& state() { return program->State(); }
  int Shown(std::string_view text) const {
    int n = 0;
    for (const auto& shown : presenter.shown()) n += shown.text == text ? 1 : 0;
    return n;
  }
};

// "LastState.csv" of two windows on an object with a single day: neither window opens (one
// message each), the chart index in force stays valid, and a line after them still opens
// its window.
void LastStateRow(const std::string& fixture) {
  for (const bool valid_line_after : {false, true}) {
    Rig rig;
    std::string text = FixtureText(fixture);
    if (valid_line_after) text += "2 , ABJ , Verkstad,9\r\n";
    std::ofstream(rig.StateFile(), std::ios::binary) << text;
    rig.Start();
    const ChartSettingsState& charts = rig.state().Chart;
    QVERIFY(charts.ActiveChartIndex >= 0 &&
            static_cast<std::size_t>(charts.ActiveChartIndex) < charts.ChartTable.size());
    // Each line passed over tells of its too few days once.
    QCOMPARE(rig.Shown(kTooFewDaysMessage), 2);
    // No window shows the refused object. With no line left the start-up's own fallback may
    // open one chart on the group's first object, as a start without the file does.
    const auto& windows = rig.charts().Windows();
    QCOMPARE(windows.size(), 1);
    // The valid line's button 9 shows weeks.
    QCOMPARE(windows.front()->Caption(), std::string(valid_line_after ? "ABJ - Vecka" : "ABJ - Dag"));
    // The program goes on: switching the chart toolbar's buttons reads the record in force.
    rig.program->Main().Commands().Action("Toolbar2.9")->trigger();
    QCoreApplication::processEvents();
    rig.program->Main().close();
  }
}

using Row = std::function<void(const std::string& fixture)>;

const std::map<std::string, Row>& Rows() {
  static const std::map<std::string, Row> rows = {
      {"last-state-window-not-opened.csv", LastStateRow},
  };
  return rows;
}

}  // namespace

class HostileFixturesUiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }

  void eachFixtureLeavesTheProgramWhole_data() {
    QTest::addColumn<QString>("fixture");
    for (const auto& [name, row] : Rows()) QTest::addRow("%s", name.c_str()) << QString::fromStdString(name);
  }
  void eachFixtureLeavesTheProgramWhole() {
    QFETCH(QString, fixture);
    PK_QREQUIRE_TESTDATA("hostile");
    Rows().at(fixture.toStdString())(fixture.toStdString());
  }
};

}  // namespace pk

using pk::HostileFixturesUiTest;
PK_QTEST_REGISTER(HostileFixturesUiTest)
#include "hostile_fixtures_ui_test.moc"
