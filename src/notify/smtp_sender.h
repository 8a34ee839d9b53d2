#pragma once
// Sending the alert mail over SMTP (RFC 5321) with libcurl, without ever blocking the
// user-interface thread.
//
// MailNotifier is a QObject of the user-interface thread. btnChkMailClick builds the message at
// once (its Date is the moment of the call) and returns; the SMTP dialogue runs on a short-lived
// std::thread of its own, one mail at a time, and its progress comes back as queued signals on
// the user-interface thread:
//   attemptStarted(header)  a mail's dialogue begins: the status window starts afresh with
//                           "--  Send Mail status  <local date and time>  --"
//   statusLine(line)        first each address of edtTo that is not sent to, as
//                           "--  宛先が local@domain の形ではないため送りません: "a b@x.jp"  --"
//                           (see IsPlainMailAddress); then each line of the dialogue, credentials
//                           masked (see SmtpTrace), and at the end "--  メールを送信しました  --" or
//                           "--  メールを送信できませんでした: <reason>  --"
//   mailFinished(sent, reason)
// Our own lines and reasons are in the user's language (shown_text.h); the dialogue and libcurl's
// words stay as they come.
// A mail asked for while another is being sent waits for it (at most kMaxWaiting mails wait; a
// further one is dropped and the status window says so). A failure is never retried and never
// shown in a message box: the next alert simply sends its own mail.
//
// Security: STARTTLS is used whenever the server offers it and port 465 speaks TLS from the
// first byte (RFC 8314), both with the system's certificate checks, so a password crosses the
// network in the clear only to a server that offers no TLS at all. A certificate that cannot be
// verified fails the mail, with the reason in the status window. The password is never logged:
// the trace lines go to the status window and, masked as well, to the logging category
// "tarnwick.mail" (debug level, off unless QT_LOGGING_RULES turns it on).
//
// Every wait is bounded: the connection (30 s), each reply of the server and any stall while the
// message is sent (60 s), the whole dialogue (5 min). Destroying the notifier ends a running
// dialogue within about a second and drops waiting mails; destroy it with deleteLater() when
// that happens from a slot of its own signals.
#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "notify/mail_message.h"

namespace tarnwick {

struct SmtpOptions {
  std::chrono::milliseconds connectTimeout{std::chrono::seconds(30)};
  // Longest wait for each reply of the server, and longest stall while the message goes out.
  // libcurl counts these in whole seconds.
  std::chrono::milliseconds responseTimeout{std::chrono::seconds(60)};
  std::chrono::milliseconds totalTimeout{std::chrono::minutes(5)};
  // The port on which the server speaks TLS from the start (smtps) instead of STARTTLS.
  std::uint16_t implicitTlsPort = 465;
  // PEM file of the certificate authorities to trust instead of the system's; empty for the
  // system's store, which is what the program uses.
  std::string certificateAuthorityFile;
};

struct SmtpResult {
  bool sent = false;
  // Why not: our words in the user's language, or libcurl's and the server's, credentials masked.
  std::string reason;
};

// One SMTP dialogue on the calling thread: connect, EHLO, STARTTLS when offered, AUTH LOGIN when
// `mail.authenticate`, MAIL FROM, RCPT TO each, DATA, QUIT. With no recipient left it fails at
// once, naming the refused addresses when there were any. `traceLine` receives each line of
// the dialogue as SmtpTrace makes it. `cancelled` set from another thread ends the dialogue
// within about a second.
SmtpResult SendMailOverSmtp(const OutgoingMail& mail, const SmtpOptions& options,
                            const std::function<void(const std::string&)>& traceLine,
                            const std::atomic<bool>& cancelled);

class MailNotifier : public QObject {
  Q_OBJECT
 public:
  static constexpr size_t kMaxWaiting = 4;

  explicit MailNotifier(SmtpOptions options = {}, QObject* parent = nullptr);
  ~MailNotifier() override;
  MailNotifier(const MailNotifier&) = delete;
  MailNotifier& operator=(const MailNotifier&) = delete;

  // Builds and sends one mail: `mailBody` is MailBody (the converted new lines), `newLineCount`
  // NewLineCount, `subjectAddition` SubjectAddition. Returns at once.
  void btnChkMailClick(const MailSettings& settings, const std::string& mailBody, int newLineCount,
                       const std::string& subjectAddition);
  // The same for new log lines (UTF-8, top first), converted here: the mail of an alert.
  void SendAlertMail(const MailSettings& settings, const std::vector<std::string>& newLines,
                     const std::string& subjectAddition);

  // A dialogue is running.
  bool Sending() const { return sending_; }
  size_t Waiting() const { return waiting_.size(); }

 signals:
  void attemptStarted(const QString& headerLine);
  void statusLine(const QString& line);
  void mailFinished(bool sent, const QString& reason);

 private:
  struct Job {
    OutgoingMail mail;
    QString headerLine;
  };

  void StartNext();
  void Finished(bool sent, const QString& reason);
  void Report(const QString& line);

  SmtpOptions options_;
  std::deque<Job> waiting_;
  bool sending_ = false;
  std::atomic<bool> cancelled_{false};
  std::thread thread_;
};

}  // namespace tarnwick
