// Direct rig control end to end: the commands written to a pseudo-terminal pair made by socat and
// read at its other end, the line settings of the opened port, the ICOM frames through the
// companion's UDP socket, and a transfer of the real program that tunes the radio.
#include <gtest/gtest.h>
#include <termios.h>

#include <QApplication>
#include <QHostAddress>
#include <QMessageBox>
#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <fstream>
#include <functional>
#include <string>

#include "acquire/fetch_test_support.h"
#include "app/application_test_support.h"
#include "app/main_window.h"
#include "companion/companion_sender.h"
#include "rig/rig_control.h"
#include "rig/rig_dialects.h"
#include "support/pseudo_terminal.h"

namespace tarnwick {
namespace {

using test::PseudoTerminalPair;
using test::WaitUntil;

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
  speed_t PortSpeed() {
    const termios state = PortState();
    return cfgetospeed(&state);
  }

  PseudoTerminalPair terminals;
  RigSettings settings;
  CompanionSender companion;
  RigControl rig{companion};
  QStringList failures;
};

TEST_F(RigControlTest, EachDialectWritesItsCommandsWithItsLineSettings) {
  struct Case {
    RigDialect dialect;
    int speedItem;
    double megahertz;
    const char* mode;
    std::string bytes;
    speed_t speed;
    bool twoStopBits;
  };
  const Case cases[] = {
      {RigDialect::Icom, 1, 7.025, "SSB",
       Bytes({0xFE, 0xFE, 0x6E, 0x50, 0x06, 0x00, 0xFD, 0xFE, 0xFE, 0x6E, 0x50, 0x05, 0x00, 0x50, 0x02, 0x07, 0x00, 0xFD}),
       B9600, false},
      {RigDialect::Yaesu1, 0, 7.025, "", Bytes({0x00, 0x70, 0x25, 0x00, 0x01}), B4800, true},
      {RigDialect::Yaesu2, 2, 7.025, "", Bytes({0x00, 0x25, 0x70, 0x00, 0x0A}), B19200, true},
      {RigDialect::Kenwood1, 3, 14.2, "USB", "MD2;FA00014200000;", B38400, true},
  };
  for (const Case& c : cases) {
    settings.maker = DialectRow(c.dialect).storedMaker;
    settings.bps = c.speedItem;
    // As the settings dialog does it: the port open for the last case is opened again.
    rig.Configure(settings);
    rig.OpenIfWanted();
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
  rig.Configure(settings);
  EXPECT_FALSE(rig.PortOpen());
  rig.SetRig(7.025, "CW");
  EXPECT_FALSE(rig.Busy());
  EXPECT_EQ(terminals.Read(1), "");
}

TEST_F(RigControlTest, APortThatCannotBeOpenedIsReportedByItsName) {
  settings.device = "/nonexistent/ttyUSB9";
  rig.Configure(settings);
  rig.OpenIfWanted();
  EXPECT_FALSE(rig.PortOpen());
  EXPECT_EQ(failures, QStringList{"/nonexistent/ttyUSB9 open error        "});
  rig.SetRig(7.025, "CW");  // silently nothing
  EXPECT_FALSE(rig.Busy());
  // The status line keeps the failure until the port opens.
  ASSERT_TRUE(rig.LastFailure());
  EXPECT_EQ(rig.LastFailure()->words, QStringLiteral("開けません"));
  EXPECT_EQ(rig.LastFailure()->message, QStringLiteral("/nonexistent/ttyUSB9 open error"));
  settings.device = terminals.ProgramEnd();
  rig.Configure(settings);
  ASSERT_TRUE(rig.PortOpen());
  EXPECT_FALSE(rig.LastFailure());
}

// A stored Maker number no dialect has (a file edited by hand, or from a later version) names no
// way to the radio: no port is opened and nothing is sent.
TEST_F(RigControlTest, AStoredNumberNoDialectHasLeavesTheRadioAlone) {
  settings.maker = 99;
  rig.Configure(settings);
  rig.OpenIfWanted();
  EXPECT_FALSE(rig.PortOpen());
  rig.SetRig(7.025, "CW");
  EXPECT_FALSE(rig.Busy());
  EXPECT_EQ(terminals.Read(1), "");
  EXPECT_TRUE(failures.isEmpty());
}

// The settings are handed over at start and at every change. At start the port waits for the
// first tick (OpenIfWanted); later, an open port that no longer fits the settings is closed and
// opened again, one that fits stays as it is, and a wanted port that is closed is opened at once.
TEST_F(RigControlTest, ConfigureReopensThePortWhenItNoLongerFits) {
  settings.maker = DialectRow(RigDialect::Kenwood1).storedMaker;
  rig.Configure(settings);
  EXPECT_FALSE(rig.PortOpen());
  rig.OpenIfWanted();
  ASSERT_TRUE(rig.PortOpen());
  EXPECT_EQ(PortSpeed(), B4800);

  const auto configure = [&](const std::function<void(RigSettings&)>& edit) {
    edit(settings);
    rig.Configure(settings);
    return rig.PortOpen();
  };
  // Nothing of the port changed.
  EXPECT_TRUE(configure([](RigSettings& s) { s.host = "127.0.0.2", s.port = 14532, s.rigId = 0x94; }));
  EXPECT_EQ(PortSpeed(), B4800);
  // Another speed: opened again, at that speed.
  EXPECT_TRUE(configure([](RigSettings& s) { s.bps = 3; }));
  EXPECT_EQ(PortSpeed(), B38400);
  rig.SetRig(14.2, "USB");
  EXPECT_EQ(terminals.Read(18), "MD2;FA00014200000;");
  ASSERT_TRUE(WaitUntil([&] { return !rig.Busy(); }));

  // Another device that cannot be opened: closed, and the failure told; back to the working one.
  EXPECT_FALSE(configure([](RigSettings& s) { s.device = "/nonexistent/ttyUSB9"; }));
  EXPECT_EQ(failures, QStringList{"/nonexistent/ttyUSB9 open error        "});
  EXPECT_TRUE(configure([&](RigSettings& s) { s.device = terminals.ProgramEnd(); }));

  EXPECT_FALSE(configure([](RigSettings& s) { s.use = false; }));
  EXPECT_TRUE(configure([](RigSettings& s) { s.use = true; }));
  EXPECT_FALSE(configure([](RigSettings& s) { s.viaCompanion = true; }));
  EXPECT_TRUE(configure([](RigSettings& s) { s.viaCompanion = false; }));
  // A dialect reached through rigctld has no port to open.
  EXPECT_FALSE(configure([](RigSettings& s) { s.maker = DialectRow(RigDialect::Hamlib).storedMaker; }));
  rig.OpenIfWanted();
  EXPECT_FALSE(rig.PortOpen());
  EXPECT_EQ(failures.size(), 1);
}

TEST_F(RigControlTest, IcomFramesGoToTheCompanionAsTextWhenItDrivesTheRadio) {
  QUdpSocket listener;
  ASSERT_TRUE(listener.bind(QHostAddress::LocalHost, 0));
  companion.Configure({"127.0.0.1", std::to_string(listener.localPort())});
  settings.viaCompanion = true;
  rig.Configure(settings);
  rig.OpenIfWanted();
  EXPECT_FALSE(rig.PortOpen());
  rig.SetRig(7.025, "SSB");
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
