// A mouse drag over a chart window as the user makes it: press, one move with the button
// held, release.
#pragma once
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace pk::test {

inline void DragOnChart(QWidget* window, QPoint from, QPoint to) {
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
  QMouseEvent move(QEvent::MouseMove, QPointF(to), window->mapToGlobal(QPointF(to)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &move);
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
}

}  // namespace pk::test
