// The keyboard back to the window that opened a result window.
#include "platform/ui/opener_focus.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace pk {

namespace {

// Marks the one Restorer of a result window, so a later RestoreWhenClosed finds and replaces it.
constexpr char kRestorerName[] = "pk_opener_focus";

// Gives the opener the keyboard back when the window it watches is hidden.
class Restorer final : public QObject {
 public:
  // A child of the result, so it is deleted with it; its OpenerFocus copy restores nothing once
  // the opener is deleted.
  Restorer(QWidget* result, const OpenerFocus& focus) : QObject(result), focus_(focus) {
    setObjectName(kRestorerName);
    result->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A window manager's hide (the main window minimised) is no close.
    if (watched == parent() && event->type() == QEvent::Hide && !event->spontaneous()) focus_.Restore();
    return false;
  }

 private:
  OpenerFocus focus_;
};

// Enabled, shown within the opener and reachable with Tab.
bool CanTakeFocus(const QWidget* control, const QWidget* opener) {
  return control->isEnabled() && control->isVisibleTo(opener) && (control->focusPolicy() & Qt::TabFocus);
}

}  // namespace

OpenerFocus::OpenerFocus(QWidget* opener) : opener_(opener) {
  if (opener == nullptr) return;
  QWidget* control = opener->focusWidget();
  // A focus widget outside the opener is not noted.
  if (control != nullptr && opener->isAncestorOf(control)) control_ = control;
}

void OpenerFocus::Restore() const {
  if (opener_ == nullptr) return;
  // Stops at the first window, so only an opener inside an MDI sub-window activates one.
  for (QWidget* at = opener_; at != nullptr; at = at->parentWidget()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(at)) {
      if (QMdiArea* area = sub->mdiArea(); area != nullptr && area->activeSubWindow() != sub)
        area->setActiveSubWindow(sub);
      break;
    }
    if (at->isWindow()) break;
  }
  QWidget* target = control_ != nullptr && CanTakeFocus(control_, opener_) ? control_.data() : nullptr;
  // The first focusable control in the opener's focus chain, stopping at the first widget outside
  // the opener; the opener itself when none is found.
  for (QWidget* next = opener_->nextInFocusChain(); target == nullptr && next != opener_;
       next = next->nextInFocusChain()) {
    if (!opener_->isAncestorOf(next)) break;
    if (CanTakeFocus(next, opener_)) target = next;
  }
  (target != nullptr ? target : opener_.data())->setFocus(Qt::OtherFocusReason);
}

void OpenerFocus::RestoreWhenClosed(QWidget* result) const {
  if (result == nullptr) return;
  delete result->findChild<QObject*>(kRestorerName, Qt::FindDirectChildrenOnly);
  new Restorer(result, *this);
}

DisabledForRun::DisabledForRun(std::initializer_list<QWidget*> windows)
    : focus_(windows.size() > 0 ? *windows.begin() : nullptr) {
  for (QWidget* w : windows) {
    windows_.append(w);
    if (w != nullptr) w->setEnabled(false);
  }
}

DisabledForRun::~DisabledForRun() {
  for (const QPointer<QWidget>& w : windows_)
    if (w != nullptr) w->setEnabled(true);
  // After enabling, since CanTakeFocus passes no disabled control.
  focus_.Restore();
}

}  // namespace pk
