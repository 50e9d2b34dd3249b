// Input that reaches a chart window behind another, on the whole program over the sample
// data: two tiled windows on different objects, periods and panes, the first in front.
// Whatever door the input comes by, it acts on the window it reaches, with that window's
// own record, series and plot, and what it does is kept.
#include <QScrollBar>
#include <QWheelEvent>

#include "chart/chart_coordinates.h"
#include "support/chart_windows_rig.h"
#include "support/qt_test.h"

namespace pk {

namespace {

using test::Captions;
using test::ShownLines;

enum class Input { ScrollBarClick, ScrollBarWheel, DoubleClick, LineDrawn, NextObjectKey };

// A in front on the first object, by day, with the first indicator pane; B behind on the
// second object, by week, without it.
struct Rig : test::ChartWindowsRig {
  Rig() {
    Start();
    a = Windows().front();
    b = OpenAnother();
    main().SetPosition(Selector::Object, 1);
    ShowPeriod(b, kPeriodWeek);
    Activate(a);
    Click("Toolbar2.13");
    Click("ID_TileVertically");
    Activate(a);
  }
  const ChartSettings& RecordOf(const Frm_OwnGraph* window) {
    return state().Chart.ChartTable.at(static_cast<size_t>(window->Vars().GraphIndex));
  }
  Frm_OwnGraph* a = nullptr;
  Frm_OwnGraph* b = nullptr;
};

}  // namespace

class ChartWindowInputTest : public QObject {
  Q_OBJECT

 private slots:
  void inputToAWindowBehindActsOnIt_data() {
    QTest::addColumn<int>("kind");
    QTest::addRow("a click on its scroll bar") << static_cast<int>(Input::ScrollBarClick);
    QTest::addRow("a wheel turn on its scroll bar") << static_cast<int>(Input::ScrollBarWheel);
    QTest::addRow("a double click on its chart") << static_cast<int>(Input::DoubleClick);
    QTest::addRow("a line drawn on its chart") << static_cast<int>(Input::LineDrawn);
    QTest::addRow("Ctrl+Right in it") << static_cast<int>(Input::NextObjectKey);
  }
  void inputToAWindowBehindActsOnIt() {
    QFETCH(int, kind);
    const auto input = static_cast<Input>(kind);
    Rig rig;
    Frm_OwnGraph* a = rig.a;
    Frm_OwnGraph* b = rig.b;
    QVERIFY(rig.RecordOf(a).ShowIndicator1);
    QVERIFY(!rig.RecordOf(b).ShowIndicator1);
    const QStringList captions = Captions({a, b});
    QVERIFY(captions[1].endsWith(" - Vecka"));
    QVERIFY(captions[0].section(" - ", 0, 0) != captions[1].section(" - ", 0, 0));
    QScrollBar* bar = b->ScrollBar();
    QVERIFY(bar->isVisible() && bar->value() > bar->minimum());
    const int scrolled_from = bar->value();
    const ChartScaling& own = b->Vars().Plot.Scaling;
    const QPoint from = rig.PlotPoint(own, 3, 40), to = rig.PlotPoint(own, 12, 120);

    switch (input) {
      case Input::ScrollBarClick:
        // Left of the handle: a page back.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->height() + 4, bar->height() / 2));
        break;
      case Input::ScrollBarWheel: {
        const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
        QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(bar, &wheel);
        break;
      }
      case Input::DoubleClick:
        QTest::mouseDClick(b, Qt::LeftButton, Qt::NoModifier, from);
        break;
      case Input::LineDrawn:
        rig.Click("Toolbar3.1");
        test::DragOnChart(b, from, to);
        rig.Click("Toolbar3.1");
        break;
      case Input::NextObjectKey:
        QTest::keyClick(b, Qt::Key_Right, Qt::ControlModifier);
        break;
    }
    QCoreApplication::processEvents();
    const int scrolled_to = bar->value();
    // The timers run on.
    rig.TickAll();
    rig.TickAll();

    QCOMPARE(rig.main().MdiArea()->currentSubWindow(), b->SubWindow());
    QCOMPARE(rig.state().Runtime.CurrentChartForm, static_cast<ChartWindowPort*>(b));
    QCOMPARE(Captions({a}), QStringList{captions[0]});
    if (input == Input::NextObjectKey)
      QVERIFY(Captions({b})[0] != captions[1] && Captions({b})[0].endsWith(" - Vecka"));
    else
      QCOMPARE(Captions({b}), QStringList{captions[1]});
    if (input == Input::ScrollBarClick || input == Input::ScrollBarWheel) {
      QVERIFY(scrolled_to < scrolled_from);
      QCOMPARE(bar->value(), scrolled_to);
      QCOMPARE(b->Vars().Scroll.Bar.Value, scrolled_to);
      // And when it comes to the front again after the other.
      rig.Activate(a);
      rig.Activate(b);
      QCOMPARE(bar->value(), scrolled_to);
    }
    if (input == Input::LineDrawn) {
      QCOMPARE(ShownLines(b).size(), 1);
      QCOMPARE(ShownLines(a).size(), 0);
    }
    // Drawn with its own record, series and plot: as it draws alone.
    const QImage shown = b->ChartImage().copy();
    QCOMPARE(shown, rig.DrawnAlone(b));
    QVERIFY(!rig.RecordOf(b).ShowIndicator1);
  }

  // Z held picks the group move and letting it go gives back the tool the toolbar shows
  // chosen: what the buttons show is what the mouse does.
  void lettingGoOfZGivesBackTheChosenTool_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("tool");
    QTest::addRow("no tool") << QString() << static_cast<int>(kToolModeNone);
    QTest::addRow("the line tool") << "Toolbar3.1" << static_cast<int>(kToolModeTrendLine);
    QTest::addRow("the erase tool") << "Toolbar3.10" << static_cast<int>(kToolModeErase);
    QTest::addRow("the text tool") << "Toolbar3.8" << static_cast<int>(kToolModeText);
    QTest::addRow("the group tool") << "Toolbar3.6" << static_cast<int>(kToolModeFibonacci);
  }
  void lettingGoOfZGivesBackTheChosenTool() {
    QFETCH(QString, button);
    QFETCH(int, tool);
    test::ChartWindowsRig rig;
    rig.Start();
    Frm_OwnGraph* window = rig.Windows().front();
    if (!button.isEmpty()) rig.Click(button.toLatin1().constData());
    QTest::keyPress(window, Qt::Key_Z);
    QCOMPARE(rig.state().Runtime.ToolMode, kToolModeMoveFibonacci);
    QTest::keyRelease(window, Qt::Key_Z);
    QCOMPARE(rig.state().Runtime.ToolMode, tool);
    if (!button.isEmpty()) QVERIFY(rig.main().Commands().IsChecked(button));
  }

  // Z let go while a group is held: the drag goes on as the move of its diagonal, which the
  // release stores; the chosen tool is back after it.
  void zLetGoDuringAGroupMoveMovesTheDiagonalThenGivesBackTheTool() {
    test::ChartWindowsRig rig;
    rig.Start();
    Frm_OwnGraph* window = rig.Windows().front();
    rig.Draw(window, 3, "Toolbar3.6");
    rig.Click("Toolbar3.1");
    const LineItem diagonal = window->Vars().TrendLine.at(1);
    QVERIFY(diagonal.Visible);
    const QPoint middle(qRound((diagonal.X1 + diagonal.X2) / 2), qRound((diagonal.Y1 + diagonal.Y2) / 2));
    const QPoint step(2 * rig.state().Runtime.Plot.Scaling.Pitch, -10);
    const auto move_to = [window](QPoint at) {
      QMouseEvent move(QEvent::MouseMove, QPointF(at), window->mapToGlobal(QPointF(at)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(window, &move);
    };

    QTest::keyPress(window, Qt::Key_Z);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, middle);
    QTest::keyRelease(window, Qt::Key_Z);
    QCOMPARE(rig.state().Runtime.ToolMode, kToolModeNone);
    move_to(middle + step);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, middle + step);
    QCOMPARE(rig.state().Runtime.ToolMode, kToolModeTrendLine);
    rig.driver().RedrawGraph(window);
    const LineItem& moved = window->Vars().TrendLine.at(1);
    QCOMPARE(QPoint(qRound(moved.X1), qRound(moved.Y1)),
             QPoint(qRound(diagonal.X1), qRound(diagonal.Y1)) + step);
    QCOMPARE(QPoint(qRound(moved.X2), qRound(moved.Y2)),
             QPoint(qRound(diagonal.X2), qRound(diagonal.Y2)) + step);
  }

  // The pointer passing over the window behind reads its bars, and the window in front stays
  // the chart the commands and tools act on.
  void aPointerPassingOverAWindowBehindReadsItsChart() {
    Rig rig;
    Frm_OwnGraph* a = rig.a;
    Frm_OwnGraph* b = rig.b;
    const QPoint at = rig.PlotPoint(b->Vars().Plot.Scaling, 5, 60);
    PointerTexts texts;
    const std::string own =
        ShowPriceAtPointer(b->Vars().Plot, at.x(), at.y(), rig.RecordOf(b).ExponentialPrice, texts).Panel;
    const std::string front =
        ShowPriceAtPointer(a->Vars().Plot, at.x(), at.y(), rig.RecordOf(a).ExponentialPrice, texts).Panel;
    QVERIFY(!own.empty() && own != front);

    rig.PassOver(b, at);
    QCOMPARE(rig.Panel5(), QString::fromStdString(own));
    const ChartRuntime& rt = rig.state().Runtime;
    QCOMPARE(rt.CurrentChartForm, static_cast<ChartWindowPort*>(a));
    QCOMPARE(rig.state().Chart.ActiveChartIndex, a->Vars().GraphIndex);
    QCOMPARE(rt.PlotWindow, static_cast<ChartWindowPort*>(a));
    QCOMPARE(rt.Plot.Scaling.PixelsPerUnit, a->Vars().Plot.Scaling.PixelsPerUnit);
    QCOMPARE(rt.Plot.Scaling.FirstBar, a->Vars().Plot.Scaling.FirstBar);
    QCOMPARE(rig.main().MdiArea()->currentSubWindow(), a->SubWindow());
  }
};

}  // namespace pk

using pk::ChartWindowInputTest;
PK_QTEST_REGISTER(ChartWindowInputTest)
#include "chart_window_input_test.moc"
