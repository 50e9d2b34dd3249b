// frmReplace "Ersätt/ta bort portföljobjekt": the choice, for one portfolio object missing
// from the catalogue, between another object in its place and its removal.
#pragma once
#include <QDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <string>
#include <vector>

#include "core/language.h"
#include "portfolio/portfolio_file_commands.h"

namespace pk {

// Modal, and left only through its buttons: Esc and the window manager's close are refused,
// so the check that waits for it always gets an answer. "Välj" stays disabled until an
// entry of the list is current.
class frmReplace final : public QDialog {
  Q_OBJECT

 public:
  // `entries` fill the list in the objects' name order.
  explicit frmReplace(const std::vector<std::string>& entries, QWidget* parent = nullptr);

  QGroupBox* objectFrame;  // "Objekt"
  QListWidget* List_Investments;
  QPushButton* cbChoose;  // "Välj"
  QPushButton* cbDelete;  // "Ta bort", the default button

  // The button pressed: "Ta bort", or "Välj" with the current entry.
  const ReplaceAnswer& Answer() const { return answer_; }

 protected:
  void reject() override {}
  void closeEvent(QCloseEvent* event) override;

 private:
  void Choose();
  void Delete();
  bool answered_ = false;
  ReplaceAnswer answer_;
};

// Translated, placed on `main_window` (half its free width across, a quarter of its free
// height down) and shown modally; returns the button pressed.
ReplaceAnswer ShowReplaceDialog(const std::vector<std::string>& entries, const LanguageState& language,
                                QWidget* main_window);

}  // namespace pk
