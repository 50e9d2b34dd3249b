// The single-instance lock and the request of a second start.
#include "shell/ui/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <memory>

#include "platform/settings_store.h"

namespace pk {

namespace {

const QByteArray kShowRequest = "show\n";
// A running copy answers at once; one that does not within this time is hung, and the
// second start ends anyway.
constexpr int kAnswerMilliseconds = 3000;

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

SingleInstance::~SingleInstance() = default;

bool SingleInstance::TryLock() {
  return lock_->isLocked() || lock_->tryLock(0);
}

QString SingleInstance::SocketPath() const {
  const QFileInfo lock(path_);
  return lock.dir().filePath(lock.completeBaseName() + ".socket");
}

bool SingleInstance::Listen(std::function<void()> show) {
  if (!TryLock()) return false;
  show_ = std::move(show);
  if (server_) return server_->isListening();
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // The lock is ours, so a socket left there is a killed run's.
  QLocalServer::removeServer(SocketPath());
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      // The request may be there already: the second start writes and ends at once.
      auto received = std::make_shared<QByteArray>();
      const auto read = [this, socket, received] {
        if (received->contains(kShowRequest)) return;  // answered already
        received->append(socket->readAll());
        if (received->contains(kShowRequest) && show_) show_();
      };
      QObject::connect(socket, &QLocalSocket::readyRead, socket, read);
      if (socket->bytesAvailable() > 0) read();
    }
  });
  return server_->listen(SocketPath());
}

bool SingleInstance::AskRunningToShow() const {
  QLocalSocket socket;
  socket.connectToServer(SocketPath());
  if (!socket.waitForConnected(kAnswerMilliseconds)) return false;
  socket.write(kShowRequest);
  const bool sent = socket.waitForBytesWritten(kAnswerMilliseconds);
  socket.disconnectFromServer();
  return sent;
}

}  // namespace pk
