// The chart window in the main window, on the sample data: the show-chart command, new
// windows and the lines kept in "wspset.dat", the redraw's order and failure recovery,
// size limits, keys, double-click, level labels, closing, and dialogs over a chart.
#include <QDialog>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "chartwindow/ui/frm_own_graph.h"
#include "core/small_routines.h"
#include "core/ui/program_icon.h"
#include "core/ui/run_paused_timers.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/main_mdi.h"
#include "support/counting_file_system.h"
#include "support/modal_window.h"
#include "support/program_on_disk.h"
#include "support/qt_record_printers.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"

namespace pk {

namespace {

// The disk under the program, counting the files read and written.
struct CountingDisk {
  test::CountingFileSystem disk{DiskFileSystem()};
};

// The whole program started on a fresh sample data folder, the object the start-up
// selected loaded, no chart window open yet. The object steps and the redraw's steps are
// recorded.
struct Rig : CountingDisk, test::ProgramOnDisk {
  ShellState& state;
  MainMDI* main;
  ChartWindows* windows;
  std::vector<RedrawStep> steps;
  int previous = 0;
  int next = 0;

  explicit Rig(std::uint8_t language = kSwedish)
      : ProgramOnDisk(test::WriteSampleOwnFiles, disk),
        state(program->State()),
        main(&program->Main()),
        windows(&program->Charts()) {
    test::MustWork(settings->Save("GraphSettings", "Lang", std::to_string(language)));
    main->resize(1200, 800);
    Load();
    windows->OnPreviousObject = [this] { ++previous; };
    windows->OnNextObject = [this] { ++next; };
    windows->Driver().Observer = [this](RedrawStep step) { steps.push_back(step); };
    main->show();
    presenter.Clear();
  }

  std::string ObjectName() const {
    const auto shown = static_cast<size_t>(state.Objects.CurrentObjectIndex);
    return QString::fromStdString(state.Objects.Objects.InvestmentArray.at(shown).DisplayName)
        .trimmed()
        .toStdString();
  }
  QAction* Action(const char* key) const { return main->Commands().Action(key); }
  bool Pressed(const char* key) const { return main->Commands().IsChecked(key); }
  // Chart-toolbar button 1 clicked (its pressed state changes first), or Ctrl+G.
  void ClickShowChart() { Action("Toolbar2.1")->trigger(); }
  void CtrlG() { Action("ID_Graph")->trigger(); }
  void OpenChart() {
    main->Commands().SetChecked("Toolbar2.1", true);
    CtrlG();
  }
  Frm_OwnGraph* Window(int i = 0) const { return windows->Windows().value(i); }
  static void DeleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  Bytes WorkspaceBytes() const {
    return *DiskFileSystem().ReadAll(fs::path(state.Startup.ProgramFolder) / "wspset.dat");
  }
};

std::vector<RedrawStep> ExpectedSteps(const ChartSettings& chart, bool recompute, bool fetch) {
  using S = RedrawStep;
  std::vector<S> steps;
  if (recompute) steps.push_back(S::Recompute);
  steps.push_back(S::PricePane);
  if (chart.ShowVolume) steps.push_back(S::VolumePane);
  if (chart.ShowIndicator1) steps.push_back(S::IndicatorPane1);
  if (chart.ShowIndicator2) steps.push_back(S::IndicatorPane2);
  steps.push_back(S::TrendLines);
  if (fetch) steps.push_back(S::LabelSetFetch);
  for (S s : {S::ScrollBar, S::LabelScaling, S::LabelDrawing}) steps.push_back(s);
  return steps;
}

}  // namespace

class ChartWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void showChartOpensOneWindowDrawnInTheFixedOrder_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("all");  // the group selector's first entry
    QTest::addRow("Swedish") << int(kSwedish) << "Dag"
                             << "Alla";
    QTest::addRow("English") << int(kEnglish) << "Day"
                             << "All";
  }
  void showChartOpensOneWindowDrawnInTheFixedOrder() {
    QFETCH(int, language);
    QFETCH(QString, word);
    QFETCH(QString, all);
    Rig p(static_cast<std::uint8_t>(language));
    ChartSettings& chart = ActiveChart(p.state.Chart);
    chart.ShowIndicator2 = true;
    p.OpenChart();
    QCOMPARE(p.windows->Windows().size(), 1);
    Frm_OwnGraph* window = p.Window();
    QCOMPARE(window->SubWindow()->windowTitle(), QString::fromStdString(p.ObjectName()) + " - " + word);
    QCOMPARE(p.main->MdiArea()->currentSubWindow(), window->SubWindow());
    QVERIFY(p.state.Redraw.ChartsLive);
    QCOMPARE(p.state.Runtime.CurrentChartForm, static_cast<ChartWindowPort*>(window));
    // One full redraw, in the fixed order.
    QCOMPARE(p.steps, ExpectedSteps(chart, true, true));
    QVERIFY(!p.state.Redraw.RecalcNeeded);
    QVERIFY(!p.state.Runtime.RedrawBusy);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(window->ScrollBar()->isVisible());  // ten years of bars do not fit
    QCOMPARE(window->ChartImage().size(), window->size());
    // The activation pressed button 1 and, the floating box being on, button 24, and built
    // the Tag from the pressed buttons: days (8), volume (12) and HLC (16) as the stored
    // settings press them.
    QVERIFY(p.Pressed("Toolbar2.1"));
    QVERIFY(p.Pressed("Toolbar2.24"));
    QCOMPARE(QString::fromStdString(window->Vars().Tag),
             QString("1 ## %1 ## %2##8##12##16##24##").arg(QString::fromStdString(p.ObjectName()), all));

    // The exponential scale changes neither the pattern codes nor the pane lines.
    chart.ShowKeyReversalDay = chart.ShowReversalDay = chart.ShowOneDayReversal = true;
    chart.ShowTwoDayReversal = chart.ShowPatternGap = chart.ShowReversalGap = true;
    p.state.Redraw.RecalcNeeded = true;
    p.windows->Driver().RedrawGraph(window);
    const ChartData linear = p.state.Runtime.Data;
    chart.ExponentialPrice = true;
    p.state.Redraw.RecalcNeeded = true;
    p.windows->Driver().RedrawGraph(window);
    QVERIFY(p.state.Runtime.Data.ChartSeries != linear.ChartSeries);
    QCOMPARE(
        QList(p.state.Runtime.Data.ChartPatternCodes.begin(), p.state.Runtime.Data.ChartPatternCodes.end()),
        QList(linear.ChartPatternCodes.begin(), linear.ChartPatternCodes.end()));
    for (const auto line : {&IndicatorLinePair::Line1, &IndicatorLinePair::Line2}) {
      const ChartLine& now = p.state.Runtime.Data.IndicatorLines[1].*line;
      const ChartLine& before = linear.IndicatorLines[1].*line;
      QCOMPARE(QList(now.begin(), now.end()), QList(before.begin(), before.end()));
    }
  }

  void newWindowsCopyRecordOneAndKeepTheShownObjectsLines() {
    Rig p;
    TrendLineTable& table = p.state.Runtime.TrendLines.Table;
    const TrendLine drawn{-1, 43000, 43100, 120.5F, 130.25F, 0, 1, 0, 0x00FF00};
    p.OpenChart();
    table.Line(1, kPeriodDay, 2) = drawn;  // drawn on the first window, not stored yet
    const Bytes before = p.WorkspaceBytes();

    p.windows->ShowGraphFormCommand(true);
    ActiveChart(p.state.Chart).DaySpace = 9;  // the new window's record changes
    p.windows->ShowGraphFormCommand(true);
    QCOMPARE(p.windows->Windows().size(), 3);
    const int dpi = p.Window(0)->logicalDpiY();
    QCOMPARE(p.Window(1)->SubWindow()->y(), TwipsToPixels(100, dpi));
    QCOMPARE(p.Window(2)->SubWindow()->y(), TwipsToPixels(200, dpi));
    QCOMPARE(p.Window(2)->Vars().GraphIndex, 3);
    const auto& table_now = p.state.Chart.ChartTable;
    QCOMPARE(table_now.size(), size_t(4));
    QCOMPARE(table_now[3], table_now[1]);
    QCOMPARE_NE(table_now[2], table_now[1]);
    QCOMPARE(p.state.Chart.LabelSets.size(), size_t(4));

    // The shown object's record holds the first window's lines, the one drawn but not
    // stored included.
    const Bytes after = p.WorkspaceBytes();
    QVERIFY(after != before);
    const auto shown = static_cast<size_t>(p.state.Objects.CurrentObjectIndex);
    const WorkspaceRecord record = UnpackWorkspaceRecord(
        std::span(after).subspan((shown - 1) * kWorkspaceRecordSize, kWorkspaceRecordSize));
    QCOMPARE(record.Lines.Line(kPeriodDay, 2), drawn);
    // Resizing a window makes it the current chart with its own record and selectors.
    p.main->SelectorBox(Selector::Group)->setCurrentIndex(2);
    p.Window(0)->SubWindow()->resize(p.Window(0)->SubWindow()->size() - QSize(10, 10));
    QCOMPARE(p.state.Chart.ActiveChartIndex, 1);
    QCOMPARE(p.state.Runtime.CurrentChartForm, static_cast<ChartWindowPort*>(p.Window(0)));
    QCOMPARE(p.main->Position(Selector::Group), 0);
    // Switching between the windows stores nothing over them: their planes hold no object.
    p.main->MdiArea()->setActiveSubWindow(p.Window(0)->SubWindow());
    p.main->MdiArea()->setActiveSubWindow(p.Window(1)->SubWindow());
    QCOMPARE(p.WorkspaceBytes(), after);
  }

  void fewerThanTwoBarsShowTheMessageAndNoWindow() {
    Rig p;
    p.state.Objects.ActivePrices.resize(2);
    p.OpenChart();
    QVERIFY(p.windows->Windows().isEmpty());
    QCOMPARE(p.presenter.shown().size(), size_t(1));
    QCOMPARE(QString::fromStdString(p.presenter.last().text),
             QString("Det måste finnas kurser för minst två dagar registrerade"));
  }

  void releasingButtonOneClosesTheCurrentChart() {
    Rig p;
    p.OpenChart();
    p.main->Commands().SetChecked("ID_Print", true);
    QVERIFY(p.main->Commands().WantsEnabled("ID_Print"));
    QVERIFY(p.main->Commands().WantsEnabled("Toolbar1.5"));
    p.ClickShowChart();  // releases the button, then runs the command
    p.DeleteClosed();
    QVERIFY(p.windows->Windows().isEmpty());
    QVERIFY(!p.state.Redraw.ChartsLive);
    QVERIFY(!p.Pressed("Toolbar2.1"));
    QVERIFY(!p.main->Commands().WantsEnabled("ID_Print"));
    QVERIFY(!p.main->Commands().WantsEnabled("ID_Preview"));
    QVERIFY(p.main->Commands().WantsEnabled("Toolbar1.5"));  // the toolbar is not touched
    QCOMPARE(p.state.Runtime.CurrentChartForm, nullptr);
    // Clicking it again opens a fresh default window.
    p.ClickShowChart();
    QCOMPARE(p.windows->Windows().size(), 1);
  }

  // Button 1 is pressed exactly while a chart window is open, so its first click and Ctrl+G
  // open a chart.
  void buttonOneSaysWhetherAChartWindowIsOpen() {
    Rig p;
    p.main->Commands().SetChecked("Toolbar2.1", true);  // as the splash leaves it
    p.state.MainWindow.okNewActivate = true;
    p.main->Activate();
    QVERIFY(p.windows->Windows().isEmpty());
    QVERIFY(!p.Pressed("Toolbar2.1"));
    p.ClickShowChart();
    QCOMPARE(p.windows->Windows().size(), 1);
    QVERIFY(p.Pressed("Toolbar2.1"));

    p.windows->ShowGraphFormCommand(true);
    QCOMPARE(p.windows->Windows().size(), 2);
    p.Window(1)->SubWindow()->close();  // its own close button
    p.DeleteClosed();
    QVERIFY(p.Pressed("Toolbar2.1"));
    p.Window(0)->SubWindow()->close();
    p.DeleteClosed();
    QVERIFY(p.windows->Windows().isEmpty());
    QVERIFY(!p.Pressed("Toolbar2.1"));
    p.CtrlG();
    QCOMPARE(p.windows->Windows().size(), 1);
    QVERIFY(p.Pressed("Toolbar2.1"));
    // A refused chart leaves the button released.
    p.Window(0)->SubWindow()->close();
    p.DeleteClosed();
    p.state.Objects.ActivePrices.resize(2);
    p.CtrlG();
    QVERIFY(p.windows->Windows().isEmpty());
    QVERIFY(!p.Pressed("Toolbar2.1"));
  }

  // The chart fills the window to its bottom edge: normal or maximised (no caption).
  void theScrollBarSitsAtTheBottomOfTheWindow() {
    Rig p;
    p.OpenChart();
    Frm_OwnGraph* window = p.Window();
    for (const bool maximised : {false, true}) {
      if (maximised) window->SubWindow()->showMaximized();
      QCoreApplication::processEvents();
      QCOMPARE(window->SubWindow()->isMaximized(), maximised);
      QVERIFY(window->ScrollBar()->isVisible());
      const int gap = window->height() - 1 - window->ScrollBar()->geometry().bottom();
      QVERIFY2(gap >= 0 && gap <= 8, qPrintable(QString("%1 pixels below the scroll bar").arg(gap)));
    }
  }

  void windowsShowTheProgramsOwnIcon() {
    Rig p;
    p.OpenChart();
    const QImage own = ProgramIcon().pixmap(32).toImage();
    QVERIFY(!own.isNull());
    QCOMPARE(p.main->windowIcon().pixmap(32).toImage(), own);
    QCOMPARE(p.Window()->SubWindow()->windowIcon().pixmap(32).toImage(), own);
  }

  // The windows' 200 ms timers run in the program; the tests tick themselves.
  void timersStartOnlyWhenTheClockTicks() {
    Rig p;
    p.OpenChart();
    QVERIFY(!p.Window(0)->SyncTimer().isActive());
    p.windows->SetTimersRunning(true);
    p.windows->ShowGraphFormCommand(true);
    QVERIFY(p.Window(1)->SyncTimer().isActive());
    QCOMPARE(p.Window(1)->SyncTimer().interval(), 200);
    // And they wait while a screen or an optimisation runs.
    QVERIFY(IsPausedDuringRuns(&p.Window(1)->SyncTimer()));
  }

  void failureInTheRecomputeReleasesTheBusyGuard() {
    Rig p;
    p.OpenChart();
    p.windows->Driver().Observer = [](RedrawStep step) {
      if (step == RedrawStep::Recompute) throw std::runtime_error("injected");
    };
    p.state.Redraw.RecalcNeeded = true;
    p.windows->Driver().RedrawGraph(p.Window());
    QVERIFY(p.state.Redraw.RecalcNeeded);
    QVERIFY(!p.state.Runtime.RedrawBusy);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(p.main->isEnabled());
  }

  void minimumSizeInTheNormalStateOnly() {
    Rig p;
    p.OpenChart();
    QMdiSubWindow* sub = p.Window()->SubWindow();
    sub->showNormal();
    const int dpi_x = sub->logicalDpiX();
    const int dpi_y = sub->logicalDpiY();
    sub->resize(TwipsToPixels(4000, dpi_x), TwipsToPixels(3000, dpi_y));
    QCOMPARE(sub->size(), QSize(TwipsToPixels(5000, dpi_x), TwipsToPixels(3400, dpi_y)));
    // A small area (the main window itself keeps a minimum size in the normal state).
    p.main->MdiArea()->setFixedSize(320, 200);
    sub->showMaximized();
    QVERIFY(sub->height() < TwipsToPixels(3400, dpi_y));
  }

  void scrollingMovesTheViewAndRedraws() {
    Rig p;
    p.OpenChart();
    QScrollBar* bar = p.Window()->ScrollBar();
    QVERIFY(bar->maximum() > 100);
    p.steps.clear();
    bar->setValue(bar->maximum() / 2);
    QCOMPARE(p.Window()->Vars().Scroll.View.First, bar->maximum() / 2);
    QVERIFY(!p.steps.empty());
    QCOMPARE(p.steps.front(), RedrawStep::PricePane);  // from the stored results
    QCOMPARE(p.Window()->Vars().Scroll.Bar.Value, bar->value());
  }

  void ctrlArrowsStepObjectsByTheEventsModifiers() {
    Rig p;
    p.OpenChart();
    Frm_OwnGraph* window = p.Window();
    QTest::keyClick(window, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(window->ScrollBar(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyPress(window, Qt::Key_Right, Qt::ControlModifier);
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier, QString(), true);
    QCoreApplication::sendEvent(window, &repeated);  // held down: steps again
    QCOMPARE(p.previous, 1);
    QCOMPARE(p.next, 3);
    // Ctrl went down here and up elsewhere: a plain arrow does not step.
    QTest::keyPress(window, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyRelease(p.main, Qt::Key_Control);
    QTest::keyClick(window, Qt::Key_Left);
    QCOMPARE(p.previous, 1);
  }

  void zHeldPicksTheFibonacciMoveAndReleasingLeavesNoTool() {
    Rig p;
    p.OpenChart();
    Frm_OwnGraph* window = p.Window();
    p.state.Runtime.ToolMode = 2;
    QTest::keyPress(window, Qt::Key_Z);
    QCOMPARE(p.state.Runtime.ToolMode, kToolModeMoveFibonacci);
    // Auto-repeat arrives as release/press pairs.
    for (int i = 0; i < 3; ++i) {
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier, "z", true);
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z", true);
      QCoreApplication::sendEvent(window, &release);
      QCoreApplication::sendEvent(window, &press);
      QCOMPARE(p.state.Runtime.ToolMode, kToolModeMoveFibonacci);
    }
    QTest::keyRelease(window, Qt::Key_Z);
    QCOMPARE(p.state.Runtime.ToolMode, kToolModeNone);
  }

  void doubleClickTogglesMaximised() {
    Rig p;
    p.OpenChart();
    QMdiSubWindow* sub = p.Window()->SubWindow();
    sub->showNormal();
    QTest::mouseDClick(p.Window(), Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(sub->isMaximized());
    QTest::mouseDClick(p.Window(), Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(!sub->isMaximized());
  }

  void levelLabelsGoWithTheEraseToolAndDeleteAll() {
    Rig p;
    p.OpenChart();
    Frm_OwnGraph* window = p.Window();
    QCOMPARE(window->LoadLevelLabel(0), nullptr);
    for (int i : {1, 2, 3}) {
      QLabel* label = window->LoadLevelLabel(i);
      label->setText("61,8 %");
      label->move(10 * i, 20);
      label->show();
    }
    QCOMPARE(window->LevelLabel(1)->cursor().shape(), Qt::SizeAllCursor);
    p.state.Runtime.ToolMode = kToolModeNone;
    QTest::mouseRelease(window->LevelLabel(1), Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(window->LevelLabel(1) != nullptr);
    p.state.Runtime.ToolMode = kToolModeErase;
    QTest::mouseRelease(window->LevelLabel(1), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(window->LevelLabel(1), nullptr);
    p.windows->Driver().DeleteAllTrendLinesFromWindow(*window);
    QVERIFY(window->LevelLabelIndexes().empty());
    QVERIFY(window->LevelLabel(0) != nullptr);  // the template stays
  }

  void unchangedLinesNeitherWriteNorReadBackTheWorkspace() {
    Rig p;
    p.OpenChart();
    const int writes = p.disk.Writes("wspset.dat");
    const int reads = p.disk.Reads("wspset.dat");
    p.windows->ShowGraphFormCommand(true);  // a new window while the shown lines are as stored
    p.main->MdiArea()->setActiveSubWindow(p.Window(0)->SubWindow());
    p.main->MdiArea()->setActiveSubWindow(p.Window(1)->SubWindow());
    QCOMPARE(p.windows->Windows().size(), 2);
    QCOMPARE(p.disk.Writes("wspset.dat"), writes);
    QCOMPARE(p.disk.Reads("wspset.dat"), reads);
  }

  void modalDialogOverTheChartStoresNothing() {
    Rig p;
    p.OpenChart();
    p.windows->ShowGraphFormCommand(true);  // a second window
    // The second window's plane holds the object, so a real deactivation would store.
    LoadStoredTrendLines(p.state.Runtime.TrendLines.Table, p.state.Chart.ActiveChartIndex, p.state.Workspace,
                         p.state.Objects.CurrentObjectIndex);
    const int writes = p.disk.TotalWrites();
    QDialog dialog(p.main);
    test::WhenModal<QDialog>(&dialog, [](QDialog* shown) {
      QCoreApplication::processEvents();  // the chart window's deactivation
      shown->accept();
    });
    dialog.exec();
    QCOMPARE(p.disk.TotalWrites(), writes);
    QCOMPARE(p.main->MdiArea()->currentSubWindow(), p.Window(1)->SubWindow());
    // Activating the other chart window does store a line drawn meanwhile (unchanged lines
    // write nothing).
    p.state.Runtime.TrendLines.Table.Line(p.state.Chart.ActiveChartIndex, 1, 1).InUse = kFlagTrue;
    p.main->MdiArea()->setActiveSubWindow(p.Window(0)->SubWindow());
    QCOMPARE(p.disk.TotalWrites(), writes + 1);
  }
};

}  // namespace pk

using pk::ChartWindowTest;
PK_QTEST_REGISTER(ChartWindowTest)
#include "chart_window_test.moc"
#include "support/must_work.h"
