// The program's text question: a QInputDialog over the main window.
#pragma once
#include <QPointer>
#include <QWidget>

#include "core/text_prompt.h"

namespace pk {

class QtTextPrompt final : public TextPrompt {
 public:
  explicit QtTextPrompt(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<std::string> AskText(const TextQuestion& question) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace pk
