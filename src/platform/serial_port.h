#pragma once
// A serial port for the rig, opened by the system name RigSerialDevice gives it: raw bytes at the
// speed and line settings asked, no flow control, DTR and RTS raised (a port without modem lines,
// a pseudo-terminal, is no error), opened for this program alone. The radio is never read: what it
// sent is discarded before each command, so nothing piles up.
//   POSIX: termios on the device; Windows: CreateFile, SetCommState, WriteFile.
#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwick::platform {

struct SerialLineSettings {
  int baud = 9600;      // 4800, 9600, 19200 or 38400
  int dataBits = 8;     // 7 or 8
  char parity = 'N';    // 'N', 'E' or 'O'
  int stopBits = 2;     // 1 or 2
};

class SerialPort {
 public:
  enum class OpenResult { Opened, OpenFailed, SetupFailed };

  SerialPort() = default;
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // `systemName` UTF-8. A port that is open already is left as it is (Opened).
  OpenResult Open(const std::string& systemName, const SerialLineSettings& line);
  bool IsOpen() const;
  // RTS and DTR lowered, what waits in either direction discarded, closed.
  void Close();
  // What the radio sent and nobody read, discarded.
  void DiscardInput();
  // The bytes one by one, each handed to the system within `timeoutMs`; false at the first that is
  // not (a radio switched off, an adapter unplugged), and the port is then closed, so that opening
  // it again reaches the device that comes back.
  bool Write(std::string_view bytes, int timeoutMs);
  // The descriptor (POSIX) or handle (Windows) of the open port, -1 when closed.
  std::intptr_t NativeHandle() const { return handle_; }

 private:
  std::intptr_t handle_ = -1;
};

}  // namespace tarnwick::platform
