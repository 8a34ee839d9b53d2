#pragma once
// The logbook helper (tarnwick-logbook) as the program runs it: started when a list first needs
// the logbook library, kept running between questions, and asked over its standard input and output
// (logbook_helper_protocol.h). A helper that does not answer within the bound is stopped and the
// question answered no; a helper that died is started again at the next question. Each kind of
// failure is said once in the status field until a question is answered again.
// Owned by the application object; user-interface thread only (the questions come from the spot
// pass, which waits for the answer as it waited for the library in its own process).
#include <QObject>
#include <QProcess>
#include <QString>
#include <chrono>

#include "logbook/first_qso.h"
#include "logbook/first_qso_check.h"

namespace tarnwick {

class LogbookHelperProcess : public QObject {
  Q_OBJECT
 public:
  LogbookHelperProcess(QString program, std::chrono::milliseconds answerWait, QObject* parent = nullptr);
  ~LogbookHelperProcess() override;

  // The helper's answer; no when it could not be asked.
  FirstQsoAnswer Ask(const FirstQsoQuery& query);
  // The running helper's process id, 0 when none runs.
  qint64 ProcessId() const { return process_.processId(); }

 signals:
  void statusText(const QString& text);

 private:
  bool EnsureRunning();
  // The next answer line within the bound, or nothing (the helper is then stopped, and why said).
  std::optional<QByteArray> ReadLine();
  void Fail(const QString& why);

  QString program_;
  std::chrono::milliseconds answerWait_;
  QProcess process_;
  QByteArray received_;
  QString lastSaid_;
};

}  // namespace tarnwick
