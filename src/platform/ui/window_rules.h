// The rules every window of the program keeps as it opens: as wide as its caption needs,
// then placed on the main window's client area, or beside the window it belongs to.
#pragma once
#include <QMetaType>
#include <QWidget>

class QMdiSubWindow;

namespace pk {

// The windows the program opens, for which the placement rule is made: its dialogs and
// windows, not its main window, the splash, menus, tooltips or floating toolbars.
bool IsOpenedWindow(const QWidget* w);

// The program's window that a sub-window of the main window's area stands for: the
// sub-window itself when the window is one (a class of its own derived from QMdiSubWindow),
// else the widget a plain sub-window holds (null while it holds none).
QWidget* MdiChildWindow(QMdiSubWindow* sub);

// The window `w` lies in as the user sees it: the sub-window of the main window's area it
// lies in, else its top-level window. A window opened from a child window of the main window
// belongs to that child, not to the main window around it.
QWidget* EnclosingWindow(QWidget* w);

// Where a window opens: its outer frame `left_twips`, `top_twips` from the top-left corner of
// the main window's client area (below its menus and toolbars), plus the shares `across` and
// `down` of the room the area leaves beside the window (0.5 centres it). With `beside_owner`
// it opens beside the window it belongs to instead, so as not to hide it: on the side where
// it fits in the client area and on the screen without covering that window; where no side
// has room for it whole, narrower (or lower) on the side with the most room, down to its
// minimum size; where even that does not fit, where it covers the least of it.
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

// The width of the free area of the screen `widget` is on; the largest int where no screen
// is known.
int ScreenWidth(const QWidget& widget);

// From now on every window of the application keeps the rules, in their order: a window
// with a title bar (the main window's too) is widened to its caption as it shows and as its
// caption changes; then an opened window goes through the placement rule as it first shows,
// at the width its caption gave it (one that asked for no place opens centred on the window
// it belongs to), and is kept wholly on its screen each time it shows again. A window placed
// before the window manager framed it, with a frame guessed from the main window's or none,
// is placed again once framed, unless it was moved meanwhile. A child window of the main
// window's area resized by its frame keeps the edges the pointer does not hold where they
// were: dragged by its left or top edge past its least size, it stops there rather than go
// along with the pointer.
void InstallWindowRules();

}  // namespace pk

Q_DECLARE_METATYPE(pk::OpeningPlace)
