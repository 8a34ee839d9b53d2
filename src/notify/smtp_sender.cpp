#include "notify/smtp_sender.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QLocale>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "net/curl_setup.h"
#include "notify/smtp_trace.h"
#include "text/shown_text.h"
#include "text/text_utils.h"

namespace tarnwick {
namespace {

Q_LOGGING_CATEGORY(lcMail, "tarnwick.mail", QtInfoMsg)

QString Shown(const std::string& text) { return QString::fromStdString(text); }

// What the callbacks of one dialogue see; all of it lives on the sending thread.
struct Dialogue {
  const std::string* message = nullptr;
  size_t sentBytes = 0;
  SmtpTrace trace;
  const std::function<void(const std::string&)>* traceLine = nullptr;
  const std::atomic<bool>* cancelled = nullptr;

  explicit Dialogue(const OutgoingMail& mail) : message(&mail.message), trace(mail.user, mail.password) {}
  void Emit(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) (*traceLine)(line);
  }
};

size_t OnRead(char* buffer, size_t size, size_t count, void* user) {
  auto* dialogue = static_cast<Dialogue*>(user);
  const size_t left = dialogue->message->size() - dialogue->sentBytes;
  const size_t bytes = std::min(left, size * count);
  dialogue->message->copy(buffer, bytes, dialogue->sentBytes);
  dialogue->sentBytes += bytes;
  return bytes;
}

// libcurl calls this at least once a second, also while it waits for the server.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Dialogue*>(user)->cancelled->load(std::memory_order_acquire) ? 1 : 0;
}

// The TLS handshake is reported message by message ("TLSv1.3 (OUT), TLS handshake, ..."); the
// outcome ("SSL connection using ...", a certificate problem) is what the user needs.
bool IsHandshakeDetail(std::string_view text) {
  return text.starts_with("TLSv") || text.starts_with("SSLv") || text.starts_with("TLS header") ||
         text.starts_with("TLS alert") || text.starts_with("TLS change cipher");
}

int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
  auto* dialogue = static_cast<Dialogue*>(user);
  const std::string_view bytes(data, size);
  switch (type) {
    case CURLINFO_TEXT:
      if (!IsHandshakeDetail(bytes)) dialogue->Emit(dialogue->trace.Status(bytes));
      break;
    case CURLINFO_HEADER_IN:
      dialogue->Emit(dialogue->trace.Received(bytes));
      break;
    case CURLINFO_HEADER_OUT:
      dialogue->Emit(dialogue->trace.Sent(bytes));
      break;
    case CURLINFO_DATA_OUT:
      dialogue->Emit(dialogue->trace.MessageData(size));
      break;
    default:  // raw TLS records and data received carry nothing to show
      break;
  }
  return 0;
}

long WholeSeconds(std::chrono::milliseconds duration) {
  return static_cast<long>(
      std::max<std::chrono::seconds::rep>(1, std::chrono::ceil<std::chrono::seconds>(duration).count()));
}

// The server's address as libcurl takes it; false when the host is no valid name or address.
bool SetServer(CURLU* url, const OutgoingMail& mail, const SmtpOptions& options) {
  const bool implicitTls = mail.port == options.implicitTlsPort;
  std::string host = mail.host;
  if (host.find(':') != std::string::npos && host.front() != '[') host = "[" + host + "]";  // IPv6 literal
  const std::string port = std::to_string(mail.port);
  return curl_url_set(url, CURLUPART_SCHEME, implicitTls ? "smtps" : "smtp", 0) == CURLUE_OK &&
         curl_url_set(url, CURLUPART_HOST, host.c_str(), 0) == CURLUE_OK &&
         curl_url_set(url, CURLUPART_PORT, port.c_str(), 0) == CURLUE_OK;
}

// A refused address as the status window names it: quoted, with its control characters written
// as \xNN so that a line break in it cannot break the status line.
std::string ShownAddress(std::string_view address) {
  std::string shown = "\"";
  for (char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0x0F];
    } else {
      shown += c;
    }
  }
  return shown + "\"";
}

// The addresses as ShownAddress gives them, joined by ", ".
std::string RefusedText(const std::string& addresses) {
  return UiFill(UiText("MailNotifier", "宛先が local@domain の形ではないため送りません: %1"), {addresses});
}

}  // namespace

SmtpResult SendMailOverSmtp(const OutgoingMail& mail, const SmtpOptions& options,
                            const std::function<void(const std::string&)>& traceLine,
                            const std::atomic<bool>& cancelled) {
  // The reasons are the user's to read (the status line, the mail status window); libcurl's own
  // words stay as they come.
  if (mail.host.empty()) return {false, UiText("MailNotifier", "SMTP サーバーが設定されていません")};
  if (mail.port == 0) return {false, UiText("MailNotifier", "SMTP ポートが設定されていません")};
  if (mail.recipients.empty()) {
    if (mail.refusedRecipients.empty()) return {false, UiText("MailNotifier", "宛先が設定されていません")};
    std::string addresses;
    for (size_t i = 0; i < mail.refusedRecipients.size(); ++i) {
      if (i > 0) addresses += ", ";
      addresses += ShownAddress(mail.refusedRecipients[i]);
    }
    return {false, RefusedText(addresses)};
  }

  InitCurlOnce();
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
  if (!url) return {false, UiText("MailNotifier", "libcurl の転送を作れません")};
  if (!SetServer(url.get(), mail, options)) {
    return {false, UiFill(UiText("MailNotifier", "SMTP サーバー名が正しくありません: %1"), {mail.host})};
  }
  curl_slist* recipients = nullptr;
  for (const std::string& recipient : mail.recipients) recipients = curl_slist_append(recipients, recipient.c_str());
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipientList(recipients, curl_slist_free_all);
  Dialogue dialogue(mail);
  dialogue.traceLine = &traceLine;
  dialogue.cancelled = &cancelled;
  char errorText[CURL_ERROR_SIZE] = {};
  // Declared last so that it goes first: everything its callbacks use outlives it.
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
  if (!easy) return {false, UiText("MailNotifier", "libcurl の転送を作れません")};

  CURL* handle = easy.get();
  SetCurlOption(handle, CURLOPT_CURLU, url.get());
  SetCurlOption(handle, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  // One mail per connection: QUIT goes out before the transfer ends, inside the trace.
  SetCurlOption(handle, CURLOPT_FORBID_REUSE, 1L);
  // A proxy from the environment has no business with mail.
  SetCurlOption(handle, CURLOPT_NOPROXY, "*");
  const std::string envelopeFrom = "<" + mail.envelopeFrom + ">";
  SetCurlOption(handle, CURLOPT_MAIL_FROM, envelopeFrom.c_str());
  SetCurlOption(handle, CURLOPT_MAIL_RCPT, recipientList.get());
  SetCurlOption(handle, CURLOPT_UPLOAD, 1L);
  SetCurlOption(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(mail.message.size()));
  SetCurlOption(handle, CURLOPT_READFUNCTION, &OnRead);
  SetCurlOption(handle, CURLOPT_READDATA, &dialogue);
  if (mail.authenticate) {
    SetCurlOption(handle, CURLOPT_USERNAME, mail.user.c_str());
    SetCurlOption(handle, CURLOPT_PASSWORD, mail.password.c_str());
    // Without it libcurl would choose AUTH PLAIN.
    SetCurlOption(handle, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
  }
  // STARTTLS when the server offers it (RFC 3207); plain servers still get their mail.
  SetCurlOption(handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  ApplyCertificateChecks(handle, options.certificateAuthorityFile);
  SetCurlOption(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  SetCurlOption(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, WholeSeconds(options.responseTimeout));
  SetCurlOption(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  SetCurlOption(handle, CURLOPT_LOW_SPEED_TIME, WholeSeconds(options.responseTimeout));
  SetCurlOption(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
  // Signals are process-wide; a thread must not have libcurl use them for its time-outs.
  SetCurlOption(handle, CURLOPT_NOSIGNAL, 1L);
  SetCurlOption(handle, CURLOPT_NOPROGRESS, 0L);
  SetCurlOption(handle, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  SetCurlOption(handle, CURLOPT_XFERINFODATA, &dialogue);
  // The debug callback is called only in verbose mode; nothing goes to stderr with it set.
  SetCurlOption(handle, CURLOPT_VERBOSE, 1L);
  SetCurlOption(handle, CURLOPT_DEBUGFUNCTION, &OnDebug);
  SetCurlOption(handle, CURLOPT_DEBUGDATA, &dialogue);
  SetCurlOption(handle, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode code = curl_easy_perform(handle);
  dialogue.Emit(dialogue.trace.Finish());
  if (code == CURLE_OK) return {true, {}};
  if (code == CURLE_ABORTED_BY_CALLBACK) return {false, UiText("MailNotifier", "中止しました")};
  std::string reason = curl_easy_strerror(code);
  if (errorText[0] != '\0') reason += std::string(": ") + errorText;
  return {false, dialogue.trace.Scrub(reason)};
}

MailNotifier::MailNotifier(SmtpOptions options, QObject* parent) : QObject(parent), options_(std::move(options)) {
  InitCurlOnce();
}

MailNotifier::~MailNotifier() {
  waiting_.clear();
  cancelled_.store(true, std::memory_order_release);
  if (thread_.joinable()) thread_.join();
}

void MailNotifier::SendAlertMail(const MailSettings& settings, const std::vector<std::string>& newLines,
                                 const std::string& subjectAddition) {
  btnChkMailClick(settings, MailBodyFor(newLines), static_cast<int>(newLines.size()), subjectAddition);
}

void MailNotifier::btnChkMailClick(const MailSettings& settings, const std::string& mailBody, int newLineCount,
                                   const std::string& subjectAddition) {
  const QDateTime now = QDateTime::currentDateTime();
  MailStamp stamp;
  stamp.unixSeconds = now.toSecsSinceEpoch();
  stamp.utcOffsetMinutes = now.offsetFromUtc() / 60;
  const QString unique = now.toUTC().toString(QStringLiteral("yyyyMMddHHmmsszzz")) + QLatin1Char('.') +
                         QString::number(QRandomGenerator::system()->generate64(), 16);
  stamp.messageId = MessageIdFor(unique.toStdString(), Trim(settings.from));

  Job job;
  job.mail = BuildAlertMail(settings, mailBody, newLineCount, subjectAddition, stamp);
  const QLocale locale = QLocale::system();
  job.headerLine = QStringLiteral("--  Send Mail status  ") + locale.toString(now.date(), QLocale::ShortFormat) +
                   QLatin1Char(' ') + now.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  --");

  if (sending_ && waiting_.size() >= kMaxWaiting) {
    // Every request ends with one mailFinished, a dropped one too, so callers waiting for
    // "their" attempt stay in step.
    const QString reason = Shown(UiFill(UiText("MailNotifier", "すでに %1 通のメールが送信待ちです"),
                                        {std::to_string(waiting_.size())}));
    Report(Shown(UiText("MailNotifier", "--  メールを破棄しました: %1  --")).arg(reason));
    emit mailFinished(false, reason);
    return;
  }
  waiting_.push_back(std::move(job));
  if (sending_) {
    Report(Shown(UiText("MailNotifier", "--  次のメールはこの送信が終わるまで待ちます  --")));
    return;
  }
  StartNext();
}

void MailNotifier::StartNext() {
  if (sending_ || waiting_.empty()) return;
  Job job = std::move(waiting_.front());
  waiting_.pop_front();
  sending_ = true;
  emit attemptStarted(job.headerLine);
  for (const std::string& address : job.mail.refusedRecipients) {
    Report(QStringLiteral("--  ") + Shown(RefusedText(ShownAddress(address))) + QStringLiteral("  --"));
  }
  if (thread_.joinable()) thread_.join();
  thread_ = std::thread([this, mail = std::move(job.mail)] {
    const auto traceLine = [this](const std::string& line) {
      const QString text = QString::fromStdString(line);
      QMetaObject::invokeMethod(
          this, [this, text] { Report(text); }, Qt::QueuedConnection);
    };
    SmtpResult result;
    try {
      result = SendMailOverSmtp(mail, options_, traceLine, cancelled_);
    } catch (const std::exception& error) {
      result = {false, error.what()};
    }
    const QString reason = QString::fromStdString(result.reason);
    QMetaObject::invokeMethod(
        this, [this, sent = result.sent, reason] { Finished(sent, reason); }, Qt::QueuedConnection);
  });
}

void MailNotifier::Finished(bool sent, const QString& reason) {
  if (thread_.joinable()) thread_.join();
  sending_ = false;
  Report(sent ? Shown(UiText("MailNotifier", "--  メールを送信しました  --"))
              : Shown(UiText("MailNotifier", "--  メールを送信できませんでした: %1  --")).arg(reason));
  emit mailFinished(sent, reason);
  StartNext();
}

void MailNotifier::Report(const QString& line) {
  qCDebug(lcMail).noquote() << line;
  emit statusLine(line);
}

}  // namespace tarnwick
