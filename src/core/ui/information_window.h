// frmInformation: the number of objects in the catalogue and the objects that the last
// start added, opened from the File menu's Information command.
#pragma once
#include <QDialog>
#include <QLabel>
#include <QListWidget>

#include "core/information.h"
#include "core/messages.h"

namespace pk {

class frmInformation : public QDialog {
  Q_OBJECT

 public:
  // The load: fills lblObjects and lstNewObjects from `content`; at the first table that
  // was never set up it stops and shows the translated "The requested items not found"
  // (OK, application title), so the window shows what was filled before.
  frmInformation(const InformationContent& content, const Messenger& m, QWidget* parent = nullptr);

  QLabel* lblObjects = nullptr;
  QListWidget* lstNewObjects = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

// OpenInformationForm: loads the window, translates it and shows it modally.
void OpenInformationForm(QWidget* main_window, const InformationContent& content, const Messenger& m);

}  // namespace pk
