#pragma once
// The alert mail as it goes out: the per-line conversion of log lines into the mail body, and
// the whole message (RFC 5322) with the SMTP envelope, built from plain inputs so that the same
// inputs always give the same bytes.
//
// The message, lines ended by CR LF:
//   From: =?iso-2022-jp?B?...?= <sender@example.jp>     (the name only when there is one)
//   To: a@example.jp, b@example.jp
//   Subject: TARNWICK V2 (3) ...                        (an encoded word when not 7-bit)
//   Date: Tue, 01 Jul 2025 21:05:09 +0900               (RFC 5322 3.3)
//   Message-ID: <unique@example.jp>                     (RFC 5322 3.6.4)
//   X-Mailer: Tarnwick
//   MIME-Version: 1.0
//   Content-Type: text/plain; charset=iso-2022-jp
//   Content-Transfer-Encoding:7bit
//   (blank line)
//   body: the log lines in ISO-2022-JP, broken where their typed "\r\n" escapes stand and
//         folded so that no line is longer than 998 bytes
// Date, To and Message-ID are what a mail client adds by itself; libcurl sends the text as given.
// A From, To or Subject line longer than 998 bytes (a server would refuse the whole mail) is
// folded into lines of 76 bytes, the texts as encoded words short enough for them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// The mail settings as the main window's controls hold them: UTF-8, untrimmed.
struct MailSettings {
  std::string smtpHost;       // edtSmtp
  std::string port = "25";    // edtPort
  std::string user;           // edtSmtpID
  std::string password;       // edtSmtpPASS; plain in memory only
  bool authenticate = false;  // chkAuth
  std::string to;             // edtTo: bare addresses separated by commas
  std::string from;           // edtFrom
  std::string fromName;       // edtFromName
  std::string subject;        // edtSubj
};

// When the mail is made and its identity; the sender passes the clock and a unique id in.
struct MailStamp {
  std::int64_t unixSeconds = 0;
  int utcOffsetMinutes = 0;  // local time minus UTC
  std::string messageId;     // "<left@right>", see MessageIdFor
};

// One mail ready for the SMTP dialogue.
struct OutgoingMail {
  std::string host;                            // trimmed edtSmtp
  std::uint16_t port = 0;                      // see MailPort
  bool authenticate = false;                   // AUTH LOGIN with the two below
  std::string user;                            // empty unless authenticate
  std::string password;                        // empty unless authenticate
  std::string envelopeFrom;                    // MAIL FROM (RFC 5321 4.1.1.2)
  std::vector<std::string> recipients;         // one RCPT TO each; only addresses IsPlainMailAddress accepts
  std::vector<std::string> refusedRecipients;  // the entries of edtTo left out, as typed (trimmed)
  std::string message;                         // the whole RFC 5322 text
};

// The mail conversion of one log line (UTF-8): its CP932 form in ISO-2022-JP. The callers append
// the conversions of the new lines, with nothing between them, to MailBody; the line breaks come
// from the typed "\r\n" escapes the lines carry.
std::string MailLineConversion(std::string_view logLine);
std::string MailBodyFor(const std::vector<std::string>& newLines);

// The subject before encoding: `subject`, then " (count)" when two or more lines are new, then
// a blank and `subjectAddition` when there is one. "TARNWICK V2" with 3 and the first-QSO
// suffix " 1'st(A)" gives "TARNWICK V2 (3)  1'st(A)" (the suffixes bring their own blank).
std::string AlertSubject(std::string_view subject, int newLineCount, std::string_view subjectAddition);

// MailBody as it is sent: every typed escape "\r" becomes CR and "\n" LF, and then any CR or LF
// that does not stand in a CR LF pair becomes one, since RFC 5321 2.3.8 has servers refuse bare
// line ends. Escapes are looked for only where the ISO-2022-JP text is in ASCII: inside a run of
// two-byte characters the bytes 5C 72 or 5C 6E are half of a kanji, not an escape.
// Last, every line is folded to kMaxMailLineBytes (FoldJisLines): a body template without "\r\n"
// puts all new lines of a patrol on one line, and a long comment makes a long line by itself.
// A converted log line is therefore not cut at kMaxConvertedTextBytes: it arrives whole, on as
// many lines as it needs.
std::string MailBodyText(std::string_view mailBody);

// The decimal number at the start of the trimmed text, kept to its low 16 bits ("587" -> 587,
// "25x" -> 25, "70000" -> 4464); 0 when the text does not start with a digit.
std::uint16_t MailPort(std::string_view text);

// The comma-separated list of edtTo: each entry trimmed, empty entries left out.
std::vector<std::string> MailRecipients(std::string_view to);

// The one form of recipient address the mail is sent to: a bare address local@domain, with
// exactly one "@", something on both sides of it, and no blank (also not the full-width "　"),
// angle bracket or control character anywhere. "op@example.jp" is sent to; "Op <op@example.jp>",
// "op @example.jp", "op@example.jp@x" and "@example.jp" are not. Anything else would go to the
// server as typed, where it is refused, or worse, split into a recipient nobody meant.
bool IsPlainMailAddress(std::string_view address);

// RFC 5322 3.3 date-time in the sender's local time: "Tue, 01 Jul 2025 21:05:09 +0900".
std::string MailDate(std::int64_t unixSeconds, int utcOffsetMinutes);

// "<" + uniquePart + "@" + the domain of the sender's address + ">"; a sender without a usable
// domain gives "tarnwick.invalid" (RFC 2606).
std::string MessageIdFor(std::string_view uniquePart, std::string_view senderAddress);

// The whole mail of btnChkMailClick. Texts from the settings go into header fields with every
// control character (CR and LF above all) turned into a blank, so no setting can start a header
// of its own (a "Bcc:" smuggled in through the subject, say). The recipients are the entries of
// edtTo that IsPlainMailAddress accepts; the others are listed in refusedRecipients.
OutgoingMail BuildAlertMail(const MailSettings& settings, std::string_view mailBody, int newLineCount,
                            std::string_view subjectAddition, const MailStamp& stamp);

}  // namespace tarnwick
