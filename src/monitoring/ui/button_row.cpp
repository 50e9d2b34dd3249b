// The OK / "Avbryt" pair at the foot of the monitoring windows.
#include "monitoring/ui/button_row.h"

namespace pk {

ButtonRow MakeButtonRow(QWidget* window, const char* ok_text, const char* ok_name, const char* cancel_name) {
  ButtonRow row{new QHBoxLayout, new QPushButton(ok_text, window), new QPushButton("Avbryt", window)};
  row.ok->setObjectName(ok_name);
  row.ok->setDefault(true);
  row.cancel->setObjectName(cancel_name);
  row.layout->addWidget(row.ok);
  row.layout->addStretch();
  row.layout->addWidget(row.cancel);
  return row;
}

}  // namespace pk
