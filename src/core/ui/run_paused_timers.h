// Timers that wait while a long run keeps its progress window alive. The optimiser and
// the screen let the event loop paint their progress window in the middle of a run (user
// input excluded); the chart windows' timers would otherwise fire there too and work on
// the workspace the run reads. A registered timer is stopped while any progress window is
// open and started again, if it was running, when the last one closes.
#pragma once
#include <QTimer>

namespace pk {

// Registers a timer for the whole of its life (it leaves the register when destroyed).
void PauseDuringRuns(QTimer* timer);
bool IsPausedDuringRuns(const QTimer* timer);

// Open for the time of one run; runs may nest.
class RunTimerPause {
 public:
  RunTimerPause();
  ~RunTimerPause();
  RunTimerPause(const RunTimerPause&) = delete;
  RunTimerPause& operator=(const RunTimerPause&) = delete;
};

}  // namespace pk
