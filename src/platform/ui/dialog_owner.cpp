// The owner of a new dialog or message box.
#include "platform/ui/dialog_owner.h"

#include <QApplication>
#include <QDialog>

namespace pk {

// The modal widget in front wins; an active window counts only as a visible QDialog.
QWidget* DialogOwner(QWidget* fallback) {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (auto* active = qobject_cast<QDialog*>(QApplication::activeWindow());
      active != nullptr && active->isVisible())
    return active;
  return fallback;
}

int ExecOver(QDialog& dialog, QWidget* owner) {
  QPointer<QWidget> before = dialog.parentWidget();
  // Passing its own flags keeps the dialog a window, as setParent alone resets them.
  if (owner != nullptr && owner != before) dialog.setParent(owner, dialog.windowFlags());
  const int result = dialog.exec();
  if (dialog.parentWidget() != before) dialog.setParent(before, dialog.windowFlags());
  return result;
}

}  // namespace pk
