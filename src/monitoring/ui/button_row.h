// The OK / "Avbryt" pair at the foot of the monitoring windows.
#pragma once
#include <QHBoxLayout>
#include <QPushButton>

namespace pk {

struct ButtonRow {
  QHBoxLayout* layout;
  QPushButton* ok;      // the default button
  QPushButton* cancel;
};

// The two buttons, named `ok_name` and `cancel_name`, at the two ends of a row.
ButtonRow MakeButtonRow(QWidget* window, const char* ok_text, const char* ok_name, const char* cancel_name);

}  // namespace pk
