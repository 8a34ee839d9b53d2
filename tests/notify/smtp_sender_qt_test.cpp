// The alert mail against a real SMTP server (aiosmtpd, started by each test on 127.0.0.1), with
// the status window attached as the program attaches it.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "acquire/fetch_test_support.h"
#include "notify/mail_status_window.h"
#include "notify/smtp_sender.h"
#include "notify/smtp_test_support.h"
#include "text/base64.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;

constexpr char kUser[] = "jr1abc";
constexpr char kPassword[] = "s3cret-pw";
const QString kCertificate = QStringLiteral(TARNWICK_FIXTURES_DIR "/acquire/localhost-cert.pem");
const QString kKey = QStringLiteral(TARNWICK_FIXTURES_DIR "/acquire/localhost-key.pem");

using test::LocalSmtpServer;
using test::WaitUntil;

MailSettings Settings(int port, bool authenticate) {
  MailSettings settings;
  settings.smtpHost = " 127.0.0.1 ";
  settings.port = std::to_string(port);
  settings.user = std::string(" ") + kUser + " ";
  settings.password = kPassword;
  settings.authenticate = authenticate;
  settings.to = "jr1abc@example.jp, jr1abc-mobile@example.ne.jp";
  settings.from = "tarnwick@example.jp";
  settings.fromName = "巡回局";
  settings.subject = "TARNWICK V2";
  return settings;
}

// What the status window and the signals showed of the attempts of one notifier.
class Watched {
 public:
  explicit Watched(SmtpOptions options = {}) : notifier(std::make_unique<MailNotifier>(std::move(options))) {
    window.Attach(*notifier);
    QObject::connect(notifier.get(), &MailNotifier::statusLine, [this](const QString& line) { allLines.append(line); });
    QObject::connect(notifier.get(), &MailNotifier::mailFinished, [this](bool sent, const QString& reason) {
      results.append({sent, reason});
    });
  }
  bool WaitForResults(int count) {
    return WaitUntil([&] { return results.size() >= count; }, 90s);
  }

  TForm3 window;
  std::unique_ptr<MailNotifier> notifier;
  QStringList allLines;
  QList<std::pair<bool, QString>> results;
};

void ExpectNoCredentials(const QStringList& lines) {
  for (const QString& line : lines) {
    for (const std::string& secret :
         {std::string(kUser), std::string(kPassword), Base64Encode(kUser), Base64Encode(kPassword)}) {
      EXPECT_FALSE(line.contains(QString::fromStdString(secret))) << line.toStdString();
    }
  }
}

class SmtpSenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qputenv("no_proxy", "127.0.0.1"); }
};

// Debug output of the mail category, collected while a test runs.
QStringList* g_debugLines = nullptr;
void CollectDebug(QtMsgType, const QMessageLogContext& context, const QString& message) {
  if (g_debugLines != nullptr && QByteArray(context.category) == "tarnwick.mail") g_debugLines->append(message);
}

TEST_F(SmtpSenderTest, TypicalAlertWithAuthLogin) {
  LocalSmtpServer server({"--user", kUser, "--password", kPassword});
  ASSERT_NE(server.Port(), 0);
  QStringList debugLines;
  g_debugLines = &debugLines;
  QLoggingCategory::setFilterRules(QStringLiteral("tarnwick.mail.debug=true"));
  const QtMessageHandler previous = qInstallMessageHandler(CollectDebug);

  Watched watched;
  const std::vector<std::string> lines = {"1___21:04 JA1XYZ 7.012 CW 千代田区 ｶﾞｲﾄﾞ\\r\\n",
                                          "__3_21:01 JO3DEF 21.010 CW 大阪市\\r\\n"};
  watched.notifier->SendAlertMail(Settings(server.Port(), true), lines, " 1'st(A)");
  EXPECT_TRUE(watched.results.isEmpty());  // returned at once; the dialogue runs on
  ASSERT_TRUE(watched.WaitForResults(1));
  qInstallMessageHandler(previous);
  QLoggingCategory::setFilterRules(QString());
  g_debugLines = nullptr;

  EXPECT_TRUE(watched.results[0].first) << watched.results[0].second.toStdString();
  ASSERT_TRUE(WaitUntil([&] { return server.Messages().size() == 1; }));
  const QJsonObject message = server.Messages()[0];
  EXPECT_EQ(message["mail_from"].toString(), "tarnwick@example.jp");
  EXPECT_EQ(message["rcpt_tos"].toArray(), QJsonArray({"jr1abc@example.jp", "jr1abc-mobile@example.ne.jp"}));
  ASSERT_EQ(server.Logins().size(), 1);
  EXPECT_EQ(server.Logins()[0]["mechanism"].toString(), "LOGIN");
  EXPECT_EQ(server.Logins()[0]["login"].toString(), kUser);
  EXPECT_EQ(server.Logins()[0]["password"].toString(), kPassword);

  const QString data = message["data"].toString();
  const qsizetype blank = data.indexOf("\r\n\r\n");
  ASSERT_GT(blank, 0);
  const QStringList headers = data.left(blank).split("\r\n");
  ASSERT_EQ(headers.size(), 9) << data.toStdString();
  EXPECT_EQ(headers[0], "From: =?iso-2022-jp?B?GyRCPWQyczZJGyhC?= <tarnwick@example.jp>");
  EXPECT_EQ(headers[1], "To: jr1abc@example.jp, jr1abc-mobile@example.ne.jp");
  EXPECT_EQ(headers[2], "Subject: TARNWICK V2 (2)  1'st(A)");
  EXPECT_TRUE(
      QRegularExpression(R"(^Date: \w{3}, \d\d \w{3} \d{4} \d\d:\d\d:\d\d [+-]\d{4}$)").match(headers[3]).hasMatch())
      << headers[3].toStdString();
  EXPECT_TRUE(QRegularExpression(R"(^Message-ID: <[0-9a-f.]+@example\.jp>$)").match(headers[4]).hasMatch())
      << headers[4].toStdString();
  EXPECT_EQ(headers.mid(5),
            QStringList({"X-Mailer: Tarnwick", "MIME-Version: 1.0", "Content-Type: text/plain; charset=iso-2022-jp",
                         "Content-Transfer-Encoding:7bit"}));
  EXPECT_EQ(data.mid(blank + 4),
            "1___21:04 JA1XYZ 7.012 CW \x1B$B@iBeED6h\x1B(B \x1B$B%+!+%$%H!+\x1B(B\r\n"
            "__3_21:01 JO3DEF 21.010 CW \x1B$BBg:e;T\x1B(B\r\n");

  const QStringList status = watched.window.StatusLines();
  ASSERT_FALSE(status.isEmpty());
  EXPECT_TRUE(status.front().startsWith("--  Send Mail status  ") && status.front().endsWith("  --"))
      << status.front().toStdString();
  EXPECT_TRUE(status.contains("C: AUTH LOGIN")) << status.join('\n').toStdString();
  EXPECT_GE(status.count("C: ****"), 2);
  EXPECT_TRUE(status.filter(QRegularExpression("^S: 235")).size() == 1) << status.join('\n').toStdString();
  EXPECT_EQ(status.back(), "--  メールを送信しました  --");
  ExpectNoCredentials(status);
  EXPECT_FALSE(debugLines.isEmpty());
  ExpectNoCredentials(debugLines);
}

// With "Auth." off nothing of the user name or password goes out, though the server offers AUTH.
TEST_F(SmtpSenderTest, WithoutAuthenticationOnlyTheMessage) {
  LocalSmtpServer server({"--user", kUser, "--password", kPassword});
  Watched watched;
  watched.notifier->btnChkMailClick(Settings(server.Port(), false), "", 0, "");
  ASSERT_TRUE(watched.WaitForResults(1));
  EXPECT_TRUE(watched.results[0].first) << watched.results[0].second.toStdString();
  ASSERT_TRUE(WaitUntil([&] { return server.Messages().size() == 1; }));
  EXPECT_FALSE(server.Messages()[0]["commands"].toArray().contains("AUTH"));
  EXPECT_TRUE(server.Logins().isEmpty());
  EXPECT_TRUE(watched.window.StatusLines().filter(QRegularExpression("^C: AUTH")).isEmpty());
}

// A refused login loses the mail quietly; the next alert tries again with its own mail.
TEST_F(SmtpSenderTest, RefusedLoginIsDroppedAndTheNextAlertTriesAgain) {
  LocalSmtpServer server({"--refuse-auth"});
  Watched watched;
  watched.notifier->btnChkMailClick(Settings(server.Port(), true), "A\\r\\n", 1, "");
  ASSERT_TRUE(watched.WaitForResults(1));
  EXPECT_FALSE(watched.results[0].first);
  const QStringList status = watched.window.StatusLines();
  EXPECT_TRUE(status.filter(QRegularExpression("^S: 535")).size() == 1) << status.join('\n').toStdString();
  EXPECT_TRUE(status.back().startsWith("--  メールを送信できませんでした: Login denied"))
      << status.back().toStdString();
  ExpectNoCredentials(status);

  watched.notifier->btnChkMailClick(Settings(server.Port(), true), "B\\r\\n", 1, "");
  ASSERT_TRUE(watched.WaitForResults(2));
  EXPECT_FALSE(watched.results[1].first);
  EXPECT_EQ(server.Logins().size(), 2);
  EXPECT_TRUE(server.Messages().isEmpty());
  ExpectNoCredentials(watched.allLines);
}

// Nothing listening, and a server that accepts but never answers: each attempt ends with its
// reason in the status window while the user-interface thread keeps running; a notifier
// destroyed in the middle of a dialogue ends it.
TEST_F(SmtpSenderTest, UnreachableAndSilentServers) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const int closedPort = closed.serverPort();
  closed.close();

  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  QList<QTcpSocket*> held;
  QObject::connect(&silent, &QTcpServer::newConnection, [&] { held.append(silent.nextPendingConnection()); });

  SmtpOptions options;
  options.responseTimeout = 1s;
  Watched watched(options);
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(50);

  watched.notifier->btnChkMailClick(Settings(closedPort, true), "", 1, "");
  ASSERT_TRUE(watched.WaitForResults(1));
  EXPECT_FALSE(watched.results[0].first);
  EXPECT_TRUE(watched.window.StatusLines().back().startsWith("--  メールを送信できませんでした: Couldn't connect"))
      << watched.window.StatusLines().join('\n').toStdString();

  watched.notifier->btnChkMailClick(Settings(silent.serverPort(), true), "", 1, "");
  const int ticksBefore = ticks;
  ASSERT_TRUE(watched.WaitForResults(2));
  EXPECT_FALSE(watched.results[1].first);
  EXPECT_TRUE(watched.results[1].second.contains("Timeout")) << watched.results[1].second.toStdString();
  EXPECT_GT(ticks, ticksBefore + 5);  // the event loop ran all along
  EXPECT_EQ(held.size(), 1);

  watched.notifier->btnChkMailClick(Settings(silent.serverPort(), true), "", 1, "");
  ASSERT_TRUE(WaitUntil([&] { return held.size() == 2; }));
  watched.notifier.reset();  // cancels the dialogue and joins its thread
  EXPECT_EQ(watched.results.size(), 2);
}

// Mails asked for while one is being sent wait for it, in order; beyond the limit one is dropped
// and the status window says so.
TEST_F(SmtpSenderTest, MailsWaitForTheOneBeingSent) {
  LocalSmtpServer server({});
  Watched watched;
  const int asked = static_cast<int>(MailNotifier::kMaxWaiting) + 2;
  for (int i = 1; i <= asked; ++i) {
    MailSettings settings = Settings(server.Port(), false);
    settings.subject = "Alert " + std::to_string(i);
    watched.notifier->btnChkMailClick(settings, "", 1, "");
  }
  EXPECT_TRUE(watched.notifier->Sending());
  EXPECT_EQ(watched.notifier->Waiting(), MailNotifier::kMaxWaiting);
  // Every request ends with one result, the dropped one too.
  ASSERT_TRUE(watched.WaitForResults(asked));
  EXPECT_EQ(std::count_if(watched.results.begin(), watched.results.end(), [](const auto& r) { return !r.first; }), 1);
  ASSERT_TRUE(WaitUntil([&] { return server.Messages().size() == asked - 1; }));
  for (int i = 0; i < asked - 1; ++i) {
    EXPECT_TRUE(
        server.Messages()[i]["data"].toString().contains(QStringLiteral("\r\nSubject: Alert %1\r\n").arg(i + 1)));
  }
  EXPECT_EQ(watched.allLines.filter("--  メールを破棄しました: ").size(), 1);
  EXPECT_EQ(watched.allLines.filter("--  次のメールはこの送信が終わるまで待ちます  --").size(), asked - 2);
  EXPECT_FALSE(watched.notifier->Sending());
}

// A server that offers STARTTLS gets the password only inside TLS, and only when its certificate
// can be verified; otherwise the mail fails with the certificate as its reason.
TEST_F(SmtpSenderTest, StartTlsWithVerifiedCertificateOnly) {
  LocalSmtpServer server(
      {"--user", kUser, "--password", kPassword, "--auth-require-tls", "--starttls", kCertificate, kKey});
  {
    Watched untrusted;  // the system's authorities do not know the test certificate
    untrusted.notifier->btnChkMailClick(Settings(server.Port(), true), "", 1, "");
    ASSERT_TRUE(untrusted.WaitForResults(1));
    EXPECT_FALSE(untrusted.results[0].first);
    EXPECT_TRUE(untrusted.window.StatusLines().back().contains("certificate"))
        << untrusted.window.StatusLines().join('\n').toStdString();
    EXPECT_TRUE(server.Logins().isEmpty());
  }
  SmtpOptions options;
  options.certificateAuthorityFile = kCertificate.toStdString();
  Watched trusted(options);
  trusted.notifier->btnChkMailClick(Settings(server.Port(), true), "", 1, "");
  ASSERT_TRUE(trusted.WaitForResults(1));
  EXPECT_TRUE(trusted.results[0].first) << trusted.window.StatusLines().join('\n').toStdString();
  ASSERT_TRUE(WaitUntil([&] { return server.Messages().size() == 1; }));
  EXPECT_TRUE(server.Messages()[0]["tls"].toBool());
  EXPECT_EQ(server.Messages()[0]["commands"].toArray(), QJsonArray({"EHLO", "STARTTLS", "EHLO", "AUTH"}));
  EXPECT_EQ(server.Logins().size(), 1);
  EXPECT_TRUE(trusted.window.StatusLines().contains("C: STARTTLS"));
  ExpectNoCredentials(trusted.allLines);
}

// On the implicit-TLS port (465 in the program) the dialogue is in TLS from the first byte.
TEST_F(SmtpSenderTest, ImplicitTlsPort) {
  LocalSmtpServer server({"--user", kUser, "--password", kPassword, "--implicit-tls", kCertificate, kKey});
  SmtpOptions options;
  options.certificateAuthorityFile = kCertificate.toStdString();
  options.implicitTlsPort = static_cast<std::uint16_t>(server.Port());
  Watched watched(options);
  watched.notifier->btnChkMailClick(Settings(server.Port(), true), "", 1, "");
  ASSERT_TRUE(watched.WaitForResults(1));
  EXPECT_TRUE(watched.results[0].first) << watched.window.StatusLines().join('\n').toStdString();
  ASSERT_TRUE(WaitUntil([&] { return server.Messages().size() == 1; }));
  EXPECT_TRUE(server.Messages()[0]["tls"].toBool());
  EXPECT_FALSE(server.Messages()[0]["commands"].toArray().contains("STARTTLS"));
  EXPECT_EQ(server.Logins().size(), 1);
}

// The body of a received message as a reader shows it: every line decoded from ISO-2022-JP on its
// own (each must stand alone, beginning and ending in ASCII) and the lines joined without their
// breaks. No line may be longer than 998 bytes.
QString UnfoldedBody(const QString& data) {
  const qsizetype blank = data.indexOf("\r\n\r\n");
  EXPECT_GT(blank, 0);
  QString text;
  for (const QString& line : data.mid(blank + 4).split("\r\n")) {
    const QByteArray bytes = line.toLatin1();
    EXPECT_LE(bytes.size(), 998);
    EXPECT_LE(bytes.lastIndexOf("\x1B$B"), bytes.lastIndexOf("\x1B(B")) << bytes.toStdString();  // ends in ASCII
    QStringDecoder decoder("ISO-2022-JP");
    text += decoder(bytes);
    EXPECT_FALSE(decoder.hasError());
  }
  return text;
}

// A server that refuses lines over 998 bytes, as real ones do, gets every line of the body within
// that, and every character arrives: a comment of 3,000 kanji, and the 40 new lines of a patrol
// whose body template has no "\r\n", which all stand on one line of MailBody.
TEST_F(SmtpSenderTest, LongBodyLinesAreFoldedAndArriveWhole) {
  LocalSmtpServer server({"--max-line-length", "998"});
  ASSERT_NE(server.Port(), 0);
  const QString kanji = QStringLiteral("千代田区新宿渋谷");
  QString comment;
  for (int i = 0; i < 3000; ++i) comment += kanji[i % kanji.size()];
  std::vector<std::string> patrol;
  for (int i = 0; i < 40; ++i) {
    patrol.push_back(QStringLiteral("1___25/07/01 21:%1 JA1X%2 7.012 CW 100104 東京都新宿区 CQ de JA9MAT 富山市 ")
                         .arg(i % 60, 2, 10, QLatin1Char('0'))
                         .arg(i, 2, 10, QLatin1Char('0'))
                         .toStdString());
  }
  const std::vector<std::vector<std::string>> mails = {
      {"1___25/07/01 21:04 JA1XYZ 7.012 CW 1001 " + comment.toStdString() + "\\r\\n",
       "__3_25/07/01 21:01 JO3DEF 21.010 CW 3003 大阪市\\r\\n"},
      patrol,
  };
  Watched watched;
  for (const std::vector<std::string>& lines : mails) {
    watched.notifier->SendAlertMail(Settings(server.Port(), false), lines, "");
  }
  ASSERT_TRUE(watched.WaitForResults(2));
  for (const auto& [sent, reason] : watched.results) EXPECT_TRUE(sent) << reason.toStdString();
  EXPECT_TRUE(server.Events("refused").isEmpty());
  ASSERT_TRUE(WaitUntil([&] { return server.Messages().size() == 2; }));
  for (int i = 0; i < 2; ++i) {
    QString expected;
    for (const std::string& line : mails[i]) expected += QString::fromStdString(line).remove("\\r\\n");
    EXPECT_EQ(UnfoldedBody(server.Messages()[i]["data"].toString()), expected);
  }
}

// A subject and a sender name that would make header lines over 998 bytes reach a server that
// refuses such lines, folded, and read back as typed when each encoded word is decoded.
TEST_F(SmtpSenderTest, OverlongHeaderLinesAreFoldedAndArriveWhole) {
  LocalSmtpServer server({"--max-line-length", "998"});
  ASSERT_NE(server.Port(), 0);
  MailSettings settings = Settings(server.Port(), false);
  QString subject;
  for (int i = 0; i < 400; ++i) subject += QStringLiteral("巡回局の通知")[i % 6];
  settings.subject = subject.toStdString();
  settings.fromName = (subject + QStringLiteral("様")).toStdString();
  Watched watched;
  watched.notifier->SendAlertMail(settings, {"1___25/07/01 21:04 JA1XYZ 7.012 CW 1001\\r\\n"}, " 1'st(A)");
  ASSERT_TRUE(watched.WaitForResults(1));
  EXPECT_TRUE(watched.results[0].first) << watched.results[0].second.toStdString();
  EXPECT_TRUE(server.Events("refused").isEmpty());
  ASSERT_TRUE(WaitUntil([&] { return server.Messages().size() == 1; }));

  // The header block unfolded: each field on one line, its encoded words decoded.
  const QString data = server.Messages()[0]["data"].toString();
  QMap<QString, QString> fields;
  QString last;
  for (const QString& line : data.left(data.indexOf("\r\n\r\n")).split("\r\n")) {
    EXPECT_LE(line.size(), 76) << line.toStdString();
    if (line.startsWith(' ')) {
      fields[last] += line;
    } else {
      last = line.section(':', 0, 0);
      fields[last] = line.section(':', 1).mid(1);
    }
  }
  const auto decoded = [](const QString& field) {
    QString text;
    static const QRegularExpression word(QStringLiteral("=\\?iso-2022-jp\\?B\\?([^?]*)\\?="));
    qsizetype end = 0;
    for (auto match = word.globalMatch(field); match.hasNext();) {
      const QRegularExpressionMatch m = match.next();
      // Blanks between two encoded words are not part of the text.
      if (end == 0) text += field.mid(end, m.capturedStart() - end);
      QStringDecoder decoder("ISO-2022-JP");
      text += decoder(QByteArray::fromBase64(m.captured(1).toLatin1()));
      EXPECT_FALSE(decoder.hasError());
      end = m.capturedEnd();
    }
    return text + field.mid(end);
  };
  EXPECT_EQ(decoded(fields["Subject"]), subject + QStringLiteral("  1'st(A)"));
  EXPECT_EQ(decoded(fields["From"]), subject + QStringLiteral("様 <tarnwick@example.jp>"));
}

// Only plain addresses local@domain are sent to. Each refused entry of edtTo is named in the
// status window; when none is left the attempt fails with that reason before any connection.
TEST_F(SmtpSenderTest, RecipientsNotOfThePlainFormAreRefusedAndNamed) {
  LocalSmtpServer server({});
  ASSERT_NE(server.Port(), 0);
  Watched watched;
  MailSettings settings = Settings(server.Port(), false);
  settings.to = "op@example.jp, Op <op2@example.jp>, op 3@example.jp,op4@example.jp\r\nRCPT TO:<x@example.com>";
  watched.notifier->btnChkMailClick(settings, "A\\r\\n", 1, "");
  ASSERT_TRUE(watched.WaitForResults(1));
  EXPECT_TRUE(watched.results[0].first) << watched.results[0].second.toStdString();
  ASSERT_TRUE(WaitUntil([&] { return server.Messages().size() == 1; }));
  EXPECT_EQ(server.Messages()[0]["rcpt_tos"].toArray(), QJsonArray({"op@example.jp"}));
  const QStringList status = watched.window.StatusLines();
  ASSERT_GE(status.size(), 4);
  EXPECT_EQ(status.mid(1, 3),
            QStringList({R"(--  宛先が local@domain の形ではないため送りません: "Op <op2@example.jp>"  --)",
                         R"(--  宛先が local@domain の形ではないため送りません: "op 3@example.jp"  --)",
                         R"(--  宛先が local@domain の形ではないため送りません: )"
                         R"("op4@example.jp\x0D\x0ARCPT TO:<x@example.com>"  --)"}));
  EXPECT_EQ(status.back(), "--  メールを送信しました  --");

  settings.to = "Op <op@example.jp>, op@example.jp@example.com";
  watched.notifier->btnChkMailClick(settings, "B\\r\\n", 1, "");
  ASSERT_TRUE(watched.WaitForResults(2));
  const QString reason =
      R"(宛先が local@domain の形ではないため送りません: "Op <op@example.jp>", "op@example.jp@example.com")";
  EXPECT_EQ(watched.results[1], std::make_pair(false, reason));
  EXPECT_EQ(watched.window.StatusLines().back(), "--  メールを送信できませんでした: " + reason + "  --");
  EXPECT_EQ(watched.window.StatusLines().size(), 4);
  EXPECT_EQ(server.Messages().size(), 1);
}

// Settings that cannot make a dialogue fail before any connection, with their reason.
TEST_F(SmtpSenderTest, MissingServerPortOrRecipient) {
  const std::vector<std::pair<std::function<void(MailSettings&)>, QString>> cases = {
      {[](MailSettings& s) { s.smtpHost = "  "; }, "SMTP サーバーが設定されていません"},
      {[](MailSettings& s) { s.port = "smtp"; }, "SMTP ポートが設定されていません"},
      {[](MailSettings& s) { s.to = " , "; }, "宛先が設定されていません"},
      {[](MailSettings& s) { s.smtpHost = "bad host/x"; }, "SMTP サーバー名が正しくありません: bad host/x"},
  };
  Watched watched;
  for (const auto& [change, reason] : cases) {
    MailSettings settings = Settings(25, false);
    change(settings);
    watched.notifier->btnChkMailClick(settings, "", 1, "");
    ASSERT_TRUE(watched.WaitForResults(watched.results.size() + 1));
    EXPECT_EQ(watched.results.back(), std::make_pair(false, reason));
    EXPECT_EQ(watched.window.StatusLines().size(), 2);
  }
}

}  // namespace
}  // namespace tarnwick
