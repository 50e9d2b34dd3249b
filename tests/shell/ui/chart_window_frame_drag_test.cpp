// A chart window resized by its frame in the main window's area, on the whole program over
// the sample data, offscreen: a drag of any edge or corner past the window's least size stops
// there with the far edges where they were, and the window stays inside the area; a drag
// that stays above the least size, and a move by the title bar, go as the pointer goes.
// Offscreen has no pointer to drag with: the sub-window is handed the pointer's events as
// the window system hands them, and Qt's own frame drag does the rest.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>

#include "support/chart_windows_rig.h"
#include "support/qt_test.h"

namespace pk {

namespace {

enum Grip { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8, kTitleBar = 16 };

// The point of the sub-window's frame that grips `grip`: an edge or a corner, else the
// title bar.
QPoint GripPoint(const QMdiSubWindow* sub, int grip) {
  if (grip == kTitleBar) return {sub->width() / 2, sub->contentsMargins().top() / 2};
  const int x = (grip & kLeft) ? 1 : (grip & kRight) ? sub->width() - 2 : sub->width() / 2;
  const int y = (grip & kTop) ? 1 : (grip & kBottom) ? sub->height() - 2 : sub->height() / 2;
  return {x, y};
}

// The pointer comes over `at` of the frame, is pressed, moves by `by` in four steps and is
// released.
void DragFrame(QMdiSubWindow* sub, QPoint at, QPoint by) {
  const QPoint start = sub->mapToGlobal(at);
  const auto send = [sub](QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPointF local = sub->mapFromGlobal(QPointF(global));
    QMouseEvent event(type, local, QPointF(global), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(sub, &event);
  };
  send(QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
  send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  for (int step = 1; step <= 4; ++step)
    send(QEvent::MouseMove, start + by * step / 4, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, start + by, Qt::LeftButton, Qt::NoButton);
  QCoreApplication::processEvents();
}

// `reach` inward from the gripped edges: right and down from the left and top edges, left
// and up from the others.
QPoint Inward(int grip, QSize reach) {
  const int x = (grip & kLeft) ? reach.width() : -reach.width();
  const int y = (grip & kTop) ? reach.height() : -reach.height();
  return {(grip & (kLeft | kRight)) ? x : 0, (grip & (kTop | kBottom)) ? y : 0};
}

// Where a drag of `grip` by `by` leaves a window at `from` that is at least `least`: the
// gripped edges go with the pointer, but no nearer the far edge than the least size allows;
// the other edges stay. By the title bar the whole window goes.
QRect Dragged(QRect from, int grip, QPoint by, QSize least) {
  if (grip == kTitleBar) return from.translated(by);
  QRect to = from;
  if (grip & kLeft) to.setLeft(std::min(from.left() + by.x(), from.right() + 1 - least.width()));
  if (grip & kRight) to.setRight(std::max(from.right() + by.x(), from.left() + least.width() - 1));
  if (grip & kTop) to.setTop(std::min(from.top() + by.y(), from.bottom() + 1 - least.height()));
  if (grip & kBottom) to.setBottom(std::max(from.bottom() + by.y(), from.top() + least.height() - 1));
  return to;
}

}  // namespace

class ChartWindowFrameDragTest : public QObject {
  Q_OBJECT

 private slots:
  void dragStopsAtTheLeastSizeWithTheFarEdgesKept_data() {
    QTest::addColumn<int>("grip");
    // How far the pointer goes, inward: past the window's far edge (1), or half of the room
    // above the least size (0.5); a negative share goes outward. The title bar goes half
    // way to the area's top-left corner.
    QTest::addColumn<double>("share");
    QTest::addRow("left edge, past the least size") << int(kLeft) << 1.0;
    QTest::addRow("top edge, past the least size") << int(kTop) << 1.0;
    QTest::addRow("top-left corner, past the least size") << int(kLeft | kTop) << 1.0;
    QTest::addRow("bottom-left corner, past the least size") << int(kLeft | kBottom) << 1.0;
    QTest::addRow("top-right corner, past the least size") << int(kRight | kTop) << 1.0;
    QTest::addRow("right edge, past the least size") << int(kRight) << 1.0;
    QTest::addRow("bottom edge, past the least size") << int(kBottom) << 1.0;
    QTest::addRow("bottom-right corner, past the least size") << int(kRight | kBottom) << 1.0;
    QTest::addRow("left edge, above the least size") << int(kLeft) << 0.5;
    QTest::addRow("top-left corner, above the least size") << int(kLeft | kTop) << 0.5;
    QTest::addRow("bottom-right corner, above the least size") << int(kRight | kBottom) << 0.5;
    QTest::addRow("left edge, outward") << int(kLeft) << -0.1;
    QTest::addRow("top edge, outward") << int(kTop) << -0.1;
    QTest::addRow("title bar") << int(kTitleBar) << 0.5;
  }
  void dragStopsAtTheLeastSizeWithTheFarEdgesKept() {
    QFETCH(int, grip);
    QFETCH(double, share);
    test::ChartWindowsRig rig;
    rig.Start();
    QCOMPARE_EQ(rig.Windows().size(), 1);
    Frm_OwnGraph* chart = rig.Windows().front();
    QMdiSubWindow* sub = chart->SubWindow();
    const QRect room = rig.main().MdiArea()->viewport()->rect();
    // Room all round, so that only the least size stops a drag. Qt finds the frame's edges
    // where they were when the window showed, and again only a while after a resize: placed
    // while hidden, the window knows them at once.
    const QRect from(room.width() / 6, room.height() / 6, room.width() / 2, room.height() * 2 / 3);
    sub->hide();
    sub->setGeometry(from);
    sub->show();
    QCoreApplication::processEvents();
    const QSize least = chart->LeastSize();
    QCOMPARE_EQ(sub->geometry(), from);
    QVERIFY2(from.width() > least.width() && from.height() > least.height(),
             "the window starts above its least size");

    const QSize reach = share >= 1 ? from.size() : (from.size() - least) * share;
    QPoint by = Inward(grip, reach);
    if (grip == kTitleBar) by = -from.topLeft() / 2;
    DragFrame(sub, GripPoint(sub, grip), by);

    QCOMPARE_EQ(sub->geometry(), Dragged(from, grip, by, least));
    QVERIFY2(room.contains(sub->geometry()), "the window stays inside the area");
  }
};

}  // namespace pk

using pk::ChartWindowFrameDragTest;
PK_QTEST_REGISTER(ChartWindowFrameDragTest)
#include "chart_window_frame_drag_test.moc"
