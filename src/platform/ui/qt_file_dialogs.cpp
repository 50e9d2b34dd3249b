// QFileDialog behind the file-dialog interface.
#include "platform/ui/qt_file_dialogs.h"

#include <QFileDialog>

#include "platform/ui/qt_text.h"

namespace pk {

std::optional<std::string> QtFileDialogs::Run(const FileDialogRequest& request, bool save) {
  QFileDialog dialog(parent_, Q(request.Title));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontResolveSymlinks);
  // Qt's own dialog, so that its texts follow the program's language.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Qt takes the patterns from the brackets of the description; add them when it has none.
  const QString description = Q(request.FilterDescription);
  dialog.setNameFilter(description.endsWith(')') ? description
                                                 : description + " (" + Q(request.Pattern) + ")");
  dialog.setDefaultSuffix(Q(request.DefaultSuffix));
  if (request.FileName) last_name_ = Q(*request.FileName);
  if (!last_name_.isEmpty()) dialog.selectFile(last_name_);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  last_name_ = dialog.selectedFiles().constFirst();
  return last_name_.toStdString();
}

std::optional<std::string> QtFileDialogs::OpenFile(const FileDialogRequest& request) {
  return Run(request, false);
}

std::optional<std::string> QtFileDialogs::SaveFile(const FileDialogRequest& request) {
  return Run(request, true);
}

}  // namespace pk
