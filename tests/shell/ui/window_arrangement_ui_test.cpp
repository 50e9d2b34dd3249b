// The Window menu's cascade and tiles on the whole program over the sample data, offscreen:
// with three and four chart windows in a large and a small main window every window lies
// inside the area at its least size or larger, tiles do not overlap, and a cascade covers
// most of the area with the active window in front; also the cascade of a new portfolio
// and the arrangement at start of windows reopened without a stored place. A tool window
// among the chart windows ("Sökning", "Optimering"): an arrangement leaves an active one in
// front, and closing one brings back the window active before it.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegion>
#include <QTest>
#include <stdexcept>
#include <string>

#include "backtest/ui/optimize_dialog.h"
#include "chartwindow/chart_driver.h"
#include "portfolio/ui/object_picker_dialogs.h"
#include "portfolio/ui/transaction_dialogs.h"
#include "screening/ui/search_dialog.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/last_state_ui.h"
#include "shell/ui/main_mdi.h"
#include "support/modal_window.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"

namespace pk {

namespace {

// A main window whose area holds four chart windows of the least size side by side and
// three one above the other, and one whose area holds two each way: there three or four
// tiles need a grid.
const QSize kLarge(1400, 950);
const QSize kSmall(1000, 640);

struct Rig : test::ProgramOnDisk {
  Rig() : ProgramOnDisk(test::WriteSampleOwnFiles) { MakeFirstStart(); }

  void Start(QSize size) {
    size_ = size;
    program->LastState().EndProcess = [] {};
    StartShown(size);
  }
  void Restart() {
    ProgramOnDisk::Restart();
    Start(size_);
  }

  MainMDI& main() { return program->Main(); }
  QMdiArea& area() { return *main().MdiArea(); }
  QList<QMdiSubWindow*> Windows() {
    QList<QMdiSubWindow*> subs;
    for (Frm_OwnGraph* w : program->Charts().Windows()) subs << w->SubWindow();
    return subs;
  }
  // Chart windows up to `count`, each on its own object.
  void OpenUpTo(int count) {
    while (Windows().size() < count) {
      main().Commands().Action("Toolbar2.2")->trigger();
      QCoreApplication::processEvents();
      main().SetPosition(Selector::Object, static_cast<int>(Windows().size()));
    }
  }
  void Run(const QString& item) {
    main().Commands().Action(item)->trigger();
    QCoreApplication::processEvents();
  }
  // The least size the arrangements keep: the largest of the windows' own.
  QSize Least() {
    QSize least;
    for (Frm_OwnGraph* w : program->Charts().Windows()) least = least.expandedTo(w->LeastSize());
    return least;
  }
  Frm_OwnGraph* Chart(QMdiSubWindow* sub) { return qobject_cast<Frm_OwnGraph*>(sub->widget()); }
  // Every chart window's tick, as the timers would run them.
  void Tick() {
    for (Frm_OwnGraph* w : program->Charts().Windows()) w->syncTimer_Timer();
  }
  // "Sök" or "Optimera" from the main toolbar: the tool window that opened.
  QMdiSubWindow* OpenTool(const QString& item) {
    Run(item);
    QMdiSubWindow* tool = area().activeSubWindow();
    if (tool == nullptr || Chart(tool) != nullptr) throw std::logic_error("no tool window opened");
    return tool;
  }
  // The tool window's "Avbryt", and its deletion run.
  void Cancel(QMdiSubWindow* tool) {
    if (auto* search = qobject_cast<frmSearch*>(tool))
      search->cancelButton->click();
    else
      qobject_cast<frmOptimize*>(tool->widget())->cancelButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  QString Caption(QMdiSubWindow* sub) { return QString::fromStdString(Chart(sub)->Caption()); }
  void ChooseObject(const QString& name) {
    QComboBox* box = main().SelectorBox(Selector::Object);
    const int entry = box->findText(name);
    if (entry < 0) throw std::logic_error("no such object");
    box->setCurrentIndex(entry);
    emit box->activated(entry);
  }

 private:
  QSize size_;
};

std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// The places of all windows and the area, for a failure's message.
std::string Places(Rig& rig) {
  std::string text = "area " + Text(rig.area().viewport()->rect()) + ":";
  for (QMdiSubWindow* sub : rig.Windows()) text += " " + Text(sub->geometry());
  return text;
}

qint64 Covered(const QRegion& region) {
  qint64 covered = 0;
  for (const QRect& r : region) covered += qint64(r.width()) * r.height();
  return covered;
}

// Every window normal, wholly inside the area (no scroll bar shows) and of the least size
// or larger.
void CheckInsideAndReadable(Rig& rig) {
  const QRect area = rig.area().viewport()->rect();
  const std::string places = Places(rig);
  for (QMdiSubWindow* sub : rig.Windows()) {
    QVERIFY2(!sub->isMaximized() && !sub->isMinimized(), places.c_str());
    QVERIFY2(area.contains(sub->geometry()), places.c_str());
    QVERIFY2(sub->width() >= rig.Least().width() && sub->height() >= rig.Least().height(), places.c_str());
  }
  QVERIFY2(!rig.area().horizontalScrollBar()->isVisible(), places.c_str());
  QVERIFY2(!rig.area().verticalScrollBar()->isVisible(), places.c_str());
}

// Chart windows stepping down and right in stacking order, the last in front (of the chart
// windows: a tool window may stand over them), together covering at least 80 % of the area.
void CheckCascade(Rig& rig) {
  CheckInsideAndReadable(rig);
  QList<QMdiSubWindow*> stacked = rig.area().subWindowList(QMdiArea::StackingOrder);
  stacked.removeIf([&rig](QMdiSubWindow* sub) { return !rig.Windows().contains(sub); });
  const std::string places = Places(rig);
  QRegion cover;
  for (qsizetype i = 0; i < stacked.size(); ++i) {
    cover += stacked[i]->geometry();
    if (i > 0)
      QVERIFY2(stacked[i]->x() > stacked[i - 1]->x() && stacked[i]->y() > stacked[i - 1]->y(),
               places.c_str());
  }
  const QSize area = rig.area().viewport()->size();
  const qint64 whole = qint64(area.width()) * area.height();
  QVERIFY2(Covered(cover) * 100 >= whole * 80, places.c_str());
}

// Tiles side by side and one above the other without overlap, covering the area.
void CheckTiles(Rig& rig) {
  CheckInsideAndReadable(rig);
  const QList<QMdiSubWindow*> windows = rig.Windows();
  const std::string places = Places(rig);
  qint64 covered = 0;
  for (qsizetype i = 0; i < windows.size(); ++i) {
    covered += qint64(windows[i]->width()) * windows[i]->height();
    for (qsizetype k = i + 1; k < windows.size(); ++k)
      QVERIFY2(!windows[i]->geometry().intersects(windows[k]->geometry()), places.c_str());
  }
  const QSize area = rig.area().viewport()->size();
  QCOMPARE(covered, qint64(area.width()) * area.height());
}

}  // namespace

class WindowArrangementUiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }

  void eachArrangementKeepsTheWindowsInsideAndReadable_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("maximised");
    for (const char* item : {"ID_Cascade", "ID_TileHorizontally", "ID_TileVertically"}) {
      for (int count : {3, 4}) {
        QTest::addRow("%s, %d windows, large", item, count) << item << count << kLarge << false;
        QTest::addRow("%s, %d windows, small", item, count) << item << count << kSmall << false;
      }
      QTest::addRow("%s, 4 windows, small, one maximised", item) << item << 4 << kSmall << true;
    }
  }
  void eachArrangementKeepsTheWindowsInsideAndReadable() {
    QFETCH(QString, item);
    QFETCH(int, count);
    QFETCH(QSize, size);
    QFETCH(bool, maximised);
    Rig rig;
    rig.Start(size);
    rig.OpenUpTo(count);
    QCOMPARE(rig.Windows().size(), count);
    // The first window active, so that a cascade must bring it from behind to the front.
    QMdiSubWindow* active = rig.Windows().front();
    rig.area().setActiveSubWindow(active);
    if (maximised) active->showMaximized();
    QCoreApplication::processEvents();
    if (size == kSmall) {
      // The area holds fewer least widths and heights than windows: tiles need a grid.
      const QSize area = rig.area().viewport()->size();
      QVERIFY2(area.width() < count * rig.Least().width() && area.height() < count * rig.Least().height(),
               Places(rig).c_str());
    }
    rig.Run(item);
    QCOMPARE(rig.Windows().size(), count);
    if (item == "ID_Cascade") {
      CheckCascade(rig);
      QCOMPARE(rig.area().activeSubWindow(), active);
      QCOMPARE(rig.area().subWindowList(QMdiArea::StackingOrder).back(), active);
    } else {
      CheckTiles(rig);
    }
    // Where the area allows, each window is larger than its least size.
    if (size == kLarge) {
      for (QMdiSubWindow* sub : rig.Windows())
        QVERIFY2(sub->width() > rig.Least().width() && sub->height() > rig.Least().height(),
                 Places(rig).c_str());
    }
    // The selectors show the active window's object, whichever window was resized last.
    const ChartWindowVars& vars = qobject_cast<Frm_OwnGraph*>(active->widget())->Vars();
    QCOMPARE(rig.main().Position(Selector::Group), vars.pActiveIndex);
    QCOMPARE(rig.main().Position(Selector::Object), vars.pObjIndex);
  }

  // Arkiv → Ny portfölj with four objects: one chart window each, cascaded as the menu does.
  void aNewPortfolioCascadesItsWindows_data() {
    QTest::addColumn<QSize>("size");
    QTest::addRow("large") << kLarge;
    QTest::addRow("small") << kSmall;
  }
  void aNewPortfolioCascadesItsWindows() {
    QFETCH(QSize, size);
    Rig rig;
    rig.Start(size);
    test::WhenModal<Frm_AddInvestToPort>([](Frm_AddInvestToPort* d) {
      for (int i = 0; i < 4; ++i) {
        d->List_Invest->setCurrentRow(0);
        d->addButton->click();
      }
      d->CB_Ok->click();
    });
    test::WhenModal<frmCashDeposit>([](frmCashDeposit* d) { d->reject(); });
    rig.Run("ID_NewPortfolio");
    QCOMPARE(rig.Windows().size(), 4);
    CheckCascade(rig);
    QCOMPARE(rig.area().subWindowList(QMdiArea::StackingOrder).back(), rig.area().activeSubWindow());
  }

  // Windows reopened at start without a stored place: cascaded or tiled by LastView as the
  // menu arranges them.
  void windowsReopenedWithoutAPlaceAreArrangedReadably_data() {
    QTest::addColumn<QString>("last_view");
    QTest::addColumn<QSize>("size");
    QTest::addRow("cascade, large") << "0" << kLarge;
    QTest::addRow("cascade, small") << "0" << kSmall;
    QTest::addRow("tiled side by side, small") << "2" << kSmall;
    QTest::addRow("tiled one above the other, small") << "1" << kSmall;
  }
  void windowsReopenedWithoutAPlaceAreArrangedReadably() {
    QFETCH(QString, last_view);
    QFETCH(QSize, size);
    Rig rig;
    rig.Start(size);
    rig.OpenUpTo(4);
    rig.main().close();
    QVERIFY(rig.settings->DeleteValue("Misc", "LastChartPlaces").ok());
    QVERIFY(rig.settings->Save("Misc", "LastView", last_view.toStdString()).ok());
    rig.Restart();
    QCOMPARE(rig.Windows().size(), 4);
    if (last_view == "0")
      CheckCascade(rig);
    else
      CheckTiles(rig);
  }

  // "Kaskad" or a tile while "Sökning" or "Optimering" is active, the second of three chart
  // windows in front of the others: the charts are arranged behind the tool window, which
  // stays in front and active, and the chart in front of the others stays so and keeps
  // the selectors.
  void anActiveToolWindowStaysInFront_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("tool");
    for (const char* item : {"ID_Cascade", "ID_TileHorizontally", "ID_TileVertically"})
      for (const char* tool : {"ID_Search", "ID_Optimize"})
        QTest::addRow("%s over %s", item, tool) << item << tool;
  }
  void anActiveToolWindowStaysInFront() {
    QFETCH(QString, item);
    QFETCH(QString, tool);
    Rig rig;
    rig.Start(kLarge);
    rig.OpenUpTo(3);
    QMdiSubWindow* second = rig.Windows()[1];
    rig.area().setActiveSubWindow(second);
    rig.Tick();
    QMdiSubWindow* open = rig.OpenTool(tool);
    rig.Tick();
    rig.Run(item);
    rig.Tick();
    const QList<QMdiSubWindow*> stacked = rig.area().subWindowList(QMdiArea::StackingOrder);
    QCOMPARE(stacked.back(), open);
    QCOMPARE(rig.area().activeSubWindow(), open);
    QVERIFY(open->isVisible());
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr && open->isAncestorOf(focus));
    if (item == "ID_Cascade") {
      CheckCascade(rig);
      QCOMPARE(stacked[stacked.size() - 2], second);
    } else {
      CheckTiles(rig);
    }
    const ChartWindowVars& vars = rig.Chart(second)->Vars();
    QCOMPARE(rig.main().Position(Selector::Group), vars.pActiveIndex);
    QCOMPARE(rig.main().Position(Selector::Object), vars.pObjIndex);
  }

  // Two chart windows, the second switched to another object and in front; "Sök" or
  // "Optimera", then "Avbryt": the second comes back to the front, the selectors show it,
  // and the next object chosen loads into it. The window worked in last before the tool
  // window is the one that comes back, not the one that opened first.
  void closingAToolWindowBringsBackTheWindowBefore_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<bool>("first_before_tool");
    QTest::addRow("Sök") << "ID_Search" << false;
    QTest::addRow("Optimera") << "ID_Optimize" << false;
    QTest::addRow("Sök opened over the first, the second chosen after") << "ID_Search" << true;
  }
  void closingAToolWindowBringsBackTheWindowBefore() {
    QFETCH(QString, tool);
    QFETCH(bool, first_before_tool);
    Rig rig;
    rig.Start(kLarge);
    rig.Run("Toolbar2.2");
    QMdiSubWindow* first = rig.Windows()[0];
    QMdiSubWindow* second = rig.Windows()[1];
    rig.ChooseObject("Björkdal Stål");
    rig.Tick();
    const QString first_caption = rig.Caption(first);
    QCOMPARE(rig.Caption(second), QString("Björkdal Stål - Dag"));
    QVERIFY(first_caption != rig.Caption(second));
    if (first_before_tool) {
      rig.area().setActiveSubWindow(first);
      rig.Tick();
    }
    QMdiSubWindow* open = rig.OpenTool(tool);
    rig.Tick();
    if (first_before_tool) {
      rig.area().setActiveSubWindow(second);
      rig.Tick();
      rig.area().setActiveSubWindow(open);
      rig.Tick();
    }
    rig.Cancel(open);
    QCOMPARE(rig.area().activeSubWindow(), second);
    rig.Tick();
    QCOMPARE(rig.main().SelectorBox(Selector::Object)->currentText(), QString("Björkdal Stål"));
    rig.ChooseObject("Fjällbanken");
    rig.Tick();
    QCOMPARE(rig.Caption(second), QString("Fjällbanken - Dag"));
    QCOMPARE(rig.Caption(first), first_caption);
  }
};

}  // namespace pk

using pk::WindowArrangementUiTest;
PK_QTEST_REGISTER(WindowArrangementUiTest)
#include "window_arrangement_ui_test.moc"
