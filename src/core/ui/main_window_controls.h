// The main-window controls that utility windows switch, reached through a small set of
// hooks so that the windows work without the main window, and the window units they are
// laid out in.
#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

namespace pk {

struct MainWindowControls {
  // The main window: dialogs are made its children.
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
// The twips FixWindowSize was last given, kept on the window (a QSizeF) for FitAgain.
inline constexpr char kFixedTwipsProperty[] = "pk_fixed_twips";

}  // namespace pk
