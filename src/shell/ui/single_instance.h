// One running copy per user: a lock file in the user's runtime folder. A lock left by a
// killed run belongs to a process that no longer exists and does not block the next start.
// The running copy listens on a local socket beside the lock; a second start asks it
// through that socket to bring its main window to the front, then ends.
#pragma once
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace pk {

class SingleInstance {
 public:
  // The lock file "Pelmora Kastrin 2.lock" in the user's runtime folder.
  SingleInstance();
  explicit SingleInstance(const QString& lock_path);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this process holds the lock (for the rest of its life).
  bool TryLock();
  const QString& LockPath() const { return path_; }
  // The local socket beside the lock file.
  QString SocketPath() const;

  // The holder of the lock: answers a second start's request by running `show` (on the
  // event loop). False when the socket cannot be opened; the program runs on without it.
  bool Listen(std::function<void()> show);
  // A second start: asks the running copy to show itself. False when no copy answered.
  bool AskRunningToShow() const;

 private:
  QString path_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
  std::function<void()> show_;
};

}  // namespace pk
