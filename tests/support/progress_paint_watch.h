// Counts the progress window's paints during a run and whether a watched timer was running
// at any of them, so a test can show that no other timer ticks while the run repaints.
#pragma once
#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace pk::test {

class ProgressPaintWatch : public QObject {
 public:
  explicit ProgressPaintWatch(const QTimer& timer) : timer_(timer) { qApp->installEventFilter(this); }
  ~ProgressPaintWatch() override { Stop(); }

  // Ends the watch; the counts stay.
  void Stop() { qApp->removeEventFilter(this); }

  int paints = 0;
  bool everActive = false;

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && object->objectName() == "Label1") {
      ++paints;
      everActive = everActive || timer_.isActive();
    }
    return false;
  }

 private:
  const QTimer& timer_;
};

}  // namespace pk::test
