/*
 * Replays scripted SMTP dialogues through a SmtpTrace and checks the log lines it returns, above
 * all that the user name and password come out as ****. Replay hands each Step to the trace method
 * its direction letter selects and joins the returned lines in order. The trace remembers what
 * came before, so the order of steps matters and each test builds its own. The tests with
 * credentials also pass the result to ExpectNoSecret.
 */
#include "notify/smtp_trace.h"

#include <gtest/gtest.h>

#include "text/base64.h"

namespace tarnwick {
namespace {

constexpr char kUser[] = "jr1abc@example.jp";
constexpr char kPassword[] = "s3cret!";

struct Step {
  char direction;  // 'C' sent, 'S' received, '-' status, 'D' message data
  std::string bytes;
};

std::vector<std::string> Replay(SmtpTrace& trace, const std::vector<Step>& steps) {
  std::vector<std::string> lines;
  for (const Step& step : steps) {
    std::vector<std::string> more;
    switch (step.direction) {
      case 'C':
        more = trace.Sent(step.bytes);
        break;
      case 'S':
        more = trace.Received(step.bytes);
        break;
      case '-':
        more = trace.Status(step.bytes);
        break;
      case 'D':
        // Only the size is passed on, so the content cannot reach the log; pieces of 300 and 12
        // bytes come out as one line of 312 bytes.
        more = trace.MessageData(step.bytes.size());
        break;
    }
    lines.insert(lines.end(), more.begin(), more.end());
  }
  // Must follow the last step: a piece without a line end, such as the closing QUIT of the refusal
  // test, may still be held back.
  const std::vector<std::string> rest = trace.Finish();
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

// The short forms jr1abc and s3cret also catch a value masked only in part, and they are the whole
// credentials of the refusal test.
void ExpectNoSecret(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    for (const std::string& secret : {std::string(kUser), std::string(kPassword), Base64Encode(kUser),
                                      Base64Encode(kPassword), std::string("jr1abc"), std::string("s3cret")}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

// The dialogue as libcurl reports it for AUTH LOGIN: the user name and the password are bare
// base64 lines after AUTH; the user name is also the sender's address.
TEST(SmtpTrace, AuthLoginDialogue) {
  SmtpTrace trace(kUser, kPassword);
  const std::vector<Step> steps = {
      {'-', "  Trying 127.0.0.1:2525...\n"},
      {'S', "220 mail.example.jp ESMTP\r\n"},
      {'C', "EHLO host\r\n"},
      {'S', "250-mail.example.jp\r\n"},
      {'S', "250 AUTH LOGIN PLAIN\r\n"},
      {'C', "AUTH LOGIN\r\n"},
      {'S', "334 VXNlcm5hbWU6\r\n"},
      {'C', Base64Encode(kUser) + "\r\n"},
      {'S', "334 UGFzc3dvcmQ6\r\n"},
      {'C', Base64Encode(kPassword) + "\r\n"},
      {'S', "235 2.7.0 Authentication successful\r\n"},
      {'C', std::string("MAIL FROM:<") + kUser + ">\r\n"},
      {'S', "250 OK\r\n"},
      {'C', "DATA\r\n"},
      {'S', "354 End data with <CR><LF>.<CR><LF>\r\n"},
      {'D', std::string(300, 'x')},
      {'D', std::string(12, 'x')},
      {'S', "250 OK\r\n"},
      {'C', "QUIT\r\n"},
  };
  const std::vector<std::string> lines = Replay(trace, steps);
  // Only the two client lines that answer a 334 are masked whole; the 334 texts themselves stay
  // readable, and in MAIL FROM just the address is replaced.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "--  Trying 127.0.0.1:2525...  --",
                       "S: 220 mail.example.jp ESMTP",
                       "C: EHLO host",
                       "S: 250-mail.example.jp",
                       "S: 250 AUTH LOGIN PLAIN",
                       "C: AUTH LOGIN",
                       "S: 334 VXNlcm5hbWU6",
                       "C: ****",
                       "S: 334 UGFzc3dvcmQ6",
                       "C: ****",
                       "S: 235 2.7.0 Authentication successful",
                       "C: MAIL FROM:<****>",
                       "S: 250 OK",
                       "C: DATA",
                       "S: 354 End data with <CR><LF>.<CR><LF>",
                       "C: (message, 312 bytes)",
                       "S: 250 OK",
                       "C: QUIT",
                   }));
  ExpectNoSecret(lines);
}

// A refused login ends the masking with the 5xx reply; an initial response after the mechanism
// is masked; pieces that arrive split are joined before they are judged.
TEST(SmtpTrace, RefusalInitialResponseAndSplitPieces) {
  SmtpTrace trace("jr1abc", "s3cret");
  // The length 14 (1 + 6 + 1 + 6) must be given: the text starts with a NUL byte, at which a plain
  // C string would end.
  const std::string plain = Base64Encode(std::string("\0jr1abc\0s3cret", 14));
  // The 454 reply ends the masking just as the 535 does, so the RSET after it shows in plain.
  const std::vector<Step> steps = {
      {'C', "AUTH PLAIN " + plain.substr(0, 5)},
      {'C', plain.substr(5) + "\r\n"},
      {'S', "535 5.7.8 Authentication credentials invalid\r\n"},
      {'C', "AUTH LOGIN\r\n"},
      {'S', "334 VXNlcm5hbWU6\r\n"},
      {'C', "anIxYWJj\r\n"},
      {'S', "454 4.7.0 Temporary authentication failure\r\n"},
      {'C', "RSET\r\n"},
      {'-', "Login denied for s3cret\n"},
      {'C', "QUIT"},  // cut off by the end of the dialogue

  };
  const std::vector<std::string> lines = Replay(trace, steps);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "C: AUTH PLAIN ****",
                       "S: 535 5.7.8 Authentication credentials invalid",
                       "C: AUTH LOGIN",
                       "S: 334 VXNlcm5hbWU6",
                       "C: ****",
                       "S: 454 4.7.0 Temporary authentication failure",
                       "C: RSET",
                       "--  Login denied for ****  --",
                       "C: QUIT",
                   }));
  ExpectNoSecret(lines);
}

// With no credentials the sender address stays as it is, yet the prefix is still added and the
// line end dropped.
TEST(SmtpTrace, WithoutCredentialsNothingIsMasked) {
  SmtpTrace trace("", "");
  EXPECT_EQ(Replay(trace, {{'C', "MAIL FROM:<a@example.jp>\r\n"}, {'S', "250 OK\r\n"}}),
            (std::vector<std::string>{"C: MAIL FROM:<a@example.jp>", "S: 250 OK"}));
}

}  // namespace
}  // namespace tarnwick
