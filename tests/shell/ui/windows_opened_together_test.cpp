// The ways that open several chart windows at once, in the whole program over the sample
// data in either storage mode, offscreen: "Ny portfölj...", "Öppna portfölj..." and a start
// that reopens the last run's windows. Each window opens on its own object of the portfolio,
// is drawn once, on that object, and ends with the panes it is meant to show; so also after
// a start that brought back windows with panes, a Fibonacci group and a label.
#include <QAction>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "portfolio/portfolio_files.h"
#include "portfolio/portfolio_test_helpers.h"
#include "portfolio/ui/object_picker_dialogs.h"
#include "portfolio/ui/transaction_dialogs.h"
#include "sample_data/sample_data.h"
#include "shell/chart_commands.h"
#include "support/chart_windows_rig.h"
#include "support/modal_window.h"
#include "support/must_work.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"

namespace pk {

namespace {

using test::WhenModal;

// The sample folder's object k, known before the program has loaded it.
std::string CatalogueName(int k) {
  static const Catalogue catalogue = sample::MakeSampleData().catalogue;
  return std::string(TrimBlanks(catalogue.InvestmentArray.at(static_cast<size_t>(k)).DisplayName));
}

struct Rig : test::ChartWindowsRig {
  // No chart window at the first start: those of a test are the only ones. With
  // `metastock` the sample objects are MetaStock folders, read in that mode.
  explicit Rig(bool metastock) : metastock(metastock) {
    std::ofstream(Folder("program") / "LastState.csv");
    if (!metastock) return;
    test::WriteSampleMetaStock(Folder("ms"));
    test::MustWork(settings->Save("MISC", "FeedFormat", "MS"));
    test::MustWork(settings->Save("Directories", "DataPath", Folder("ms").string()));
    Restart();
  }

  // The sample's object k as the object selector lists it: MetaStock lists its symbol.
  std::string Name(int k) const { return metastock ? "S" + std::to_string(k) : CatalogueName(k); }
  std::string Path(const char* name) { return (Folder("data") / name).string(); }
  void WritePortfolio(const std::string& path, std::initializer_list<std::string_view> names) {
    PortfolioState p = test::WithObjects(names);
    test::Enter(p, {test::Buy(*names.begin(), 45000, 10)});
    if (!SavePortfolioFiles(DiskFileSystem(), p, path, metastock).ok()) throw std::runtime_error("portfolio");
  }
  // The window shows `name`, chosen in the object selector while it is in front.
  void ShowObject(Frm_OwnGraph* window, const std::string& name) {
    Activate(window);
    const int position = main().SelectorBox(Selector::Object)->findText(QString::fromStdString(name));
    if (position < 0) throw std::runtime_error("not listed: " + name);
    main().SetPosition(Selector::Object, position);
    QCoreApplication::processEvents();
  }
  // Three windows of two objects in the three periods, one with the volume pane, a Fibonacci
  // group and a label, left for the next start, which brings them back.
  void LeaveWindowsWithDrawings() {
    Frm_OwnGraph* day = OpenAnother();
    ShowObject(day, Name(4));
    Click("Toolbar2.12");
    Draw(day, 3, "Toolbar3.6");
    WriteLabel(day, PlotPoint(6, 60), "Stöd");
    Frm_OwnGraph* week = OpenAnother();
    ShowObject(week, Name(5));
    ShowPeriod(week, 2);
    Frm_OwnGraph* month = OpenAnother();
    ShowObject(month, Name(4));
    ShowPeriod(month, 3);
    ExitAndStartAgain();
    if (Windows().size() != 3) throw std::runtime_error("the windows did not come back");
  }
  // The objects the windows' captions name, in opening order.
  QStringList CaptionObjects() {
    QStringList objects;
    for (Frm_OwnGraph* window : Windows()) {
      const QString caption = QString::fromStdString(window->Caption());
      objects << caption.left(caption.lastIndexOf(" - ")).trimmed();
    }
    return objects;
  }
  // The open portfolio's objects, in the order the group "Portfölj" lists them.
  QStringList PortfolioObjects() {
    QStringList names;
    const PortfolioState& p = state().Portfolio;
    for (std::int32_t i = 1; i <= p.PortfolioObjectCount; ++i)
      names << QString::fromStdString(std::string(TrimBlanks(p.PortfolioObjects.at(static_cast<size_t>(i)))));
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
  }

  bool metastock;

  // "Ny portfölj..." with the first three objects the picker lists.
  void NewPortfolio() {
    WhenModal<Frm_AddInvestToPort>([](Frm_AddInvestToPort* d) {
      for (int i = 0; i < 3; ++i) {
        d->List_Invest->setCurrentRow(0);
        d->addButton->click();
      }
      d->CB_Ok->click();
    });
    WhenModal<frmCashDeposit>([](frmCashDeposit* d) { d->reject(); });
    Click("ID_NewPortfolio");
    QCoreApplication::processEvents();
  }
  void OpenPortfolio(const std::string& file) {
    file_dialogs.Answer(file);
    Click("ID_OpenPortfolio");
    QCoreApplication::processEvents();
  }

  // Every drawing of a price pane, as the window drawn and the object in force; named
  // "window k: object name" once the windows are known.
  void CountDrawings() {
    drawn.clear();
    driver().Observer = [this](RedrawStep step) {
      if (step != RedrawStep::PricePane) return;
      const ShellState& s = state();
      const std::string& name =
          s.Objects.Objects.InvestmentArray.at(static_cast<size_t>(s.Objects.CurrentObjectIndex)).DisplayName;
      drawn.emplace_back(ChartWindows::WindowOf(s.Runtime.CurrentChartForm),
                         QString::fromStdString(std::string(TrimBlanks(name))));
    };
  }
  // Every drawing, in order: of a window open now by its place, of one closed since (the
  // windows a portfolio command replaces) as such.
  QStringList Drawings() {
    QStringList named;
    const QList<Frm_OwnGraph*> windows = Windows();
    for (const auto& [window, object] : drawn) {
      const qsizetype k = window ? windows.indexOf(window.data()) : -1;
      named << (k >= 0 ? QString("window %1: %2").arg(k) : QString("a closed window: %1")).arg(object);
    }
    return named;
  }
  void StopCounting() { driver().Observer = nullptr; }
  // The drawings each window should have had: one, on the object its caption names.
  QStringList OnePerWindow() {
    QStringList once;
    const QList<Frm_OwnGraph*> windows = Windows();
    for (qsizetype k = 0; k < windows.size(); ++k) {
      const QString caption = QString::fromStdString(windows[k]->Caption());
      once << QString("window %1: %2").arg(k).arg(caption.left(caption.lastIndexOf(" - ")).trimmed());
    }
    return once;
  }
  // The toggles of the chart toolbar and the fishnet a window's settings show, by key.
  QStringList TogglesShown(Frm_OwnGraph* window) {
    QStringList shown;
    const ChartSettings* chart = ChartRecordOf(state().Chart, window->Vars().GraphIndex);
    for (const ChartToggle& t : ChartToggles())
      if (t.button != nullptr && chart->*t.field) shown << t.button;
    return shown;
  }

  std::vector<std::pair<QPointer<Frm_OwnGraph>, QString>> drawn;
};

}  // namespace

class WindowsOpenedTogetherTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }

  // Each of three windows is drawn once, on its own object, never on another window's;
  // the window the portfolio replaces is not drawn again before it closes. Each shows the
  // same picture as a drawing of its own; its toggles are what the way that opened it asks
  // for (none, or those the last run's window had).
  void eachWindowIsDrawnOnceOnItsOwnObject_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("metastock");
    QTest::addColumn<bool>("restored");  // the windows before are a start's, with drawings
    for (const bool metastock : {false, true})
      for (const bool restored : {false, true}) {
        const char* mode = metastock ? "MetaStock" : "own files";
        const char* before = restored ? ", after a start with drawings" : "";
        QTest::addRow("Ny portfölj, %s%s", mode, before) << "new" << metastock << restored;
        QTest::addRow("Öppna portfölj, %s%s", mode, before) << "open" << metastock << restored;
        QTest::addRow("a start that reopens them, %s%s", mode, before) << "restart" << metastock << restored;
      }
  }
  void eachWindowIsDrawnOnceOnItsOwnObject() {
    QFETCH(QString, way);
    QFETCH(bool, metastock);
    QFETCH(bool, restored);
    Rig rig(metastock);
    rig.Start();
    const std::string file = rig.Path("Tre.prt");
    rig.WritePortfolio(file, {rig.Name(1), rig.Name(2), rig.Name(3)});
    if (restored) rig.LeaveWindowsWithDrawings();
    // A window in force, with the toggles a new window starts with: none carries over.
    rig.main().Commands().Action("Toolbar2.2")->trigger();
    QCoreApplication::processEvents();
    QVERIFY(!rig.TogglesShown(rig.Windows().back()).isEmpty());
    QStringList toggles_wanted = {QString(), QString(), QString()};
    if (way == "new") {
      rig.CountDrawings();
      rig.NewPortfolio();
    } else if (way == "open") {
      rig.CountDrawings();
      rig.OpenPortfolio(file);
    } else {
      rig.OpenPortfolio(file);
      // The middle window shows the volume pane and MAV1 when the program ends.
      rig.Activate(rig.Windows().at(1));
      for (const char* key : {"Toolbar2.12", "Toolbar2.19"}) rig.Click(key);
      QCoreApplication::processEvents();
      toggles_wanted[1] = "Toolbar2.12 Toolbar2.19";
      rig.main().close();
      rig.Restart();
      rig.CountDrawings();
      rig.Start();
    }
    rig.StopCounting();
    QCOMPARE(rig.Windows().size(), 3);
    // One window per object of the portfolio, each captioned with its own.
    const QStringList objects = rig.PortfolioObjects();
    QCOMPARE(objects.size(), 3);
    QCOMPARE(rig.CaptionObjects(), objects);
    QCOMPARE(rig.Drawings(), rig.OnePerWindow());
    QStringList toggles;
    for (Frm_OwnGraph* window : rig.Windows()) toggles << rig.TogglesShown(window).join(' ');
    QCOMPARE(toggles, toggles_wanted);
    for (Frm_OwnGraph* window : rig.Windows()) {
      const QImage shown = window->ChartImage().copy();
      QVERIFY2(shown == rig.DrawnAlone(window), window->Caption().c_str());
    }
  }
};

PK_QTEST_REGISTER(WindowsOpenedTogetherTest)

}  // namespace pk

#include "windows_opened_together_test.moc"
