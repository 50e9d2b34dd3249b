// Switching the main window's selectors and toolbars, and placing windows on it.
#include "core/ui/main_window_controls.h"

#include <QScreen>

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
}

void PlaceOnParent(QWidget* window, const QWidget* parent, double left, double top) {
  if (parent != nullptr)
    window->move(parent->frameGeometry().topLeft() + QPoint(TwipsX(window, left), TwipsY(window, top)));
}

void PlaceOnScreen(QWidget* window, double left_twips, double top_twips) {
  if (const QScreen* s = window->screen())
    window->move(s->availableGeometry().topLeft() + QPoint(TwipsX(window, left_twips), TwipsY(window, top_twips)));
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
}

}  // namespace pk
