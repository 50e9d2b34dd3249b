// The date field of the program's dialogs: a QDateEdit whose click selects the part of the
// date under the pointer (year, month or day), as Tab does and as the text fields select
// their text on focus. Typed digits then replace that part; a bare cursor left inside a
// full part would refuse them, and the date the dialog stores would silently stay today's.
#pragma once
#include <QDateEdit>

namespace pk {

class DateField : public QDateEdit {
 public:
  explicit DateField(QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace pk
