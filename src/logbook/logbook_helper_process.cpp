/*
 * Puts first-QSO questions to a child process and blocks the caller until one line comes back or
 * the wait runs out. Ask has EnsureRunning start and greet the helper, writes the request and
 * takes the reply from ReadLine. Lines carry no request number, so a reply belongs to a question
 * by order alone; Fail therefore ends the helper whenever a reply is given up.
 */
#include "logbook/logbook_helper_process.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <optional>
#include <utility>

#include "logbook/logbook_helper_protocol.h"
#include "text/shown_text.h"

namespace tarnwick {

namespace {

QString Shown(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

LogbookHelperProcess::LogbookHelperProcess(QString program, std::chrono::milliseconds answerWait, QObject* parent)
    : QObject(parent), program_(std::move(program)), answerWait_(answerWait) {
  // What the helper writes to its error output is of no use to the window.
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  process_.setStandardErrorFile(QProcess::nullDevice());
}

LogbookHelperProcess::~LogbookHelperProcess() {
  if (process_.state() != QProcess::NotRunning) {
    process_.closeWriteChannel();  // the helper ends at the end of its input
    // A helper still busy after 1000 ms is killed, so destruction waits about two seconds at most.
    if (!process_.waitForFinished(1000)) {
      process_.kill();
      process_.waitForFinished(1000);
    }
  }
}

void LogbookHelperProcess::Fail(const QString& why) {
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(1000);
  }
  // Dropped with the helper: a partial or late line left here would be read as the reply to the
  // next question.
  received_.clear();
  // Only the latest text is compared, so two different failures taking turns are each said again.
  if (why != lastSaid_) {
    lastSaid_ = why;
    emit statusText(why);
  }
}

std::optional<QByteArray> LogbookHelperProcess::ReadLine() {
  const QDeadlineTimer deadline(answerWait_);
  // Output is collected before the state is looked at, so a full line from a helper that has just
  // ended still counts.
  for (received_ += process_.readAllStandardOutput(); !received_.contains('\n');
       received_ += process_.readAllStandardOutput()) {
    if (process_.state() != QProcess::Running) {
      Fail(Shown(UiText("LogbookHelperProcess",
                        "HAMLOG 補助プログラムが停止しました (次の確認で起動し直します)")));
      return std::nullopt;
    }
    if (received_.size() > static_cast<qsizetype>(kHelperLineLimit)) {
      Fail(Shown(UiText("LogbookHelperProcess",
                        "HAMLOG 補助プログラムの答えが長すぎます (止めて、次の確認で起動し直します)")));
      return std::nullopt;
    }
    if (deadline.hasExpired()) {
      Fail(Shown(UiText("LogbookHelperProcess",
                        "HAMLOG 補助プログラムが %1 秒以内に答えません (止めて、次の確認で起動し直します)"))
               .arg(static_cast<double>(answerWait_.count()) / 1000.0));
      return std::nullopt;
    }
    // Qt takes -1 as no limit, hence the floor of 1 ms. A piece of a line only starts another
    // round; the deadline stays the one set on entry.
    process_.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
  }
  const qsizetype end = received_.indexOf('\n');
  QByteArray line = received_.left(end);
  received_.remove(0, end + 1);
  if (line.endsWith('\r')) line.chop(1);
  return line;
}

bool LogbookHelperProcess::EnsureRunning() {
  if (process_.state() == QProcess::Running) return true;
  received_.clear();
  if (!QFileInfo(program_).isExecutable()) {
    Fail(Shown(UiText("LogbookHelperProcess", "HAMLOG 補助プログラムがありません: %1")).arg(program_));
    return false;
  }
  process_.start(program_, {});
  // The start, the greeting and the answer each get their own answerWait_, so a question that
  // starts the helper can take about three of them.
  if (!process_.waitForStarted(static_cast<int>(answerWait_.count()))) {
    Fail(Shown(UiText("LogbookHelperProcess", "HAMLOG 補助プログラムを起動できません: %1")).arg(program_));
    return false;
  }
  process_.write("HELLO\n");
  const std::optional<QByteArray> greeting = ReadLine();
  if (!greeting) return false;
  if (greeting->toStdString() != kHelperGreeting) {
    Fail(Shown(UiText("LogbookHelperProcess", "HAMLOG 補助プログラムの版が合いません: %1")).arg(program_));
    return false;
  }
  return true;
}

FirstQsoAnswer LogbookHelperProcess::Ask(const FirstQsoQuery& query) {
  if (!EnsureRunning()) return FirstQsoAnswer::Unanswered;
  process_.write(QByteArray::fromStdString(EncodeCheckRequest(query)));
  const std::optional<QByteArray> line = ReadLine();
  if (!line) return FirstQsoAnswer::Unanswered;
  const std::optional<FirstQsoAnswer> answer = DecodeAnswer(line->toStdString());
  // "ERROR request too long" loses its first 6 characters and shows "request too long"; other
  // unknown lines are shown from their start, and a broken escape as "?".
  if (!answer) {
    // "ERROR why": the helper is well and goes on; this question is answered no.
    const std::optional<std::string> why = UnescapeHelperField(line->mid(line->startsWith("ERROR ") ? 6 : 0).toStdString());
    const QString text =
        Shown(UiText("LogbookHelperProcess", "HAMLOG 補助プログラム: %1"))
            .arg(QString::fromStdString(why.value_or("?")).left(200));
    if (text != lastSaid_) {
      lastSaid_ = text;
      emit statusText(text);
    }
    return FirstQsoAnswer::Unanswered;
  }
  lastSaid_.clear();
  return *answer;
}

}  // namespace tarnwick
