// Focus refusal for entry fields.
#include "core/ui/field_validation.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace pk {

FieldValidation::FieldValidation(QWidget* window) : QObject(window), window_(window) {
  connect(qApp, &QApplication::focusChanged, this, &FieldValidation::onFocusChanged);
}

void FieldValidation::addField(QWidget* field, Check check) {
  checks_[field] = std::move(check);
  connect(field, &QObject::destroyed, this, [this, field] { checks_.erase(field); });
}

void FieldValidation::exempt(QWidget* target) {
  exempt_.insert(target);
  connect(target, &QObject::destroyed, this, [this, target] { exempt_.remove(target); });
}

void FieldValidation::guardTabs(QTabWidget* tabs) {
  auto shown = std::make_shared<int>(tabs->currentIndex());
  connect(tabs, &QTabWidget::currentChanged, this, [this, tabs, shown](int index) {
    if (busy_) return;
    QWidget* field = due_ ? due_.data() : window_->focusWidget();
    if (!checks_.contains(field)) {
      *shown = index;
      return;
    }
    due_ = nullptr;
    // Showing the field's page again comes before its focus.
    checkField(field, [tabs, shown] { tabs->setCurrentIndex(*shown); });
    *shown = tabs->currentIndex();
  });
}

bool FieldValidation::validateFocusedField() {
  if (busy_ || !window_) return true;
  QWidget* field = due_ ? due_.data() : window_->focusWidget();
  due_ = nullptr;
  return !checks_.contains(field) || checkField(field);
}

void FieldValidation::onFocusChanged(QWidget* old, QWidget* now) {
  if (busy_ || !window_ || now == nullptr) return;
  // The window's own widgets only (an MDI child's body shares its top-level window).
  if (now != window_ && !window_->isAncestorOf(now)) return;
  // The first field left stays due until checked, even when the focus passes on.
  if (!due_ && checks_.contains(old)) due_ = old;
  if (now == due_) {
    due_ = nullptr;  // back in the field: nothing to check yet
    return;
  }
  if (!due_ || exempt_.contains(now)) return;
  // Checked once the focus change is over: a check may open a message box, which must
  // not run inside the focus change.
  QTimer::singleShot(0, this, [this, field = due_] {
    if (field && field == due_ && !busy_) {
      due_ = nullptr;
      checkField(field);
    }
  });
}

bool FieldValidation::checkField(QWidget* field, const std::function<void()>& before_refocus) {
  busy_ = true;
  Flag16 cancel = kFlagFalse;
  checks_.at(field)(cancel);
  if (cancel != kFlagFalse) {
    if (before_refocus) before_refocus();
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
  }
  busy_ = false;
  return cancel == kFlagFalse;
}

}  // namespace pk
