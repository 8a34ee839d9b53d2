// The telnet command server as it runs in the program: started from the command line of the main
// window, driven by a real TCP client, working the window's own controls; and the real program,
// whose password must not stay readable in its command line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <memory>

#include "acquire/feed_spot_runner.h"
#include "acquire/fetch_test_support.h"
#include "acquire/patrol_cycle.h"
#include "app/application_test_support.h"
#include "app/settings_dialog.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/status_line.h"
#include "extract/spot_log_model.h"
#include "remote/telnet_server.h"
#include "text/cp932.h"
#include "text/shown_text.h"

namespace tarnwick {
namespace {

using test::HttpResponse;
using test::LocalHttpServer;
using test::WaitUntil;

quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

class MainWindowTelnet : public ::testing::Test {
 protected:
  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    port = FreePort();
    window = test::StartApplication(QStringList{"tarnwick", QStringLiteral("/telnet=%1").arg(port), "/PASS= Secret "},
                                    folder.path().toStdString() + "/tarnwick.ini",
                                    folder.path().toStdString() + "/secret.key");
    window->Timer1()->stop();
  }

  // Everything the server sent since the last call, as text.
  QString Received() {
    WaitUntil([&] { return client.bytesAvailable() > 0; }, std::chrono::milliseconds(3000));
    QByteArray bytes;
    // Replies come after the server's 100 ms read wait; collect until the line goes quiet.
    while (WaitUntil([&] { return client.bytesAvailable() > 0; }, std::chrono::milliseconds(400))) {
      bytes += client.readAll();
    }
    return QString::fromStdString(Cp932ToUtf8(bytes.toStdString()));
  }
  void Send(const QString& line) {
    std::string bytes = Utf8ToCp932(line.toStdString()) + "\r\n";
    client.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  void LogIn() {
    client.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(WaitUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }));
    ASSERT_TRUE(Received().contains("QRZ?"));
    Send("secret");
    Received();
    ASSERT_TRUE(window.app->TelnetListener().TelnetLoggedIn());
  }

  QTemporaryDir folder;
  quint16 port = 0;
  test::StartedApplication window;
  QTcpSocket client;
};

TEST_F(MainWindowTelnet, CommandsWorkTheWindowsOwnControls) {
  ASSERT_TRUE(window.app->TelnetListener().IsListening());
  LogIn();
  auto* list2 = window->findChild<QPlainTextEdit*>("Memo_List2");
  Send("A 2 JA1ABC 東京");
  Received();
  EXPECT_EQ(list2->toPlainText(), QStringLiteral("JA1ABC 東京"));

  Send("x on3");  // any letter case
  Received();
  EXPECT_TRUE(window->findChild<QRadioButton*>("radioTimeSel_3min")->isChecked());
  EXPECT_TRUE(window.app->Runner().AutoPatrolArmed());  // the button's own handler ran

  Send("M ON");
  Received();
  EXPECT_TRUE(window->findChild<QCheckBox*>("chkMail")->isChecked());
  EXPECT_FALSE(window->findChild<QLineEdit*>("edtStatus")->text().isEmpty());
}

TEST_F(MainWindowTelnet, CommandsAreAnsweredWhileTheSettingsDialogIsOpen) {
  LogIn();
  window.app->ShowSettingsDialog();
  ASSERT_TRUE(window.app->SettingsDialog().isVisible());  // open, and the event loop is ours
  Send("R");
  EXPECT_TRUE(Received().contains("Z CFG"));
  window.app->SettingsDialog().close();
}

TEST_F(MainWindowTelnet, ACheckCycleRepliesWhenItHasEnded) {
  LocalHttpServer site;
  site.SetRoute("/page", {LocalHttpServer::Behaviour::Hold, HttpResponse(200, "<html></html>")});
  window->findChild<QLineEdit*>("edtURL1")->setText(QString::fromStdString(site.Url("/page")));
  LogIn();
  Send("T U1");
  ASSERT_TRUE(WaitUntil([&] { return site.RequestCount("/page") == 1; }));
  EXPECT_EQ(Received(), QStringLiteral("T U1\r\n"));  // the echo only: no reply until the page has come
  site.Release();
  ASSERT_TRUE(WaitUntil([&] { return client.bytesAvailable() > 0; }));
  EXPECT_FALSE(Received().isEmpty());
  EXPECT_FALSE(window.app->Runner().Busy());
}

// "R" ends with a line per URL and its last check: an error page, a refused connection, and a URL
// not checked since the start, in the program's own (Japanese) words.
TEST_F(MainWindowTelnet, StatusEndsWithTheLastCheckOfEveryUrl) {
  LocalHttpServer site;  // answers 404 for a page it does not have
  window->findChild<QLineEdit*>("edtURL1")->setText(QString::fromStdString(site.Url("/gone")));
  window->findChild<QLineEdit*>("edtURL2")->setText(QStringLiteral("http://127.0.0.1:%1/").arg(FreePort()));
  LogIn();
  for (const char* check : {"T U1", "T U2"}) {
    Send(check);
    ASSERT_TRUE(WaitUntil([&] { return client.bytesAvailable() > 0 && !window.app->Runner().Busy(); }));
    Received();
  }
  Send("R");
  const QString reply = Received();
  const QRegularExpression urlLines(
      "    Z CFG (ON|OFF)\r\n"
      "    URL1 \\d\\d:\\d\\d:\\d\\d HTTP 404\r\n"
      "    URL2 \\d\\d:\\d\\d:\\d\\d 接続拒否\r\n"
      "    URL3 未確認\r\n\r\n$");
  EXPECT_TRUE(urlLines.match(reply).hasMatch()) << reply.toStdString();
}

// Every text of the core marked, as another language would change it.
std::string Marked(const char*, const char* source) { return std::string("[en]") + source; }

// The lines of "R" that the window shows too are the same in every language: the window shows
// them translated, telnet gets the source texts.
TEST_F(MainWindowTelnet, TheStatusLinesOfRAreTheSameInEveryLanguage) {
  struct Translated {
    Translated() { InstallUiTranslator(&Marked); }
    ~Translated() { InstallUiTranslator(nullptr); }
  } translated;
  window->findChild<QLineEdit*>("edtURL2")->setText(QStringLiteral("http://127.0.0.1:%1/").arg(FreePort()));
  FeedsSettings feeds;
  feeds.feeds[0].on = true;  // without a host: the feed says what is missing
  window.app->Feeds().Configure(feeds);
  LogIn();
  Send("T U2");
  ASSERT_TRUE(WaitUntil([&] { return client.bytesAvailable() > 0 && !window.app->Runner().Busy(); }));
  Received();
  EXPECT_TRUE(window->findChild<QLineEdit*>("edtStatus")->text().endsWith(" [en]接続拒否"))
      << window->findChild<QLineEdit*>("edtStatus")->text().toStdString();
  const QLabel* feed = window->StatusBarLine().ItemLabel("F1");
  ASSERT_NE(feed, nullptr);
  EXPECT_TRUE(feed->toolTip().contains("([en]ホスト・ポート・コールサインを設定してください)"))
      << feed->toolTip().toStdString();
  Send("R");
  const QString reply = Received();
  const QRegularExpression stateLines(
      "    F1 停止 \\(ホスト・ポート・コールサインを設定してください\\)\r\n"
      "    URL1 未確認\r\n"
      "    URL2 \\d\\d:\\d\\d:\\d\\d 接続拒否\r\n"
      "    URL3 未確認\r\n\r\n$");
  EXPECT_TRUE(stateLines.match(reply).hasMatch()) << reply.toStdString();
  EXPECT_FALSE(reply.contains("[en]")) << reply.toStdString();
}

// "D LOG" reads the spot log itself: lines not yet shown in the views are there.
TEST_F(MainWindowTelnet, DLogReadsTheSpotLog) {
  window.app->Log().SetLines({"1___101 24/05/01 JA1ABC 7025.0 CW"});
  ASSERT_NE(window->ViewLines(2).value(0), QStringLiteral("1___101 24/05/01 JA1ABC 7025.0 CW"));
  LogIn();
  Send("D LOG");
  const QString reply = Received();
  EXPECT_TRUE(reply.contains("1___101 24/05/01 JA1ABC 7025.0 CW")) << reply.toStdString();
}

TEST_F(MainWindowTelnet, AWrongPasswordClosesTheConnection) {
  client.connectToHost(QHostAddress::LocalHost, port);
  ASSERT_TRUE(WaitUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }));
  Received();
  Send("wrong");
  EXPECT_TRUE(WaitUntil([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
}

// edtStatus tells the server's socket events in the window's words, every word the server has;
// a text that is no such word is shown as it comes.
TEST_F(MainWindowTelnet, TheServersEventsShowInTheWindowsWords) {
  auto* status = window->findChild<QLineEdit*>("edtStatus");
  EXPECT_EQ(status->text(), QStringLiteral("待ち受け"));
  LogIn();
  client.disconnectFromHost();
  EXPECT_TRUE(WaitUntil([&] { return status->text() == QStringLiteral("切断"); })) << status->text().toStdString();
  for (const char* word : {"Listen", "Accept", "Connect", "Disconnect", "Read", "Write", "Error"}) {
    window->ShowTelnetStatus(QString::fromLatin1(word));
    EXPECT_TRUE(status->text().contains(QRegularExpression("[\\x{3040}-\\x{9FFF}]")))
        << word << ": " << status->text().toStdString();
  }
  window->ShowTelnetStatus(QStringLiteral("Listening"));
  EXPECT_EQ(status->text(), QStringLiteral("Listening"));
}

// The real program, started from a copy in a folder of its own (so its settings file is
// private), with the telnet password on its command line or in its environment.
class RunningProgram {
 public:
  // `settings`: the settings file beside the copy, when not empty; `locale`: LANG for the program
  // (the other locale variables removed), when not empty.
  RunningProgram(const QStringList& arguments, const QString& environmentPassword = {},
                 const std::string& settings = {}, const QString& locale = {}) {
    const QString executable = folder_.path() + "/tarnwick";
    if (!QFile::copy(TARNWICK_EXE, executable)) return;
    if (!settings.empty()) test::WriteSettingsFile(folder_.path().toStdString() + "/tarnwick.ini", settings);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove(kTelnetPasswordVariable);
    if (!environmentPassword.isEmpty()) environment.insert(kTelnetPasswordVariable, environmentPassword);
    if (!locale.isEmpty()) {
      for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) environment.remove(variable);
      environment.insert("LANG", locale);
    }
    process_.setProcessEnvironment(environment);
    process_.start(executable, arguments);
    process_.waitForStarted(10000);
  }
  ~RunningProgram() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }

  QByteArray CommandLine() const {
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(process_.processId()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Connects once the program listens; the prompt has come.
  bool Connect(QTcpSocket& client, quint16 port) {
    return WaitUntil(
        [&] {
          if (process_.state() != QProcess::Running) return true;
          if (client.state() == QAbstractSocket::UnconnectedState) client.connectToHost(QHostAddress::LocalHost, port);
          return client.bytesAvailable() > 0 && client.peek(64).contains("QRZ?");
        },
        std::chrono::seconds(30));
  }

 private:
  QTemporaryDir folder_;
  QProcess process_;
};

// Logs in and returns what the server said to the password.
QByteArray LogInWith(QTcpSocket& client, const QByteArray& password) {
  client.readAll();
  client.write(password + "\r\n");
  QByteArray received;
  WaitUntil([&] {
    received += client.readAll();
    return received.contains("Hello de Tarnwick") || client.state() == QAbstractSocket::UnconnectedState;
  });
  return received;
}

// Everything the server sends until the line goes quiet.
QByteArray ReplyTo(QTcpSocket& client, const QByteArray& command) {
  client.write(command + "\r\n");
  QByteArray reply;
  WaitUntil([&] { return client.bytesAvailable() > 0; }, std::chrono::milliseconds(5000));
  while (WaitUntil([&] { return client.bytesAvailable() > 0; }, std::chrono::milliseconds(500))) reply += client.readAll();
  return reply;
}

// The real program started on an English desktop and on a Japanese one answers every command with
// the same bytes, a check's outcome included, though its windows speak the desktop's language.
TEST(TelnetInEveryLanguage, TheRealProgramRepliesAlikeOnAnEnglishAndAJapaneseDesktop) {
  QTcpServer closed;  // a port that refuses: URL1's check fails the same way for both
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const quint16 refusing = closed.serverPort();
  closed.close();
  const std::string settings = std::string(test::ini::kNoAlerts) + test::ini::FirstUrl("http://127.0.0.1:" +
                               std::to_string(refusing) + "/spots") + "[List1]\r\nList=東京\r\n";
  auto conversation = [&](const QString& locale) {
    const quint16 port = FreePort();
    RunningProgram program({QStringLiteral("/telnet=%1").arg(port), "/pass=secret"}, {}, settings, locale);
    QTcpSocket client;
    if (!program.Connect(client, port)) return QByteArray("no telnet server");
    QByteArray replies = LogInWith(client, "secret");
    for (const char* utf8 : {"?", "T U1", "R", "D LOG", "D 0", "A 2 JA1ABC 大阪", "D 2", "Z CFG", "nonsense"}) {
      const QByteArray command = QByteArray::fromStdString(Utf8ToCp932(utf8));
      replies += "> " + command + "\n" + ReplyTo(client, command);
    }
    // The two runs check URL1 at other moments.
    // (Latin-1 keeps every byte as one character, so the Shift_JIS text is compared as bytes.)
    return QString::fromLatin1(replies)
        .replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d")), QStringLiteral("hh:mm:ss"))
        .toLatin1();
  };
  const QByteArray english = conversation(QStringLiteral("en_US.UTF-8"));
  const QByteArray japanese = conversation(QStringLiteral("ja_JP.UTF-8"));
  EXPECT_EQ(english, japanese);
  // The conversation really happened, with the check's outcome in the source words.
  const std::string text = Cp932ToUtf8(japanese.toStdString());
  EXPECT_NE(text.find("URL1 "), std::string::npos) << text;
  EXPECT_NE(text.find("接続拒否"), std::string::npos) << text;
  EXPECT_NE(text.find("大阪"), std::string::npos) << text;
}

TEST(TelnetPassword, LeavesTheCommandLineOfTheRunningProgram) {
  const quint16 port = FreePort();
  RunningProgram program({QStringLiteral("/telnet=%1").arg(port), "/pass=secret"});
  QTcpSocket client;
  ASSERT_TRUE(program.Connect(client, port));
  const QByteArray commandLine = program.CommandLine();
  EXPECT_TRUE(commandLine.contains(QStringLiteral("/telnet=%1").arg(port).toUtf8())) << commandLine.toStdString();
  EXPECT_FALSE(commandLine.contains("secret")) << commandLine.toStdString();
  EXPECT_TRUE(commandLine.contains("/pass=xxxxxx"));
  EXPECT_TRUE(LogInWith(client, "secret").contains("Hello de Tarnwick"));
}

TEST(TelnetPassword, ComesFromTheEnvironmentWithoutPassOption) {
  const quint16 port = FreePort();
  RunningProgram program({QStringLiteral("/telnet=%1").arg(port)}, "from-env");
  QTcpSocket client;
  ASSERT_TRUE(program.Connect(client, port));
  EXPECT_FALSE(program.CommandLine().contains("from-env"));
  EXPECT_TRUE(LogInWith(client, "from-env").contains("Hello de Tarnwick"));
}

}  // namespace
}  // namespace tarnwick
