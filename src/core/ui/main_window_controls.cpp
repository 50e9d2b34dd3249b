// Switching the main window's selectors and toolbars; window units.
#include "core/ui/main_window_controls.h"

#include "core/small_routines.h"
#include "platform/ui/caption_room.h"
#include "platform/ui/window_rules.h"

namespace pk {

namespace {
// Shared by the four switches: an empty std::function is skipped, so a window opened without a
// main window still runs.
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

// X and Y use the widget's separate logical resolutions. At 96 dpi, 2655 twips come to about 177
// pixels.
int TwipsX(const QWidget* widget, double twips) {
  return TwipsToPixels(twips, widget->logicalDpiX());
}
int TwipsY(const QWidget* widget, double twips) {
  return TwipsToPixels(twips, widget->logicalDpiY());
}

void FixWindowSize(QWidget* window, double width_twips, double height_twips) {
  // Stored before sizing, so FitAgain can repeat the same twips later.
  window->setProperty(kFixedTwipsProperty, QSizeF(width_twips, height_twips));
  // expandedTo takes the larger value per side: a size hint 200 pixels wide beats 177, while the
  // twips height may still win.
  window->setFixedSize(
      QSize(TwipsX(window, width_twips), TwipsY(window, height_twips)).expandedTo(window->sizeHint()));
  WidenToCaption(window);
  KeepOnScreen(window);
}

}  // namespace pk
