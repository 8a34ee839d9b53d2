// Direct rig control end to end: the commands written to a pseudo-terminal pair made by socat and
// read at its other end, the line settings of the opened port, the ICOM frames through the
// companion's UDP socket, and a transfer of the real program that tunes the radio.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <QHostAddress>
#include <QMessageBox>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <filesystem>
#include <fstream>
#include <string>

#include "acquire/fetch_test_support.h"
#include "app/application_test_support.h"
#include "app/main_window.h"
#include "companion/companion_sender.h"
#include "rig/rig_control.h"
#include "text/cp932.h"

namespace tarnwick {
namespace {

using test::WaitUntil;

// Two linked pseudo-terminals: the program's end (a device path to open) and the radio's end,
// read here.
class PseudoTerminalPair {
 public:
  PseudoTerminalPair() {
    program_ = folder_.path().toStdString() + "/rig";
    radio_ = folder_.path().toStdString() + "/radio";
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
  bool Ready() const { return reader_ >= 0; }
  const std::string& ProgramEnd() const { return program_; }

  // What reached the radio's end until `count` bytes came or two seconds passed (events run meanwhile).
  std::string Read(size_t count) {
    std::string got;
    WaitUntil([&] {
      char buffer[256];
      ssize_t n;
      while ((n = read(reader_, buffer, sizeof buffer)) > 0) got.append(buffer, static_cast<size_t>(n));
      return got.size() >= count;
    }, std::chrono::seconds(2));
    return got;
  }
  // The radio answering something, as real radios echo CI-V frames.
  void Answer(const std::string& bytes) { (void)!write(reader_, bytes.data(), bytes.size()); }

 private:
  QTemporaryDir folder_;
  std::string program_;
  std::string radio_;
  QProcess socat_;
  int reader_ = -1;
};

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values) bytes.push_back(static_cast<char>(value));
  return bytes;
}

class RigControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(terminals.Ready()) << "socat did not make the pseudo-terminals";
    settings.use = true;
    settings.device = terminals.ProgramEnd();
    settings.rigId = 0x6E;
    settings.pcId = 0x50;
    QObject::connect(&rig, &RigControl::openFailed, [this](const QString& message) { failures << message; });
  }
  termios PortState() {
    termios state{};
    tcgetattr(static_cast<int>(rig.Serial().PortHandle()), &state);
    return state;
  }

  PseudoTerminalPair terminals;
  RigSettings settings;
  CompanionSender companion;
  RigControl rig{[this] { return settings; }, companion};
  QStringList failures;
};

TEST_F(RigControlTest, EachDialectWritesItsCommandsWithItsLineSettings) {
  struct Case {
    RigDialect dialect;
    int speedItem;
    const char* megahertz;
    const char* mode;
    std::string bytes;
    speed_t speed;
    bool twoStopBits;
  };
  const Case cases[] = {
      {RigDialect::Icom, 1, "7.02500", "SSB",
       Bytes({0xFE, 0xFE, 0x6E, 0x50, 0x06, 0x00, 0xFD, 0xFE, 0xFE, 0x6E, 0x50, 0x05, 0x00, 0x50, 0x02, 0x07, 0x00, 0xFD}),
       B9600, false},
      {RigDialect::Yaesu1, 0, "7.02500", "", Bytes({0x00, 0x70, 0x25, 0x00, 0x01}), B4800, true},
      {RigDialect::Yaesu2, 2, "7.02500", "", Bytes({0x00, 0x25, 0x70, 0x00, 0x0A}), B19200, true},
      {RigDialect::Kenwood1, 3, "14.2", "USB", "MD2;FA00014200000;", B38400, true},
  };
  for (const Case& c : cases) {
    settings.maker = static_cast<int>(c.dialect);
    settings.bps = c.speedItem;
    rig.SettingsApplied();
    ASSERT_TRUE(rig.PortOpen()) << failures.join(' ').toStdString();
    const termios state = PortState();
    EXPECT_EQ(cfgetospeed(&state), c.speed);
    EXPECT_EQ(state.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ((state.c_cflag & CSTOPB) != 0, c.twoStopBits);
    EXPECT_EQ(state.c_cflag & (PARENB | CRTSCTS), 0u);
    terminals.Answer(Bytes({0xFE, 0xFE, 0xE0, 0x6E, 0xFB, 0xFD}));  // dropped, never read into the commands
    rig.SetRig(c.megahertz, c.mode);
    EXPECT_EQ(terminals.Read(c.bytes.size()), c.bytes) << c.mode;
    ASSERT_TRUE(WaitUntil([&] { return !rig.Busy(); }));
  }
  EXPECT_TRUE(failures.isEmpty());

  // Switched off: the port is closed and nothing goes out.
  settings.use = false;
  rig.SettingsApplied();
  EXPECT_FALSE(rig.PortOpen());
  rig.SetRig("7.025", "CW");
  EXPECT_FALSE(rig.Busy());
  EXPECT_EQ(terminals.Read(1), "");
}

TEST_F(RigControlTest, APortThatCannotBeOpenedIsReportedByItsName) {
  settings.device = "/nonexistent/ttyUSB9";
  rig.OpenIfWanted();
  EXPECT_FALSE(rig.PortOpen());
  EXPECT_EQ(failures, QStringList{"/nonexistent/ttyUSB9 open error        "});
  rig.SetRig("7.025", "CW");  // silently nothing
  EXPECT_FALSE(rig.Busy());
}

TEST_F(RigControlTest, IcomFramesGoToTheCompanionAsTextWhenItDrivesTheRadio) {
  QUdpSocket listener;
  ASSERT_TRUE(listener.bind(QHostAddress::LocalHost, 0));
  companion.Configure({"127.0.0.1", std::to_string(listener.localPort())});
  settings.viaCompanion = true;
  rig.SettingsApplied();
  EXPECT_FALSE(rig.PortOpen());
  rig.SetRig("7.02500", "SSB");
  std::vector<std::string> received;
  WaitUntil([&] {
    while (listener.hasPendingDatagrams()) received.push_back(listener.receiveDatagram().data().toStdString());
    return received.size() >= 2;
  }, std::chrono::seconds(3));
  EXPECT_EQ(received, (std::vector<std::string>{std::string("ICOM_MODE_FEFE6E500600FD\r\0", 26),
                                                std::string("ICOM_FREQ_FEFE6E50050050020700FD\r\0", 34)}));
  EXPECT_EQ(terminals.Read(1), "");
}

// The real program: direct control on, the port opened at the first tick, a double-click... here the
// transfer of a logged spot, tunes the radio at the pseudo-terminal.
TEST(RigFromATransfer, ATransferWithDirectControlTunesTheRadio) {
  QApplication::setQuitOnLastWindowClosed(false);
  PseudoTerminalPair terminals;
  ASSERT_TRUE(terminals.Ready());
  QTemporaryDir folder;
  const std::string ini = folder.path().toStdString() + "/tarnwick.ini";
  std::ofstream(ini, std::ios::binary) << "[RigDirect]\r\nUse=1\r\nMaker=0\r\nDevice=" + terminals.ProgramEnd() + "\r\n";
  test::StartedApplication window =
      test::StartApplication(QStringList{"tarnwick"}, ini, folder.path().toStdString() + "/secret.key");
  window->StopTimer();
  window->Timer1Timer();  // the first tick opens the port
  ASSERT_TRUE(window.app->Rig().PortOpen());
  window.app->TransferLogLine("1___48233 26/12/14 21:38 JA6GPR 14,025.0 CW1 4101 佐賀県佐賀市");
  const std::string expected = Bytes({0xFE, 0xFE, 0x6E, 0x50, 0x06, 0x03, 0x01, 0xFD, 0xFE, 0xFE, 0x6E, 0x50, 0x05,
                                      0x00, 0x50, 0x02, 0x14, 0x00, 0xFD});
  EXPECT_EQ(terminals.Read(expected.size()), expected);
  // Closing the program closes the port, after the settings were saved.
  window->close();
  EXPECT_FALSE(window.app->Rig().PortOpen());
}

}  // namespace
}  // namespace tarnwick
