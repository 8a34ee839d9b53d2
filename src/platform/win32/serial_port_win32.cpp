/*
 * Opens and configures a serial port with the Win32 communication calls and writes to it with a
 * time limit. The open handle is kept as an integer in handle_, where -1 means closed and is also
 * the value of INVALID_HANDLE_VALUE. Open stores it after the whole setup has succeeded; a failed
 * Write, an explicit Close and the destructor all end in the same closing steps.
 */
#include <windows.h>

#include <string>

#include "platform/serial_port.h"

namespace tarnwick::platform {

namespace {

HANDLE HandleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

std::wstring Wide(const std::string& utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

}  // namespace

SerialPort::~SerialPort() { Close(); }

bool SerialPort::IsOpen() const { return handle_ != -1; }

SerialPort::OpenResult SerialPort::Open(const std::string& systemName, const SerialLineSettings& line) {
  if (IsOpen()) return OpenResult::Opened;
  // No sharing: a port is the program's alone while it is open.
  const HANDLE port = CreateFileW(Wide(systemName).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (port == INVALID_HANDLE_VALUE) return OpenResult::OpenFailed;
  DCB state{};
  state.DCBlength = sizeof state;
  // Starts from the driver's present settings, so the fields not set below keep their values.
  bool configured = GetCommState(port, &state) != 0;
  if (configured) {
    state.BaudRate = static_cast<DWORD>(line.baud);
    state.ByteSize = static_cast<BYTE>(line.dataBits);
    state.Parity = line.parity == 'E' ? EVENPARITY : line.parity == 'O' ? ODDPARITY : NOPARITY;
    state.StopBits = line.stopBits == 2 ? TWOSTOPBITS : ONESTOPBIT;
    state.fBinary = TRUE;
    state.fParity = line.parity != 'N';
    state.fOutxCtsFlow = FALSE;
    state.fOutxDsrFlow = FALSE;
    state.fDsrSensitivity = FALSE;
    state.fOutX = FALSE;
    state.fInX = FALSE;
    state.fNull = FALSE;
    // Otherwise a line error, such as a framing error in what the radio sends, would halt writing
    // too until it was cleared.
    state.fAbortOnError = FALSE;
    state.fDtrControl = DTR_CONTROL_ENABLE;
    state.fRtsControl = RTS_CONTROL_ENABLE;
    configured = SetCommState(port, &state) != 0;
  }
  // Reads return at once with what is there; writes are bounded per call by Write.
  COMMTIMEOUTS timeouts{MAXDWORD, 0, 0, 0, 0};
  // handle_ is not set yet, so the port is closed here directly and the object stays closed.
  if (!configured || !SetCommTimeouts(port, &timeouts)) {
    CloseHandle(port);
    return OpenResult::SetupFailed;
  }
  PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_TXABORT);
  handle_ = reinterpret_cast<std::intptr_t>(port);
  return OpenResult::Opened;
}

// Safe to repeat: a second call finds -1 and does nothing. The lines are lowered and the queues
// emptied while the handle is still valid.
void SerialPort::Close() {
  if (!IsOpen()) return;
  const HANDLE port = HandleOf(handle_);
  EscapeCommFunction(port, CLRRTS);
  EscapeCommFunction(port, CLRDTR);
  PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_TXABORT);
  CloseHandle(port);
  handle_ = -1;
}

void SerialPort::DiscardInput() {
  if (IsOpen()) PurgeComm(HandleOf(handle_), PURGE_RXCLEAR | PURGE_RXABORT);
}

bool SerialPort::Write(std::string_view bytes, int timeoutMs) {
  if (!IsOpen()) return false;
  const HANDLE port = HandleOf(handle_);
  // The last field limits one WriteFile call, and each call sends one byte: 10 bytes at 100 ms may
  // take up to a second in all. A timeout of 0 means no limit.
  COMMTIMEOUTS timeouts{MAXDWORD, 0, 0, 0, static_cast<DWORD>(timeoutMs)};
  SetCommTimeouts(port, &timeouts);
  for (const char byte : bytes) {
    DWORD written = 0;
    // A write that times out can still report success with nothing written, so the count is
    // checked as well.
    if (!WriteFile(port, &byte, 1, &written, nullptr) || written != 1) {
      Close();
      return false;
    }
  }
  return true;
}

}  // namespace tarnwick::platform
