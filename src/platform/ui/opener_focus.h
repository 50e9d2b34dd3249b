// The keyboard's way back to the window that opened a result window. A top-level dialog gets
// it back from Qt when a window it opened closes (the profit test's result window). A dialog
// that is a child window of the main window's area does not: a run that disables it hands
// its focus on to the main window's next control (the group selector), and the main window
// gives the keyboard there once the result window has gone.
#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>
#include <initializer_list>

namespace pk {

class OpenerFocus {
 public:
  // Notes `opener` and the control in it that has the keyboard, or last had it.
  explicit OpenerFocus(QWidget* opener);

  // The opener takes the keyboard again: its child window of the main window's area active,
  // and the noted control focused, or the opener's first control that takes the focus when
  // the noted one no longer can. Nothing when the opener has gone.
  void Restore() const;

  // Restore() each time `result` is closed (or hidden), replacing what an earlier call made
  // `result` give back.
  void RestoreWhenClosed(QWidget* result) const;

 private:
  QPointer<QWidget> opener_;
  QPointer<QWidget> control_;
};

// A run's hold on the windows it disables, the first of them the window that started it: all
// disabled from the start, and enabled again at the end, whatever happened, with the keyboard
// back where it was in the first.
class DisabledForRun {
 public:
  explicit DisabledForRun(std::initializer_list<QWidget*> windows);
  ~DisabledForRun();
  DisabledForRun(const DisabledForRun&) = delete;
  DisabledForRun& operator=(const DisabledForRun&) = delete;

 private:
  OpenerFocus focus_;
  QList<QPointer<QWidget>> windows_;
};

}  // namespace pk
