// The window rules: captions kept whole and every window placed by one rule, in that order.
#include "platform/ui/window_rules.h"

#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QToolBar>
#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

#include "platform/ui/caption_room.h"
#include "platform/window_units.h"

namespace pk {

bool IsOpenedWindow(const QWidget* w) {
  if (!w->isWindow() || qobject_cast<const QMainWindow*>(w) != nullptr ||
      qobject_cast<const QToolBar*>(w) != nullptr || qobject_cast<const QDockWidget*>(w) != nullptr)
    return false;
  const Qt::WindowType type = w->windowType();
  return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

QWidget* MdiChildWindow(QMdiSubWindow* sub) {
  return sub->metaObject() == &QMdiSubWindow::staticMetaObject ? sub->widget() : sub;
}

QWidget* EnclosingWindow(QWidget* w) {
  for (QWidget* at = w; at != nullptr; at = at->parentWidget())
    if (at->isWindow() || qobject_cast<QMdiSubWindow*>(at) != nullptr) return at;
  return nullptr;
}

namespace {

constexpr char kPlaceProperty[] = "pk_opening_place";
constexpr char kOpeningProperty[] = "pk_opening";
// A window placed before its frame was known: where it stood and the frame taken for it. The
// rule places it again once the window manager has framed it otherwise, unless it was moved.
constexpr char kPlacedUnframedProperty[] = "pk_placed_unframed";
constexpr char kTakenFrameProperty[] = "pk_taken_frame";
constexpr char kOpenedProperty[] = "pk_opened";
// A window narrowed to stand beside the window it belongs to: its size before, and after.
constexpr char kSizeBeforeProperty[] = "pk_size_before_narrowing";
constexpr char kNarrowedToProperty[] = "pk_narrowed_to";

// The program's main window: the first one up the window's owners, else the one shown.
const QMainWindow* MainWindowOf(const QWidget* window) {
  for (const QWidget* w = window->parentWidget(); w != nullptr; w = w->parentWidget())
    if (const auto* main = qobject_cast<const QMainWindow*>(w)) return main;
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (const auto* main = qobject_cast<const QMainWindow*>(w); main != nullptr && main->isVisible())
      return main;
  return nullptr;
}

// The main window's client area on the screen: its central widget, below the menus and
// toolbars and inside the status bar.
std::optional<QRect> ClientArea(const QMainWindow* main) {
  if (main == nullptr || !main->isVisible()) return std::nullopt;
  const QWidget* central = main->centralWidget();
  if (central == nullptr) return main->geometry();
  return QRect(central->mapToGlobal(QPoint(0, 0)), central->size());
}

// The window manager's frame around `window`: its own once it has been shown, else that of
// the main window (the frame of a window not yet shown is not known; the program's windows
// all carry the same title bar and border).
QMargins FrameMargins(const QWidget* window, const QWidget* main) {
  const auto margins = [](const QWidget* w) {
    const QRect inner = w->geometry(), outer = w->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
  };
  const QMargins own = margins(window);
  if (!own.isNull() || main == nullptr || (window->windowFlags() & Qt::FramelessWindowHint)) return own;
  return margins(main);
}

// A window whose native window exists but has not been framed yet: a move places its
// inside, not its frame.
bool Unframed(const QWidget* window) {
  return window->testAttribute(Qt::WA_WState_Created) && window->frameGeometry() == window->geometry();
}

// The window's outer frame, with `margins` where it is not known yet. Before its native
// window exists, a window's position is that of its frame.
QRect FrameRect(const QWidget* window, const QMargins& margins) {
  if (window->frameGeometry() != window->geometry()) return window->frameGeometry();
  if (Unframed(window)) return window->geometry().marginsAdded(margins);
  return QRect(window->pos(), window->size().grownBy(margins));
}

// Moves the window's outer frame to `at`.
void MoveFrameTo(QWidget* window, QPoint at, const QMargins& margins) {
  window->move(Unframed(window) ? at + QPoint(margins.left(), margins.top()) : at);
}

// The least move that brings `frame` wholly into `room` along one direction; a frame larger
// than the room keeps to its start.
int Within(int at, int size, int room_start, int room_size) {
  return std::max(room_start, std::min(at, room_start + room_size - size));
}

QPoint Within(QPoint at, QSize size, const QRect& room) {
  return {Within(at.x(), size.width(), room.left(), room.width()),
          Within(at.y(), size.height(), room.top(), room.height())};
}

QPoint Offset(const QWidget* window, const OpeningPlace& place, QSize room, QSize own) {
  return QPoint(TwipsToPixels(place.left_twips, window->logicalDpiX()),
                TwipsToPixels(place.top_twips, window->logicalDpiY())) +
         QPoint(static_cast<int>(place.across * (room.width() - own.width())),
                static_cast<int>(place.down * (room.height() - own.height())));
}

// An MDI child: its sub-window within the area's viewport. A window of its own that belongs
// to one is not a child.
bool PlaceInMdiArea(QWidget* window, const std::optional<OpeningPlace>& place) {
  if (window->isWindow()) return false;
  auto* sub = qobject_cast<QMdiSubWindow*>(window);
  if (sub == nullptr) sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  if (sub == nullptr || sub->mdiArea() == nullptr) return false;
  const QRect room = sub->mdiArea()->viewport()->rect();
  const QPoint at = place ? room.topLeft() + Offset(window, *place, room.size(), sub->size()) : sub->pos();
  sub->move(Within(at, sub->size(), room));
  return true;
}

qint64 Area(const QRect& r) {
  return r.isEmpty() ? 0 : qint64{r.width()} * r.height();
}

// The place of a frame of size `outer` beside `owner` (right, left, below, above, in that
// order when they are alike), each held to the client area and the screen as every window
// is: the one that covers the least of the owner, then the most inside the area.
QPoint Beside(const QRect& owner, QSize outer, const QRect& area, const QRect& free) {
  const QPoint sides[] = {{owner.right() + 1, owner.top()},
                          {owner.left() - outer.width(), owner.top()},
                          {owner.left(), owner.bottom() + 1},
                          {owner.left(), owner.top() - outer.height()}};
  QPoint best;
  std::optional<std::pair<qint64, qint64>> least;
  for (std::size_t i = 0; i < std::size(sides); ++i) {
    const QPoint at = Within(Within(sides[i], outer, area), outer, free);
    const QRect frame(at, outer);
    const std::pair<qint64, qint64> cost{Area(frame.intersected(owner)),
                                         Area(frame) - Area(frame.intersected(area))};
    if (!least || cost < *least) {
      least = cost;
      best = at;
    }
  }
  return best;
}

// Where no side of `owner` has room for the whole frame, the frame made narrower (or lower)
// to the room on the side with the most, so that it covers none of the owner: never smaller
// than `smallest`. Nothing when the frame fits whole somewhere, or no side has that room.
std::optional<QSize> NarrowedBeside(const QRect& owner, QSize outer, QSize smallest, const QRect& room) {
  const QSize sides[] = {{room.right() - owner.right(), room.height()},
                         {owner.left() - room.left(), room.height()},
                         {room.width(), room.bottom() - owner.bottom()},
                         {room.width(), owner.top() - room.top()}};
  std::optional<QSize> best;
  for (const QSize& side : sides) {
    if (side.width() >= outer.width() && side.height() >= outer.height()) return std::nullopt;
    const QSize narrowed = outer.boundedTo(side);
    if (narrowed.width() < smallest.width() || narrowed.height() < smallest.height()) continue;
    if (!best || qint64{narrowed.width()} * narrowed.height() > qint64{best->width()} * best->height())
      best = narrowed;
  }
  return best;
}

// Places a top-level window by the rule: at `place` or beside the window it belongs to as
// `place` asks (over the main window itself, as without a place), or without one where it
// stands when it was moved, else centred on the window it belongs to.
void PlaceTopLevel(QWidget* window, const std::optional<OpeningPlace>& place) {
  const QMainWindow* main = MainWindowOf(window);
  const QScreen* screen = main != nullptr && main->isVisible() ? main->screen() : window->screen();
  if (screen == nullptr) return;
  const QRect free = screen->availableGeometry();
  const QMargins margins = FrameMargins(window, main);
  const QSize outer = window->size().grownBy(margins);
  const std::optional<QRect> client = ClientArea(main);
  const QRect area = client ? client->intersected(free) : free;
  const QWidget* owner = EnclosingWindow(window->parentWidget());
  if (owner != nullptr && !owner->isVisible()) owner = nullptr;
  // A window just mapped may not be framed yet: its frame is taken as the main window's. A
  // child window of the main window's area is framed within it.
  const auto owner_frame = [&] {
    return owner->isWindow() ? FrameRect(owner, FrameMargins(owner, main))
                             : QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
  };
  if (place && place->beside_owner && owner != nullptr && owner != main) {
    // Placed again while still the size it was narrowed to (once its frame is known), it
    // keeps the size it had before, to take again beside the next window.
    const bool narrowed_before = window->property(kNarrowedToProperty).toSize() == window->size();
    const QSize own = narrowed_before ? window->property(kSizeBeforeProperty).toSize() : window->size();
    QSize beside = outer;
    const QRect owner_at = owner_frame();
    const QRect room = area.intersected(free).isEmpty() ? free : area.intersected(free);
    const QSize smallest = window->minimumSize().expandedTo(window->minimumSizeHint()).grownBy(margins);
    if (const std::optional<QSize> narrowed = NarrowedBeside(owner_at, beside, smallest, room)) {
      beside = *narrowed;
      window->resize(beside.shrunkBy(margins));
      window->setProperty(kSizeBeforeProperty, own);
      window->setProperty(kNarrowedToProperty, window->size());
    }
    MoveFrameTo(window, Beside(owner_at, beside, area, free), margins);
    return;
  }
  QPoint at;
  if (place && !place->beside_owner) {
    at = area.topLeft() + Offset(window, *place, area.size(), outer);
  } else if (window->testAttribute(Qt::WA_Moved)) {
    at = FrameRect(window, margins).topLeft();
  } else {
    const QRect over = owner != nullptr ? owner_frame() : area;
    at = over.center() - QPoint(outer.width() / 2, outer.height() / 2);
  }
  MoveFrameTo(window, Within(Within(at, outer, area), outer, free), margins);
}

void Place(QWidget* window) {
  std::optional<OpeningPlace> place;
  if (const QVariant stored = window->property(kPlaceProperty); stored.isValid())
    place = stored.value<OpeningPlace>();
  if (PlaceInMdiArea(window, place)) return;
  PlaceTopLevel(window, place);
  // Placed with a frame taken from another window, or with none where the main window is
  // not framed yet either (a window opened as the program starts).
  const bool framed = window->frameGeometry() != window->geometry() ||
                      window->windowFlags().testFlag(Qt::FramelessWindowHint);
  window->setProperty(kPlacedUnframedProperty, framed ? QVariant() : QVariant(window->geometry().topLeft()));
  window->setProperty(kTakenFrameProperty,
                      framed ? QVariant() : QVariant::fromValue(FrameMargins(window, MainWindowOf(window))));
}

// Places `window` again once its frame is known, if it was placed before and still stands
// there: the user can move a window only by the frame, so one standing there was not moved.
void PlaceAgainWhenFramed(QWidget* window) {
  const QVariant placed_at = window->property(kPlacedUnframedProperty);
  const QRect frame = window->frameGeometry(), inside = window->geometry();
  if (!placed_at.isValid() || frame == inside || !frame.contains(inside)) return;
  window->setProperty(kPlacedUnframedProperty, QVariant());
  // A frame taken right needs no second place.
  if (FrameMargins(window, nullptr) == window->property(kTakenFrameProperty).value<QMargins>()) return;
  if (inside.topLeft() == placed_at.toPoint()) Place(window);
}

}  // namespace

void PlaceOnMainWindow(QWidget* window, OpeningPlace place) {
  // A window the rule narrowed beside another, and not resized since, takes its own size
  // again for its next place.
  if (window->property(kNarrowedToProperty).toSize() == window->size())
    window->resize(window->property(kSizeBeforeProperty).toSize());
  window->setProperty(kNarrowedToProperty, QVariant());
  window->setProperty(kPlaceProperty, QVariant::fromValue(place));
  Place(window);
}

int ScreenWidth(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  return screen != nullptr ? screen->availableGeometry().width() : std::numeric_limits<int>::max();
}

void KeepOnScreen(QWidget* window) {
  const QScreen* s = window->screen();
  if (s == nullptr) return;
  const QMargins margins = FrameMargins(window, MainWindowOf(window));
  const QRect frame = FrameRect(window, margins);
  const QPoint at = Within(frame.topLeft(), frame.size(), s->availableGeometry());
  if (at != frame.topLeft()) MoveFrameTo(window, at, margins);
}

namespace {

// A window the window manager gives a full title bar: the main window and the opened ones,
// but not a tool window (its caption is small) nor a frameless one.
bool HasTitleBar(const QWidget* w) {
  if (!IsOpenedWindow(w) && !(w->isWindow() && qobject_cast<const QMainWindow*>(w) != nullptr)) return false;
  return w->windowType() != Qt::Tool && !w->windowFlags().testFlag(Qt::FramelessWindowHint);
}

// Both rules in one filter, so that their order is fixed: a window is widened to its
// caption before it is placed, and so placed at the width it shows with.
class WindowRules final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::WindowTitleChange && type != QEvent::Resize &&
        type != QEvent::ShowToParent && type != QEvent::Move && type != QEvent::WindowActivate &&
        type != QEvent::Paint)
      return false;
    if (!watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if ((type == QEvent::Show || (type == QEvent::WindowTitleChange && window->isVisible())) &&
        HasTitleBar(window))
      WidenToCaption(window);
    // The window manager frames a window some time after it is mapped, and Qt has no event
    // for a frame that became known: the first move (a frame shifts the window), activation
    // or paint after it, whichever comes, is where the frame can be read.
    if (type == QEvent::Move || type == QEvent::WindowActivate || type == QEvent::Paint) {
      if (window->isWindow() && IsOpenedWindow(window)) PlaceAgainWhenFramed(window);
    } else if (type != QEvent::WindowTitleChange && IsOpenedWindow(window)) {
      KeepInPlace(window, type);
    }
    return false;
  }

 private:
  // The window's own show handling may still size it: it is placed again at each resize
  // until the show is over.
  static void KeepInPlace(QWidget* window, QEvent::Type type) {
    const bool opening = window->property(kOpeningProperty).toBool();
    if (type == QEvent::Show && !window->property(kOpenedProperty).toBool()) {
      window->setProperty(kOpeningProperty, true);
      window->setProperty(kOpenedProperty, true);
      Place(window);
    } else if (type == QEvent::Show) {
      KeepOnScreen(window);
    } else if (type == QEvent::Resize && opening) {
      Place(window);
    } else if (type == QEvent::ShowToParent && opening) {
      window->setProperty(kOpeningProperty, QVariant());
    }
  }
};

// A sub-window of the main window's area resized by its frame keeps the edges the pointer
// does not hold where they were. Qt's drag of the left or top edge moves the window's place
// with the pointer, and a window that then keeps its least size by growing from its top-left
// corner (the chart window does) grows away from the held edge: past its least size the
// whole window would go along with the pointer, out of the area. Whether the pointer holds
// the left or the top edge is read from the first place of the drag that moves that edge:
// nothing else moves it during a drag, and Qt leaves the far edge where it was when the
// pointer holds the near one (a move by the title bar moves both).
class FarEdgesKept final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        Press(watched, *static_cast<QMouseEvent*>(event));
        break;
      case QEvent::MouseButtonRelease:  // there is one pointer: any release ends the drag
        drag_ = {};
        break;
      case QEvent::Move:
      case QEvent::Resize:
        if (drag_.sub != nullptr && watched == drag_.sub) KeepFarEdges(*drag_.sub);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // A press on a sub-window's frame (not on what the window holds, where a press nobody
  // took comes to the sub-window too) may start a drag; any other press ends one.
  void Press(QObject* watched, const QMouseEvent& press) {
    drag_ = {};
    auto* sub = qobject_cast<QMdiSubWindow*>(watched);
    if (sub == nullptr || press.button() != Qt::LeftButton || sub->mdiArea() == nullptr ||
        sub->isMaximized() || sub->isMinimized() || sub->contentsRect().contains(press.position().toPoint()))
      return;
    drag_ = {sub, sub->geometry(), std::nullopt, std::nullopt};
  }

  void KeepFarEdges(QMdiSubWindow& sub) {
    if (sub.isMaximized() || sub.isMinimized()) return;
    const QRect from = drag_.from, at = sub.geometry();
    if (!drag_.right_kept && at.left() != from.left()) drag_.right_kept = at.right() == from.right();
    if (!drag_.bottom_kept && at.top() != from.top()) drag_.bottom_kept = at.bottom() == from.bottom();
    QPoint kept = at.topLeft();
    if (drag_.right_kept.value_or(false)) kept.setX(from.right() + 1 - at.width());
    if (drag_.bottom_kept.value_or(false)) kept.setY(from.bottom() + 1 - at.height());
    if (kept != at.topLeft()) sub.move(kept);
  }

  // The frame drag under way: its window, where the window stood at the press, and, once
  // known, whether the pointer holds its left and top edges (and so keeps the far ones).
  struct Drag {
    QPointer<QMdiSubWindow> sub;
    QRect from;
    std::optional<bool> right_kept, bottom_kept;
  };
  Drag drag_;
};

}  // namespace

void InstallWindowRules() {
  static WindowRules* filter = nullptr;
  if (filter != nullptr || QCoreApplication::instance() == nullptr) return;
  filter = new WindowRules(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
  QCoreApplication::instance()->installEventFilter(new FarEdgesKept(QCoreApplication::instance()));
}

}  // namespace pk
