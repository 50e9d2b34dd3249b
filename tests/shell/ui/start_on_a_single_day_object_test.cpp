// A start over a data folder whose first object has one day of prices, with a last
// portfolio and no chart windows left by the last run (what a session in the other storage
// mode leaves), in the whole program in either storage mode: the real MetaStock folders, or
// own files. The chart window the start opens draws the object its caption, its header and
// the selectors name, through its ticks and the exit, and the exit shows no box. A portfolio
// whose first object is that one opens no window, with the one box the start shows.
#include <QComboBox>
#include <QMdiSubWindow>
#include <QTest>
#include <map>
#include <stdexcept>
#include <string>

#include "core/day_numbers.h"
#include "portfolio/portfolio_files.h"
#include "portfolio/portfolio_test_helpers.h"
#include "sample_data/sample_data.h"
#include "sample_data/sample_writer.h"
#include "shell/object_selection.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/last_state_ui.h"
#include "shell/ui/main_mdi.h"
#include "support/message_box_driver.h"
#include "support/must_work.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/testdata.h"

namespace pk {

namespace {

// The last bar of an object's prices, as the header dates it and the chart draws it.
struct LastBar {
  std::string date;
  float close = 0;
};
using LastBars = std::map<std::string, LastBar>;

// Own files: "AAA" with one day comes first, then two objects of a year.
LastBars WriteOwnFiles(const fs::path& data) {
  const std::vector<double> year = sample::TradingDays(ToDayNumber(2021, 1, 4), ToDayNumber(2021, 12, 30));
  const struct {
    const char* name;
    std::vector<double> days;
  } objects[] = {{"AAA", {year.front()}}, {"BBB", year}, {"CCC", year}};
  Catalogue c;
  LastBars last;
  std::uint64_t seed = 0;
  for (const auto& o : objects) {
    const std::string code = std::string("O") + o.name;
    c.InvestmentArray.push_back({code, o.name, 1});
    const PriceSeries prices = sample::RandomWalk(++seed, o.days, {});
    test::MustWork(sample::WritePriceFile(DiskFileSystem(), data / (code + ".prc"), prices));
    last[o.name] = {DateToIsoText(prices.back().Date), prices.back().Close};
  }
  c.InvestmentCount = 3;
  c.GroupNames.push_back("Grupp");
  c.GroupCount = 1;
  test::MustWork(sample::WriteObjectInfoFile(DiskFileSystem(), data / "InvInfo.dat", c));
  test::MustWork(sample::WriteGroupInfoFile(DiskFileSystem(), data / "Category.dat", c));
  return last;
}

// Copies of the real MetaStock folders as groups: ".DJX" of "EquisB", with one bar, is the
// first object of "Alla"; "AUTI" of "Italien" has two.
LastBars CopyMetaStockFolders(const fs::path& data) {
  const struct {
    const char* group;
    const char* folder;
  } groups[] = {{"EquisB", "metastock/atem-equis-b"},
                {"Italien", "metastock/atem-bbfinance"},
                {"Terminer", "metastock/metastock2pd-futures"}};
  for (const auto& g : groups) fs::copy(test::TestDataDir() / g.folder, data / g.group);
  return {{".DJX", {"1997-09-23", 79.70f}}, {"AUTI", {"1996-01-19", 0.67877f}}};
}

struct Rig : test::ProgramOnDisk {
  Rig() : ProgramOnDisk([](const fs::path&) {}) {}

  // The data folder of either storage mode, a last portfolio whose first object is `first`,
  // and no chart windows left by the last run; then the start, every box answered.
  LastBars StartWithLastPortfolio(bool metastock, const std::string& first) {
    const fs::path data = Folder("data");
    const LastBars last = metastock ? CopyMetaStockFolders(data) : WriteOwnFiles(data);
    const std::string portfolio = (Folder("program") / "Senast.prt").string();
    PortfolioState p = test::WithObjects({first});
    test::Enter(p, {test::Buy(first, 45000, 10)});
    if (!SavePortfolioFiles(DiskFileSystem(), p, portfolio, metastock).ok())
      throw std::runtime_error("portfolio");
    test::MustWork(settings->Save("MISC", "FeedFormat", metastock ? "MS" : "PK"));
    test::MustWork(settings->Save("Misc", "LastPortfolio", portfolio));
    test::MustWork(settings->Save("Misc", "LastItems", "0,-1,0,0"));
    test::MustWork(settings->Save("Misc", "LastCharts", ""));
    Restart();
    program->LastState().EndProcess = [] {};
    presenter.AnswerAlways(kAnswerOk);
    StartShown({1100, 850});
    return last;
  }

  MainMDI& main() { return program->Main(); }
  QList<Frm_OwnGraph*> Windows() { return program->Charts().Windows(); }
  // Every window's tick, as its timer runs it.
  void TickAll() {
    for (Frm_OwnGraph* window : Windows()) window->syncTimer_Timer();
    QCoreApplication::processEvents();
  }
  QStringList Shown() { return test::ShownTexts(presenter); }
};

}  // namespace

class StartOnASingleDayObjectTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }

  // The window opens on the portfolio's first object, which the selectors name in the group
  // "Portfölj"; its caption, header and bars are that object's, its ticks keep them so, and
  // the exit stores it without a box.
  void theWindowDrawsTheObjectItNames_data() {
    QTest::addColumn<bool>("metastock");
    QTest::addRow("MetaStock folders") << true;
    QTest::addRow("own files") << false;
  }
  void theWindowDrawsTheObjectItNames() {
    QFETCH(bool, metastock);
    if (metastock) PK_QREQUIRE_TESTDATA("metastock");
    Rig rig;
    const std::string first = metastock ? "AUTI" : "BBB";
    const LastBars last = rig.StartWithLastPortfolio(metastock, first);
    QCOMPARE(rig.program->State().Startup.MetaStockMode, metastock);
    QVERIFY(rig.program->State().Portfolio.PortfolioOpen);

    QComboBox* group = rig.main().SelectorBox(Selector::Group);
    QComboBox* object = rig.main().SelectorBox(Selector::Object);
    const auto check = [&](const char* when) {
      const QList<Frm_OwnGraph*> windows = rig.Windows();
      QVERIFY2(windows.size() == 1, when);
      const Frm_OwnGraph* window = windows.front();
      const std::string caption = window->Caption();
      const std::string name = caption.substr(0, caption.rfind(" - "));
      QCOMPARE(QString::fromStdString(name), QString::fromStdString(first));
      QCOMPARE(object->currentText(), QString::fromStdString(name));
      QCOMPARE(group->currentText(), QString("Portfölj"));
      const PricePlotState& plot = window->Vars().Plot;
      QVERIFY2(!plot.Header.Runs.empty(), when);
      const std::string& header = plot.Header.Runs.front().Text;
      const LastBar& bar = last.at(name);
      QVERIFY2(header.starts_with(caption + " (") && header.find("--" + bar.date + ")") != std::string::npos,
               (std::string(when) + ": " + header).c_str());
      QCOMPARE(DateToIsoText(plot.ChartBars[static_cast<size_t>(plot.LastDrawn)].Date), bar.date);
      QCOMPARE(plot.ChartBars[static_cast<size_t>(plot.LastDrawn)].Close, bar.close);
    };
    check("after the start");
    if (QTest::currentTestFailed()) return;
    rig.TickAll();
    rig.TickAll();
    check("after the ticks");
    if (QTest::currentTestFailed()) return;
    QCOMPARE(rig.Shown(), QStringList());

    rig.main().close();
    QCOMPARE(rig.Shown(), QStringList());
    const std::string stored = rig.settings->Get("Misc", "LastCharts", "");
    QVERIFY2(stored.find(" ## " + first + " ## ") != std::string::npos, stored.c_str());
  }

  // A portfolio whose first object has a single day: the start says so once and opens no
  // window on it nor on another object; the selectors name that object, and the exit loads
  // nothing and shows no further box.
  void aSingleDayFirstObjectOpensNoWindow_data() {
    QTest::addColumn<bool>("metastock");
    QTest::addColumn<QString>("first");
    QTest::addRow("MetaStock folders") << true << ".DJX";
    QTest::addRow("own files") << false << "AAA";
  }
  void aSingleDayFirstObjectOpensNoWindow() {
    QFETCH(bool, metastock);
    QFETCH(QString, first);
    if (metastock) PK_QREQUIRE_TESTDATA("metastock");
    Rig rig;
    rig.StartWithLastPortfolio(metastock, first.toStdString());
    QVERIFY(rig.program->State().Portfolio.PortfolioOpen);
    const QStringList box = {QString::fromUtf8(kTwoDaysMessage)};
    QCOMPARE(rig.Shown(), box);
    QCOMPARE(rig.Windows().size(), 0);
    QCOMPARE(rig.main().SelectorBox(Selector::Group)->currentText(), QString("Portfölj"));
    QCOMPARE(rig.main().SelectorBox(Selector::Object)->currentText(), first);

    rig.main().close();
    QCOMPARE(rig.Shown(), box);
    QCOMPARE(rig.settings->Get("Misc", "LastCharts", "?"), std::string());
  }
};

PK_QTEST_REGISTER(StartOnASingleDayObjectTest)

}  // namespace pk

#include "start_on_a_single_day_object_test.moc"
