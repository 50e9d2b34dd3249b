// Acts on a modal window from a test: runs `act` on the modal window of type W once the
// code under test has shown it (QDialog::exec does not return until it closes).
//
// The wait looks once per turn of the event loop and gives up, failing the test with a
// message, when
// - another modal window stays up for kModalTurnLimit turns: nothing is going to close
//   it, so it is closed to let the test go on instead of hanging;
// - the test function that started the wait has ended: its window never opened.
// It also ends quietly with `context` (default: the running test object).
#pragma once
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

namespace pk::test {

// The test object that Qt Test runs now (set by the window-test main).
QObject* CurrentTestObject();

// Consecutive turns another modal window may stay up before the wait gives up. Other
// waits act on their window at the first turn; a dialog that works through a list may
// turn the loop once per item.
inline constexpr int kModalTurnLimit = 100000;

namespace detail {

struct ModalWait {
  std::string what;      // the window waited for, for the failure message
  std::string function;  // the test function (and data row) that started the wait
  QPointer<QWidget> other;
  int turns_with_other = 0;
};

inline std::string RunningTestFunction() {
  std::string name = QTest::currentTestFunction() ? QTest::currentTestFunction() : "";
  if (QTest::currentDataTag()) name += std::string("(") + QTest::currentDataTag() + ")";
  return name;
}

// `find` returns the window to act on, or nothing yet; `act` acts on it.
inline void Poll(QObject* context, std::shared_ptr<ModalWait> wait, std::function<bool()> find_and_act) {
  QTimer::singleShot(0, context, [context, wait, find_and_act] {
    if (RunningTestFunction() != wait->function) {
      if (!QTest::currentTestFunction()) return;  // between tests: nothing to fail
      QTest::qFail(("the wait for " + wait->what + " started in " + wait->function +
                    " ended without the window: it never opened")
                       .c_str(),
                   __FILE__, __LINE__);
      return;
    }
    if (find_and_act()) return;
    QWidget* up = QApplication::activeModalWidget();
    if (up && up == wait->other) {
      if (++wait->turns_with_other >= kModalTurnLimit) {
        QTest::qFail(("waited for " + wait->what + " but " + up->metaObject()->className() +
                      " stayed up instead; closing it")
                         .c_str(),
                     __FILE__, __LINE__);
        if (auto* dialog = qobject_cast<QDialog*>(up))
          dialog->reject();
        else
          up->close();
        return;
      }
    } else {
      wait->other = up;
      wait->turns_with_other = 0;
    }
    Poll(context, wait, find_and_act);
  });
}

inline std::shared_ptr<ModalWait> StartWait(const char* what) {
  auto wait = std::make_shared<ModalWait>();
  wait->what = what;
  wait->function = RunningTestFunction();
  return wait;
}

}  // namespace detail

template <class W>
void WhenModal(QObject* context, std::function<void(W*)> act) {
  detail::Poll(context, detail::StartWait(W::staticMetaObject.className()), [act] {
    auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
    if (w) act(w);
    return w != nullptr;
  });
}

template <class W>
void WhenModal(std::function<void(W*)> act) {
  WhenModal<W>(CurrentTestObject(), std::move(act));
}

}  // namespace pk::test
