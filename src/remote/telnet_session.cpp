#include "remote/telnet_session.h"

#include <algorithm>

#include "text/cp932.h"

namespace tarnwick {

TelnetSession::TelnetSession(TelnetCommandHost& host, Sender send) : host_(host), send_(std::move(send)) {}

void TelnetSession::SetTelnetPassword(std::string_view password) {
  const std::string cp932 = Utf8ToCp932(password);
  // The conversion writes "?" for what the code page lacks.
  passwordUsable_ = !password.empty() &&
                    std::count(cp932.begin(), cp932.end(), '?') == std::count(password.begin(), password.end(), '?');
  password_ = passwordUsable_ ? Cp932AsciiUpper(cp932) : std::string();
}

void TelnetSession::Start() {
  ++*connection_;
  loggedIn_ = false;
  input_.Clear();
  options_.Reset();
  send_(options_.Offer() + "QRZ?\r\n");
}

void TelnetSession::End() {
  ++*connection_;
  loggedIn_ = false;
  input_.Clear();
}

void TelnetSession::SayTimedOut() {
  SendReply(Utf8ToCp932("    タイムアウトしました"));
}

TelnetSession::Next TelnetSession::Receive(std::string_view bytes) {
  std::string answers;
  const std::string text = options_.Filter(bytes, answers);
  if (!answers.empty()) send_(answers);

  TelnetLineInput::Result typed = input_.Receive(text, loggedIn_);
  if (!typed.echo.empty()) send_(EscapeTelnetData(typed.echo));
  // Each line is its own command, in the order typed; a client may send ahead of the replies.
  for (const std::optional<std::string>& line : typed.commandLines) {
    if (!line) {
      SendReply(Utf8ToCp932("\r\n    不正なコマンドです\r\n"));
      continue;
    }
    if (!loggedIn_) {
      // A wrong password gets no word, so a guesser learns nothing but the closed connection.
      if (!PasswordMatches(*line)) return Next::Close;
      loggedIn_ = true;
      SendReply(HelpText());
      continue;
    }
    const TelnetCommandResult result = RunTelnetCommand(*line, host_, LaterReply());
    if (result.closeConnection) return Next::Close;
    SendReply(result.reply);
  }
  return Next::Serve;
}

bool TelnetSession::PasswordMatches(std::string_view line) const {
  if (!passwordUsable_) return false;
  const std::string typed = Cp932AsciiUpper(line);
  if (typed.size() != password_.size()) return false;
  // Every byte is looked at, so the time taken says nothing about how much of a guess was right.
  unsigned char difference = 0;
  for (size_t i = 0; i < typed.size(); ++i) {
    difference |= static_cast<unsigned char>(typed[i] ^ password_[i]);
  }
  return difference == 0;
}

void TelnetSession::SendReply(std::string_view reply) {
  const std::string framed = FrameTelnetReply(reply);
  if (!framed.empty()) send_(EscapeTelnetData(framed));
}

TelnetLaterReply TelnetSession::LaterReply() {
  return [this, connection = std::weak_ptr<uint64_t>(connection_), number = *connection_](const std::string& reply) {
    const std::shared_ptr<uint64_t> current = connection.lock();
    if (current && *current == number) SendReply(reply);
  };
}

}  // namespace tarnwick
