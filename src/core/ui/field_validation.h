// The Validate event Qt lacks: one FieldValidation per window runs a field's check when
// the focus leaves it for another widget of the same window, and refuses the move when
// the check does (focus back, text selected).
//
//   FieldValidation validation(dialog);
//   validation.addField(period, [&](Flag16& cancel) { ValidateIntegerInRange(m, period, cancel); });
//   connect(ok, &QPushButton::clicked, [&] { if (!validation.validateFocusedField()) return; ... });
//   validation.guardTabs(tabs);
//
// Buttons must call validateFocusedField() first: Enter on a default button does not
// move the focus. Focus moving to another window (a message box included) does not
// validate, and neither does the close box.
#pragma once
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <map>

#include "core/basic_conversions.h"

class QTabWidget;
class QWidget;

namespace pk {

class FieldValidation : public QObject {
  Q_OBJECT

 public:
  // Sets `cancel` to -1 to refuse the field's value (see core/ui/field_checks.h).
  using Check = std::function<void(Flag16& cancel)>;

  // `window` is a window, or the body of an MDI child window.
  explicit FieldValidation(QWidget* window);

  void addField(QWidget* field, Check check);
  // Focus moving to `target` (a Cancel button, say) does not validate; the field's check
  // stays due until the focus moves on to another widget or a button asks for it.
  void exempt(QWidget* target);
  // A tab change of `tabs` is refused while the field due for a check refuses.
  void guardTabs(QTabWidget* tabs);

  // Checks the field due for a check (the one the focus has just left, else the focused
  // field). Returns false, with the focus back on the field, when it refuses.
  bool validateFocusedField();

 private:
  void onFocusChanged(QWidget* old, QWidget* now);
  bool checkField(QWidget* field, const std::function<void()>& before_refocus = {});

  QPointer<QWidget> window_;
  std::map<QWidget*, Check> checks_;
  QSet<QWidget*> exempt_;
  QPointer<QWidget> due_;  // the field the focus left, its check not yet run
  bool busy_ = false;      // a check (and its message box) or a refusal is running
};

}  // namespace pk
