#pragma once
// The SMTP dialogue made readable for the mail status window, with the credentials masked.
//
// The transfer reports what it sends and receives in pieces (libcurl's debug callback); this
// class cuts them into lines:
//   "C: MAIL FROM:<jr1abc@example.jp>"   a command sent
//   "S: 250 OK"                          a reply received
//   "--  Connected to ...  --"           a status text of the mail client
//   "C: (message, 512 bytes)"            the message itself, summed up in one line
//
// Masking. After "AUTH LOGIN" the user name and the password go out as bare base64 lines
// (RFC 4954 4), and "AUTH PLAIN" carries both in its argument, so from the AUTH command until
// the server's final reply to it (2xx, 4xx or 5xx; 334 asks for more) every line sent shows
// only "****". Besides, the user name and the password, plain and in base64, are replaced by
// "****" wherever they stand in any line, so a user name that is also the sender's address is
// masked in MAIL FROM too. Nothing this class returns holds either in the clear.
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

class SmtpTrace {
 public:
  static constexpr std::string_view kMask = "****";

  SmtpTrace(std::string_view user, std::string_view password);

  // Each returns the complete lines that the new bytes finish; a line's end is LF (a CR before
  // it is dropped).
  std::vector<std::string> Sent(std::string_view bytes);
  std::vector<std::string> Received(std::string_view bytes);
  std::vector<std::string> Status(std::string_view text);
  // Bytes of the message (after DATA); summed up when the dialogue goes on or ends.
  std::vector<std::string> MessageData(size_t byteCount);
  // Lines still open at the end of the dialogue.
  std::vector<std::string> Finish();

  // `text` with every secret replaced by the mask.
  std::string Scrub(std::string_view text) const;

 private:
  std::vector<std::string> Take(std::string& pending, std::string_view bytes, char direction);
  std::string Line(char direction, std::string_view line);
  void FlushMessage(std::vector<std::string>& lines);

  std::vector<std::string> secrets_;  // longest first, so a secret inside another goes with it
  std::string pendingSent_;
  std::string pendingReceived_;
  std::string pendingStatus_;
  size_t messageBytes_ = 0;
  bool inAuthentication_ = false;
};

}  // namespace tarnwick
