#include "rig/rig_control.h"

#include <QTimer>
#include <chrono>

#include "companion/companion_sender.h"
#include "platform/serial_device.h"
#include "rig/rigctld_commands.h"
#include "text/text_utils.h"

namespace tarnwick {

namespace {

// The wait between dropping the radio's input and writing a command.
constexpr auto kBeforeWrite = std::chrono::milliseconds(10);
// A command that cannot be written within this time has failed (the port of a radio switched off
// or unplugged).
constexpr int kWriteTimeoutMs = 10000;

QSerialPort::BaudRate SpeedOf(int item) {
  switch (item) {
    case 0:
      return QSerialPort::Baud4800;
    case 2:
      return QSerialPort::Baud19200;
    case 3:
      return QSerialPort::Baud38400;
    default:
      return QSerialPort::Baud9600;
  }
}

QString Message(const char* what, const std::string& device) {
  // The device name, the error and eight blanks, as the messages always read.
  return QString::fromStdString(device) + QString::fromLatin1(what) + QStringLiteral("        ");
}

}  // namespace

SerialRigDriver::SerialRigDriver(QObject* parent) : QObject(parent) {
  // The radio is never read: what it sends is dropped as it comes, so nothing piles up.
  connect(&port_, &QSerialPort::readyRead, this, [this] { port_.readAll(); });
  // A device that went away (a USB radio unplugged) is closed, so that opening it again once it is
  // back (the settings applied) reaches the new device instead of the dead handle. Queued: the
  // error comes from inside a write or a wait of the port itself.
  connect(
      &port_, &QSerialPort::errorOccurred, this,
      [this](QSerialPort::SerialPortError error) {
        if (error == QSerialPort::ResourceError) Close();
      },
      Qt::QueuedConnection);
}

SerialRigDriver::~SerialRigDriver() { Close(); }

std::optional<QString> SerialRigDriver::Open(const RigSettings& settings) {
  if (port_.isOpen()) return std::nullopt;
  const platform::SerialDevice device = platform::RigSerialDevice(settings.com, settings.device);
  port_.setPortName(QString::fromStdString(device.systemName));
  if (!port_.open(QIODevice::ReadWrite)) return Message(" open error", device.shownName);
  const bool icom = settings.maker == static_cast<int>(RigDialect::Icom);
  const bool configured = port_.setBaudRate(SpeedOf(settings.bps)) && port_.setDataBits(QSerialPort::Data8) &&
                          port_.setParity(QSerialPort::NoParity) &&
                          port_.setStopBits(icom ? QSerialPort::OneStop : QSerialPort::TwoStop) &&
                          port_.setFlowControl(QSerialPort::NoFlowControl);
  if (!configured) {
    port_.close();
    return Message(" set 5 error", device.shownName);
  }
  port_.setReadBufferSize(1024);
  port_.clear();
  // Pseudo-terminals and some adapters have no modem lines: that is no error.
  port_.setDataTerminalReady(true);
  port_.setRequestToSend(true);
  return std::nullopt;
}

void SerialRigDriver::Close() {
  if (!port_.isOpen()) return;
  port_.setRequestToSend(false);
  port_.setDataTerminalReady(false);
  port_.clear();
  port_.close();
}

void SerialRigDriver::PrepareWrite() {
  if (!port_.isOpen()) return;
  port_.clear(QSerialPort::Input);
  port_.readAll();
}

bool SerialRigDriver::Write(const RigCommand& command) {
  return command.hexText ? WriteHexText(command.text) : WriteBytes(command.text);
}

bool SerialRigDriver::WriteHexText(std::string_view text) {
  const std::optional<std::string> bytes = BytesOfHexText(text);
  if (!bytes) return false;
  return WriteBytes(*bytes);
}

bool SerialRigDriver::WriteBytes(std::string_view bytes) {
  if (!port_.isOpen()) return false;
  for (const char byte : bytes) {
    // One byte per write; the first that does not go ends the command.
    if (port_.write(&byte, 1) != 1) return false;
    while (port_.bytesToWrite() > 0) {
      if (!port_.waitForBytesWritten(kWriteTimeoutMs)) return false;
    }
  }
  return true;
}

bool CompanionRigDriver::Write(const RigCommand& command) {
  return sender_.Send(CompanionFrameText(command));
}

HamlibRigClient::HamlibRigClient(QObject* parent) : QObject(parent) {
  replyTimer_.setSingleShot(true);
  replyTimer_.setInterval(kReplyTimeout);
  connect(&replyTimer_, &QTimer::timeout, this, [this] {
    Fail(QStringLiteral("Hamlib rigctld (%1) から応答がありません").arg(Address()));
  });
  connect(&socket_, &QTcpSocket::connected, this, &HamlibRigClient::WriteNext);
  connect(&socket_, &QTcpSocket::readyRead, this, &HamlibRigClient::ReadReplies);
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

QString HamlibRigClient::Address() const {
  return QString::fromStdString(host_) + QLatin1Char(':') + QString::number(port_);
}

void HamlibRigClient::Send(const std::string& host, int port, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  if (host != host_ || port != port_) {
    Close();
    host_ = host;
    port_ = port;
  }
  const bool wasIdle = queue_.empty();
  queue_.insert(queue_.end(), lines.begin(), lines.end());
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

void HamlibRigClient::Connect() {
  socket_.abort();
  received_.clear();
  awaitingReply_ = false;
  replyTimer_.start();
  socket_.connectToHost(QString::fromStdString(host_), static_cast<quint16>(port_));
}

void HamlibRigClient::Close() {
  queue_.clear();
  awaitingReply_ = false;
  replyTimer_.stop();
  socket_.abort();
  received_.clear();
}

void HamlibRigClient::WriteNext() {
  if (queue_.empty()) {
    replyTimer_.stop();
    emit idle();
    return;
  }
  awaitingReply_ = true;
  replyTimer_.start();
  socket_.write(queue_.front().data(), static_cast<qint64>(queue_.front().size()));
}

void HamlibRigClient::ReadReplies() {
  received_ += socket_.readAll();
  for (qsizetype end; (end = received_.indexOf('\n')) >= 0;) {
    const QByteArray line = received_.left(end);
    received_.remove(0, end + 1);
    if (!awaitingReply_ || queue_.empty()) continue;
    const std::optional<int> code = RigctldReportCode(std::string_view(line.constData(), static_cast<size_t>(line.size())));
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

void HamlibRigClient::Fail(const QString& message) {
  Close();
  emit failed(message);
  emit idle();
}

RigControl::RigControl(std::function<RigSettings()> settings, CompanionSender& companion, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), companion_(companion) {
  connect(&hamlib_, &HamlibRigClient::failed, this, &RigControl::statusText);
  connect(&hamlib_, &HamlibRigClient::idle, this, [this] {
    if (queue_.empty()) emit idle();
  });
}

RigControl::~RigControl() = default;

void RigControl::OpenIfWanted() {
  const RigSettings settings = settings_();
  openedWith_ = settings;
  if (serial_.IsOpen() || !settings.use || settings.viaCompanion || settings.maker == kHamlibMaker) return;
  if (const std::optional<QString> failure = serial_.Open(settings)) emit openFailed(*failure);
}

void RigControl::SettingsApplied() {
  const RigSettings now = settings_();
  const bool changed = !openedWith_ || !openedWith_->use || now.viaCompanion || now.use != openedWith_->use ||
                       now.maker != openedWith_->maker || now.com != openedWith_->com ||
                       now.bps != openedWith_->bps || now.device != openedWith_->device;
  if (changed) serial_.Close();
  if (changed || now.host != openedWith_->host || now.port != openedWith_->port) hamlib_.Close();
  OpenIfWanted();
}

void RigControl::Close() {
  serial_.Close();
  hamlib_.Close();
}

void RigControl::SetRig(const std::string& megahertz, const std::string& mode) {
  const RigSettings settings = settings_();
  if (settings.maker == kHamlibMaker) {
    // The companion drives an ICOM radio itself: with it ticked nothing goes to rigctld.
    if (settings.use && !settings.viaCompanion) {
      hamlib_.Send(settings.host, settings.port, RigctldCommands(megahertz, mode));
    }
    return;
  }
  if (settings.maker < 0 || settings.maker > 4) return;
  const auto dialect = static_cast<RigDialect>(settings.maker);
  RigDriver* driver = nullptr;
  if (settings.viaCompanion && dialect == RigDialect::Icom) {
    driver = &companion_;
  } else if (serial_.IsOpen()) {
    driver = &serial_;
  } else {
    return;  // never opened, or the open failed: silently without rig control
  }
  for (RigCommand& command : SetRigCommands(dialect, megahertz, mode, static_cast<uint8_t>(settings.rigId & 0xFF),
                                            static_cast<uint8_t>(settings.pcId & 0xFF))) {
    queue_.push_back({std::move(command), driver});
  }
  if (!writing_) WriteNext();
}

void RigControl::WriteNext() {
  if (queue_.empty()) {
    writing_ = false;
    emit idle();
    return;
  }
  writing_ = true;
  queue_.front().driver->PrepareWrite();
  QTimer::singleShot(kBeforeWrite, this, [this] {
    if (queue_.empty()) return;
    const Queued next = queue_.front();
    // A command that fails is given up; the next one is still tried.
    next.driver->Write(next.command);
    QTimer::singleShot(next.command.waitAfter, this, [this] {
      if (!queue_.empty()) queue_.pop_front();
      WriteNext();
    });
  });
}

}  // namespace tarnwick
