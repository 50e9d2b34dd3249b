// The register of timers paused during long runs.
#include "core/ui/run_paused_timers.h"

#include <QPointer>
#include <algorithm>
#include <vector>

namespace pk {
namespace {

struct Register {
  std::vector<QPointer<QTimer>> timers;
  std::vector<QPointer<QTimer>> stopped;  // the ones the open runs stopped
  int runs = 0;
};

Register& Timers() {
  static Register r;
  return r;
}

void DropGone(std::vector<QPointer<QTimer>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const QPointer<QTimer>& t) { return t.isNull(); }),
             list.end());
}

}  // namespace

void PauseDuringRuns(QTimer* timer) {
  Register& r = Timers();
  DropGone(r.timers);
  if (timer == nullptr || IsPausedDuringRuns(timer)) return;
  r.timers.emplace_back(timer);
  // A timer registered in the middle of a run waits for its end too.
  if (r.runs > 0 && timer->isActive()) {
    timer->stop();
    r.stopped.emplace_back(timer);
  }
}

bool IsPausedDuringRuns(const QTimer* timer) {
  const Register& r = Timers();
  return std::any_of(r.timers.begin(), r.timers.end(),
                     [timer](const QPointer<QTimer>& t) { return t == timer; });
}

RunTimerPause::RunTimerPause() {
  Register& r = Timers();
  if (r.runs++ > 0) return;
  DropGone(r.timers);
  for (const QPointer<QTimer>& t : r.timers) {
    if (!t->isActive()) continue;
    t->stop();
    r.stopped.push_back(t);
  }
}

RunTimerPause::~RunTimerPause() {
  Register& r = Timers();
  if (--r.runs > 0) return;
  for (const QPointer<QTimer>& t : r.stopped)
    if (!t.isNull()) t->start();
  r.stopped.clear();
}

}  // namespace pk
