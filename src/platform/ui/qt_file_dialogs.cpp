// QFileDialog behind the file-dialog interface.
#include "platform/ui/qt_file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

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
  if (!last_folder_.isEmpty()) dialog.setDirectory(last_folder_);
  if (!request.FileName.empty()) dialog.selectFile(Q(request.FileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString chosen = dialog.selectedFiles().constFirst();
  last_folder_ = QFileInfo(chosen).absolutePath();
  return chosen.toStdString();
}

std::optional<std::string> QtFileDialogs::OpenFile(const FileDialogRequest& request) {
  return Run(request, false);
}

std::optional<std::string> QtFileDialogs::SaveFile(const FileDialogRequest& request) {
  return Run(request, true);
}

}  // namespace pk
