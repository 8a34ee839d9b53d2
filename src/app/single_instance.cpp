#include "app/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <algorithm>

#include "app/instance_lock_name.h"

namespace tarnwick {

namespace {
// A socket address holds 108 bytes with the closing zero; keep some room.
constexpr qsizetype kSocketPathLimit = 100;
}  // namespace

QString SingleInstance::RuntimeFolder() {
  // The runtime folder is private to the user, so another user's copy never blocks this one.
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty() || folder.toLocal8Bit().size() + 1 + qsizetype(kHashedInstanceLockNameLength) + 5 > kSocketPathLimit) {
    folder = QDir::tempPath();
  }
  return folder;
}

QString SingleInstance::SocketPath(const QString& executablePath, const QString& folder) {
  qsizetype room = kSocketPathLimit - folder.toLocal8Bit().size() - 1 - 5;
  size_t maxLength = std::clamp<size_t>(room > 0 ? static_cast<size_t>(room) : 0, kHashedInstanceLockNameLength,
                                        kMaxInstanceLockNameLength);
  return folder + QLatin1Char('/') +
         QString::fromStdString(InstanceLockName(executablePath.toStdString(), maxLength)) + QStringLiteral(".sock");
}

SingleInstance::SingleInstance(const QString& executablePath, QObject* parent) : QObject(parent) {
  QString folder = RuntimeFolder();
  QDir().mkpath(folder);
  socketPath_ = SocketPath(executablePath, folder);
  QString lockPath = socketPath_;
  lockPath.replace(lockPath.size() - 5, 5, QStringLiteral(".lock"));
  lockFile_ = std::make_unique<QLockFile>(lockPath);
  lockFile_->setStaleLockTime(0);  // only a lock whose process is gone is stale
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* peer = server_.nextPendingConnection()) {
      connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      peer->disconnectFromServer();
      emit raiseRequested();
    }
  });
}

SingleInstance::~SingleInstance() {
  server_.close();
  if (lockFile_) lockFile_->unlock();
}

bool SingleInstance::Acquire() {
  if (lockFile_->tryLock(0)) {
    QLocalServer::removeServer(socketPath_);  // left behind by a copy that crashed
    server_.listen(socketPath_);
    return true;
  }
  // Blocking waits are fine here: the event loop has not started and no window exists.
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (socket.waitForConnected(2000)) {
    socket.write("raise\n");
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
  }
  return false;
}

}  // namespace tarnwick
