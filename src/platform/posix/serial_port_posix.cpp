/*
 * Drives a serial line through termios on a non-blocking descriptor. Open sets the line to raw
 * mode, raises DTR and RTS and stores the descriptor last, so a failed step leaves the port
 * closed; the other methods work on that stored descriptor. Write closes the port when it fails,
 * and Open must then succeed again before more can be sent.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/serial_port.h"

namespace tarnwick::platform {

namespace {

speed_t SpeedOf(int baud) {
  switch (baud) {
    case 4800:
      return B4800;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    default:
      return B9600;
  }
}

}  // namespace

SerialPort::~SerialPort() { Close(); }

bool SerialPort::IsOpen() const { return handle_ >= 0; }

SerialPort::OpenResult SerialPort::Open(const std::string& systemName, const SerialLineSettings& line) {
  if (IsOpen()) return OpenResult::Opened;
  const int fd = ::open(systemName.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return OpenResult::OpenFailed;
  // Another program (or a second copy of this one) keying the same radio would interleave frames.
  if (!isatty(fd) || ioctl(fd, TIOCEXCL) != 0) {
    ::close(fd);
    return OpenResult::OpenFailed;
  }
  termios state{};
  if (tcgetattr(fd, &state) != 0) {
    ::close(fd);
    return OpenResult::SetupFailed;
  }
  cfmakeraw(&state);
  // cfmakeraw leaves 8 data bits without parity, so the frame is cleared and built anew from the
  // settings.
  state.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  state.c_cflag |= (line.dataBits == 7 ? CS7 : CS8) | CLOCAL | CREAD;
  if (line.parity != 'N') state.c_cflag |= PARENB | (line.parity == 'O' ? PARODD : 0);
  if (line.stopBits == 2) state.c_cflag |= CSTOPB;
  state.c_iflag &= ~(IXON | IXOFF | IXANY);
  // With both at zero a read returns at once with whatever has arrived, even nothing.
  state.c_cc[VMIN] = 0;
  state.c_cc[VTIME] = 0;
  if (cfsetispeed(&state, SpeedOf(line.baud)) != 0 || cfsetospeed(&state, SpeedOf(line.baud)) != 0 ||
      tcsetattr(fd, TCSANOW, &state) != 0) {
    ::close(fd);
    return OpenResult::SetupFailed;
  }
  tcflush(fd, TCIOFLUSH);
  const int lines = TIOCM_DTR | TIOCM_RTS;
  ioctl(fd, TIOCMBIS, &lines);  // a pseudo-terminal has no modem lines
  handle_ = fd;
  return OpenResult::Opened;
}

void SerialPort::Close() {
  if (!IsOpen()) return;
  const int fd = static_cast<int>(handle_);
  const int lines = TIOCM_DTR | TIOCM_RTS;
  ioctl(fd, TIOCMBIC, &lines);
  tcflush(fd, TCIOFLUSH);
  ::close(fd);
  handle_ = -1;
}

void SerialPort::DiscardInput() {
  if (IsOpen()) tcflush(static_cast<int>(handle_), TCIFLUSH);
}

bool SerialPort::Write(std::string_view bytes, int timeoutMs) {
  if (!IsOpen()) return false;
  const int fd = static_cast<int>(handle_);
  for (const char byte : bytes) {
    for (;;) {
      const ssize_t wrote = ::write(fd, &byte, 1);
      if (wrote == 1) break;
      if (wrote < 0 && errno == EINTR) continue;
      // A full output queue gives EAGAIN. The wait starts anew for each byte, so 10 bytes at 200
      // ms may take about 2 seconds.
      pollfd wait{fd, POLLOUT, 0};
      if (wrote < 0 && errno == EAGAIN && poll(&wait, 1, timeoutMs) == 1 && (wait.revents & POLLOUT) != 0) continue;
      // Bytes before this one may already be on the line, so false does not mean that nothing was
      // sent.
      Close();
      return false;
    }
  }
  return true;
}

}  // namespace tarnwick::platform
