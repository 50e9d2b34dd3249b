// QFileDialog behind the file-dialog interface.
#include "platform/ui/qt_file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

#include "platform/ui/dialog_owner.h"
#include "platform/ui/qt_text.h"

namespace pk {

namespace {

// The columns of Qt's file model.
constexpr int kSizeColumn = 1, kTypeColumn = 2, kDateColumn = 3;

// Qt's file model writes sizes and dates in the machine's locale; these columns are
// written anew in the default locale, which follows the program's language.
class LocaleFileColumns final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr ||
        (index.column() != kSizeColumn && index.column() != kDateColumn))
      return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (index.column() == kDateColumn)
      return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    if (files->isDir(source)) return QIdentityProxyModel::data(index, role);
    return QLocale().formattedDataSize(files->size(source));
  }
};

}  // namespace

std::optional<std::string> QtFileDialogs::Run(const FileDialogRequest& request, bool save) {
  QFileDialog dialog(DialogOwner(parent_), Q(request.Title));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontResolveSymlinks);
  // Qt's own dialog, so that its texts follow the program's language.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setProxyModel(new LocaleFileColumns(&dialog));
  // Qt gives the size, type and date columns and the side bar widths of its own: they
  // take the width of their texts, in either language, the names the rest, and the
  // dialog starts wide enough for a usual row.
  int wanted = 0;
  if (auto* places = dialog.findChild<QListView*>("sidebar")) {
    places->setMinimumWidth(places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                            places->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    wanted += places->minimumWidth();
  }
  if (auto* files = dialog.findChild<QTreeView*>("treeView")) {
    QHeaderView* header = files->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (const int column : {kSizeColumn, kTypeColumn, kDateColumn})
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    const QString date =
        QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 59)), QLocale::ShortFormat);
    for (const QString& usual :
         {QString(24, u'n'), QLocale().formattedDataSize(999999), QString(20, u'n'), date})
      wanted += files->fontMetrics().horizontalAdvance(usual) + 24;
  }
  dialog.resize(std::max(dialog.sizeHint().width(), wanted + 40), dialog.sizeHint().height());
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
