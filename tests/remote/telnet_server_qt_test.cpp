// The telnet server with real TCP clients on 127.0.0.1, and once with the system's telnet
// program, against the fake main window of the command tests.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTcpSocket>
#include <memory>

#include "acquire/fetch_test_support.h"
#include "remote/fake_command_host.h"
#include "remote/telnet_server.h"

namespace tarnwick {
namespace {

using test::FakeCommandHost;
using test::Sjis;
using test::WaitUntil;
using namespace std::chrono_literals;

QByteArray Bytes(const std::string& text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

const QByteArray kOfferAndPrompt = "\xFF\xFB\x01\xFF\xFB\x03QRZ?\r\n";

// A raw TCP client that keeps everything it receives.
class Client {
 public:
  // `from`: the loopback address to connect from (Linux routes all of 127.0.0.0/8 locally).
  explicit Client(quint16 port, const QHostAddress& from = QHostAddress()) {
    QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { received += socket_.readAll(); });
    QObject::connect(&socket_, &QTcpSocket::disconnected, [this] { closed = true; });
    if (!from.isNull()) socket_.bind(from);
    socket_.connectToHost(QHostAddress::LocalHost, port);
  }

  void Send(const QByteArray& bytes) { socket_.write(bytes); }
  bool WaitFor(const QByteArray& text) {
    return WaitUntil([&] { return received.contains(text); });
  }
  bool WaitClosed() {
    return WaitUntil([&] { return closed; });
  }
  // Prompt, password, help text; then `received` is emptied.
  bool LogIn() {
    if (!WaitFor("QRZ?\r\n")) return false;
    Send("secret\r\n");
    if (!WaitFor(Bytes(HelpText()))) return false;
    received.clear();
    return true;
  }
  // Sends a command line and waits for the end of its reply.
  bool Command(const QByteArray& line, const QByteArray& replyEnd) {
    Send(line + "\r\n");
    return WaitFor(replyEnd);
  }
  void Quit() { socket_.disconnectFromHost(); }
  // Served: the prompt came. Turned away: closed without a word.
  bool WaitServed() {
    WaitUntil([&] { return closed || received.contains("QRZ?\r\n"); });
    return received.contains("QRZ?\r\n");
  }
  bool WaitTurnedAway() { return WaitClosed() && received.isEmpty(); }
  quint16 LocalPort() const { return socket_.localPort(); }

  QByteArray received;
  bool closed = false;

 private:
  QTcpSocket socket_;
};

const QByteArray kStatusEnd = "Z CFG OFF\r\n\r\n";

class TelnetServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QObject::connect(&server, &TelnetServer::statusChanged, [this](const QString& word) { statuses << word; });
    server.SetTelnetPassword("Secret");
    ASSERT_TRUE(server.Listen(0, QHostAddress::LocalHost));
  }

  std::unique_ptr<Client> NewClient(const QHostAddress& from = QHostAddress()) {
    return std::make_unique<Client>(server.ServerPort(), from);
  }

  FakeCommandHost host;
  TelnetServer server{host};
  QStringList statuses;
};

TEST_F(TelnetServerTest, LoginCommandsAndQuit) {
  EXPECT_EQ(statuses, QStringList{"Listen"});
  // A settings reload activates the listening server again, without effect.
  EXPECT_TRUE(server.Listen(server.ServerPort(), QHostAddress::LocalHost));
  EXPECT_EQ(statuses, QStringList{"Listen"});

  auto client = NewClient();
  ASSERT_TRUE(client->WaitFor("QRZ?\r\n"));
  EXPECT_EQ(client->received, kOfferAndPrompt);
  EXPECT_TRUE(server.HasTelnetClient());
  EXPECT_FALSE(server.TelnetLoggedIn());
  client->received.clear();

  client->Send("SECRET\r\n");
  ASSERT_TRUE(client->WaitFor(Bytes(HelpText())));
  EXPECT_EQ(client->received, "******\r\n" + Bytes(HelpText()) + "\r\n");
  EXPECT_TRUE(server.TelnetLoggedIn());
  client->received.clear();

  ASSERT_TRUE(client->Command("a 2 JA1ABC", "\r\n\r\n"));
  EXPECT_EQ(client->received,
            "a 2 JA1ABC\r\n" + Bytes(Sjis("    List2に追加しました\r\n    List2   1: JA1ABC\r\n\r\n")));
  EXPECT_EQ(host.lists[1], test::Lines{"JA1ABC"});

  client->Send("q\r\n");
  ASSERT_TRUE(client->WaitClosed());
  EXPECT_FALSE(server.HasTelnetClient());
  for (const char* word : {"Accept", "Connect", "Read", "Disconnect"}) EXPECT_TRUE(statuses.contains(word)) << word;
}

TEST_F(TelnetServerTest, WrongPasswordClosesWithoutAWordAndTheNextClientIsServed) {
  TelnetLoginDelay::Clock::time_point now;
  server.SetClock([&] { return now; });
  auto guesser = NewClient();
  ASSERT_TRUE(guesser->WaitFor("QRZ?\r\n"));
  guesser->Send("secret!\r\n");
  ASSERT_TRUE(guesser->WaitClosed());
  EXPECT_EQ(guesser->received, kOfferAndPrompt + "*******\r\n");

  now += 1s;  // the wait after one failure
  auto client = NewClient();
  ASSERT_TRUE(client->LogIn());
  EXPECT_TRUE(client->Command("r", kStatusEnd));
}

TEST_F(TelnetServerTest, NoLoginWhileThePasswordIsEmpty) {
  server.SetTelnetPassword("");
  auto client = NewClient();
  ASSERT_TRUE(client->WaitFor("QRZ?\r\n"));
  client->Send("\r\n");
  ASSERT_TRUE(client->WaitClosed());
  EXPECT_EQ(client->received, kOfferAndPrompt + "\r\n");
}

TEST_F(TelnetServerTest, SecondClientIsClosedWithNoText) {
  auto first = NewClient();
  ASSERT_TRUE(first->LogIn());
  auto second = NewClient();
  ASSERT_TRUE(second->WaitClosed());
  EXPECT_EQ(second->received, "");
  // The client being served is not disturbed.
  EXPECT_TRUE(first->Command("r", kStatusEnd));
  EXPECT_FALSE(first->closed);
}

TEST_F(TelnetServerTest, RealTelnetClientNegotiatesAndLogsIn) {
  const QString telnet = QStandardPaths::findExecutable("telnet");
  if (telnet.isEmpty()) GTEST_SKIP() << "no telnet client installed";
  QProcess process;
  QByteArray shown;
  QObject::connect(&process, &QProcess::readyReadStandardOutput, [&] { shown += process.readAllStandardOutput(); });
  process.start(telnet, {"127.0.0.1", QString::number(server.ServerPort())});
  ASSERT_TRUE(WaitUntil([&] { return shown.contains("QRZ?"); }));
  process.write("secret\n");
  ASSERT_TRUE(WaitUntil([&] { return shown.contains("Hello de Tarnwick"); })) << shown.toStdString();
  process.write("u 1 on\n");
  EXPECT_TRUE(WaitUntil([&] { return host.urlPatrolled[0]; }));
  process.write("q\n");
  EXPECT_TRUE(WaitUntil([&] { return process.state() == QProcess::NotRunning; }));
  if (process.state() != QProcess::NotRunning) process.kill();
  process.waitForFinished(5000);
  // The echo showed stars, and the client did not echo the password itself.
  EXPECT_TRUE(shown.contains("******"));
  EXPECT_FALSE(shown.toLower().contains("secret"));
}

TEST_F(TelnetServerTest, PatrolReplyComesWhenTheCycleHasFinished) {
  auto client = NewClient();
  ASSERT_TRUE(client->LogIn());
  client->Send("t u1\r\n");
  ASSERT_TRUE(WaitUntil([&] { return host.cycles.size() == 1; }));
  // Commands go on being served while the cycle runs.
  ASSERT_TRUE(client->Command("r", kStatusEnd));
  host.FinishNext();
  const QByteArray reply = Bytes(Sjis("    URL1巡回テストを実行しました\r\n\r\n"));
  ASSERT_TRUE(client->WaitFor(reply));
  EXPECT_TRUE(client->received.endsWith(kStatusEnd + reply));
}

TEST_F(TelnetServerTest, PatrolReplyOfAClientThatQuitIsNotSentToTheNext) {
  auto first = NewClient();
  ASSERT_TRUE(first->LogIn());
  first->Send("t u1\r\n");
  ASSERT_TRUE(WaitUntil([&] { return host.cycles.size() == 1; }));
  first->Quit();
  ASSERT_TRUE(WaitUntil([&] { return !server.HasTelnetClient(); }));

  auto next = NewClient();
  ASSERT_TRUE(next->LogIn());
  host.FinishNext();
  ASSERT_TRUE(next->Command("r", kStatusEnd));
  EXPECT_FALSE(next->received.contains(Bytes(Sjis("巡回"))));
}

TEST_F(TelnetServerTest, ClientThatNeverSendsIsClosedAfterTheLoginTime) {
  server.SetLoginTimeout(std::chrono::milliseconds(200));
  auto silent = NewClient();
  ASSERT_TRUE(silent->WaitClosed());
  EXPECT_EQ(silent->received, kOfferAndPrompt);
  auto client = NewClient();
  ASSERT_TRUE(client->LogIn());
  EXPECT_TRUE(client->Command("r", kStatusEnd));
}

TEST_F(TelnetServerTest, HalfLineOfAClientThatLeftIsNotPartOfTheNextLogin) {
  auto first = NewClient();
  ASSERT_TRUE(first->LogIn());
  first->Send("a 1 ab");
  ASSERT_TRUE(first->WaitFor("a 1 ab"));
  first->Quit();
  ASSERT_TRUE(WaitUntil([&] { return !server.HasTelnetClient(); }));

  auto next = NewClient();
  ASSERT_TRUE(next->LogIn());
  EXPECT_TRUE(host.lists[0].empty());
}

TEST_F(TelnetServerTest, FloodWithoutLineEndIsDiscardedAndServingGoesOn) {
  host.lists[0] = {"ja1", "*ja2"};
  auto client = NewClient();
  ASSERT_TRUE(client->LogIn());
  const QByteArray flood(10 * 1024 * 1024, 'x');
  client->Send(flood);
  // The whole flood is echoed, with the invalid-command reply for each read that passed 1000
  // bytes.
  ASSERT_TRUE(
      WaitUntil([&] { return client->received.size() >= flood.size() && client->received.count('x') == flood.size(); },
                std::chrono::seconds(120)));
  EXPECT_TRUE(client->received.contains(Bytes(Sjis("\r\n    不正なコマンドです\r\n\r\n"))));
  // What the last read left in TelnetLine ends with this line end (an empty line when nothing
  // was left); then commands are served as before.
  client->received.clear();
  client->Send("\r\n");
  ASSERT_TRUE(WaitUntil([&] { return client->received.endsWith("\r\n\r\n"); }));
  ASSERT_TRUE(client->Command("r", kStatusEnd));
  EXPECT_EQ(host.lists[0], (test::Lines{"ja1", "*ja2"}));
}

TEST_F(TelnetServerTest, AClientThatSendsAheadHasEveryLineServedInOrder) {
  auto client = NewClient();
  ASSERT_TRUE(client->WaitFor("QRZ?\r\n"));
  // The password and a command in one packet: logged in, then the command answered.
  client->Send("secret\r\nR\r\n");
  ASSERT_TRUE(client->WaitFor(kStatusEnd));
  EXPECT_TRUE(client->received.contains(Bytes(HelpText())));
  EXPECT_TRUE(server.TelnetLoggedIn());
  // Four commands read together: four replies, no invalid-command reply.
  client->received.clear();
  client->Send("R\r\nR\r\nR\r\nR\r\n");
  ASSERT_TRUE(WaitUntil([&] { return client->received.count(kStatusEnd) == 4; }));
  EXPECT_FALSE(client->received.contains(Bytes(Sjis("不正なコマンドです"))));
}

TEST_F(TelnetServerTest, BinaryGarbageDoesNotStopTheServer) {
  host.lists[0] = {"ja1", "*ja2"};
  QByteArray garbage;
  for (int i = 0; i < 8192; ++i) garbage.append(static_cast<char>((i * 167 + (i >> 8) * 13) & 0xFF));

  // Before the login and after it; either is served with a reply or silence until it leaves.
  // Before the login its first line is a wrong password, which holds the address back a second.
  TelnetLoginDelay::Clock::time_point now;
  server.SetClock([&] { return now; });
  auto before = NewClient();
  ASSERT_TRUE(before->WaitFor("QRZ?\r\n"));
  before->Send(garbage);
  before->Quit();
  ASSERT_TRUE(WaitUntil([&] { return !server.HasTelnetClient(); }));
  now += std::chrono::seconds(1);

  auto during = NewClient();
  ASSERT_TRUE(during->LogIn());
  during->Send(garbage);
  during->Quit();
  ASSERT_TRUE(WaitUntil([&] { return !server.HasTelnetClient(); }));

  auto after = NewClient();
  ASSERT_TRUE(after->LogIn());
  EXPECT_TRUE(after->Command("r", kStatusEnd));
  EXPECT_EQ(host.lists[0], (test::Lines{"ja1", "*ja2"}));
}

// The timer column of a connection's end in the system's table of TCP sockets: "02" while a
// keepalive timer runs on an idle connection, "00" when no timer runs; empty when not found.
QByteArray KernelTimerOf(quint16 localPort, quint16 remotePort) {
  QFile table("/proc/net/tcp");
  if (!table.open(QIODevice::ReadOnly)) return {};
  auto port = [](quint16 number) { return QByteArray::number(number, 16).toUpper().rightJustified(4, '0'); };
  for (const QByteArray& row : table.readAll().split('\n')) {
    // sl local_address rem_address st tx_queue:rx_queue tr:tm->when ...
    const QList<QByteArray> fields = row.simplified().split(' ');
    if (fields.size() > 5 && fields[1].endsWith(":" + port(localPort)) && fields[2].endsWith(":" + port(remotePort))) {
      return fields[5].left(2);
    }
  }
  return {};
}

TEST_F(TelnetServerTest, AcceptedConnectionsHaveKeepaliveOn) {
  if (!QFile::exists("/proc/net/tcp")) GTEST_SKIP() << "no /proc/net/tcp";
  auto client = NewClient();
  ASSERT_TRUE(client->WaitFor("QRZ?\r\n"));
  // Once the prompt has been acknowledged, the keepalive timer is the one left on the server's end.
  EXPECT_TRUE(WaitUntil([&] { return KernelTimerOf(server.ServerPort(), client->LocalPort()) == "02"; }, 5s))
      << KernelTimerOf(server.ServerPort(), client->LocalPort()).toStdString();
}

// Replies leave at once (no Nagle delay behind the client's delayed acknowledgement), but never
// before the documented 100 ms read wait.
TEST_F(TelnetServerTest, RepliesLeaveWithoutDelayAndNeverBeforeTheReadWait) {
  auto client = NewClient();
  ASSERT_TRUE(client->LogIn());
  const QTcpSocket* served = server.ClientSocket();
  ASSERT_NE(served, nullptr);
  ASSERT_EQ(served->peerPort(), client->LocalPort());
  int noDelay = 0;
  socklen_t size = sizeof noDelay;
  ASSERT_EQ(getsockopt(static_cast<int>(served->socketDescriptor()), IPPROTO_TCP, TCP_NODELAY, &noDelay, &size), 0);
  EXPECT_NE(noDelay, 0);

  for (int round = 0; round < 10; ++round) {
    QElapsedTimer sent;
    sent.start();
    ASSERT_TRUE(client->Command("r", kStatusEnd));
    EXPECT_GE(sent.elapsed(), 100) << round;
    client->received.clear();
  }
}

TEST_F(TelnetServerTest, LoggedInClientThatStaysSilentIsToldAndClosed) {
  server.SetIdleTimeout(2s);
  auto client = NewClient();
  ASSERT_TRUE(client->LogIn());
  // Commands keep it open past the limit.
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(client->Command("r", kStatusEnd));
    WaitUntil([] { return false; }, 400ms);
  }
  EXPECT_FALSE(client->closed);
  client->received.clear();
  ASSERT_TRUE(client->WaitClosed());
  EXPECT_EQ(client->received, Bytes(Sjis("    タイムアウトしました\r\n")));
  EXPECT_FALSE(server.HasTelnetClient());
  EXPECT_TRUE(NewClient()->LogIn());
}

TEST_F(TelnetServerTest, FailedLoginsHoldTheirAddressBackForADoublingDelay) {
  TelnetLoginDelay::Clock::time_point now;
  server.SetClock([&] { return now; });
  const QHostAddress other("127.0.0.2");
  auto failFrom = [&](const QHostAddress& from) {
    auto guesser = NewClient(from);
    if (!guesser->WaitServed()) return false;
    guesser->Send("guess\r\n");
    return guesser->WaitClosed();
  };

  ASSERT_TRUE(failFrom(QHostAddress::LocalHost));
  EXPECT_TRUE(NewClient()->WaitTurnedAway());
  // Another address is served, and its own failure does not hold this one back longer.
  auto otherClient = NewClient(other);
  ASSERT_TRUE(otherClient->LogIn());
  otherClient->Quit();
  ASSERT_TRUE(WaitUntil([&] { return !server.HasTelnetClient(); }));
  ASSERT_TRUE(failFrom(other));

  now += 999ms;
  EXPECT_TRUE(NewClient()->WaitTurnedAway());
  now += 1ms;
  ASSERT_TRUE(failFrom(QHostAddress::LocalHost));  // the second failure: 2 s
  now += 1999ms;
  EXPECT_TRUE(NewClient()->WaitTurnedAway());
  now += 1ms;
  auto client = NewClient();
  ASSERT_TRUE(client->LogIn());  // forgets the failures
  client->Quit();
  ASSERT_TRUE(WaitUntil([&] { return !server.HasTelnetClient(); }));
  ASSERT_TRUE(failFrom(QHostAddress::LocalHost));  // 1 s again
  now += 1s;
  EXPECT_TRUE(NewClient()->WaitServed());
}

TEST_F(TelnetServerTest, ClientThatHasNotLoggedInGivesWayToTheNext) {
  auto waiting = NewClient();
  ASSERT_TRUE(waiting->WaitFor("QRZ?\r\n"));
  waiting->Send("sec");  // half a password, which must not become part of the next one
  ASSERT_TRUE(waiting->WaitFor("***"));
  auto client = NewClient();
  ASSERT_TRUE(client->WaitServed());
  ASSERT_TRUE(waiting->WaitClosed());
  EXPECT_EQ(waiting->received, kOfferAndPrompt + "***");
  ASSERT_TRUE(client->LogIn());
  EXPECT_TRUE(client->Command("r", kStatusEnd));
}

// The close of the last client and the next connection arrive together.
TEST_F(TelnetServerTest, ClientRightAfterTheCloseOfTheLastIsServed) {
  auto last = NewClient();
  ASSERT_TRUE(last->LogIn());
  for (int round = 0; round < 10; ++round) {
    // Closed by the client itself, or by the server for its "Q" still in the read wait.
    if (round % 2 == 0) {
      last->Quit();
    } else {
      last->Send("q\r\n");
    }
    auto next = NewClient();
    ASSERT_TRUE(next->WaitServed()) << "round " << round;
    ASSERT_TRUE(next->LogIn());
    last = std::move(next);
  }
}

}  // namespace
}  // namespace tarnwick
