// The drawing tools in the whole program over the sample data, with one chart window: a
// trend line dragged with the mouse, "wspset.dat" written only by the store button, the
// popup menu, the price read-out in status panel 5, the drawing toolbar's buttons, and a
// Fibonacci group drawn, moved with Z held, stored and deleted.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>
#include <fstream>
#include <iterator>
#include <memory>

#include "chart/chart_coordinates.h"
#include "core/number_text.h"
#include "core/workspace.h"
#include "sample_data/sample_data.h"
#include "shell/ui/chart_commands_ui.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"

namespace pk {

namespace {

struct DrawingRig : test::ProgramOnDisk {
  DrawingRig()
      : ProgramOnDisk([](const fs::path& data) {
          if (!sample::WriteSampleData(DiskFileSystem(), data, false).ok())
            throw std::runtime_error("sample data");
        }),
        state(program->State()),
        main(&program->Main()) {
    main->resize(1100, 850);
    main->show();
    if (!program->Load().Run().completed()) throw std::runtime_error("load");
    main->Commands().SetChecked("Toolbar2.1", true);
    program->Charts().ShowGraphFormCommand(false);
    QCoreApplication::processEvents();
    chart = program->Charts().Windows().back();
  }

  const ChartScaling& Scaling() const { return state.Runtime.Plot.Scaling; }
  // A point of the plot: `bar` bars right of the first drawn, `row` pixels above the bottom.
  QPoint PlotPoint(int bar, int row) const {
    return {Scaling().X0 + bar * Scaling().Pitch, Scaling().YBottom - row};
  }
  // A move as the window gets it with mouse tracking on.
  void MoveTo(QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), chart->mapToGlobal(QPointF(at)), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(chart, &move);
  }
  QString Panel5() const { return main->StatusPanel(5)->text(); }
  std::string WorkspaceBytes() const {
    std::ifstream in(Folder("program") / "wspset.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Click(int button) { main->Commands().Action(QString("Toolbar3.%1").arg(button))->trigger(); }
  bool Pressed(int button) const { return main->Commands().IsChecked(QString("Toolbar3.%1").arg(button)); }
  const TrendLine& Line(int slot) const {
    return state.Runtime.TrendLines.Table.Line(state.Chart.ActiveChartIndex,
                                               ActiveChart(state.Chart).Period, slot);
  }

  ShellState& state;
  MainMDI* main;
  Frm_OwnGraph* chart = nullptr;
};

}  // namespace

class DrawingToolsTest : public QObject {
  Q_OBJECT

 private slots:
  void aDraggedTrendLineIsStoredOnlyByTheStoreButton() {
    DrawingRig rig;
    QVERIFY(rig.Scaling().Pitch > 0);
    const std::string file_before = rig.WorkspaceBytes();
    rig.Click(1);
    QCOMPARE(rig.state.Runtime.ToolMode, kToolModeTrendLine);
    const QPoint a = rig.PlotPoint(3, 40);
    const QPoint b = rig.PlotPoint(12, 120);
    QTest::mousePress(rig.chart, Qt::LeftButton, Qt::NoModifier, a);
    rig.MoveTo(b, Qt::LeftButton);
    QCOMPARE(rig.chart->cursor().shape(), Qt::CrossCursor);
    QTest::mouseRelease(rig.chart, Qt::LeftButton, Qt::NoModifier, b);

    int shown = 0;
    for (int k = 0; k < kTrendLineSlots; ++k) shown += rig.chart->Vars().TrendLine[static_cast<size_t>(k)].Visible;
    QCOMPARE(shown, 1);
    const TrendLine& line = rig.Line(1);
    const PricePlotState& plot = rig.state.Runtime.Plot;
    QCOMPARE(line.InUse, kFlagTrue);
    QCOMPARE(line.Date1, *XToDate(plot.Scaling, plot.ChartBars, a.x()));
    QCOMPARE(line.Price1, YToPrice(plot.Scaling, a.y()));
    QCOMPARE(line.Date2, *XToDate(plot.Scaling, plot.ChartBars, b.x()));
    QCOMPARE(line.Price2, YToPrice(plot.Scaling, b.y()));
    QVERIFY(rig.WorkspaceBytes() == file_before);

    const std::uint32_t color = rig.state.Runtime.TrendLineColor;
    rig.Click(13);
    QCOMPARE(rig.state.Runtime.TrendLineColor, color);
    QVERIFY(rig.WorkspaceBytes() != file_before);
    WorkspaceState reread;
    const Messenger messenger{&rig.presenter, &rig.state.Language()};
    QVERIFY(ReadWorkspaceSettings(reread, DiskFileSystem(), rig.Folder("program"), messenger,
                                  WorkspaceReadKind::StartUp)
                .ok());
    const TrendLine stored =
        reread.Record(rig.state.Objects.CurrentObjectIndex).Lines.Line(ActiveChart(rig.state.Chart).Period, 1);
    QVERIFY(stored == line);
  }

  void aRightPressOpensTheDiagramMenu() {
    DrawingRig rig;
    QMenu* menu = rig.main->Menu("ID_GraphMain");
    QVERIFY(menu);
    QTest::mousePress(rig.chart, Qt::RightButton, Qt::NoModifier, rig.PlotPoint(5, 50));
    QVERIFY(menu->isVisible());
    menu->close();
    QCOMPARE(rig.state.Runtime.LineDrawing, false);
  }

  void panel5ReadsTheBarUnderThePointer() {
    DrawingRig rig;
    rig.state.MainWindow.ComboBusy = true;
    const QPoint at = rig.PlotPoint(4, 60);
    rig.MoveTo(at);
    QCOMPARE(rig.state.MainWindow.ComboBusy, false);
    PointerTexts texts;
    const PriceReadout expected =
        ShowPriceAtPointer(rig.state.Runtime.Plot, at.x(), at.y(), ActiveChart(rig.state.Chart).ExponentialPrice, texts);
    QVERIFY(!expected.Panel.empty());
    QCOMPARE(rig.Panel5(), QString::fromStdString(expected.Panel));
    QCOMPARE(rig.chart->Lbl_title()->isVisible(), rig.state.Chart.FloatingPriceBox);
    rig.MoveTo(QPoint(2, 2));
    QCOMPARE(rig.Panel5(), QString());
    QVERIFY(!rig.chart->Lbl_title()->isVisible());
  }

  void toolbarClicks() {
    DrawingRig rig;
    // "Rita horisontell trendlinje", then "trendlinje": the first is released.
    rig.Click(2);
    QVERIFY(rig.Pressed(2));
    rig.Click(1);
    QVERIFY(rig.Pressed(1));
    QVERIFY(!rig.Pressed(2));
    QCOMPARE(rig.state.Runtime.ToolMode, kToolModeTrendLine);
    rig.Click(1);
    QVERIFY(!rig.Pressed(1));
    QCOMPARE(rig.state.Runtime.ToolMode, kToolModeNone);
    // "Grey".
    rig.Click(21);
    QCOMPARE(rig.state.Runtime.TrendLineColor, 0x808080u);
    QVERIFY(rig.Pressed(21));
    // Two right presses: left side, then the right again.
    QToolBar* bar = rig.main->Toolbar(3);
    QCOMPARE(rig.main->toolBarArea(bar), Qt::RightToolBarArea);
    QWidget* button = bar->widgetForAction(rig.main->Commands().Action("Toolbar3.1"));
    QVERIFY(button);
    QTest::mousePress(button, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(rig.main->toolBarArea(bar), Qt::LeftToolBarArea);
    QCOMPARE(rig.program->ChartCommands().CurrentLayout(3).side, ToolbarArea::Left);
    QTest::mousePress(button, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(rig.main->toolBarArea(bar), Qt::RightToolBarArea);
    QVERIFY(!rig.Pressed(1));  // a right press runs no command
    // "Radera alla trendlinjer" takes the drawn line off the chart and the table.
    rig.Click(1);
    QTest::mouseClick(rig.chart, Qt::LeftButton, Qt::NoModifier, rig.PlotPoint(2, 30));
    QCOMPARE(rig.Line(1).InUse, kFlagTrue);
    rig.Click(11);
    QCOMPARE(rig.Line(1).InUse, kFlagFalse);
    QVERIFY(!rig.chart->Vars().TrendLine[0].Visible);
  }

  void aGroupIsDrawnMovedWithZStoredAndDeleted() {
    DrawingRig rig;
    QVERIFY(rig.Scaling().Pitch > 0);
    const auto drag = [&rig](QPoint from, QPoint to) {
      QTest::mousePress(rig.chart, Qt::LeftButton, Qt::NoModifier, from);
      rig.MoveTo(to, Qt::LeftButton);
      QTest::mouseRelease(rig.chart, Qt::LeftButton, Qt::NoModifier, to);
    };
    const auto price = [&rig](int y) {
      return QString::fromStdString(FormatTwoDecimals(YToPrice(rig.Scaling(), y)));
    };
    // "Fibonacci analysis" while "trendlinje" is pressed: mode 9, the line tool stays pressed.
    rig.Click(1);
    rig.Click(6);
    QCOMPARE(rig.state.Runtime.ToolMode, kToolModeFibonacci);
    QVERIFY(rig.Pressed(1));
    QVERIFY(rig.Pressed(6));

    const QPoint a = rig.PlotPoint(3, 40);
    const QPoint b = rig.PlotPoint(13, 120);
    drag(a, b);
    int shown = 0;
    for (int k = 0; k < kTrendLineSlots; ++k) shown += rig.chart->Vars().TrendLine[static_cast<size_t>(k)].Visible;
    QCOMPARE(shown, 6);
    QCOMPARE(rig.chart->LevelLabelIndexes(), (std::vector<int>{1, 2, 3, 4, 5}));
    const QLabel* start = rig.chart->LevelLabel(1);
    QVERIFY(start->isVisible());
    QCOMPARE(start->text(), price(a.y()) + "/ 100%");
    QCOMPARE(start->pos(), a);
    QCOMPARE(rig.chart->LevelLabel(2)->text(), price(b.y()) + "/ 0%");
    QCOMPARE(rig.chart->LevelLabel(3)->text(), price((a.y() + b.y()) / 2) + "/ 50%");
    QCOMPARE(rig.chart->LevelLabel(3)->pos(), QPoint(a.x(), (a.y() + b.y()) / 2));
    QCOMPARE(rig.state.FibGroupCount, 1);

    // Z held: the diagonal dragged by its middle carries the group and its labels.
    QTest::keyPress(rig.chart, Qt::Key_Z);
    QCOMPARE(rig.state.Runtime.ToolMode, kToolModeMoveFibonacci);
    const QPoint middle = (a + b) / 2;
    const QPoint step(2 * rig.Scaling().Pitch, -10);
    drag(middle, middle + step);
    QTest::keyRelease(rig.chart, Qt::Key_Z);
    QCOMPARE(rig.state.Runtime.ToolMode, kToolModeNone);
    QCOMPARE(start->pos(), a + step);
    QCOMPARE(start->text(), price(a.y() + step.y()) + "/ 100%");
    QCOMPARE(rig.Line(2).Date1, *XToDate(rig.Scaling(), rig.state.Runtime.Plot.ChartBars, a.x() + step.x()));
    QCOMPARE(rig.Line(2).Price2, YToPrice(rig.Scaling(), b.y() + step.y()));

    // "Trendlinjefärg" stores the six records with their group marks.
    rig.Click(13);
    WorkspaceState reread;
    const Messenger messenger{&rig.presenter, &rig.state.Language()};
    QVERIFY(ReadWorkspaceSettings(reread, DiskFileSystem(), rig.Folder("program"), messenger,
                                  WorkspaceReadKind::StartUp)
                .ok());
    const StoredTrendLines& stored = reread.Record(rig.state.Objects.CurrentObjectIndex).Lines;
    for (int slot = 1; slot <= 6; ++slot) {
      const TrendLine& line = stored.Line(ActiveChart(rig.state.Chart).Period, slot);
      QCOMPARE(line.FibMember, kFlagTrue);
      QVERIFY(line == rig.Line(slot));
    }

    // "Radera alla trendlinjer": lines and labels go, the count starts again.
    rig.Click(11);
    for (int slot = 1; slot <= 6; ++slot) QCOMPARE(rig.Line(slot).InUse, kFlagFalse);
    QVERIFY(!rig.chart->Vars().TrendLine[1].Visible);
    QVERIFY(rig.chart->LevelLabelIndexes().empty());
    QCOMPARE(rig.state.FibGroupCount, 0);
  }
};

}  // namespace pk

using pk::DrawingToolsTest;
PK_QTEST_REGISTER(DrawingToolsTest)
#include "drawing_tools_test.moc"
