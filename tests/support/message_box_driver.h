// Answers a modal message box from a test: acts on the next visible QMessageBox.
#pragma once
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace pk::test {

inline void WhenMessageBoxShown(std::function<void(QMessageBox*)> act) {
  QTimer::singleShot(0, [act] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return act(box);
    WhenMessageBoxShown(act);
  });
}

}  // namespace pk::test
