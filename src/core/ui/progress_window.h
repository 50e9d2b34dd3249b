// Frm_Progress: the progress window of long runs (optimiser, screen). Every update that
// changes the whole percentage repaints the window at once, also for a caller that does not
// yield to the event loop. While one is open the timers registered with PauseDuringRuns are
// stopped, so a caller that lets the event loop paint it runs no chart tick in the middle
// of its run.
#pragma once
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include "core/language.h"
#include "core/ui/run_paused_timers.h"

namespace pk {

class Frm_Progress : public QWidget {
  Q_OBJECT

 public:
  // A child window of `main_window` without close box or taskbar entry, placed at a
  // quarter of the main window's free width and height; caption "Updating..." until the
  // caller sets its own. Show it with show(): it does not block.
  Frm_Progress(QWidget* main_window, const LanguageState& language);

  // Sets the bar to the whole percentage (cut, 0 to 100) and the label to it in the Str
  // form followed by the translated " % är klart.", then repaints; a call that leaves the
  // whole percentage as shown does nothing.
  void setProgress(double percent);

  QProgressBar* progressBar = nullptr;
  QLabel* percentLabel = nullptr;

 protected:
  // The user cannot close it; its caller hides or deletes it.
  void closeEvent(QCloseEvent* event) override;

 private:
  const LanguageState& language_;
  int shown_ = -1;  // the whole percentage on show; none before the first call
  RunTimerPause pause_;
};

}  // namespace pk
