#pragma once
// A real SMTP server for tests: tests/fixtures/notify/smtp_server.py (aiosmtpd) on 127.0.0.1 with
// a free port, in a process of its own. It reports what it saw as JSON lines on its stdout.
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>

#include "acquire/fetch_test_support.h"

namespace tarnwick::test {

// tests/fixtures/notify/smtp_server.py in a process of its own; stopped by closing its stdin.
class LocalSmtpServer {
 public:
  explicit LocalSmtpServer(const QStringList& arguments) {
    process_.setProgram(QStringLiteral("/usr/bin/python3"));
    process_.setArguments(QStringList{QStringLiteral(TARNWICK_FIXTURES_DIR "/notify/smtp_server.py")} + arguments);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    WaitUntil([this] { return Port() != 0 || process_.state() == QProcess::NotRunning; });
  }
  ~LocalSmtpServer() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }

  int Port() {
    Read();
    return port_;
  }
  QList<QJsonObject> Events(const QString& kind) {
    Read();
    QList<QJsonObject> found;
    for (const QJsonObject& event : events_) {
      if (event[QStringLiteral("event")].toString() == kind) found.append(event);
    }
    return found;
  }
  QList<QJsonObject> Messages() { return Events(QStringLiteral("message")); }
  QList<QJsonObject> Logins() { return Events(QStringLiteral("auth")); }

 private:
  void Read() {
    while (process_.canReadLine()) {
      const QJsonObject event = QJsonDocument::fromJson(process_.readLine()).object();
      if (event[QStringLiteral("event")].toString() == QStringLiteral("ready"))
        port_ = event[QStringLiteral("port")].toInt();
      events_.append(event);
    }
  }

  QProcess process_;
  QList<QJsonObject> events_;
  int port_ = 0;
};


}  // namespace tarnwick::test
