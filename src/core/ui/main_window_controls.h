// The main-window controls that utility windows switch and place themselves by, reached
// through a small set of hooks so that the windows work without the main window.
#pragma once
#include <QMetaType>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace pk {

struct MainWindowControls {
  // The main window: dialogs are placed relative to it and made its children.
  QPointer<QWidget> window;
  // Enabled state of ID_Object, ID_Group, ID_NextObject and ID_PrevObject.
  std::function<void(bool)> set_object_selectors_enabled;
  // Enabled state of Toolbar1, Toolbar2 and Toolbar3.
  std::function<void(bool)> set_toolbars_enabled;
};

// Each does nothing when its hook is not set.
void EnableObjectSelectors(const MainWindowControls& controls);
void DisableObjectSelectors(const MainWindowControls& controls);
void EnableToolbars(const MainWindowControls& controls);
void DisableToolbars(const MainWindowControls& controls);

// Window units: twips (1/1440 inch) at the widget's logical resolution.
int TwipsX(const QWidget* widget, double twips);
int TwipsY(const QWidget* widget, double twips);

// Places a control by its left, top, width and height in twips inside its parent.
template <typename W>
W* Placed(W* widget, double left, double top, double width, double height) {
  widget->setGeometry(TwipsX(widget, left), TwipsY(widget, top), TwipsX(widget, width),
                      TwipsY(widget, height));
  return widget;
}

// Fixes a window's size at the given twips or at what its contents need in the font and
// language in force, whichever is larger. Call it once the captions are translated.
void FixWindowSize(QWidget* window, double width_twips, double height_twips);

// Where a window opens: its outer frame `left_twips`, `top_twips` from the top-left corner of
// the main window's client area (below its menus and toolbars), plus the shares `across` and
// `down` of the room the area leaves beside the window (0.5 centres it). With `beside_owner`
// it opens beside the window it belongs to instead, so as not to hide it: on the side where
// it fits in the client area and on the screen without covering that window; where no side
// has room, where it covers the least of it.
struct OpeningPlace {
  double left_twips = 0;
  double top_twips = 0;
  double across = 0;
  double down = 0;
  bool beside_owner = false;
};

// The one rule by which every window of the program opens: at `place`, moved by the least
// amount that keeps it wholly within the main window's client area when it fits there, and
// wholly on the screen. A top-level window takes its place again while it first shows, at
// its final size. A child window of the main window's area (an MDI child) is placed the same
// way within that area. Without a main window shown, the screen's free area is the area.
void PlaceOnMainWindow(QWidget* window, OpeningPlace place);
inline void PlaceOnMainWindow(QWidget* window, double left_twips, double top_twips) {
  PlaceOnMainWindow(window, OpeningPlace{left_twips, top_twips});
}

// Moves `window` by the least amount that brings its outer frame wholly onto its screen's
// free area (its top-left corner first when it is larger).
void KeepOnScreen(QWidget* window);

// From now on every window of the application goes through the rule as it first shows (one
// that asked for no place opens centred on the window it belongs to), and is kept wholly on
// its screen each time it shows again.
void KeepWindowsInPlace();

// Places `form` at (main area size - own size) / divisor in each direction: divisor 2
// centres it (CenterFormInMDI), the progress window uses 4.
void PlaceFormOnMain(QWidget* form, int x_divisor, int y_divisor);
inline void PlaceFormOnMain(QWidget* form, int divisor) {
  PlaceFormOnMain(form, divisor, divisor);
}
inline void CenterFormInMDI(QWidget* form) {
  PlaceFormOnMain(form, 2);
}

}  // namespace pk

Q_DECLARE_METATYPE(pk::OpeningPlace)
