// The program's message boxes as QMessageBox.
#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/message_presenter.h"

namespace pk {

class QtMessagePresenter final : public MessagePresenter {
 public:
  // `button_text` turns the English button captions ("OK", "Cancel", "Yes", "No",
  // "Abort", "Retry", "Ignore") into the language in force; identity when unset.
  // A box belongs to the dialog in front (DialogOwner), else to `parent`.
  explicit QtMessagePresenter(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  void SetButtonText(std::function<std::string(const std::string&)> button_text) {
    button_text_ = std::move(button_text);
  }
  // Runs with true just before a box opens and with false once it has closed, so that a
  // window kept on top (the splash) can step aside while the box is up.
  void SetAroundBox(std::function<void(bool box_up)> around) { around_ = std::move(around); }
  int Show(const MessageRequest& request) override;

 private:
  std::function<void(bool)> around_;
  QPointer<QWidget> parent_;
  std::function<std::string(const std::string&)> button_text_;
};

}  // namespace pk
