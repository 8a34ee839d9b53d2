#include "app/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace tarnwick {

SingleInstance::SingleInstance(const QString& lockName, QObject* parent) : QObject(parent), lockName_(lockName) {
  // The runtime folder is private to the user, so another user's copy never blocks this one.
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  QDir().mkpath(folder);
  socketPath_ = folder + QLatin1Char('/') + lockName_ + QStringLiteral(".sock");
  lockFile_ = std::make_unique<QLockFile>(folder + QLatin1Char('/') + lockName_ + QStringLiteral(".lock"));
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
