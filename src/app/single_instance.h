#pragma once
// One running copy per executable file. The lock is a lock file named after the executable's
// path (app/instance_lock_name.h) in the user's runtime folder; the running copy also listens on a
// local socket of the same name, through which a second start asks it to come to the top.
// Lives on the user-interface thread.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

namespace tarnwick {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(const QString& executablePath, QObject* parent = nullptr);
  ~SingleInstance() override;

  // The local socket of the copy started from `executablePath`, in `folder` (the user's runtime
  // folder). The name is shortened where the full one would not fit a socket address.
  static QString SocketPath(const QString& executablePath, const QString& folder);
  static QString RuntimeFolder();

  // True when this process now holds the lock. False when another copy holds it; that copy has
  // then been asked to bring its main window to the top.
  bool Acquire();

 signals:
  void raiseRequested();

 private:
  QString socketPath_;
  std::unique_ptr<QLockFile> lockFile_;
  QLocalServer server_;
};

}  // namespace tarnwick
