/*
 * Builds the alert mail in two stages. First MailBodyFor converts each log line to ISO-2022-JP and
 * joins the results; then BuildAlertMail takes that body with the settings and fills in the
 * envelope, the header fields and the finished message text. MailBodyText runs inside the second
 * stage, so typed escapes are resolved on converted bytes. Setting texts pass through HeaderText
 * before they are encoded, because the header encoders let CR and LF of a 7-bit text through.
 * Nothing is kept between calls: time and identity come in through MailStamp.
 */
#include "notify/mail_message.h"

#include <chrono>
#include <cstdio>

#include "notify/mail_encoding.h"
#include "text/cp932.h"
#include "text/text_utils.h"

namespace tarnwick {
namespace {

constexpr std::string_view kCrLf = "\r\n";
// RFC 2047's longest line holding encoded words; each word fits on the first line after the
// field's name.
constexpr size_t kFoldedLineBytes = 76;
// "　" U+3000, the blank a Japanese input method types.
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

// A setting's text made fit for one header field: a control character would end the field or
// start another, so each becomes a blank.
std::string HeaderText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    // Each byte of a multi-byte UTF-8 character is 0x80 or above, so a bytewise replacement cannot
    // damage one.
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
  return out;
}

// RFC 5322 3.2.3: a display name holding one of the "specials" must be a quoted string.
std::string DisplayName(std::string_view encoded) {
  // The test runs on the encoded form. An encoded word holds none of these characters, so it stays
  // unquoted; inside quotes a mail reader would show it undecoded.
  if (encoded.find_first_of("()<>[]:;@\\,.\"") == std::string_view::npos) return std::string(encoded);
  std::string quoted = "\"";
  for (char c : encoded) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string TwoDigits(unsigned value) {
  char text[3];
  // The remainder keeps the result at two digits, which with the closing NUL fill the buffer
  // exactly.
  std::snprintf(text, sizeof text, "%02u", value % 100);
  return text;
}

}  // namespace

std::string MailLineConversion(std::string_view logLine) {
  return ConvertToJis(Utf8ToCp932(logLine));
}

std::string MailBodyFor(const std::vector<std::string>& newLines) {
  std::string body;
  // Plain joining works because each conversion starts and ends in ASCII, so no line inherits a
  // two-byte state from the one before it.
  for (const std::string& line : newLines) body += MailLineConversion(line);
  return body;
}

std::string AlertSubject(std::string_view subject, int newLineCount, std::string_view subjectAddition) {
  std::string text(subject);
  if (newLineCount >= 2) text += " (" + std::to_string(newLineCount) + ")";
  if (!subjectAddition.empty()) {
    text += ' ';
    text += subjectAddition;
  }
  return text;
}

std::string MailBodyText(std::string_view mailBody) {
  // The typed escapes first, outside two-byte runs only (ESC $ x enters one, ESC ( x leaves it).
  std::string broken;
  broken.reserve(mailBody.size());
  bool twoByte = false;
  for (size_t i = 0; i < mailBody.size(); ++i) {
    const char c = mailBody[i];
    // ESC (1B) lies below the 21..7E range of two-byte characters, so it is never half of one and
    // can be looked for at each byte. The sequence itself is still copied to the output.
    if (c == '\x1B' && i + 1 < mailBody.size()) {
      if (mailBody[i + 1] == '$') twoByte = true;
      if (mailBody[i + 1] == '(') twoByte = false;
    }
    // A backslash before another character, or at the very end, is copied as it stands. A doubled
    // backslash is no escape: of "\\n" the first backslash stays and the rest becomes LF.
    if (!twoByte && c == '\\' && i + 1 < mailBody.size() && (mailBody[i + 1] == 'r' || mailBody[i + 1] == 'n')) {
      broken += mailBody[i + 1] == 'r' ? '\r' : '\n';
      ++i;
      continue;
    }
    broken += c;
  }
  // Then every line end as CR LF: "A\nB" and "A\rB" both arrive as the two lines A and B.
  std::string body;
  body.reserve(broken.size() + broken.size() / 16);
  for (size_t i = 0; i < broken.size(); ++i) {
    const char c = broken[i];
    if (c == '\r' || c == '\n') {
      body += kCrLf;
      // Only CR followed by LF counts as one line end; LF followed by CR gives two.
      if (c == '\r' && i + 1 < broken.size() && broken[i + 1] == '\n') ++i;
    } else {
      body += c;
    }
  }
  // Folding comes last because FoldJisLines knows only CR LF as a line end and would count the
  // text around a bare CR or LF as one line.
  return FoldJisLines(body);
}

std::uint16_t MailPort(std::string_view text) {
  const std::string_view trimmed = Trim(text);
  unsigned port = 0;
  // Kept modulo 65536 digit by digit, which is the low 16 bits of the whole number however long.
  for (char c : trimmed) {
    if (c < '0' || c > '9') break;
    // Masking at each digit also keeps the product from overflowing: for "70000" the value goes 7,
    // 70, 700, 7000, then 70000 - 65536 = 4464.
    port = (port * 10 + static_cast<unsigned>(c - '0')) & 0xFFFFu;
  }
  return static_cast<std::uint16_t>(port);
}

std::vector<std::string> MailRecipients(std::string_view to) {
  std::vector<std::string> recipients;
  size_t start = 0;
  // The bound is inclusive so that an empty list or a trailing comma still yields a valid, empty
  // last entry, which is then dropped. The step past the end stops the loop.
  while (start <= to.size()) {
    size_t comma = to.find(',', start);
    if (comma == std::string_view::npos) comma = to.size();
    const std::string entry(Trim(to.substr(start, comma - start)));
    if (!entry.empty()) recipients.push_back(entry);
    start = comma + 1;
  }
  return recipients;
}

bool IsPlainMailAddress(std::string_view address) {
  const size_t at = address.find('@');
  if (at == 0 || at == std::string_view::npos || at + 1 == address.size()) return false;
  if (address.find('@', at + 1) != std::string_view::npos) return false;
  if (address.find_first_of(" <>") != std::string_view::npos) return false;
  // Searched as a whole three-byte string; a search for its single bytes would also refuse other
  // characters that share one of them.
  if (address.find(kIdeographicSpace) != std::string_view::npos) return false;
  for (char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

std::string MailDate(std::int64_t unixSeconds, int utcOffsetMinutes) {
  using namespace std::chrono;
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The offset is added before the split, so weekday and date are local too: second 0 at -60
  // minutes gives "Wed, 31 Dec 1969 23:00:00 -0100".
  const sys_seconds local{seconds(unixSeconds + std::int64_t{utcOffsetMinutes} * 60)};
  // Rounding down, not toward zero, keeps the time of day from going negative before 1970.
  const sys_days day = floor<days>(local);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{local - day};
  // The sign is written separately, so the division works on the absolute value: -570 gives 9 and
  // 30, hence "-0930".
  const unsigned offset = static_cast<unsigned>(utcOffsetMinutes < 0 ? -utcOffsetMinutes : utcOffsetMinutes);
  return std::string(kDays[weekday(day).c_encoding()]) + ", " + TwoDigits(static_cast<unsigned>(date.day())) + " " +
         kMonths[static_cast<unsigned>(date.month()) - 1] + " " + std::to_string(static_cast<int>(date.year())) + " " +
         TwoDigits(static_cast<unsigned>(time.hours().count())) + ":" +
         TwoDigits(static_cast<unsigned>(time.minutes().count())) + ":" +
         TwoDigits(static_cast<unsigned>(time.seconds().count())) + " " + (utcOffsetMinutes < 0 ? "-" : "+") +
         TwoDigits(offset / 60) + TwoDigits(offset % 60);
}

std::string MessageIdFor(std::string_view uniquePart, std::string_view senderAddress) {
  std::string domain;
  const size_t at = senderAddress.rfind('@');
  if (at != std::string_view::npos) {
    for (char c : senderAddress.substr(at + 1)) {
      const bool usable =
          (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
      if (!usable) break;
      domain += c;
    }
  }
  while (!domain.empty() && domain.front() == '.') domain.erase(domain.begin());
  while (!domain.empty() && domain.back() == '.') domain.pop_back();
  if (domain.empty()) domain = "tarnwick.invalid";
  return "<" + std::string(uniquePart) + "@" + domain + ">";
}

OutgoingMail BuildAlertMail(const MailSettings& settings, std::string_view mailBody, int newLineCount,
                            std::string_view subjectAddition, const MailStamp& stamp) {
  OutgoingMail mail;
  mail.host = Trim(settings.smtpHost);
  mail.port = MailPort(settings.port);
  mail.authenticate = settings.authenticate;
  if (settings.authenticate) {
    mail.user = Trim(settings.user);
    mail.password = Trim(settings.password);
  }
  // Control characters become blanks first, so that those at either end are trimmed away with the
  // rest.
  mail.envelopeFrom = Trim(HeaderText(settings.from));
  for (std::string& recipient : MailRecipients(settings.to)) {
    (IsPlainMailAddress(recipient) ? mail.recipients : mail.refusedRecipients).push_back(std::move(recipient));
  }

  const std::string subjectText = HeaderText(AlertSubject(settings.subject, newLineCount, subjectAddition));
  const std::string nameText(Trim(HeaderText(settings.fromName)));
  const std::string address = EncodeHeaderWord(mail.envelopeFrom);
  std::string to;
  for (const std::string& recipient : mail.recipients) {
    if (!to.empty()) to += ", ";
    // Only accepted recipients are named, so the To field agrees with the envelope.
    to += EncodeHeaderWord(recipient);
  }
  auto fromField = [&](const std::string& name) {
    return "From: " + (name.empty() ? address : DisplayName(name) + " <" + address + ">");
  };

  // A header line is sent as one encoded word however long, as mail readers have always been
  // given it; only a line a server would refuse (over 998 bytes, and the mail lost with it) is
  // written as short words on folded lines.
  std::string from = fromField(EncodeHeaderWord(nameText));
  if (from.size() > kMaxMailLineBytes) {
    from = FoldHeaderField(fromField(EncodeHeaderWords(nameText, kFoldedLineBytes - std::string_view("From: ").size())),
                           kFoldedLineBytes);
  }
  std::string subject = "Subject: " + EncodeHeaderWord(subjectText);
  if (subject.size() > kMaxMailLineBytes) {
    // The first word must fit beside the field name: 76 - 9 leaves 67 characters, of which the
    // word's frame takes 18. The other 49 hold 48 of base64, or 36 bytes of text, making a line of
    // 75.
    subject = FoldHeaderField(
        "Subject: " + EncodeHeaderWords(subjectText, kFoldedLineBytes - std::string_view("Subject: ").size()),
        kFoldedLineBytes);
  }
  std::string toField = "To: " + to;
  // Accepted addresses contain no blanks, so the breaks fall between recipients, after a comma.
  if (toField.size() > kMaxMailLineBytes) toField = FoldHeaderField(toField, kFoldedLineBytes);

  std::string& m = mail.message;
  m += from;
  m += kCrLf;
  m += toField;
  m += kCrLf;
  m += subject;
  m += kCrLf;
  m += "Date: " + MailDate(stamp.unixSeconds, stamp.utcOffsetMinutes);
  m += kCrLf;
  m += "Message-ID: " + HeaderText(stamp.messageId);
  m += kCrLf;
  m += "X-Mailer: Tarnwick";
  m += kCrLf;
  m += "MIME-Version: 1.0";
  m += kCrLf;
  m += "Content-Type: text/plain; charset=iso-2022-jp";
  m += kCrLf;
  // This holds as long as mailBody came through MailLineConversion; MailBodyText does not convert
  // bytes with the high bit set.
  m += "Content-Transfer-Encoding:7bit";
  m += kCrLf;
  // The second CR LF makes the empty line that ends the header; without it the body would be read
  // as more fields.
  m += kCrLf;
  m += MailBodyText(mailBody);
  return mail;
}

}  // namespace tarnwick
