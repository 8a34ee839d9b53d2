/*
 * Turns chunks of an SMTP dialogue into masked display lines. Sent, Received and Status each keep
 * their own buffer of unfinished text and pass it through Take, which cuts whole lines and hands
 * them to Line for masking and a prefix. The authentication state is shared by both directions: a
 * sent AUTH sets it and a received reply clears it, so chunks must arrive in dialogue order.
 * Finish comes last and empties the buffers.
 */
#include "notify/smtp_trace.h"

#include <algorithm>

#include "text/base64.h"
#include "text/text_utils.h"

namespace tarnwick {

SmtpTrace::SmtpTrace(std::string_view user, std::string_view password) {
  for (std::string_view secret : {user, password}) {
    if (secret.empty()) continue;
    secrets_.emplace_back(secret);
    secrets_.push_back(Base64Encode(secret));
  }
  // With "ann" and "ann1" as secrets, replacing the shorter first would leave "****1" and show the
  // rest of the longer one.
  std::sort(secrets_.begin(), secrets_.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
}

std::string SmtpTrace::Scrub(std::string_view text) const {
  std::string out(text);
  for (const std::string& secret : secrets_) out = ReplaceAll(out, secret, kMask);
  return out;
}

std::vector<std::string> SmtpTrace::Sent(std::string_view bytes) {
  return Take(pendingSent_, bytes, 'C');
}
std::vector<std::string> SmtpTrace::Received(std::string_view bytes) {
  return Take(pendingReceived_, bytes, 'S');
}
std::vector<std::string> SmtpTrace::Status(std::string_view text) {
  return Take(pendingStatus_, text, '-');
}

std::vector<std::string> SmtpTrace::MessageData(size_t byteCount) {
  // Only counted here; the next Take or Finish writes the total as one line.
  messageBytes_ += byteCount;
  return {};
}

std::vector<std::string> SmtpTrace::Finish() {
  std::vector<std::string> lines;
  FlushMessage(lines);
  for (auto [pending, direction] : {std::pair{&pendingStatus_, '-'}, {&pendingSent_, 'C'}, {&pendingReceived_, 'S'}}) {
    if (!pending->empty()) lines.push_back(Line(direction, *pending));
    pending->clear();
  }
  return lines;
}

std::vector<std::string> SmtpTrace::Take(std::string& pending, std::string_view bytes, char direction) {
  std::vector<std::string> lines;
  // Done before the new bytes are handled, so the message summary stands above the reply that
  // follows it.
  FlushMessage(lines);
  pending += bytes;
  size_t start = 0;
  // Chunks may end inside a line: "250 O" gives nothing, then "K\r\n25" gives "250 OK" and leaves
  // "25" pending.
  for (size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string_view line(pending.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(Line(direction, line));
  }
  pending.erase(0, start);
  return lines;
}

std::string SmtpTrace::Line(char direction, std::string_view line) {
  if (direction == '-') return "--  " + Scrub(Trim(line)) + "  --";
  if (direction == 'S') {
    // The final reply to AUTH ends the exchange; 334 asks for the next piece of it.
    if (inAuthentication_ && !line.empty() && (line[0] == '2' || line[0] == '4' || line[0] == '5')) {
      inAuthentication_ = false;
    }
    return "S: " + Scrub(line);
  }
  if (inAuthentication_) return "C: " + std::string(kMask);
  if (StartsWithIgnoreAsciiCase(line, "AUTH") && (line.size() == 4 || line[4] == ' ')) {
    inAuthentication_ = true;
    // "AUTH LOGIN" stays readable; an initial response after the mechanism does not.
    const size_t mechanism = line.find_first_not_of(' ', 4);
    if (mechanism == std::string_view::npos) return "C: " + std::string(line);
    const size_t mechanismEnd = line.find(' ', mechanism);
    // "AUTH PLAIN abcd" becomes "C: AUTH PLAIN ****", while "AUTH LOGIN" has no second space and
    // gets no mask.
    std::string shown = "C: AUTH " + Scrub(line.substr(mechanism, mechanismEnd - mechanism));
    if (mechanismEnd != std::string_view::npos) shown += " " + std::string(kMask);
    return shown;
  }
  return "C: " + Scrub(line);
}

void SmtpTrace::FlushMessage(std::vector<std::string>& lines) {
  if (messageBytes_ == 0) return;
  lines.push_back("C: (message, " + std::to_string(messageBytes_) + " bytes)");
  messageBytes_ = 0;
}

}  // namespace tarnwick
