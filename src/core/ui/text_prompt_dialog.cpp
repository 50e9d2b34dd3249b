// The text question as a modal input box.
#include "core/ui/text_prompt_dialog.h"

#include <QInputDialog>

#include "platform/ui/dialog_owner.h"

namespace pk {

// Returns nullopt only when the user cancels the box. An accepted empty field gives an empty
// string, and the default text is preselected in the field.
std::optional<std::string> QtTextPrompt::AskText(const TextQuestion& question) {
  bool ok = false;
  const QString text = QInputDialog::getText(DialogOwner(parent_), QString::fromStdString(question.Title),
                                             QString::fromStdString(question.Prompt), QLineEdit::Normal,
                                             QString::fromStdString(question.Default), &ok);
  if (!ok) return std::nullopt;
  return text.toStdString();
}

}  // namespace pk
