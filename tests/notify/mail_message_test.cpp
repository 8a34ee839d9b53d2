#include "notify/mail_message.h"

#include <gtest/gtest.h>

#include <map>

#include "notify/mail_encoding.h"
#include "text/base64.h"
#include "text/cp932.h"
#include "text/text_utils.h"

namespace tarnwick {
namespace {

MailSettings TypicalSettings() {
  MailSettings settings;
  settings.smtpHost = " smtp.example.jp ";
  settings.port = " 587 ";
  settings.user = " jr1abc ";
  settings.password = " s3cret ";
  settings.authenticate = true;
  settings.to = "jr1abc@example.jp, jr1abc-mobile@example.ne.jp,";
  settings.from = " tarnwick@example.jp ";
  settings.fromName = " 巡回局 ";
  settings.subject = "TARNWICK V2";
  return settings;
}

MailStamp FixedStamp() {
  // 2025-07-01 12:05:09 UTC, sent from Japan (UTC+9).
  return {1751371509, 9 * 60, "<20250701120509000.1f@example.jp>"};
}

// A patrol that logged three spots, mailed with the settings above. The ISO-2022-JP runs and the
// encoded words were checked against Python's iso2022_jp codec and base64.
TEST(BuildAlertMail, TypicalAlertExactly) {
  const std::vector<std::string> lines = {
      "1___25/07/01 21:04 JA1XYZ 7.012 CW 1001 千代田区 ｶﾞｲﾄﾞ\\r\\n",
      "_2__25/07/01 21:03 JH2ABC 14.074 FT8 2002 名古屋市\\r\\n",
      "__3_25/07/01 21:01 JO3DEF 21.010 CW 3003 大阪市\\r\\n",
  };
  const OutgoingMail mail = BuildAlertMail(TypicalSettings(), MailBodyFor(lines), 3, " 1'st(A)", FixedStamp());

  EXPECT_EQ(mail.host, "smtp.example.jp");
  EXPECT_EQ(mail.port, 587);
  EXPECT_TRUE(mail.authenticate);
  EXPECT_EQ(mail.user, "jr1abc");
  EXPECT_EQ(mail.password, "s3cret");
  EXPECT_EQ(mail.envelopeFrom, "tarnwick@example.jp");
  EXPECT_EQ(mail.recipients, (std::vector<std::string>{"jr1abc@example.jp", "jr1abc-mobile@example.ne.jp"}));
  EXPECT_EQ(mail.message,
            "From: =?iso-2022-jp?B?GyRCPWQyczZJGyhC?= <tarnwick@example.jp>\r\n"
            "To: jr1abc@example.jp, jr1abc-mobile@example.ne.jp\r\n"
            "Subject: TARNWICK V2 (3)  1'st(A)\r\n"
            "Date: Tue, 01 Jul 2025 21:05:09 +0900\r\n"
            "Message-ID: <20250701120509000.1f@example.jp>\r\n"
            "X-Mailer: Tarnwick\r\n"
            "MIME-Version: 1.0\r\n"
            "Content-Type: text/plain; charset=iso-2022-jp\r\n"
            "Content-Transfer-Encoding:7bit\r\n"
            "\r\n"
            "1___25/07/01 21:04 JA1XYZ 7.012 CW 1001 \x1B$B@iBeED6h\x1B(B \x1B$B%+!+%$%H!+\x1B(B\r\n"
            "_2__25/07/01 21:03 JH2ABC 14.074 FT8 2002 \x1B$BL>8E20;T\x1B(B\r\n"
            "__3_25/07/01 21:01 JO3DEF 21.010 CW 3003 \x1B$BBg:e;T\x1B(B\r\n");
}

TEST(BuildAlertMail, SubjectCountAndAddition) {
  const struct {
    const char* subject;
    int count;
    const char* addition;
    const char* header;
  } cases[] = {
      {"TARNWICK V2", 0, "", "Subject: TARNWICK V2\r\n"},
      {"TARNWICK V2", 1, "", "Subject: TARNWICK V2\r\n"},
      {"TARNWICK V2", 2, "", "Subject: TARNWICK V2 (2)\r\n"},
      {"TARNWICK V2", 1, "[new]", "Subject: TARNWICK V2 [new]\r\n"},
      // Encoded as a whole, half-width katakana as its full-width counterpart.
      {"ｱﾗｰﾄ", 3, "", "Subject: =?iso-2022-jp?B?GyRCJSIlaSE8JUgbKEIgKDMp?=\r\n"},
  };
  for (const auto& c : cases) {
    MailSettings settings = TypicalSettings();
    settings.subject = c.subject;
    const std::string message = BuildAlertMail(settings, "", c.count, c.addition, FixedStamp()).message;
    EXPECT_NE(message.find(c.header), std::string::npos) << c.subject << " " << c.count << "\n" << message;
  }
}

TEST(BuildAlertMail, SenderNameForms) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "From: tarnwick@example.jp\r\n"},
      {"Tarnwick Alert", "From: Tarnwick Alert <tarnwick@example.jp>\r\n"},
      {"JR1ABC, Tokyo", "From: \"JR1ABC, Tokyo\" <tarnwick@example.jp>\r\n"},
      // Encoded however much longer than the address.
      {"東京都千代田区の巡回局からのお知らせです",
       "From: =?iso-2022-jp?B?GyRCRWw1fkVUQGlCZUVENmgkTj1kMnM2SSQrJGkkTiQqQ04kaSQ7JEckORsoQg==?= "
       "<tarnwick@example.jp>\r\n"},
  };
  for (const auto& [name, header] : cases) {
    MailSettings settings = TypicalSettings();
    settings.fromName = name;
    const std::string message = BuildAlertMail(settings, "", 1, "", FixedStamp()).message;
    EXPECT_TRUE(message.starts_with(header)) << name << "\n" << message;
  }
}

// No setting may start a header of its own (a "Bcc:" smuggled in), nor leave the message's
// header block early.
TEST(BuildAlertMail, LineBreaksInSettingsStayInsideTheirHeader) {
  MailSettings settings = TypicalSettings();
  settings.subject = "Alert\r\nBcc: victim@example.com";
  settings.fromName = "Name\nX-Injected: 1";
  settings.from = "a@example.jp\r\nX-From: 1";
  settings.to = "b@example.jp\r\nCc: c@example.com, d@example.jp";
  const OutgoingMail mail = BuildAlertMail(settings, "body", 1, "\r\n\r\nBODY", FixedStamp());
  const std::string headers = mail.message.substr(0, mail.message.find("\r\n\r\n") + 2);
  size_t lines = 0;
  for (size_t at = headers.find("\r\n"); at != std::string::npos; at = headers.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 9u) << headers;
  EXPECT_EQ(headers.find('\n'), headers.find("\r\n") + 1);
  EXPECT_NE(headers.find("Subject: Alert  Bcc: victim@example.com     BODY\r\n"), std::string::npos) << headers;
  EXPECT_EQ(mail.envelopeFrom, "a@example.jp  X-From: 1");
  // A recipient holding a line break is not sent to at all.
  EXPECT_EQ(mail.recipients, (std::vector<std::string>{"d@example.jp"}));
  EXPECT_EQ(mail.refusedRecipients, (std::vector<std::string>{"b@example.jp\r\nCc: c@example.com"}));
  EXPECT_TRUE(mail.message.ends_with("\r\n\r\nbody"));
}

// Header lines a server would refuse (over 998 bytes) are folded into short lines of short
// encoded words; everything else keeps its one line and one word.
TEST(BuildAlertMail, OverlongHeaderLinesAreFolded) {
  MailSettings settings = TypicalSettings();
  std::string kanji;
  for (int i = 0; i < 500; ++i) kanji += "巡";
  settings.subject = kanji;
  settings.fromName = kanji + "局";
  for (int i = 0; i < 60; ++i) settings.to += ", station" + std::to_string(i) + "@example.jp";
  const OutgoingMail mail = BuildAlertMail(settings, "body", 2, " 1'st(A)", FixedStamp());
  const std::string headers = mail.message.substr(0, mail.message.find("\r\n\r\n") + 2);
  std::map<std::string, std::string> fields;  // unfolded, by name
  std::string last;
  for (size_t start = 0; start < headers.size();) {
    const size_t end = headers.find("\r\n", start);
    const std::string line = headers.substr(start, end - start);
    EXPECT_LE(line.size(), 76u) << line;
    if (line.starts_with(" ")) {
      fields[last] += line;
    } else {
      last = line.substr(0, line.find(':'));
      fields[last] = line;
    }
    start = end + 2;
  }
  EXPECT_EQ(mail.recipients.size(), 62u);
  std::string to = "To: ";
  for (const std::string& recipient : mail.recipients) to += (to.size() > 4 ? ", " : "") + recipient;
  EXPECT_EQ(fields["To"], to);
  // The subject's words decode to the subject and its count and addition.
  std::string jis;
  const std::string subject = fields["Subject"];
  for (size_t at = 0; (at = subject.find("=?iso-2022-jp?B?", at)) != std::string::npos;) {
    const size_t close = subject.find("?=", at + 16);
    jis += Base64Decode(subject.substr(at + 16, close - at - 16));
    at = close + 2;
  }
  // Each word ends in ASCII; joined, the two-byte runs continue across the words.
  EXPECT_EQ(ReplaceAll(jis, "\x1B(B\x1B$B", ""), ConvertToJis(Utf8ToCp932(kanji + " (2)  1'st(A)")));
  EXPECT_TRUE(fields["From"].ends_with(" <tarnwick@example.jp>")) << fields["From"];
  EXPECT_TRUE(mail.message.ends_with("\r\n\r\nbody"));
}

TEST(MailBodyText, TypedEscapesBecomeLineEnds) {
  const std::pair<std::string, std::string> cases[] = {
      {"A\\r\\nB", "A\r\nB"},
      {"A\\nB\\n", "A\r\nB\r\n"},  // a lone LF is mended to CR LF
      {"A\\rB", "A\r\nB"},         // so is a lone CR
      {"A\\n\\rB", "A\r\n\r\nB"},  // LF then CR: two line ends
      {"A\\r\\r\\nB", "A\r\n\r\nB"},
      {"A\\\\rB", "A\\\r\nB"},     // a backslash before the escape stays
      {"A\\tB\\", "A\\tB\\"},      // no other escape exists
      {"A\rB\nC", "A\r\nB\r\nC"},  // real control characters are mended the same way
      // Inside a two-byte run 5C 72 is half of a kanji, not "\r": "橇" is JIS 5C 72, "樌" 5C 6E.
      {MailLineConversion("橇樌\\r\\n"), "\x1B$B\\r\\n\x1B(B\r\n"},
  };
  for (const auto& [body, sent] : cases) EXPECT_EQ(MailBodyText(body), sent) << body;
}

// A line longer than 998 bytes is folded; the typed escapes still end lines where they stand.
TEST(MailBodyText, LongLinesAreFolded) {
  const std::string longLine(2000, 'A');
  EXPECT_EQ(MailBodyText(longLine + "\\r\\nB"),
            std::string(998, 'A') + "\r\n" + std::string(998, 'A') + "\r\nAAAA\r\nB");
}

TEST(MailPort, LeadingDecimalNumberLow16Bits) {
  const std::pair<const char*, int> cases[] = {
      {"25", 25},       {" 587 ", 587},
      {"465abc", 465},  {"", 0},
      {"abc", 0},       {"-25", 0},
      {"65535", 65535}, {"65536", 0},
      {"70000", 4464},  {"99999999999999999999", 65535},  // 10^20 is a multiple of 2^16
  };
  for (const auto& [text, port] : cases) EXPECT_EQ(MailPort(text), port) << text;
}

TEST(MailRecipients, CommaSeparatedTrimmedNonEmpty) {
  EXPECT_EQ(MailRecipients(" a@x.jp ,b@y.jp,, ,c@z.jp "), (std::vector<std::string>{"a@x.jp", "b@y.jp", "c@z.jp"}));
  EXPECT_TRUE(MailRecipients("").empty());
  EXPECT_TRUE(MailRecipients(" , ").empty());
}

TEST(IsPlainMailAddress, LocalAtDomainOnly) {
  const std::pair<std::string, bool> cases[] = {
      {"op@example.jp", true},
      {"jr1abc-mobile+alert@mail.example.ne.jp", true},
      {"op@[127.0.0.1]", true},
      {"Op <op@example.jp>", false},
      {"<op@example.jp>", false},
      {"op @example.jp", false},
      {"op\t@example.jp", false},
      {"op@example.jp\r\nRCPT TO:<x@example.com>", false},
      {"op@ex\x1B"
       "ample.jp",
       false},
      {"op@ex\x7F"
       "ample.jp",
       false},
      {"op\xE3\x80\x80@example.jp", false},  // a full-width blank
      {"op@example.jp@example.com", false},
      {"@example.jp", false},
      {"op@", false},
      {"op.example.jp", false},
      {"", false},
  };
  for (const auto& [address, plain] : cases) EXPECT_EQ(IsPlainMailAddress(address), plain) << address;
}

// Refused entries of edtTo are neither envelope recipients nor in the To header.
TEST(BuildAlertMail, OnlyPlainAddressesAreRecipients) {
  MailSettings settings = TypicalSettings();
  settings.to = "a@example.jp, Op <op@example.jp>, b c@example.jp,b@example.jp";
  const OutgoingMail mail = BuildAlertMail(settings, "", 1, "", FixedStamp());
  EXPECT_EQ(mail.recipients, (std::vector<std::string>{"a@example.jp", "b@example.jp"}));
  EXPECT_EQ(mail.refusedRecipients, (std::vector<std::string>{"Op <op@example.jp>", "b c@example.jp"}));
  EXPECT_NE(mail.message.find("\r\nTo: a@example.jp, b@example.jp\r\n"), std::string::npos) << mail.message;
}

TEST(MailDate, Rfc5322Form) {
  EXPECT_EQ(MailDate(0, 0), "Thu, 01 Jan 1970 00:00:00 +0000");
  EXPECT_EQ(MailDate(1751371509, 9 * 60), "Tue, 01 Jul 2025 21:05:09 +0900");
  // Newfoundland, the day before in local time.
  EXPECT_EQ(MailDate(1751371509 - 13 * 3600, -(3 * 60 + 30)), "Mon, 30 Jun 2025 19:35:09 -0330");
  EXPECT_EQ(MailDate(951782400, 0), "Tue, 29 Feb 2000 00:00:00 +0000");
}

TEST(MessageIdFor, DomainOfTheSender) {
  EXPECT_EQ(MessageIdFor("abc", "tarnwick@example.jp"), "<abc@example.jp>");
  EXPECT_EQ(MessageIdFor("abc", "odd@host.example> x"), "<abc@host.example>");
  EXPECT_EQ(MessageIdFor("abc", "nobody"), "<abc@tarnwick.invalid>");
  EXPECT_EQ(MessageIdFor("abc", ""), "<abc@tarnwick.invalid>");
}

TEST(BuildAlertMail, WithoutAuthenticationNoCredentials) {
  MailSettings settings = TypicalSettings();
  settings.authenticate = false;
  const OutgoingMail mail = BuildAlertMail(settings, "", 1, "", FixedStamp());
  EXPECT_FALSE(mail.authenticate);
  EXPECT_EQ(mail.user, "");
  EXPECT_EQ(mail.password, "");
}

}  // namespace
}  // namespace tarnwick
