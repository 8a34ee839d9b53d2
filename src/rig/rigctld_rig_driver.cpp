#include "rig/rigctld_rig_driver.h"

#include <string_view>

#include "text/shown_text.h"
#include "text/text_utils.h"

namespace tarnwick {

namespace {

QString Shown(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

RigctldRigDriver::RigctldRigDriver(QObject* parent) : RigDriver(parent) {
  // Each read hands over at most a reply's worth (and one byte to tell it ran over), so a peer
  // that floods the connection cannot fill the socket's buffer between two reads either.
  socket_.setReadBufferSize(static_cast<qint64>(RigctldReplyReader::kReplyLimit) + 1);
  replyTimer_.setSingleShot(true);
  replyTimer_.setInterval(kReplyTimeout);
  connect(&replyTimer_, &QTimer::timeout, this,
          [this] {
            Fail(Shown(UiText("RigctldRigDriver", "応答なし")),
                 Shown(UiText("RigctldRigDriver", "Hamlib rigctld (%1) から応答がありません")).arg(Address()));
          });
  connect(&socket_, &QTcpSocket::connected, this, &RigctldRigDriver::WriteNext);
  connect(&socket_, &QTcpSocket::readyRead, this, &RigctldRigDriver::ReadReplies);
  // Queued, so the socket has settled (unconnected) before it is aborted or connected again.
  connect(
      &socket_, &QTcpSocket::errorOccurred, this,
      [this](QAbstractSocket::SocketError error) {
        // rigctld closing an idle connection is no failure: the next transfer connects again.
        if (queue_.empty()) return;
        // rigctld (4.5) now and then closes a new connection before it reads a line. The line
        // waiting for its reply is sent again on a new connection, once per transfer: setting a
        // mode or a frequency twice does no harm.
        if (error == QAbstractSocket::RemoteHostClosedError && !reconnected_) {
          reconnected_ = true;
          Connect();
          return;
        }
        FailToConnect();
      },
      Qt::QueuedConnection);
}

QString RigctldRigDriver::Address() const {
  return QString::fromStdString(host_) + QLatin1Char(':') + QString::number(port_);
}

void RigctldRigDriver::SetAddress(const std::string& host, int port) {
  if (host == host_ && port == port_) return;
  Close();
  host_ = host;
  port_ = port;
}

void RigctldRigDriver::Send(std::vector<RigCommand> commands) {
  if (commands.empty()) return;
  const bool wasIdle = queue_.empty();
  for (RigCommand& command : commands) queue_.push_back(std::move(command.text));
  if (!wasIdle) return;
  reconnected_ = false;
  if (socket_.state() == QAbstractSocket::ConnectedState) {
    WriteNext();
  } else if (socket_.state() == QAbstractSocket::UnconnectedState) {
    if (port_ < 1 || port_ > 65535) {
      FailToConnect();
      return;
    }
    Connect();
  }
}

void RigctldRigDriver::Connect() {
  socket_.abort();
  replies_.Reset();
  replyTimer_.start();
  socket_.connectToHost(QString::fromStdString(host_), static_cast<quint16>(port_));
}

void RigctldRigDriver::Close() {
  queue_.clear();
  replyTimer_.stop();
  socket_.abort();
  replies_.Reset();
}

void RigctldRigDriver::WriteNext() {
  if (queue_.empty()) {
    replyTimer_.stop();
    emit idle();
    return;
  }
  replies_.Await();
  replyTimer_.start();
  socket_.write(queue_.front().data(), static_cast<qint64>(queue_.front().size()));
}

void RigctldRigDriver::ReadReplies() {
  while (socket_.bytesAvailable() > 0) {
    const QByteArray bytes = socket_.read(static_cast<qint64>(RigctldReplyReader::kReplyLimit) + 1);
    if (bytes.isEmpty()) return;
    const RigctldReplyReader::Outcome outcome =
        replies_.Take(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    switch (outcome.kind) {
      case RigctldReplyReader::Outcome::Kind::Pending:
        break;
      case RigctldReplyReader::Outcome::Kind::TooLong:
        Fail(Shown(UiText("RigctldRigDriver", "応答が長すぎます")),
             Shown(UiText("RigctldRigDriver", "Hamlib rigctld (%1) の応答が長すぎるため切断しました")).arg(Address()));
        return;
      case RigctldReplyReader::Outcome::Kind::Unasked:
        // Between transfers nobody waits for the rig: the connection just goes, and the next
        // transfer makes a new one.
        if (queue_.empty()) {
          Close();
          return;
        }
        Fail(Shown(UiText("RigctldRigDriver", "求めていないデータ")),
             Shown(UiText("RigctldRigDriver", "Hamlib rigctld (%1) から求めていないデータが届いたため切断しました"))
                 .arg(Address()));
        return;
      case RigctldReplyReader::Outcome::Kind::Reported: {
        if (queue_.empty()) return;
        const std::string command = queue_.front();
        queue_.pop_front();
        if (outcome.code != 0) {
          Fail(QStringLiteral("RPRT %1").arg(outcome.code),
               Shown(UiText("RigctldRigDriver", "Hamlib rigctld がエラーを返しました: RPRT %1 (%2)"))
                   .arg(outcome.code)
                   .arg(QString::fromStdString(std::string(Trim(command)))));
          return;
        }
        WriteNext();
        break;
      }
    }
  }
}

void RigctldRigDriver::FailToConnect() {
  Fail(Shown(UiText("RigctldRigDriver", "接続できません")),
       Shown(UiText("RigctldRigDriver", "Hamlib rigctld (%1) に接続できません")).arg(Address()));
}

void RigctldRigDriver::Fail(const QString& words, const QString& message) {
  Close();
  failureWords_ = words;
  emit failed(message);
  emit idle();
}

}  // namespace tarnwick
