#pragma once
// One served telnet connection from accept to close: the option offer and the password prompt,
// the typed text (TelnetLineInput), the login and the commands (RunTelnetCommand), and every
// byte that goes back, in the order it is produced.
//
// Wire format, server to client, all CP932:
//   on accept   IAC WILL ECHO, IAC WILL SUPPRESS-GO-AHEAD, "QRZ?" CR LF
//   per read    answers to the client's option requests, then the echo of what was typed
//   per line    the reply with CR LF appended and TABs turned into spaces; after the password
//               the help text; nothing, and the connection closed, after a wrong password
//   idle limit  "    タイムアウトしました" CR LF, then the server closes the connection
// Every data byte 255 goes out doubled (IAC IAC).
//
// The login compares the line with the password from the command line, ASCII letters folded.
// The password is kept in memory only, never echoed (the echo shows "*" until login) and never
// written anywhere. While it is empty no login succeeds.
//
// No I/O and no Qt: bytes leave through the sender given to the constructor. User-interface
// thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "remote/telnet_commands.h"
#include "remote/telnet_line.h"

namespace tarnwick {

class TelnetSession {
 public:
  using Sender = std::function<void(std::string_view bytes)>;

  TelnetSession(TelnetCommandHost& host, Sender send);

  // TelnetPassword, as the command line gave it (UTF-8). A password that CP932 cannot hold
  // matches nothing: its characters could only be typed as "?".
  void SetTelnetPassword(std::string_view password);

  // A connection was accepted: TelnetLine emptied, not logged in, option state fresh; sends the
  // option offer and the prompt.
  void Start();
  // The connection ended: TelnetLine emptied. Replies still to come for it (a patrol cycle
  // running for "T U1") are dropped, never sent to the next connection.
  void End();

  // A logged-in client stayed silent past the idle limit: says so before the server closes it.
  void SayTimedOut();

  enum class Next { Serve, Close };
  // The bytes of one read. Close: a wrong or missing password, or "Q"; the caller closes the
  // connection (what was sent before is still delivered).
  Next Receive(std::string_view bytes);

  bool TelnetLoggedIn() const { return loggedIn_; }
  // TelnetLine: typed text not yet taken as a command line.
  const std::string& TelnetLine() const { return input_.Line(); }

 private:
  bool PasswordMatches(std::string_view line) const;
  void SendReply(std::string_view reply);
  TelnetLaterReply LaterReply();

  TelnetCommandHost& host_;
  Sender send_;
  std::string password_;  // CP932, upper-cased
  bool passwordUsable_ = false;
  TelnetOptionFilter options_;
  TelnetLineInput input_;
  bool loggedIn_ = false;
  // The number of the connection being served; a later reply keeps a weak reference to it and
  // the number it was made for, and is sent only while both still hold.
  std::shared_ptr<uint64_t> connection_ = std::make_shared<uint64_t>(0);
};

}  // namespace tarnwick
