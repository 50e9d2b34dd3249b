// The single-instance lock.
#include "shell/ui/single_instance.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/settings_store.h"

namespace pk {

namespace {

QString DefaultLockPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  QDir().mkpath(folder);
  return QDir(folder).filePath(QString::fromUtf8(kApplicationTitle.data(), kApplicationTitle.size()) +
                               ".lock");
}

}  // namespace

SingleInstance::SingleInstance() : SingleInstance(DefaultLockPath()) {}

SingleInstance::SingleInstance(const QString& lock_path)
    : path_(lock_path), lock_(std::make_unique<QLockFile>(lock_path)) {
  // Only a lock whose process has gone is stale; age alone never is.
  lock_->setStaleLockTime(0);
}

bool SingleInstance::TryLock() {
  return lock_->isLocked() || lock_->tryLock(0);
}

}  // namespace pk
