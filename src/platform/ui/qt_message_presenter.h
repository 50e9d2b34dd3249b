// The program's message boxes as QMessageBox.
#pragma once
#include <QWidget>
#include <QPointer>
#include <functional>

#include "platform/message_presenter.h"

namespace pk {

class QtMessagePresenter final : public MessagePresenter {
 public:
  // `button_text` turns the English button captions ("OK", "Cancel", "Yes", "No",
  // "Abort", "Retry", "Ignore") into the language in force; identity when unset.
  explicit QtMessagePresenter(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  void SetButtonText(std::function<std::string(const std::string&)> button_text) {
    button_text_ = std::move(button_text);
  }
  int Show(const MessageRequest& request) override;

 private:
  QPointer<QWidget> parent_;
  std::function<std::string(const std::string&)> button_text_;
};

}  // namespace pk
