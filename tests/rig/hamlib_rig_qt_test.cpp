// Rig control through Hamlib's rigctld: Hamlib's own dummy radio (rigctld -m 1) started on a free
// loopback port, tuned by transfers and read back with "f" and "m"; a refused, a silent and a
// complaining rigctld reported in the status text without holding the event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <vector>

#include "acquire/fetch_test_support.h"
#include "app/application_test_support.h"
#include "app/main_window.h"
#include "companion/companion_sender.h"
#include "rig/rig_control.h"
#include "rig/rig_dialects.h"

namespace tarnwick {
namespace {

using test::WaitUntil;

int FreeLoopbackPort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  return probe.serverPort();
}

// rigctld with Hamlib's dummy radio on 127.0.0.1:port, stopped when the test ends.
class DummyRigctld {
 public:
  explicit DummyRigctld(int port) : port_(port) {
    process_.start(QStringLiteral("rigctld"),
                   {QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-T"), QStringLiteral("127.0.0.1"),
                    QStringLiteral("-t"), QString::number(port)});
    started_ = process_.waitForStarted(5000) &&
               WaitUntil(
                   [this] {
                     QTcpSocket probe;
                     probe.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port_));
                     return probe.waitForConnected(200);
                   },
                   std::chrono::seconds(10));
  }
  ~DummyRigctld() {
    process_.terminate();
    if (!process_.waitForFinished(3000)) process_.kill();
    process_.waitForFinished(3000);
  }
  bool Started() const { return started_; }

  // A read command's reply lines ("f" gives one, "m" two), over a connection of its own. rigctld
  // now and then closes a new connection unanswered: asked again then, a few times at most.
  QStringList Ask(const char* command, int lines) const {
    for (int attempt = 0; attempt < 5; ++attempt) {
      QTcpSocket socket;
      socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port_));
      if (!socket.waitForConnected(5000)) continue;
      socket.write(QByteArray(command) + "\n");
      QByteArray reply;
      while (reply.count('\n') < lines && socket.waitForReadyRead(5000)) reply += socket.readAll();
      if (reply.count('\n') >= lines) return QString::fromLatin1(reply).split('\n', Qt::SkipEmptyParts);
    }
    return {};
  }

 private:
  int port_;
  QProcess process_;
  bool started_ = false;
};

// A peer on a loopback port that accepts rigctld's clients and answers every line with `reply`
// (nothing at all when it is empty); the first `dropped` connections it closes at once. Between
// replies it can say something unasked, and it counts the connections its clients dropped.
class FakeRigctld {
 public:
  explicit FakeRigctld(QByteArray reply, int dropped = 0) : reply_(std::move(reply)), dropped_(dropped) {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* client = server_.nextPendingConnection()) {
        if (dropped_ > 0) {
          --dropped_;
          client->close();
          continue;
        }
        clients_.push_back(client);
        QObject::connect(client, &QTcpSocket::disconnected, client, [this] { ++disconnections_; });
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] {
          lines_ += client->readAll();
          if (!reply_.isEmpty()) client->write(reply_);
        });
      }
    });
  }
  int Port() const { return server_.serverPort(); }
  const QByteArray& Lines() const { return lines_; }
  int Disconnections() const { return disconnections_; }
  void SayUnasked(const QByteArray& bytes) {
    for (const QPointer<QTcpSocket>& client : clients_) {
      if (client && client->state() == QAbstractSocket::ConnectedState) client->write(bytes);
    }
  }

 private:
  QTcpServer server_;
  QByteArray reply_;
  int dropped_;
  QByteArray lines_;
  std::vector<QPointer<QTcpSocket>> clients_;
  int disconnections_ = 0;
};

// A peer that answers the first line with a stream of bytes without a line end, 64 KB at a time as
// its client takes them, until the client drops it (or 64 MB have gone, so the test always ends).
class StreamingRigctld {
 public:
  StreamingRigctld() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* client = server_.nextPendingConnection()) {
        QObject::connect(client, &QTcpSocket::disconnected, client, [this] { dropped_ = true; });
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] {
          client->readAll();
          if (sent_ == 0) Stream(client);
        });
        QObject::connect(client, &QTcpSocket::bytesWritten, client, [this, client] {
          if (client->bytesToWrite() == 0) Stream(client);
        });
      }
    });
  }
  int Port() const { return server_.serverPort(); }
  bool Dropped() const { return dropped_; }
  qint64 Sent() const { return sent_; }

 private:
  void Stream(QTcpSocket* client) {
    if (dropped_ || sent_ >= 64 * 1024 * 1024 || client->state() != QAbstractSocket::ConnectedState) return;
    const QByteArray chunk(64 * 1024, '7');
    sent_ += client->write(chunk);
  }

  QTcpServer server_;
  qint64 sent_ = 0;
  bool dropped_ = false;
};

class HamlibRigTest : public ::testing::Test {
 protected:
  HamlibRigTest() {
    settings.use = true;
    settings.maker = DialectRow(RigDialect::Hamlib).storedMaker;
    QObject::connect(&rig, &RigControl::statusText, [this](const QString& text) { messages << text; });
  }
  // A transfer and its end: every line answered, or the rest dropped after a failure.
  // The settings as they stand are handed over first, as the application does at every change.
  void Transfer(double megahertz, const char* mode) {
    rig.Configure(settings);
    rig.SetRig(megahertz, mode);
    // Asynchronous: the call returns before rigctld has answered.
    EXPECT_TRUE(rig.Busy());
    EXPECT_TRUE(WaitUntil([&] { return !rig.Busy(); }, std::chrono::seconds(10)));
  }

  RigSettings settings;
  CompanionSender companion;
  RigControl rig{companion};
  QStringList messages;
};

TEST_F(HamlibRigTest, TransfersTuneHamlibsDummyRadio) {
  settings.port = FreeLoopbackPort();
  DummyRigctld rigctld(settings.port);
  ASSERT_TRUE(rigctld.Started()) << "rigctld (Debian package libhamlib-utils) did not start";
  struct Case {
    double megahertz;
    const char* mode;
    const char* hertz;
    const char* hamlibMode;
  };
  const Case cases[] = {
      {14.025, "CW", "14025000", "CW"},    {7.1, "SSB", "7100000", "LSB"},
      {14.2, "SSB", "14200000", "USB"},    {14.074, "FT8", "14074000", "PKTUSB"},
      {145.5, "FM", "145500000", "FM"},    {3.8, "AM", "3800000", "AM"},
      {14.08, "RTTY", "14080000", "RTTY"}, {21.0745, "SSTV", "21074500", "RTTY"},  // mode unknown: kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hertz) + " " + c.mode);
    Transfer(c.megahertz, c.mode);
    EXPECT_EQ(rigctld.Ask("f", 1), QStringList{c.hertz});
    const QStringList mode = rigctld.Ask("m", 2);
    ASSERT_FALSE(mode.isEmpty());
    EXPECT_EQ(mode.front(), c.hamlibMode);
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

  // Direct control off, or the companion driving the radio: nothing is sent.
  settings.use = false;
  rig.Configure(settings);
  rig.SetRig(10.1, "CW");
  EXPECT_FALSE(rig.Busy());
  settings.use = settings.viaCompanion = true;
  rig.Configure(settings);
  rig.SetRig(10.1, "CW");
  EXPECT_FALSE(rig.Busy());
  EXPECT_EQ(rigctld.Ask("f", 1), QStringList{"21074500"});
}

TEST_F(HamlibRigTest, ARefusedSilentOrComplainingRigctldIsReportedAndTheNextTransferTriesAgain) {
  settings.port = FreeLoopbackPort();
  Transfer(14.025, "CW");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.takeFirst(), QStringLiteral("Hamlib rigctld (127.0.0.1:%1) に接続できません").arg(settings.port));
  // The status line's words for each failure, kept until a transfer goes through.
  const auto failureWords = [this] { return rig.LastFailure() ? rig.LastFailure()->words : QString(); };
  EXPECT_EQ(failureWords(), QStringLiteral("接続できません"));

  // rigctld started since: the next transfer reaches it.
  {
    DummyRigctld rigctld(settings.port);
    ASSERT_TRUE(rigctld.Started());
    Transfer(7.025, "CW");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(rigctld.Ask("f", 1), QStringList{"7025000"});
    EXPECT_FALSE(rig.LastFailure());
  }

  FakeRigctld silent{QByteArray()};
  settings.port = silent.Port();  // a new address: the old connection goes
  Transfer(14.025, "CW");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.takeFirst(),
            QStringLiteral("Hamlib rigctld (127.0.0.1:%1) から応答がありません").arg(silent.Port()));
  EXPECT_EQ(silent.Lines(), "M CW 0\n");  // the rest was dropped, not written
  EXPECT_EQ(failureWords(), QStringLiteral("応答なし"));

  FakeRigctld complaining{"RPRT -11\n"};
  settings.port = complaining.Port();
  Transfer(14.074, "FT8");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.takeFirst(), QStringLiteral("Hamlib rigctld がエラーを返しました: RPRT -11 (M PKTUSB 0)"));
  EXPECT_EQ(complaining.Lines(), "M PKTUSB 0\n");
  EXPECT_EQ(failureWords(), QStringLiteral("RPRT -11"));
  EXPECT_EQ(rig.LastFailure()->message, QStringLiteral("Hamlib rigctld がエラーを返しました: RPRT -11 (M PKTUSB 0)"));
}

// rigctld now and then closes a new connection before it reads: the transfer connects again, once.
TEST_F(HamlibRigTest, AConnectionClosedAtOnceIsMadeAgainOncePerTransfer) {
  FakeRigctld closingOnce{"RPRT 0\n", 1};
  settings.port = closingOnce.Port();
  Transfer(14.025, "CW");
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  EXPECT_EQ(closingOnce.Lines(), "M CW 0\nF 14025000\n");

  FakeRigctld closingAlways{"RPRT 0\n", 1000};
  settings.port = closingAlways.Port();
  Transfer(14.025, "CW");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.takeFirst(),
            QStringLiteral("Hamlib rigctld (127.0.0.1:%1) に接続できません").arg(closingAlways.Port()));
}

// A peer that is no rigctld must not grow the program: a reply that runs on without a line end is
// cut at 64 KB, and bytes nobody asked for (between transfers, or after a reply) end the connection.
TEST_F(HamlibRigTest, APeerThatStreamsOrSpeaksUnaskedIsDropped) {
  StreamingRigctld streaming;
  settings.port = streaming.Port();
  Transfer(14.025, "CW");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.takeFirst(),
            QStringLiteral("Hamlib rigctld (127.0.0.1:%1) の応答が長すぎるため切断しました").arg(streaming.Port()));
  EXPECT_TRUE(WaitUntil([&] { return streaming.Dropped(); }, std::chrono::seconds(10)));
  EXPECT_LT(streaming.Sent(), 64 * 1024 * 1024);

  // Unasked bytes between transfers: the connection goes without a word; the next transfer makes
  // a new one and is answered as usual.
  FakeRigctld chatty{"RPRT 0\n"};
  settings.port = chatty.Port();
  Transfer(14.025, "CW");
  EXPECT_EQ(chatty.Disconnections(), 0);
  chatty.SayUnasked("hello\n");
  EXPECT_TRUE(WaitUntil([&] { return chatty.Disconnections() == 1; }, std::chrono::seconds(10)));
  Transfer(7.025, "CW");
  EXPECT_EQ(chatty.Lines(), "M CW 0\nF 14025000\nM CW 0\nF 7025000\n");
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// The real program: a transfer of a logged spot with RigDirect Maker=5 tunes the dummy radio.
TEST(HamlibFromATransfer, ATransferWithTheHamlibDialectTunesRigctld) {
  QApplication::setQuitOnLastWindowClosed(false);
  const int port = FreeLoopbackPort();
  DummyRigctld rigctld(port);
  ASSERT_TRUE(rigctld.Started());
  QTemporaryDir folder;
  const std::string ini = folder.path().toStdString() + "/tarnwick.ini";
  std::ofstream(ini, std::ios::binary) << "[RigDirect]\r\nUse=1\r\nMaker=5\r\nHost=127.0.0.1\r\nPort=" +
                                              std::to_string(port) + "\r\n";
  test::StartedApplication window =
      test::StartApplication(QStringList{"tarnwick"}, ini, folder.path().toStdString() + "/secret.key");
  window->StopTimer();
  window->Timer1Timer();  // the first tick, which opens a serial port, leaves rigctld alone
  EXPECT_FALSE(window.app->Rig().PortOpen());
  window.app->TransferLogLine("1___48233 26/12/14 21:38 JA6GPR 14,025.0 CW 4101 佐賀県佐賀市");
  EXPECT_TRUE(WaitUntil([&] { return rigctld.Ask("f", 1) == QStringList{"14025000"}; }, std::chrono::seconds(10)));
  EXPECT_EQ(rigctld.Ask("m", 2).value(0), "CW");
  window->close();
}

}  // namespace
}  // namespace tarnwick
