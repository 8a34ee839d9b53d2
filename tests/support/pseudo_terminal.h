#pragma once
// A fake radio's serial line: socat links two pseudo-terminals, the program's end (a device path
// to open) and the radio's end, read and written here. The pair stands in a folder of its own, or
// in a given folder (so a test can make it again at the same name, as a radio plugged in again).
// Killing socat (SocatId) takes the program's end away, as unplugging a USB radio does.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "acquire/fetch_test_support.h"

namespace tarnwick::test {

class PseudoTerminalPair {
 public:
  // Without a folder, in a temporary one of its own.
  explicit PseudoTerminalPair(const std::string& folder = {})
      : ownFolder_(folder.empty() ? std::make_unique<QTemporaryDir>() : nullptr),
        program_((ownFolder_ ? ownFolder_->path().toStdString() : folder) + "/rig"),
        radio_((ownFolder_ ? ownFolder_->path().toStdString() : folder) + "/radio") {
    // Links left by a killed socat stand where the new ones go, as a stale device node would.
    std::filesystem::remove(program_);
    std::filesystem::remove(radio_);
    socat_.setProgram(QStringLiteral("socat"));
    socat_.setArguments({QStringLiteral("pty,raw,echo=0,link=%1").arg(QString::fromStdString(program_)),
                         QStringLiteral("pty,raw,echo=0,link=%1").arg(QString::fromStdString(radio_))});
    socat_.start();
    WaitUntil([&] { return std::filesystem::exists(program_) && std::filesystem::exists(radio_); },
              std::chrono::seconds(5));
    reader_ = open(radio_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (reader_ >= 0) {
      termios raw{};
      tcgetattr(reader_, &raw);
      cfmakeraw(&raw);
      tcsetattr(reader_, TCSANOW, &raw);
    }
  }
  ~PseudoTerminalPair() {
    if (reader_ >= 0) close(reader_);
    socat_.terminate();
    if (!socat_.waitForFinished(3000)) socat_.kill();
    socat_.waitForFinished(3000);
  }
  PseudoTerminalPair(const PseudoTerminalPair&) = delete;
  PseudoTerminalPair& operator=(const PseudoTerminalPair&) = delete;

  bool Ready() const { return reader_ >= 0 && socat_.state() == QProcess::Running; }
  const std::string& ProgramEnd() const { return program_; }
  int RadioEnd() const { return reader_; }
  qint64 SocatId() const { return socat_.processId(); }

  // What reached the radio's end until `count` bytes came or two seconds passed (events run
  // meanwhile).
  std::string Read(size_t count) {
    std::string got;
    WaitUntil(
        [&] {
          char buffer[256];
          for (ssize_t n; (n = read(reader_, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<size_t>(n));
          return got.size() >= count;
        },
        std::chrono::seconds(2));
    return got;
  }
  // The radio answering something, as real radios echo CI-V frames.
  void Answer(const std::string& bytes) { (void)!write(reader_, bytes.data(), bytes.size()); }

 private:
  std::unique_ptr<QTemporaryDir> ownFolder_;
  std::string program_;
  std::string radio_;
  QProcess socat_;
  int reader_ = -1;
};

}  // namespace tarnwick::test
