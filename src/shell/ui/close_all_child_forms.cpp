// Closing the main window's child windows.
#include "shell/ui/close_all_child_forms.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QToolBar>

namespace pk {

namespace {

bool OwnedBy(const QWidget* window, const QWidget* main) {
  for (const QWidget* w = window->parentWidget(); w != nullptr; w = w->parentWidget())
    if (w == main) return true;
  return false;
}

}  // namespace

void CloseAllChildForms(QMainWindow& main, QMdiArea& area) {
  area.closeAllSubWindows();
  // Taken before closing: closing one window may close or delete others it owns.
  QList<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == &main || !w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
      continue;
    // A toolbar pulled off the main window is still a toolbar, shown or hidden only by the
    // user and the toolbar dialog.
    if (qobject_cast<QToolBar*>(w) != nullptr) continue;
    if (OwnedBy(w, &main)) windows << w;
  }
  for (const QPointer<QWidget>& w : windows)
    if (w && w->isVisible()) w->close();
}

}  // namespace pk
