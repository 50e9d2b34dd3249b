// Which window a new dialog or message box belongs to. Under X11 a dialog stays above the
// window it belongs to and a modal dialog blocks every window but its own, so a box or a
// dialog opened over a dialog must belong to that dialog, not to the main window.
#pragma once
#include <QPointer>
#include <QWidget>

class QDialog;

namespace pk {

// The modal dialog in front; else the program's active dialog; else `fallback` (the main
// window).
QWidget* DialogOwner(QWidget* fallback);

// Runs `dialog` modally as a window of `owner`, which must outlive the run, and gives it
// back to the parent it had (a dialog kept between runs outlives the window that opens it).
int ExecOver(QDialog& dialog, QWidget* owner);

}  // namespace pk
