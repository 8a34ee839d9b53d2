// The alert mail when the SMTP server goes away in the middle: while the message is being sent,
// and in the middle of the TLS handshake after STARTTLS. The attempt must end as soon as the
// connection is gone (not at a time-out), be shown as not sent, and leave the notifier ready for
// the next mail, which a good server then receives.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <chrono>
#include <memory>

#include "acquire/fetch_test_support.h"
#include "notify/mail_status_window.h"
#include "notify/smtp_sender.h"
#include "notify/smtp_test_support.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;
using test::WaitUntil;

// An SMTP server on 127.0.0.1 that follows the dialogue as far as one point and then drops the
// connection: after the first bytes of the message (DATA answered with 354), or after the first
// bytes of the client's TLS handshake (STARTTLS offered and answered with 220).
class DroppingSmtpServer {
 public:
  enum class DropAt { InTheMessage, InTheTlsHandshake };

  explicit DroppingSmtpServer(DropAt dropAt) : dropAt_(dropAt) {
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) Serve(socket);
    });
    server_.listen(QHostAddress::LocalHost, 0);
  }
  ~DroppingSmtpServer() {
    for (QTcpSocket* socket : server_.findChildren<QTcpSocket*>()) {
      QObject::disconnect(socket, nullptr, nullptr, nullptr);
      socket->abort();
    }
  }

  int Port() const { return server_.serverPort(); }
  // The connection was dropped at the chosen point (not earlier, by a dialogue gone wrong).
  bool Dropped() const { return dropped_; }

 private:
  void Serve(QTcpSocket* socket) {
    auto buffer = std::make_shared<QByteArray>();
    auto inPayload = std::make_shared<bool>(false);  // after 354 or 220: the bytes are no commands
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer, inPayload] {
      *buffer += socket->readAll();
      for (qsizetype end; !*inPayload && (end = buffer->indexOf("\r\n")) >= 0;) {
        const QByteArray command = buffer->left(end).toUpper();
        buffer->remove(0, end + 2);
        if (command.startsWith("EHLO")) {
          socket->write(dropAt_ == DropAt::InTheTlsHandshake ? "250-fault.test\r\n250 STARTTLS\r\n"
                                                             : "250-fault.test\r\n250 8BITMIME\r\n");
        } else if (command.startsWith("MAIL") || command.startsWith("RCPT")) {
          socket->write("250 OK\r\n");
        } else if (command == "DATA") {
          socket->write("354 End data with <CR><LF>.<CR><LF>\r\n");
          *inPayload = true;
        } else if (command == "STARTTLS") {
          socket->write("220 Ready to start TLS\r\n");
          *inPayload = true;
        } else if (command == "QUIT") {
          socket->write("221 Bye\r\n");
          socket->disconnectFromHost();
        } else {
          socket->write("502 Not here\r\n");
        }
      }
      if (!*inPayload || buffer->isEmpty()) return;
      // For the handshake: a TLS record of the handshake type (0x16) has begun.
      if (dropAt_ == DropAt::InTheTlsHandshake && buffer->at(0) != '\x16') return;
      dropped_ = true;
      socket->abort();  // no reply, no QUIT: the connection is simply gone
    });
    socket->write("220 fault.test ESMTP\r\n");
  }

  DropAt dropAt_;
  QTcpServer server_;
  bool dropped_ = false;
};

MailSettings To(int port) {
  MailSettings settings;
  settings.smtpHost = "127.0.0.1";
  settings.port = std::to_string(port);
  settings.to = "jr1abc@example.jp";
  settings.from = "tarnwick@example.jp";
  settings.subject = "TARNWICK";
  return settings;
}

class SmtpConnectionLost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qputenv("no_proxy", "127.0.0.1"); }
};

TEST_F(SmtpConnectionLost, TheAttemptFailsAtOnceAndTheNextMailGoes) {
  // A body of some hundred kilobytes: the client is still writing it when the server goes.
  std::string longBody;
  for (int i = 0; i < 4000; ++i) longBody += "1___21:04 JA1XYZ 7.012 CW 千代田区 line " + std::to_string(i) + "\\r\\n";

  for (const auto dropAt : {DroppingSmtpServer::DropAt::InTheMessage, DroppingSmtpServer::DropAt::InTheTlsHandshake}) {
    SCOPED_TRACE(dropAt == DroppingSmtpServer::DropAt::InTheMessage ? "in the message" : "in the TLS handshake");
    DroppingSmtpServer dropping(dropAt);
    ASSERT_NE(dropping.Port(), 0);
    // Each reply may take a minute; the lost connection has to be noticed long before that.
    SmtpOptions options;
    options.responseTimeout = 60s;
    MailNotifier notifier(options);
    TForm3 status;
    status.Attach(notifier);
    QList<std::pair<bool, QString>> results;
    QObject::connect(&notifier, &MailNotifier::mailFinished, [&](bool sent, const QString& reason) {
      results.append({sent, reason});
    });

    notifier.btnChkMailClick(To(dropping.Port()), longBody, 4000, "");
    ASSERT_TRUE(WaitUntil([&] { return !results.isEmpty(); }, 30s)) << status.StatusLines().join('\n').toStdString();
    EXPECT_TRUE(dropping.Dropped()) << status.StatusLines().join('\n').toStdString();
    EXPECT_FALSE(results[0].first);
    EXPECT_FALSE(results[0].second.contains("Timeout", Qt::CaseInsensitive)) << results[0].second.toStdString();
    EXPECT_TRUE(status.StatusLines().back().startsWith("--  メールを送信できませんでした: "))
        << status.StatusLines().join('\n').toStdString();
    EXPECT_FALSE(notifier.Sending());

    test::LocalSmtpServer good({});
    ASSERT_NE(good.Port(), 0);
    notifier.btnChkMailClick(To(good.Port()), "1___21:05 JA2ABC 7.010 CW\\r\\n", 1, "");
    ASSERT_TRUE(WaitUntil([&] { return results.size() == 2; }, 90s));
    EXPECT_TRUE(results[1].first) << results[1].second.toStdString();
    EXPECT_EQ(status.StatusLines().back(), "--  メールを送信しました  --");
    ASSERT_TRUE(WaitUntil([&] { return good.Messages().size() == 1; }));
    EXPECT_TRUE(good.Messages()[0]["data"].toString().contains("JA2ABC"));
  }
}

}  // namespace
}  // namespace tarnwick
