// Switching the main window's selectors and toolbars, and placing windows on it.
#include "core/ui/main_window_controls.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <algorithm>

#include "core/small_routines.h"

namespace pk {

namespace {
void Set(const std::function<void(bool)>& hook, bool enabled) {
  if (hook) hook(enabled);
}
}  // namespace

void EnableObjectSelectors(const MainWindowControls& c) {
  Set(c.set_object_selectors_enabled, true);
}
void DisableObjectSelectors(const MainWindowControls& c) {
  Set(c.set_object_selectors_enabled, false);
}
void EnableToolbars(const MainWindowControls& c) {
  Set(c.set_toolbars_enabled, true);
}
void DisableToolbars(const MainWindowControls& c) {
  Set(c.set_toolbars_enabled, false);
}

int TwipsX(const QWidget* widget, double twips) {
  return TwipsToPixels(twips, widget->logicalDpiX());
}
int TwipsY(const QWidget* widget, double twips) {
  return TwipsToPixels(twips, widget->logicalDpiY());
}

void FixWindowSize(QWidget* window, double width_twips, double height_twips) {
  window->setFixedSize(
      QSize(TwipsX(window, width_twips), TwipsY(window, height_twips)).expandedTo(window->sizeHint()));
  KeepOnScreen(window);
}

void PlaceOnParent(QWidget* window, const QWidget* parent, double left, double top) {
  if (parent == nullptr) return;
  // A top-level window's geometry is its client area, below the title bar.
  window->move(parent->window()->geometry().topLeft() + QPoint(TwipsX(window, left), TwipsY(window, top)));
  KeepOnScreen(window);
}

void PlaceOnMainWindow(QWidget* window, double left_twips, double top_twips) {
  const QWidget* main = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
  if (main == nullptr)
    for (const QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<const QMainWindow*>(w) != nullptr && w->isVisible()) main = w;
  if (main != nullptr) return PlaceOnParent(window, main, left_twips, top_twips);
  if (const QScreen* s = window->screen())
    window->move(s->availableGeometry().topLeft() +
                 QPoint(TwipsX(window, left_twips), TwipsY(window, top_twips)));
  KeepOnScreen(window);
}

void KeepOnScreen(QWidget* window) {
  const QScreen* s = window->screen();
  if (s == nullptr) return;
  const QRect free = s->availableGeometry();
  // A window's position is its outer frame's corner.
  const QRect frame = window->frameGeometry();
  const int x = std::max(free.left(), std::min(frame.left(), free.right() + 1 - frame.width()));
  const int y = std::max(free.top(), std::min(frame.top(), free.bottom() + 1 - frame.height()));
  if (x != frame.left() || y != frame.top()) window->move(x, y);
}

namespace {

class DialogsOnScreen final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* dialog = qobject_cast<QDialog*>(watched); dialog != nullptr && dialog->isWindow())
        KeepOnScreen(dialog);
    return false;
  }
};

}  // namespace

void KeepDialogsOnScreen() {
  static DialogsOnScreen* filter = nullptr;
  if (filter != nullptr || QCoreApplication::instance() == nullptr) return;
  filter = new DialogsOnScreen(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

void PlaceFormOnMain(QWidget* form, const QWidget* main_window, int divisor) {
  PlaceFormOnMain(form, main_window, divisor, divisor);
}

void PlaceFormOnMain(QWidget* form, const QWidget* main_window, int x_divisor, int y_divisor) {
  if (form == nullptr || main_window == nullptr) return;
  const QRect main = main_window->frameGeometry();
  const QSize own = form->frameGeometry().size();
  form->move(main.left() + (main.width() - own.width()) / x_divisor,
             main.top() + (main.height() - own.height()) / y_divisor);
  KeepOnScreen(form);
}

}  // namespace pk
