#include "rig/serial_rig_driver.h"

#include <string>

#include "platform/serial_device.h"
#include "rig/cat_frames.h"

namespace tarnwick {

namespace {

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

QSerialPort::Parity ParityOf(SerialParity parity) {
  switch (parity) {
    case SerialParity::Even:
      return QSerialPort::EvenParity;
    case SerialParity::Odd:
      return QSerialPort::OddParity;
    case SerialParity::None:
      break;
  }
  return QSerialPort::NoParity;
}

QString Message(const char* what, const std::string& device) {
  // The device name, the error and eight blanks, as the messages always read.
  return QString::fromStdString(device) + QString::fromLatin1(what) + QStringLiteral("        ");
}

}  // namespace

SerialRigDriver::SerialRigDriver(QObject* parent) : PacedRigDriver(parent) {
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

SerialRigDriver::~SerialRigDriver() {
  Close();
}

std::optional<QString> SerialRigDriver::Open(const RigSettings& settings, const SerialLine& line) {
  if (port_.isOpen()) return std::nullopt;
  const platform::SerialDevice device = platform::RigSerialDevice(settings.com, settings.device);
  port_.setPortName(QString::fromStdString(device.systemName));
  if (!port_.open(QIODevice::ReadWrite)) return Message(" open error", device.shownName);
  const bool configured = port_.setBaudRate(SpeedOf(settings.bps)) &&
                          port_.setDataBits(static_cast<QSerialPort::DataBits>(line.dataBits)) &&
                          port_.setParity(ParityOf(line.parity)) &&
                          port_.setStopBits(line.stopBits == 1 ? QSerialPort::OneStop : QSerialPort::TwoStop) &&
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

}  // namespace tarnwick
