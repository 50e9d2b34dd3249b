// Two tiled chart windows on the whole program over the sample data: the second turned to
// another object or period after the user scrolled it back. A line drawn, moved or erased
// there, and the window brought to the front again after the other, leave its chart on the
// bars the user sees.
#include <QScrollBar>

#include "chart/plot_state.h"
#include "support/chart_windows_rig.h"
#include "support/qt_test.h"

namespace pk {

namespace {

using test::ShownLines;

enum class Turn { ObjectKeyThenPeriod, Period, ObjectKey, ObjectKeyWithoutScroll };

// What the window shows: its scroll position and the first bar of its plot.
QString Position(const Frm_OwnGraph* window) {
  return QString("bar %1, first drawn %2")
      .arg(window->ScrollBar()->value())
      .arg(FirstVisibleBar(window->Vars().Plot));
}

}  // namespace

class ChartPositionKeptTest : public QObject {
  Q_OBJECT

 private slots:
  void drawingToolsLeaveTheChartWhereTheUserSeesIt_data() {
    QTest::addColumn<int>("turn");
    QTest::addRow("previous object by Ctrl+Left, then Dag") << static_cast<int>(Turn::ObjectKeyThenPeriod);
    QTest::addRow("Dag") << static_cast<int>(Turn::Period);
    QTest::addRow("previous object by Ctrl+Left") << static_cast<int>(Turn::ObjectKey);
    QTest::addRow("previous object by Ctrl+Left, never scrolled")
        << static_cast<int>(Turn::ObjectKeyWithoutScroll);
  }
  void drawingToolsLeaveTheChartWhereTheUserSeesIt() {
    QFETCH(int, turn);
    const auto how = static_cast<Turn>(turn);
    test::ChartWindowsRig rig;
    rig.Start();
    Frm_OwnGraph* a = rig.Windows().front();
    Frm_OwnGraph* b = rig.OpenAnother();
    QComboBox* objects = rig.main().SelectorBox(Selector::Object);
    rig.main().SetPosition(Selector::Object, objects->findText("Björkdal Stål"));
    rig.ShowPeriod(b, kPeriodWeek);
    rig.Click("ID_TileHorizontally");
    rig.Activate(b);
    QCOMPARE(b->Caption(), std::string("Björkdal Stål - Vecka"));
    QScrollBar* bar = b->ScrollBar();
    QVERIFY(bar->isVisible());
    if (how != Turn::ObjectKeyWithoutScroll) bar->setValue(bar->value() - 15);

    if (how != Turn::Period) QTest::keyClick(b, Qt::Key_Left, Qt::ControlModifier);
    if (how != Turn::ObjectKey && how != Turn::ObjectKeyWithoutScroll)
      rig.Click(test::kPeriodButton[kPeriodDay]);
    QCoreApplication::processEvents();
    QVERIFY(b->Caption() != "Björkdal Stål - Vecka");
    const QString seen = Position(b);

    rig.DrawLine(b, 3);
    QCOMPARE(ShownLines(b).size(), 1);
    QCOMPARE(Position(b), seen);

    // The line dragged along with no tool chosen.
    const LineItem& line = b->Vars().TrendLine.at(0);
    const QPoint middle(qRound((line.X1 + line.X2) / 2), qRound((line.Y1 + line.Y2) / 2));
    test::DragOnChart(b, middle, middle + QPoint(2 * rig.state().Runtime.Plot.Scaling.Pitch, -10));
    QCOMPARE(Position(b), seen);

    rig.Erase(b, 0);
    QCOMPARE(ShownLines(b).size(), 0);
    QCOMPARE(Position(b), seen);

    // The other window in front, then this one again.
    rig.Activate(a);
    rig.Activate(b);
    QCOMPARE(Position(b), seen);
  }
};

}  // namespace pk

using pk::ChartPositionKeptTest;
PK_QTEST_REGISTER(ChartPositionKeptTest)
#include "chart_position_kept_test.moc"
