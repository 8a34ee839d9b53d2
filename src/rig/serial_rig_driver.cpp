#include "rig/serial_rig_driver.h"

#include <string>

#include "platform/serial_device.h"
#include "rig/cat_frames.h"

namespace tarnwick {

namespace {

// A command that cannot be written within this time has failed (the port of a radio switched off
// or unplugged).
constexpr int kWriteTimeoutMs = 10000;

int SpeedOf(int item) {
  switch (item) {
    case 0:
      return 4800;
    case 2:
      return 19200;
    case 3:
      return 38400;
    default:
      return 9600;
  }
}

char ParityOf(SerialParity parity) {
  switch (parity) {
    case SerialParity::Even:
      return 'E';
    case SerialParity::Odd:
      return 'O';
    case SerialParity::None:
      break;
  }
  return 'N';
}

QString Message(const char* what, const std::string& device) {
  // The device name, the error and eight blanks, as the messages always read.
  return QString::fromStdString(device) + QString::fromLatin1(what) + QStringLiteral("        ");
}

}  // namespace

SerialRigDriver::SerialRigDriver(QObject* parent) : PacedRigDriver(parent) {}

SerialRigDriver::~SerialRigDriver() {
  Close();
}

std::optional<QString> SerialRigDriver::Open(const RigSettings& settings, const SerialLine& line) {
  if (port_.IsOpen()) return std::nullopt;
  const platform::SerialDevice device = platform::RigSerialDevice(settings.com, settings.device);
  switch (port_.Open(device.systemName, {SpeedOf(settings.bps), line.dataBits, ParityOf(line.parity), line.stopBits})) {
    case platform::SerialPort::OpenResult::OpenFailed:
      return Message(" open error", device.shownName);
    case platform::SerialPort::OpenResult::SetupFailed:
      return Message(" set 5 error", device.shownName);
    case platform::SerialPort::OpenResult::Opened:
      break;
  }
  return std::nullopt;
}

void SerialRigDriver::Close() { port_.Close(); }

void SerialRigDriver::PrepareWrite() { port_.DiscardInput(); }

bool SerialRigDriver::Write(const RigCommand& command) {
  return command.hexText ? WriteHexText(command.text) : WriteBytes(command.text);
}

bool SerialRigDriver::WriteHexText(std::string_view text) {
  const std::optional<std::string> bytes = BytesOfHexText(text);
  if (!bytes) return false;
  return WriteBytes(*bytes);
}

bool SerialRigDriver::WriteBytes(std::string_view bytes) {
  // One byte per write; the first that does not go ends the command (and closes a port whose device
  // went away, so that opening it again reaches the device that comes back).
  return port_.Write(bytes, kWriteTimeoutMs);
}

}  // namespace tarnwick
