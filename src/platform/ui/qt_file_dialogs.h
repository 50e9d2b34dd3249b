// The program's open and save file dialogs as QFileDialog.
#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/file_dialogs.h"

namespace pk {

// Modal QFileDialogs over `parent`: links are not resolved, an open needs an existing file,
// a save asks before overwriting one. A request without a name opens in the folder of the
// file chosen last (at first the working folder), with no name.
class QtFileDialogs final : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;

 private:
  std::optional<std::string> Run(const FileDialogRequest& request, bool save);
  QPointer<QWidget> parent_;
  QString last_folder_;
};

}  // namespace pk
