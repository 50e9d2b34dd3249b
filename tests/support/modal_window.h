// Acts on a modal window from a test: runs `act` on the modal window of type W once the
// code under test has shown it (QDialog::exec does not return until it closes).
#pragma once
#include <QApplication>
#include <QTimer>
#include <functional>

namespace pk::test {

template <class W>
void WhenModal(std::function<void(W*)> act) {
  QTimer::singleShot(0, [act] {
    if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) return act(w);
    WhenModal<W>(act);
  });
}

}  // namespace pk::test
