#include "rig/rigctld_rig_driver.h"

#include <optional>
#include <string_view>

#include "rig/rigctld_commands.h"
#include "text/text_utils.h"

namespace tarnwick {

RigctldRigDriver::RigctldRigDriver(QObject* parent) : RigDriver(parent) {
  replyTimer_.setSingleShot(true);
  replyTimer_.setInterval(kReplyTimeout);
  connect(&replyTimer_, &QTimer::timeout, this,
          [this] { Fail(QStringLiteral("Hamlib rigctld (%1) から応答がありません").arg(Address())); });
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
        Fail(QStringLiteral("Hamlib rigctld (%1) に接続できません").arg(Address()));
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
      Fail(QStringLiteral("Hamlib rigctld (%1) に接続できません").arg(Address()));
      return;
    }
    Connect();
  }
}

void RigctldRigDriver::Connect() {
  socket_.abort();
  received_.clear();
  awaitingReply_ = false;
  replyTimer_.start();
  socket_.connectToHost(QString::fromStdString(host_), static_cast<quint16>(port_));
}

void RigctldRigDriver::Close() {
  queue_.clear();
  awaitingReply_ = false;
  replyTimer_.stop();
  socket_.abort();
  received_.clear();
}

void RigctldRigDriver::WriteNext() {
  if (queue_.empty()) {
    replyTimer_.stop();
    emit idle();
    return;
  }
  awaitingReply_ = true;
  replyTimer_.start();
  socket_.write(queue_.front().data(), static_cast<qint64>(queue_.front().size()));
}

void RigctldRigDriver::ReadReplies() {
  received_ += socket_.readAll();
  for (qsizetype end; (end = received_.indexOf('\n')) >= 0;) {
    const QByteArray line = received_.left(end);
    received_.remove(0, end + 1);
    if (!awaitingReply_ || queue_.empty()) continue;
    const std::optional<int> code =
        RigctldReportCode(std::string_view(line.constData(), static_cast<size_t>(line.size())));
    if (!code) continue;  // not the reply line (extended replies echo more before it)
    const std::string command = queue_.front();
    queue_.pop_front();
    awaitingReply_ = false;
    if (*code != 0) {
      Fail(QStringLiteral("Hamlib rigctld がエラーを返しました: RPRT %1 (%2)")
               .arg(*code)
               .arg(QString::fromStdString(std::string(Trim(command)))));
      return;
    }
    WriteNext();
  }
}

void RigctldRigDriver::Fail(const QString& message) {
  Close();
  emit failed(message);
  emit idle();
}

}  // namespace tarnwick
