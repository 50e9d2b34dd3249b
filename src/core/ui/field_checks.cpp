// The field checks and the select-all of entry fields.
#include "core/ui/field_checks.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include "core/ui/up_down_field.h"
#include "core/validators.h"

namespace pk {

namespace {

// A line edit of its own, not the editor inside a combo or spin box.
bool IsEntryField(const QLineEdit* field) {
  // A combo box or spin box owns its editor as a child, so a line edit with such a parent is
  // skipped.
  const QWidget* owner = field->parentWidget();
  return qobject_cast<const QComboBox*>(owner) == nullptr &&
         qobject_cast<const QAbstractSpinBox*>(owner) == nullptr;
}

// Focus goes back to the refused field so the user corrects it before moving on.
void Refuse(QLineEdit* field, Flag16& cancel) {
  cancel = kFlagTrue;
  field->setFocus(Qt::OtherFocusReason);
}

double LeadingNumber(const QWidget* dialog, const char* name) {
  const auto* field = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
  return field != nullptr ? Val(field->text().toStdString()) : 0.0;
}

void CheckPair(const Messenger& m, QWidget* dialog, const char* short_name, const char* long_name,
               Flag16& cancel) {
  // Equal values pass. Example: short 20 and long 10 give 10 >= 20 false, so the message shows and
  // focus goes to the short field.
  if (LeadingNumber(dialog, long_name) >= LeadingNumber(dialog, short_name)) return;
  cancel = kFlagTrue;
  ShowErrorMessage(m, kShortBeforeLongMessage);
  // The short field is looked up again; when it is missing, cancel is still set but no field gets
  // the focus.
  if (auto* field = dialog->findChild<QLineEdit*>(QString::fromLatin1(short_name)))
    field->setFocus(Qt::OtherFocusReason);
}

// Selects after the focus change has finished: a click places the cursor after the
// focus-in event.
class SelectAllFilter : public QObject {
 public:
  explicit SelectAllFilter(QWidget* window) : QObject(window), window_(window) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The timer is parented to the filter, so a queued select-all dies with it.
    if (event->type() == QEvent::FocusIn)
      QTimer::singleShot(0, this, [window = window_] {
        // The guarded pointer is empty once the window is deleted, so a late timer does nothing.
        if (window) SelectAllActiveText(window);
      });
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<QWidget> window_;
};

}  // namespace

void CheckIntegerText(QLineEdit* field, Flag16& cancel) {
  // No message here: the caller shows its own when cancel comes back set.
  if (!ParseInteger32(field->text().toStdString())) Refuse(field, cancel);
}

void ValidateIntegerInRange(const Messenger& m, QLineEdit* field, std::int32_t minimum, std::int32_t maximum,
                            Flag16& cancel) {
  const std::optional<std::int32_t> value = ParseInteger32(field->text().toStdString());
  if (!value) {
    ShowCriticalMessage(m, kIntegerMessage, kIntegerTitle);
    Refuse(field, cancel);
  } else if (*value > maximum || *value < minimum) {
    ShowCriticalMessage(m, IntegerRangeMessage(minimum, maximum), kErrorTitle);
    Refuse(field, cancel);
  }
}

void ValidateIntegerInRange(const Messenger& m, UpDownField* field, Flag16& cancel) {
  // The bounds are read from the field at the moment of the check, so later changes to its range
  // take effect.
  ValidateIntegerInRange(m, field, field->minimum(), field->maximum(), cancel);
}

void ValidateDecimalText(const Messenger& m, QLineEdit* field, Flag16& cancel) {
  if (ParseFloat32(field->text().toStdString())) return;
  ShowCriticalMessage(m, kDecimalMessage, kDecimalTitle);
  Refuse(field, cancel);
}

void ValidateMAVOrder(const Messenger& m, QWidget* dialog, Flag16& cancel) {
  // The second pair runs even after the first refused; with both refusing, both messages show and
  // the focus ends on the second short field.
  CheckPair(m, dialog, "Para_MAV_Period1", "Para_MAV_Period2", cancel);
  CheckPair(m, dialog, "Tb_PriceOsc_MAV1", "Tb_PriceOsc_MAV2", cancel);
}

void SelectAllActiveText(QWidget* window) {
  // Only the window's current focus widget is looked at, and an editor inside a combo or spin box
  // keeps its selection.
  if (auto* field = qobject_cast<QLineEdit*>(window->focusWidget()); field != nullptr && IsEntryField(field))
    field->selectAll();
}

void SelectAllOnFocus(QWidget* window) {
  auto* filter = new SelectAllFilter(window);
  // One filter serves every field; as a child of the window it is deleted with it.
  for (QLineEdit* field : window->findChildren<QLineEdit*>())
    if (IsEntryField(field)) field->installEventFilter(filter);
}

}  // namespace pk
