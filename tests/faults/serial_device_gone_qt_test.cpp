// The rig's serial device removed in the middle of a write: the pseudo-terminal pair's maker
// (socat) is killed, so the program's end loses its other side, as when a USB radio is unplugged.
// The write must stop and say so, queued commands must not hang the window, and the device coming
// back (at its old name, or a new one) is used again once the settings are applied.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "acquire/fetch_test_support.h"
#include "companion/companion_sender.h"
#include "rig/rig_control.h"
#include "rig/rig_dialects.h"
#include "support/pseudo_terminal.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;
using test::PseudoTerminalPair;
using test::WaitUntil;

// Reads the radio's end on a thread of its own and kills socat once `afterBytes` arrived, while
// the user-interface thread is inside the write. Bounded: gives up after ten seconds.
class KillWhileWriting {
 public:
  KillWhileWriting(const PseudoTerminalPair& pair, size_t afterBytes)
      : thread_([this, fd = pair.RadioEnd(), pid = static_cast<pid_t>(pair.SocatId()), afterBytes] {
          size_t got = 0;
          const auto until = std::chrono::steady_clock::now() + 10s;
          while (got < afterBytes && std::chrono::steady_clock::now() < until) {
            char buffer[4096];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0)
              got += static_cast<size_t>(n);
            else
              std::this_thread::sleep_for(1ms);
          }
          killed_ = got >= afterBytes && kill(pid, SIGKILL) == 0;
        }) {}
  ~KillWhileWriting() { Join(); }
  bool Killed() {
    Join();
    return killed_;
  }

 private:
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  std::atomic<bool> killed_{false};
  std::thread thread_;
};

class SerialDeviceGone : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    settings.use = true;
    settings.maker = DialectRow(RigDialect::Kenwood1).storedMaker;
    settings.bps = 3;
    QObject::connect(&rig, &RigControl::openFailed, [this](const QString& message) { failures << message; });
  }
  // The device comes back and the settings are applied (the settings dialog's OK); the next
  // spot's commands reach it.
  void ExpectTheDeviceUsedAgain(PseudoTerminalPair& pair) {
    settings.device = pair.ProgramEnd();
    rig.Configure(settings);
    rig.OpenIfWanted();
    ASSERT_TRUE(rig.PortOpen()) << failures.join(' ').toStdString();
    rig.SetRig(14.2, "USB");
    EXPECT_EQ(pair.Read(18), "MD2;FA00014200000;");
    EXPECT_TRUE(WaitUntil([&] { return !rig.Busy(); }));
  }

  QTemporaryDir folder;
  RigSettings settings;
  CompanionSender companion;
  RigControl rig{companion};
  QStringList failures;
};

TEST_F(SerialDeviceGone, ALongWriteStopsAndTheDeviceIsUsedAgainWhenItComesBack) {
  const std::string at = folder.path().toStdString();
  {
    PseudoTerminalPair pair(at);
    ASSERT_TRUE(pair.Ready());
    settings.device = pair.ProgramEnd();
    rig.Configure(settings);
    rig.OpenIfWanted();
    ASSERT_TRUE(rig.PortOpen()) << failures.join(' ').toStdString();

    // 256 KB as hexadecimal text; the radio's end is gone after the first 8 KB.
    const std::string hex = std::string(2 * 256 * 1024, 'A');
    KillWhileWriting killer(pair, 8 * 1024);
    EXPECT_FALSE(rig.Serial().WriteHexText(hex));
    EXPECT_TRUE(killer.Killed());

    // Commands queued for the lost device are given up one after the other, the window's
    // events running between them.
    for (int i = 0; i < 5; ++i) rig.SetRig(7.025, "CW");
    EXPECT_TRUE(WaitUntil([&] { return !rig.Busy(); }, 30s));
    // The dead handle is let go, so the device can be opened anew.
    EXPECT_TRUE(WaitUntil([&] { return !rig.PortOpen(); }));
  }
  // Back at the same name, as a radio plugged in again.
  PseudoTerminalPair again(at);
  ASSERT_TRUE(again.Ready());
  ExpectTheDeviceUsedAgain(again);

  // Or at another name.
  QTemporaryDir otherFolder;
  PseudoTerminalPair other(otherFolder.path().toStdString());
  ASSERT_TRUE(other.Ready());
  ExpectTheDeviceUsedAgain(other);
  EXPECT_TRUE(failures.isEmpty()) << failures.join(' ').toStdString();
}

// The device lost in the middle of a queue of commands written with their waits as timers.
TEST_F(SerialDeviceGone, AQueueOfCommandsEndsWhenTheDeviceGoes) {
  PseudoTerminalPair pair(folder.path().toStdString());
  ASSERT_TRUE(pair.Ready());
  settings.device = pair.ProgramEnd();
  rig.Configure(settings);
  rig.OpenIfWanted();
  ASSERT_TRUE(rig.PortOpen());
  for (int i = 0; i < 50; ++i) rig.SetRig(7.025, "CW");
  KillWhileWriting killer(pair, 100);
  EXPECT_TRUE(WaitUntil([&] { return !rig.Busy(); }, 60s));
  EXPECT_TRUE(killer.Killed());
  EXPECT_FALSE(rig.PortOpen());
}

}  // namespace
}  // namespace tarnwick
