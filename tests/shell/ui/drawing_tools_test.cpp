// The drawing tools in the whole program over the sample data, with one chart window: a
// trend line dragged with the mouse, "wspset.dat" written only by the store button, the
// popup menu, the price read-out in status panel 5 (cleared with another object), the drawing toolbar's
// buttons, a Fibonacci group drawn, moved with Z held, stored and deleted, its level labels and the floating
// price box going with their chart, and the text labels: added with a scripted text, dragged, kept per period
// and erased.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>

#include "chart/chart_coordinates.h"
#include "chart/label_library.h"
#include "core/basic_conversions.h"
#include "core/number_text.h"
#include "core/workspace.h"
#include "shell/ui/chart_commands_ui.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "support/program_on_disk.h"
#include "support/qt_record_printers.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"

namespace pk {

namespace {

struct DrawingRig : test::ProgramOnDisk {
  DrawingRig() : ProgramOnDisk(test::WriteSampleOwnFiles), state(program->State()), main(&program->Main()) {
    StartShown({1100, 850});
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
  // A left-button drag from `from` to `to`, as a tool draws or moves with it.
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, from);
    MoveTo(to, Qt::LeftButton);
    QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, to);
  }
  QString Panel5() const { return main->StatusPanel(5)->text(); }
  std::string WorkspaceBytes() const {
    std::ifstream in(Folder("program") / "wspset.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Click(int button) { main->Commands().Action(QString("Toolbar3.%1").arg(button))->trigger(); }
  bool Pressed(int button) const { return main->Commands().IsChecked(QString("Toolbar3.%1").arg(button)); }
  void Trigger(const char* key) { main->Commands().Action(key)->trigger(); }
  std::int32_t LabelSet() const {
    return state.Chart.LabelSets.at(static_cast<size_t>(state.Chart.ActiveChartIndex));
  }
  // The labels of the shown chart's set: their texts, in the order they were made.
  QStringList LabelTexts() const { return TextsOf(state.Labels, LabelSet()); }
  static QStringList TextsOf(const ChartLabels& labels, std::int32_t set) {
    QStringList texts;
    for (std::int32_t id = labels.EnumStockLabels(set, 0); id != 0; id = labels.EnumStockLabels(set, id)) {
      double date = 0;
      float price = 0;
      std::string text;
      labels.GetStockLabelInfo(set, id, date, price, text);
      texts << QString::fromStdString(text);
    }
    return texts;
  }
  std::string SetKey() const {
    const ObjectState& o = state.Objects;
    return LabelSetKey(o.Objects.InvestmentArray.at(static_cast<size_t>(o.CurrentObjectIndex)).DisplayName,
                       ActiveChart(state.Chart).Period);
  }
  // A text label typed at `at` with the text tool, which is left chosen.
  void TypeLabel(QPoint at, const std::string& text) {
    if (!Pressed(8)) Click(8);
    prompt.Answer(text);
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, at);
  }
  bool DarkPixelIn(const LabelRect& r) const {
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if (qGray(chart->ChartImage().pixel(x, y)) < 128) return true;
    return false;
  }
  // The level labels on screen.
  std::vector<int> ShownLevelLabels() const {
    std::vector<int> shown;
    for (int index : chart->LevelLabelIndexes())
      if (chart->LevelLabel(index)->isVisible()) shown.push_back(index);
    return shown;
  }
  const TrendLine& Line(int slot) const {
    return state.Runtime.TrendLines.Table.Line(state.Chart.ActiveChartIndex, ActiveChart(state.Chart).Period,
                                               slot);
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
    for (int k = 0; k < kTrendLineSlots; ++k)
      shown += rig.chart->Vars().TrendLine[static_cast<size_t>(k)].Visible;
    QCOMPARE(shown, 1);
    const TrendLine& line = rig.Line(1);
    const PricePlotState& plot = rig.state.Runtime.Plot;
    QCOMPARE(line.InUse, kFlagTrue);
    QCOMPARE(line.Date1, *XToDate(plot.Scaling, plot.ChartBars, a.x()));
    QCOMPARE(line.Price1, YToPrice(plot.Scaling, a.y()));
    QCOMPARE(line.Date2, *XToDate(plot.Scaling, plot.ChartBars, b.x()));
    QCOMPARE(line.Price2, YToPrice(plot.Scaling, b.y()));
    QCOMPARE(QByteArray::fromStdString(rig.WorkspaceBytes()), QByteArray::fromStdString(file_before));

    const std::uint32_t color = rig.state.Runtime.TrendLineColor;
    rig.Click(13);
    QCOMPARE(rig.state.Runtime.TrendLineColor, color);
    QVERIFY(rig.WorkspaceBytes() != file_before);
    WorkspaceState reread;
    const Messenger messenger{&rig.presenter, &rig.state.Language()};
    QVERIFY(ReadWorkspaceSettings(reread, DiskFileSystem(), rig.Folder("program"), messenger,
                                  WorkspaceReadKind::StartUp)
                .ok());
    const TrendLine stored = reread.Record(rig.state.Objects.CurrentObjectIndex)
                                 .Lines.Line(ActiveChart(rig.state.Chart).Period, 1);
    QCOMPARE(stored, line);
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

  // A right click while a line is drawn opens no menu, and the left release fixes the line
  // where the user let go.
  void aRightClickDuringADragLeavesItToTheLeftRelease() {
    DrawingRig rig;
    QMenu* menu = rig.main->Menu("ID_GraphMain");
    rig.Click(1);
    const QPoint a = rig.PlotPoint(3, 40);
    const QPoint b = rig.PlotPoint(12, 120);
    QTest::mousePress(rig.chart, Qt::LeftButton, Qt::NoModifier, a);
    rig.MoveTo(b, Qt::LeftButton);
    QTest::mousePress(rig.chart, Qt::RightButton, Qt::NoModifier, b);
    QVERIFY(!menu->isVisible());
    QTest::mouseRelease(rig.chart, Qt::RightButton, Qt::NoModifier, b);
    QVERIFY(rig.state.Runtime.LineDrawing);
    QTest::mouseRelease(rig.chart, Qt::LeftButton, Qt::NoModifier, b);
    QVERIFY(!rig.state.Runtime.LineDrawing);
    const PricePlotState& plot = rig.state.Runtime.Plot;
    QCOMPARE(rig.Line(1).InUse, kFlagTrue);
    QCOMPARE(rig.Line(1).Date2, *XToDate(plot.Scaling, plot.ChartBars, b.x()));
    QCOMPARE(rig.Line(1).Price2, YToPrice(plot.Scaling, b.y()));
  }

  void panel5ReadsTheBarUnderThePointer() {
    DrawingRig rig;
    rig.state.MainWindow.ComboBusy = true;
    const QPoint at = rig.PlotPoint(4, 60);
    rig.MoveTo(at);
    QCOMPARE(rig.state.MainWindow.ComboBusy, false);
    PointerTexts texts;
    const PriceReadout expected = ShowPriceAtPointer(rig.state.Runtime.Plot, at.x(), at.y(),
                                                     ActiveChart(rig.state.Chart).ExponentialPrice, texts);
    QVERIFY(!expected.Panel.empty());
    QCOMPARE(rig.Panel5(), QString::fromStdString(expected.Panel));
    QCOMPARE(rig.chart->Lbl_title()->isVisible(), rig.state.Chart.FloatingPriceBox);
    rig.MoveTo(QPoint(2, 2));
    QCOMPARE(rig.Panel5(), QString());
    QVERIFY(!rig.chart->Lbl_title()->isVisible());
  }

  // The read-out is of the object in view: stepping to the next object with the pointer
  // still leaves no bar of the one before.
  void panel5GoesWithTheObjectDrawnBefore() {
    DrawingRig rig;
    rig.MoveTo(rig.PlotPoint(4, 60));
    QVERIFY(!rig.Panel5().isEmpty());
    const int object = rig.state.Objects.CurrentObjectIndex;
    rig.Trigger("ID_NextObject");
    QCoreApplication::processEvents();
    QVERIFY(rig.state.Objects.CurrentObjectIndex != object);
    QCOMPARE(rig.Panel5(), QString());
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
    rig.Drag(rig.PlotPoint(2, 30), rig.PlotPoint(6, 50));
    QCOMPARE(rig.Line(1).InUse, kFlagTrue);
    rig.Click(11);
    QCOMPARE(rig.Line(1).InUse, kFlagFalse);
    QVERIFY(!rig.chart->Vars().TrendLine[0].Visible);
  }

  void theTextToolAddsALabelThatIsKeptInTheStore() {
    DrawingRig rig;
    const QPoint at = rig.PlotPoint(5, 60);
    rig.TypeLabel(at, "Stöd");
    QCOMPARE(rig.state.Runtime.ToolMode, kToolModeText);
    QCOMPARE(rig.prompt.asked().size(), size_t{1});
    QCOMPARE(rig.prompt.asked()[0].Prompt, std::string("Skriv text"));
    QCOMPARE(rig.LabelTexts(), QStringList{"Stöd"});
    const std::int32_t id = rig.state.Labels.EnumStockLabels(rig.LabelSet(), 0);
    double date = 0;
    float price = 0;
    std::string text;
    QVERIFY(rig.state.Labels.GetStockLabelInfo(rig.LabelSet(), id, date, price, text));
    const PricePlotState& plot = rig.state.Runtime.Plot;
    QCOMPARE(date, *XToDate(plot.Scaling, plot.ChartBars, at.x()));
    QCOMPARE(price, YToPrice(plot.Scaling, at.y()));

    // Drawn by the redraw of the chart.
    rig.program->Charts().Driver().RedrawGraph(rig.chart);
    const auto rect = rig.state.Labels.GetStockLabelRect(rig.chart->Overlay(), rig.LabelSet(), id);
    QVERIFY(rect);
    QCOMPARE(QPoint(rect->Left, rect->Top), at);
    QVERIFY(rig.DarkPixelIn(*rect));

    // A new library instance reads it from the store, as the next start does.
    ChartLabels reread;
    QVERIFY(reread.InitStockLabels(DiskFileSystem(), rig.Folder("program") / "TextLabels.dat").ok());
    QCOMPARE(DrawingRig::TextsOf(reread, reread.ShowStockLabels(rig.SetKey())), QStringList{"Stöd"});
  }

  void aDraggedLabelKeepsThePointersOffset() {
    DrawingRig rig;
    rig.TypeLabel(rig.PlotPoint(5, 60), "Motstånd");
    rig.Click(8);
    QCOMPARE(rig.state.Runtime.ToolMode, kToolModeNone);
    rig.program->Charts().Driver().RedrawGraph(rig.chart);
    const std::int32_t set = rig.LabelSet();
    const std::int32_t id = rig.state.Labels.EnumStockLabels(set, 0);
    const LabelRect before = *rig.state.Labels.GetStockLabelRect(rig.chart->Overlay(), set, id);
    const QPoint grab((before.Left + before.Right) / 2, (before.Top + before.Bottom) / 2);
    const QPoint step(8 * rig.Scaling().Pitch, -30);

    rig.MoveTo(grab);
    QCOMPARE(rig.chart->cursor().shape(), Qt::SizeAllCursor);
    QTest::mousePress(rig.chart, Qt::LeftButton, Qt::NoModifier, grab);
    rig.MoveTo(grab + step / 2, Qt::LeftButton);
    rig.MoveTo(grab + step, Qt::LeftButton);
    QCOMPARE(rig.chart->cursor().shape(), Qt::SizeAllCursor);
    rig.MoveTo(QPoint(2, 2), Qt::LeftButton);
    QCOMPARE(rig.chart->cursor().shape(), Qt::ForbiddenCursor);
    rig.MoveTo(grab + step, Qt::LeftButton);
    QTest::mouseRelease(rig.chart, Qt::LeftButton, Qt::NoModifier, grab + step);

    const LabelRect after = *rig.state.Labels.GetStockLabelRect(rig.chart->Overlay(), set, id);
    QCOMPARE(QPoint(after.Left, after.Top), QPoint(before.Left, before.Top) + step);
    QVERIFY(!rig.state.Runtime.LabelDrag.LabelDragging);
    rig.MoveTo(QPoint(2, 2));
    QCOMPARE(rig.chart->cursor().shape(), Qt::ArrowCursor);
  }

  void aWeekChartsLabelIsNotShownOnTheDayChart() {
    DrawingRig rig;
    rig.Trigger("Toolbar2.9");
    QCOMPARE(ActiveChart(rig.state.Chart).Period, 2);
    rig.TypeLabel(rig.PlotPoint(3, 50), "Vecka");
    const std::int32_t week = rig.LabelSet();
    QCOMPARE(rig.LabelTexts(), QStringList{"Vecka"});
    rig.Trigger("Toolbar2.8");
    QCOMPARE(ActiveChart(rig.state.Chart).Period, 1);
    QVERIFY(rig.LabelSet() != 0);
    QVERIFY(rig.LabelSet() != week);
    QCOMPARE(rig.LabelTexts(), QStringList{});
  }

  void theEraseToolTakesALabelAndALineOnOneSpot() {
    DrawingRig rig;
    rig.Click(2);
    const QPoint a = rig.PlotPoint(2, 80);
    const QPoint b = rig.PlotPoint(20, 80);
    rig.Drag(a, b);
    QCOMPARE(rig.Line(1).InUse, kFlagTrue);
    const QPoint spot = rig.PlotPoint(8, 80);
    rig.TypeLabel(spot, "X");
    rig.TypeLabel(rig.PlotPoint(14, 20), "Kvar");
    QCOMPARE(rig.LabelTexts(), (QStringList{"X", "Kvar"}));

    rig.Click(10);
    QCOMPARE(rig.state.Runtime.ToolMode, kToolModeErase);
    rig.MoveTo(spot + QPoint(2, 0));
    QCOMPARE(rig.chart->Vars().TrendLine[0].BorderStyle, kLineDash);
    QTest::mouseClick(rig.chart, Qt::LeftButton, Qt::NoModifier, spot + QPoint(2, 0));
    QCOMPARE(rig.LabelTexts(), QStringList{"Kvar"});
    QCOMPARE(rig.Line(1).InUse, kFlagFalse);
    QVERIFY(!rig.chart->Vars().TrendLine[0].Visible);
  }

  // One tool at a time, and the one shown pressed is the one that acts: choosing a tool
  // releases the one chosen before, whichever the two are, and a second click on it leaves
  // no tool.
  void choosingAToolReleasesTheOneBefore() {
    DrawingRig rig;
    const std::pair<int, std::int32_t> tools[] = {{1, kToolModeTrendLine},    {2, kToolModeHorizontalLine},
                                                  {3, kToolModeVerticalLine}, {4, kToolModeParallelLine},
                                                  {6, kToolModeFibonacci},    {7, kToolModeMoveFibonacci},
                                                  {8, kToolModeText},         {10, kToolModeErase}};
    const auto pressed = [&rig, &tools] {
      QStringList buttons;
      for (const auto& [button, mode] : tools)
        if (rig.Pressed(button)) buttons << QString::number(button);
      return buttons.join(' ');
    };
    QStringList wrong;
    for (const auto& [first, first_mode] : tools)
      for (const auto& [second, second_mode] : tools) {
        if (first == second) continue;
        rig.Click(first);
        rig.Click(second);
        if (pressed() != QString::number(second) || rig.state.Runtime.ToolMode != second_mode)
          wrong << QString("%1 then %2: pressed %3, mode %4")
                       .arg(first)
                       .arg(second)
                       .arg(pressed())
                       .arg(rig.state.Runtime.ToolMode);
        rig.Click(second);
        if (!pressed().isEmpty() || rig.state.Runtime.ToolMode != kToolModeNone)
          wrong << QString("%1 then %2 twice: pressed %3, mode %4")
                       .arg(first)
                       .arg(second)
                       .arg(pressed())
                       .arg(rig.state.Runtime.ToolMode);
      }
    QCOMPARE(wrong, QStringList{});
  }

  // "Radera trendlinje" clicked on, used and clicked off leaves no tool: a drag on a
  // Fibonacci group's 0 % line then moves that line, and the group keeps its six lines and
  // its five labels.
  void aDragAfterTheEraseToolIsClickedOffMovesALine() {
    DrawingRig rig;
    QVERIFY(rig.Scaling().Pitch > 0);
    rig.Click(6);
    rig.Drag(rig.PlotPoint(3, 40), rig.PlotPoint(13, 120));
    rig.Click(6);
    rig.Click(2);
    rig.Drag(rig.PlotPoint(2, 10), rig.PlotPoint(20, 10));
    rig.Click(2);
    QCOMPARE(rig.Line(7).InUse, kFlagTrue);

    rig.Click(10);
    QVERIFY(rig.Pressed(10));
    QTest::mouseClick(rig.chart, Qt::LeftButton, Qt::NoModifier, rig.PlotPoint(17, 10));
    QCOMPARE(rig.Line(7).InUse, kFlagFalse);
    rig.Click(10);
    QVERIFY(!rig.Pressed(10));

    const TrendLine before = rig.Line(3);  // the 0 % line
    const LineItem& item = rig.chart->Vars().TrendLine[2];
    const QPoint middle(CLng((item.X1 + item.X2) / 2), CLng((item.Y1 + item.Y2) / 2));
    rig.MoveTo(middle);
    rig.Drag(middle, middle + QPoint(2 * rig.Scaling().Pitch, -10));
    const TrendLine& after = rig.Line(3);
    QCOMPARE(after.InUse, kFlagTrue);
    QVERIFY2(after.Date1 > before.Date1 && after.Price1 > before.Price1,
             qPrintable(QString("from %1, %2 to %3, %4")
                            .arg(before.Date1)
                            .arg(before.Price1)
                            .arg(after.Date1)
                            .arg(after.Price1)));
    for (int slot = 1; slot <= 6; ++slot) {
      QCOMPARE(rig.Line(slot).InUse, kFlagTrue);
      QCOMPARE(rig.Line(slot).FibMember, kFlagTrue);
    }
    QCOMPARE(rig.ShownLevelLabels(), (std::vector<int>{1, 2, 3, 4, 5}));
  }

  void aGroupIsDrawnMovedWithZStoredAndDeleted() {
    DrawingRig rig;
    QVERIFY(rig.Scaling().Pitch > 0);
    const auto price = [&rig](int y) {
      return QString::fromStdString(FormatTwoDecimals(YToPrice(rig.Scaling(), y)));
    };
    // "Fibonacci analysis" while "trendlinje" is pressed: mode 9, the line tool released.
    rig.Click(1);
    rig.Click(6);
    QCOMPARE(rig.state.Runtime.ToolMode, kToolModeFibonacci);
    QVERIFY(!rig.Pressed(1));
    QVERIFY(rig.Pressed(6));

    const QPoint a = rig.PlotPoint(3, 40);
    const QPoint b = rig.PlotPoint(13, 120);
    rig.Drag(a, b);
    int shown = 0;
    for (int k = 0; k < kTrendLineSlots; ++k)
      shown += rig.chart->Vars().TrendLine[static_cast<size_t>(k)].Visible;
    QCOMPARE(shown, 6);
    QCOMPARE(rig.chart->LevelLabelIndexes(), (std::vector<int>{1, 2, 3, 4, 5}));
    const QLabel* start = rig.chart->LevelLabel(1);
    QVERIFY(start->isVisible());
    QCOMPARE(start->text(), price(a.y()) + "/ 100%");
    QCOMPARE(start->pos(), a);
    QCOMPARE(rig.chart->LevelLabel(2)->text(), price(b.y()) + "/ 0%");
    QCOMPARE(rig.chart->LevelLabel(3)->text(), price((a.y() + b.y()) / 2) + "/ 50%");
    QCOMPARE(rig.chart->LevelLabel(3)->pos(), QPoint(a.x(), (a.y() + b.y()) / 2));

    // Z held: the diagonal dragged by its middle carries the group and its labels.
    QTest::keyPress(rig.chart, Qt::Key_Z);
    QCOMPARE(rig.state.Runtime.ToolMode, kToolModeMoveFibonacci);
    const QPoint middle = (a + b) / 2;
    const QPoint step(2 * rig.Scaling().Pitch, -10);
    rig.Drag(middle, middle + step);
    QTest::keyRelease(rig.chart, Qt::Key_Z);
    QCOMPARE(rig.state.Runtime.ToolMode, kToolModeFibonacci);  // the button still pressed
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
      QCOMPARE(line, rig.Line(slot));
    }

    // "Radera alla trendlinjer": lines and labels go.
    rig.Click(11);
    for (int slot = 1; slot <= 6; ++slot) {
      QCOMPARE(rig.Line(slot).InUse, kFlagFalse);
      QCOMPARE(rig.Line(slot).FibMember, kFlagFalse);
    }
    QVERIFY(!rig.chart->Vars().TrendLine[1].Visible);
    QVERIFY(rig.chart->LevelLabelIndexes().empty());
  }

  // A group the chart was scrolled past the start of moves whole with Z held, by the part of
  // its diagonal on the plot: the ends off the plot move the same bars and rows as the others,
  // so the group keeps its shape.
  void aGroupScrolledPastItsStartMovesWhole() {
    DrawingRig rig;
    QScrollBar* scroll = rig.chart->ScrollBar();
    scroll->setValue(scroll->value() - 10);  // the chart opens on the latest bars
    const std::int32_t first = rig.Scaling().FirstBar;
    rig.Click(6);
    rig.Drag(rig.PlotPoint(3, 40), rig.PlotPoint(13, 120));
    rig.Click(6);
    scroll->setValue(scroll->value() + 5);
    QCOMPARE(rig.Scaling().FirstBar, first + 5);
    const LineItem diagonal = rig.chart->Vars().TrendLine[1];
    QVERIFY(diagonal.Visible);
    QCOMPARE(rig.state.Runtime.TrendLines.EndFlags.Ends(ActiveChart(rig.state.Chart).Period, 2).End1Visible,
             kFlagFalse);
    std::vector<TrendLine> before;
    for (int slot = 1; slot <= 6; ++slot) before.push_back(rig.Line(slot));

    QTest::keyPress(rig.chart, Qt::Key_Z);
    const QPoint middle(CLng((diagonal.X1 + diagonal.X2) / 2), CLng((diagonal.Y1 + diagonal.Y2) / 2));
    rig.Drag(middle, middle + QPoint(2 * rig.Scaling().Pitch, -10));
    QTest::keyRelease(rig.chart, Qt::Key_Z);
    const std::span<const PriceBar> bars = rig.state.Runtime.Plot.ChartBars;
    for (int slot = 1; slot <= 6; ++slot) {
      const TrendLine& was = before[static_cast<std::size_t>(slot - 1)];
      const TrendLine& now = rig.Line(slot);
      QCOMPARE(BarsBetweenDates(bars, was.Date1, now.Date1), 2);
      QCOMPARE(BarsBetweenDates(bars, was.Date2, now.Date2), 2);
      QCOMPARE(PriceToY(rig.Scaling(), now.Price1), PriceToY(rig.Scaling(), was.Price1) - 10);
      QCOMPARE(PriceToY(rig.Scaling(), now.Price2), PriceToY(rig.Scaling(), was.Price2) - 10);
    }
  }

  // With no tool chosen, a group's 0 % line dragged on its own carries its level label: while it
  // is dragged, with the price of the row it stands on, and at the release, as a redraw puts it.
  void aGroupLineMovedAloneTakesItsLevelLabelAlong() {
    DrawingRig rig;
    QVERIFY(rig.Scaling().Pitch > 0);
    rig.Click(6);
    rig.Drag(rig.PlotPoint(3, 40), rig.PlotPoint(13, 120));
    rig.Click(6);
    QCOMPARE(rig.state.Runtime.ToolMode, kToolModeNone);
    const LineItem& item = rig.chart->Vars().TrendLine[2];  // the 0 % line
    const QPoint grab(CLng((item.X1 + 3 * item.X2) / 4), CLng(item.Y1));
    const QPoint step(2 * rig.Scaling().Pitch, -12);
    const QLabel* label = rig.chart->LevelLabel(2);
    QVERIFY(label);
    const auto at_line = [&item] { return QPoint(CLng(item.X1), CLng(item.Y1)); };
    const auto price = [](float value) { return QString::fromStdString(FormatTwoDecimals(value)) + "/ 0%"; };

    QTest::mousePress(rig.chart, Qt::LeftButton, Qt::NoModifier, grab);
    rig.MoveTo(grab + step, Qt::LeftButton);
    QCOMPARE(at_line(), rig.PlotPoint(3 + 2, 120 + 12));
    QCOMPARE(label->pos(), at_line());
    QCOMPARE(label->text(), price(YToPrice(rig.Scaling(), item.Y1)));
    QTest::mouseRelease(rig.chart, Qt::LeftButton, Qt::NoModifier, grab + step);
    QCOMPARE(label->pos(), at_line());
    QCOMPARE(label->text(), price(rig.Line(3).Price1));
    QVERIFY(label->isVisible());
    rig.program->Charts().Driver().RedrawGraph(rig.chart);
    QCOMPARE(rig.chart->LevelLabel(2)->pos(), at_line());
    QCOMPARE(rig.chart->LevelLabel(2)->text(), price(rig.Line(3).Price1));
  }

  // A group the chart was scrolled past the start of, moved by its end with Z held: its start
  // stays at its stored date and price, and its start, end and level lines stay level.
  void aGroupScrolledPastItsStartMovedByItsEndKeepsItsLevels() {
    DrawingRig rig;
    QScrollBar* scroll = rig.chart->ScrollBar();
    scroll->setValue(scroll->value() - 10);
    rig.Click(6);
    rig.Drag(rig.PlotPoint(3, 40), rig.PlotPoint(13, 120));
    rig.Click(6);
    scroll->setValue(scroll->value() + 5);
    const std::int32_t period = ActiveChart(rig.state.Chart).Period;
    QCOMPARE(rig.state.Runtime.TrendLines.EndFlags.Ends(period, 2).End1Visible, kFlagFalse);
    const TrendLine diagonal = rig.Line(2);
    const LineItem& item = rig.chart->Vars().TrendLine[1];
    const QPoint end(CLng(item.X2), CLng(item.Y2));

    QTest::keyPress(rig.chart, Qt::Key_Z);
    rig.Drag(end, end + QPoint(2 * rig.Scaling().Pitch, -20));
    QTest::keyRelease(rig.chart, Qt::Key_Z);
    QCOMPARE(rig.Line(2).Date1, diagonal.Date1);
    QCOMPARE(rig.Line(2).Price1, diagonal.Price1);
    QCOMPARE(PriceToY(rig.Scaling(), rig.Line(2).Price2), PriceToY(rig.Scaling(), diagonal.Price2) - 20);
    for (const int slot : {1, 3, 4, 5, 6}) {
      QCOMPARE(rig.Line(slot).Price1, rig.Line(slot).Price2);
      QCOMPARE(rig.Line(slot).Date1, diagonal.Date1);
    }
    QCOMPARE(rig.Line(1).Price1, diagonal.Price1);
    QCOMPARE(rig.Line(3).Price1, rig.Line(2).Price2);
    // The 50 % line half way between the start's and the end's rows, not the clipped start's.
    const double half =
        (PriceToY(rig.Scaling(), diagonal.Price1) + PriceToY(rig.Scaling(), rig.Line(2).Price2)) / 2;
    QVERIFY(std::abs(PriceToY(rig.Scaling(), rig.Line(4).Price1) - half) <= 1);
  }

  // A group's level labels are shown exactly while its lines are: they go with the group
  // and with the chart's object and period, come back with it, and follow a redraw.
  void levelLabelsGoAndComeWithTheirGroup_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("shown");
    QTest::addRow("erase tool on the diagonal") << QStringList{"erase"} << false;
    QTest::addRow("delete all") << QStringList{"Toolbar3.11"} << false;
    QTest::addRow("next object") << QStringList{"next"} << false;
    QTest::addRow("next object and back") << QStringList{"next", "previous"} << true;
    QTest::addRow("week") << QStringList{"Toolbar2.9"} << false;
    QTest::addRow("month and back to day") << QStringList{"Toolbar2.10", "Toolbar2.8"} << true;
    QTest::addRow("wider bars") << QStringList{"Toolbar2.5"} << true;
  }
  void levelLabelsGoAndComeWithTheirGroup() {
    QFETCH(QStringList, steps);
    QFETCH(bool, shown);
    DrawingRig rig;
    QVERIFY(rig.Scaling().Pitch > 0);
    const QPoint a = rig.PlotPoint(3, 40);
    const QPoint b = rig.PlotPoint(13, 120);
    rig.Click(6);
    rig.Drag(a, b);
    rig.Click(6);
    QCOMPARE(rig.ShownLevelLabels(), (std::vector<int>{1, 2, 3, 4, 5}));
    const std::int32_t object = rig.state.Objects.CurrentObjectIndex;

    for (const QString& step : steps) {
      if (step == "erase") {
        // Four fifths along the diagonal: its middle is the 50 % line's too, which the erase
        // tool takes alone there.
        rig.Click(10);
        QTest::mouseClick(rig.chart, Qt::LeftButton, Qt::NoModifier, a + (b - a) * 4 / 5);
        rig.Click(10);
      } else if (step == "next" || step == "previous") {
        QTest::keyClick(rig.chart, step == "next" ? Qt::Key_Right : Qt::Key_Left, Qt::ControlModifier);
      } else {
        rig.Trigger(step.toUtf8());
      }
    }
    if (steps.contains("previous")) QCOMPARE(rig.state.Objects.CurrentObjectIndex, object);
    if (!shown) {
      QCOMPARE(rig.ShownLevelLabels(), std::vector<int>{});
      return;
    }
    QCOMPARE(rig.ShownLevelLabels(), (std::vector<int>{1, 2, 3, 4, 5}));
    // Each label at its line's first end with the price stored for it, not that of the row
    // the redraw placed the line on.
    const LineItems& items = rig.chart->Vars().TrendLine;
    const int lines[] = {0, 2, 3, 4, 5};
    const char* levels[] = {"/ 100%", "/ 0%", "/ 50%", "/ 61.8%", "/ 38.2%"};
    for (int j = 0; j < 5; ++j) {
      const LineItem& line = items.at(static_cast<size_t>(lines[j]));
      const QLabel* label = rig.chart->LevelLabel(j + 1);
      QCOMPARE(label->pos(), QPoint(CLng(line.X1), CLng(line.Y1)));
      const QString price = QString::fromStdString(FormatTwoDecimals(rig.Line(lines[j] + 1).Price1));
      QCOMPARE(label->text(), price + levels[j]);
    }
  }

  // A label erased on its own stays erased while its group is shown.
  void anErasedLevelLabelStaysErasedOverARedraw() {
    DrawingRig rig;
    rig.Click(6);
    const QPoint a = rig.PlotPoint(3, 40);
    const QPoint b = rig.PlotPoint(13, 120);
    rig.Drag(a, b);
    rig.Click(6);
    rig.Click(10);
    QTest::mouseRelease(rig.chart->LevelLabel(3), Qt::LeftButton, {}, QPoint(2, 2));
    rig.Click(10);
    QCOMPARE(rig.ShownLevelLabels(), (std::vector<int>{1, 2, 4, 5}));
    rig.Trigger("Toolbar2.5");
    QCOMPARE(rig.ShownLevelLabels(), (std::vector<int>{1, 2, 4, 5}));
  }

  // The floating price box hides the bars below it, so that its figures stay readable: hardly
  // a light pixel of its inside is the chart's own.
  void thePriceBoxHidesTheBarsBelowIt() {
    DrawingRig rig;
    rig.state.Chart.FloatingPriceBox = true;
    rig.MoveTo(rig.PlotPoint(5, 60));
    QLabel* box = rig.chart->Lbl_title();
    QVERIFY(box->isVisible());
    const QImage shown = rig.chart->grab().toImage();
    const QImage& chart = rig.chart->ChartImage();
    const QRect inside = box->geometry().adjusted(2, 2, -2, -2) & chart.rect();
    QVERIFY(!inside.isEmpty());
    int light = 0;
    int chart_own = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x) {
        if (qGray(shown.pixel(x, y)) < 128) continue;  // the box's text
        ++light;
        if (shown.pixel(x, y) == chart.pixel(x, y)) ++chart_own;
      }
    QVERIFY(light > 0);
    QVERIFY2(chart_own * 20 < light, qPrintable(QString("%1 of %2").arg(chart_own).arg(light)));
  }

  // The floating price box shows only while the pointer is over the price plot of the
  // chart it describes.
  void thePriceBoxGoesWithThePointerAndTheChart_data() {
    QTest::addColumn<QString>("step");
    QTest::addRow("pointer leaves the window") << "leave";
    QTest::addRow("pointer below the price plot") << "below";
    QTest::addRow("next object") << "next";
    QTest::addRow("week") << "Toolbar2.9";
  }
  void thePriceBoxGoesWithThePointerAndTheChart() {
    QFETCH(QString, step);
    DrawingRig rig;
    rig.state.Chart.FloatingPriceBox = true;
    rig.MoveTo(rig.PlotPoint(5, 60));
    QVERIFY(rig.chart->Lbl_title()->isVisible());
    if (step == "leave") {
      QEvent leave(QEvent::Leave);
      QCoreApplication::sendEvent(rig.chart, &leave);
    } else if (step == "below") {
      rig.MoveTo(QPoint(rig.PlotPoint(5, 0).x(), rig.Scaling().YBottom + 30));
    } else if (step == "next") {
      QTest::keyClick(rig.chart, Qt::Key_Right, Qt::ControlModifier);
    } else {
      rig.Trigger(step.toUtf8());
    }
    QVERIFY(!rig.chart->Lbl_title()->isVisible());
  }
};

}  // namespace pk

using pk::DrawingToolsTest;
PK_QTEST_REGISTER(DrawingToolsTest)
#include "drawing_tools_test.moc"
