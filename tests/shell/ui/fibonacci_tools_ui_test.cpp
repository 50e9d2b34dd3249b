// Fibonacci groups in the whole program over the sample data, with one chart window: the
// toolbar buttons, a group drawn with the mouse and its five level labels, the group moved
// with Z held, its records in "wspset.dat" after the store button, and delete-all.
#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include "chart/chart_coordinates.h"
#include "core/number_text.h"
#include "core/workspace.h"
#include "sample_data/sample_data.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// Starts the whole program on sample data written into a temporary program folder, then opens one
// chart window. Its helpers turn bar and row numbers into points in that window, and read prices,
// dates and trend-line slots from the shell state the program shares.
struct FibonacciRig : test::ProgramOnDisk {
  FibonacciRig()
      : ProgramOnDisk([](const fs::path& data) {
          // A failed write throws, so the test stops before the program loads data that isn't
          // there.
          if (!sample::WriteSampleData(DiskFileSystem(), data, false).ok())
            throw std::runtime_error("sample data");
        }),
        state(program->State()),
        main(&program->Main()) {
    // Gives the window a fixed size before the load, so the scaling that PlotPoint reads comes
    // from a known window size.
    main->resize(1100, 850);
    main->show();
    if (!program->Load().Run().completed()) throw std::runtime_error("load");
    main->Commands().SetChecked("Toolbar2.1", true);
    program->Charts().ShowGraphFormCommand(false);
    // Lets the new chart window come into being before back() takes the last one.
    QCoreApplication::processEvents();
    chart = program->Charts().Windows().back();
  }

  const ChartScaling& Scaling() const { return state.Runtime.Plot.Scaling; }
  // Counts bar pitches right of X0 and pixel rows up from YBottom; with X0 40, Pitch 6 and YBottom
  // 500, PlotPoint(3, 40) gives (58, 460).
  QPoint PlotPoint(int bar, int row) const {
    return {Scaling().X0 + bar * Scaling().Pitch, Scaling().YBottom - row};
  }
  void MoveTo(QPoint at, Qt::MouseButtons buttons) {
    // Builds the move event by hand so that it carries the held buttons, which a drag needs
    // between its press and its release.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), chart->mapToGlobal(QPointF(at)), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(chart, &move);
  }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, from);
    MoveTo(to, Qt::LeftButton);
    QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, to);
  }
  void Click(int button) { main->Commands().Action(QString("Toolbar3.%1").arg(button))->trigger(); }
  bool Pressed(int button) const { return main->Commands().IsChecked(QString("Toolbar3.%1").arg(button)); }
  // Reads the slot in the trend-line table for the active chart and its current period.
  const TrendLine& Line(int slot) const {
    return state.Runtime.TrendLines.Table.Line(state.Chart.ActiveChartIndex, ActiveChart(state.Chart).Period, slot);
  }
  QString Price(int y) const { return QString::fromStdString(FormatTwoDecimals(YToPrice(Scaling(), y))); }
  double Date(int x) const { return *XToDate(Scaling(), state.Runtime.Plot.ChartBars, x); }

  ShellState& state;
  MainMDI* main;
  Frm_OwnGraph* chart = nullptr;
};

}  // namespace

class FibonacciToolsUiTest : public QObject {
  Q_OBJECT

 private slots:
  void aGroupIsDrawnMovedWithZStoredAndDeleted() {
    FibonacciRig rig;
    // With a zero pitch, bars 3 and 13 would map to the same x and the drag would have no width.
    QVERIFY(rig.Scaling().Pitch > 0);
    // "Fibonacci analysis" while "trendlinje" is pressed: mode 9, the line tool stays pressed.
    rig.Click(1);
    rig.Click(6);
    QCOMPARE(rig.state.Runtime.ToolMode, kToolModeFibonacci);
    QVERIFY(rig.Pressed(1));
    QVERIFY(rig.Pressed(6));

    const QPoint a = rig.PlotPoint(3, 40);
    const QPoint b = rig.PlotPoint(13, 120);
    rig.Drag(a, b);
    int shown = 0;
    // Counts the slots the chart window shows, whatever their order; a group takes six of them.
    for (int k = 0; k < kTrendLineSlots; ++k) shown += rig.chart->Vars().TrendLine[static_cast<size_t>(k)].Visible;
    QCOMPARE(shown, 6);
    QCOMPARE(rig.chart->LevelLabelIndexes(), (std::vector<int>{1, 2, 3, 4, 5}));
    const QLabel* start = rig.chart->LevelLabel(1);
    QVERIFY(start->isVisible());
    QCOMPARE(start->text(), rig.Price(a.y()) + "/ 100%");
    QCOMPARE(start->pos(), a);
    QCOMPARE(rig.chart->LevelLabel(2)->text(), rig.Price(b.y()) + "/ 0%");
    // The 50% level lies midway between the two ends; with rows 460 and 380, the label sits at row
    // 420 and shows that row's price.
    QCOMPARE(rig.chart->LevelLabel(3)->text(), rig.Price((a.y() + b.y()) / 2) + "/ 50%");
    QCOMPARE(rig.chart->LevelLabel(3)->pos(), QPoint(a.x(), (a.y() + b.y()) / 2));
    QCOMPARE(rig.state.FibGroupCount, 1);

    // Z held: the diagonal dragged by its middle carries the group and its labels.
    QTest::keyPress(rig.chart, Qt::Key_Z);
    QCOMPARE(rig.state.Runtime.ToolMode, kToolModeMoveFibonacci);
    const QPoint middle = (a + b) / 2;
    // Two bars to the right and ten pixels up, so the check covers both the dates and the prices.
    const QPoint step(2 * rig.Scaling().Pitch, -10);
    rig.Drag(middle, middle + step);
    QTest::keyRelease(rig.chart, Qt::Key_Z);
    // Releasing Z leaves no tool mode at all, not the Fibonacci one chosen before.
    QCOMPARE(rig.state.Runtime.ToolMode, kToolModeNone);
    QCOMPARE(start->pos(), a + step);
    QCOMPARE(start->text(), rig.Price(a.y() + step.y()) + "/ 100%");
    // Slot 2 follows the move: its first date moved by the same two bars as the labels.
    QCOMPARE(rig.Line(2).Date1, rig.Date(a.x() + step.x()));
    QCOMPARE(rig.Line(2).Price2, YToPrice(rig.Scaling(), b.y() + step.y()));

    // "Trendlinjefärg" stores the six records with their group marks.
    rig.Click(13);
    // Rereads the settings file from disk into a fresh state, so the check covers what the store
    // button wrote rather than what the program still holds.
    WorkspaceState reread;
    const Messenger messenger{&rig.presenter, &rig.state.Language()};
    QVERIFY(ReadWorkspaceSettings(reread, DiskFileSystem(), rig.Folder("program"), messenger,
                                  WorkspaceReadKind::StartUp)
                .ok());
    const StoredTrendLines& stored = reread.Record(rig.state.Objects.CurrentObjectIndex).Lines;
    for (int slot = 1; slot <= 6; ++slot) {
      const TrendLine& line = stored.Line(ActiveChart(rig.state.Chart).Period, slot);
      QCOMPARE(line.FibMember, kFlagTrue);
      // Each stored record must equal the one in memory field for field, not only carry the group
      // mark.
      QVERIFY(line == rig.Line(slot));
    }

    // "Radera alla trendlinjer": lines and labels go, the count starts again.
    rig.Click(11);
    // The delete clears all six slots of the period and puts the group count back to zero.
    for (int slot = 1; slot <= 6; ++slot) QCOMPARE(rig.Line(slot).InUse, kFlagFalse);
    QVERIFY(!rig.chart->Vars().TrendLine[1].Visible);
    QVERIFY(rig.chart->LevelLabelIndexes().empty());
    QCOMPARE(rig.state.FibGroupCount, 0);
  }
};

}  // namespace pk

using pk::FibonacciToolsUiTest;
PK_QTEST_REGISTER(FibonacciToolsUiTest)
#include "fibonacci_tools_ui_test.moc"
