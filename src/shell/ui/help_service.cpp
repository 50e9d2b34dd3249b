// Opening the help file.
#include "shell/ui/help_service.h"

#include <QDesktopServices>
#include <QUrl>
#include <filesystem>

#include "platform/settings_store.h"
#include "shell/startup_settings.h"

namespace pk {

bool OpenWithDesktop(const QUrl& url) {
  return QDesktopServices::openUrl(url);
}

bool HelpService::Open() {
  if (!FileExists(help_file_)) {
    presenter_.Show(
        {HelpFileMissingText(), std::string(kApplicationTitle), MessageIcon::None, MessageButtons::Ok});
    return false;
  }
  return opener_(QUrl::fromLocalFile(QString::fromStdString(help_file_)));
}

}  // namespace pk
