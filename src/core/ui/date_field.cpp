// A click into the date text selects the part under the pointer.
#include "core/ui/date_field.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace pk {

DateField::DateField(QWidget* parent) : QDateEdit(parent) {
  lineEdit()->installEventFilter(this);
}

// The press has put the cursor where the pointer is and the field has taken that part as
// its current section; the release selects it. A drag that selected text keeps its own.
bool DateField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText() &&
      currentSection() != QDateTimeEdit::NoSection)
    setSelectedSection(currentSection());
  return QDateEdit::eventFilter(watched, event);
}

}  // namespace pk
