// One running copy per user: a lock file in the user's runtime folder. A lock left by a
// killed run belongs to a process that no longer exists and does not block the next start.
#pragma once
#include <QLockFile>
#include <QString>
#include <memory>

namespace pk {

class SingleInstance {
 public:
  // The lock file "Pelmora Kastrin 2.lock" in the user's runtime folder.
  SingleInstance();
  explicit SingleInstance(const QString& lock_path);

  // True when this process holds the lock (for the rest of its life).
  bool TryLock();
  const QString& LockPath() const { return path_; }

 private:
  QString path_;
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace pk
