// The main-window controls that utility windows switch and place themselves by, reached
// through a small set of hooks so that the windows work without the main window.
#pragma once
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

// Places `window` at the given twips from the top-left corner of the client area of its
// parent's window, wholly on the screen; nothing happens without a parent.
void PlaceOnParent(QWidget* window, const QWidget* parent, double left, double top);

// The same from the program's main window (the window's parent's window, else the main
// window on the screen); without one, from the screen's free area.
void PlaceOnMainWindow(QWidget* window, double left_twips, double top_twips);

// Moves `window` by the least amount that brings its outer frame wholly onto its screen's
// free area (its top-left corner first when it is larger).
void KeepOnScreen(QWidget* window);

// From now on every dialog of the application is kept wholly on its screen as it shows,
// whatever placed it and however its texts sized it.
void KeepDialogsOnScreen();

// Moves `form` so that it sits at main window + (main size - own size) / divisor, outer
// frames counted: divisor 2 centres it (CenterFormInMDI), the progress window uses 4.
// Nothing happens without a main window.
void PlaceFormOnMain(QWidget* form, const QWidget* main_window, int divisor);
// The same with a divisor of its own for each direction.
void PlaceFormOnMain(QWidget* form, const QWidget* main_window, int x_divisor, int y_divisor);
inline void CenterFormInMDI(QWidget* form, const QWidget* main_window) {
  PlaceFormOnMain(form, main_window, 2);
}

}  // namespace pk
