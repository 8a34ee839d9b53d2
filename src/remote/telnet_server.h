#pragma once
// ServerSocket1, the telnet command server of the main window: listens on TelnetPort, serves
// one client at a time and hands its bytes to a TelnetSession, which does the login and the
// commands through the window's TelnetCommandHost.
//
// The one place: a logged-in client holds it, and a newcomer is closed without a word, after
// waiting half a second in case the place is freed (the client being served may have closed
// just before, or be about to be closed by its "Q"). A client that has not logged in yet gives
// way: the newcomer takes the place and the one at the prompt is closed without a word, so a
// stranger who connects again and again can never keep the operator out. The place is free
// again as soon as its connection has been closed by either side.
//
// Guessing: after a failed login, new connections from that client's address are closed at once
// for a delay that doubles with each further failure, 1 s up to 60 s (TelnetLoginDelay); a
// successful login from the address ends it. Other addresses are not held back.
//
// Reading: a read event starts a single-shot 100 ms wait so that more of a typed line can
// arrive, then all waiting bytes are read at once. The socket's read buffer is bounded and
// reading pauses while much output is still unsent, so a client that floods without reading
// is slowed down by TCP itself instead of filling memory.
//
// Each socket event reports its status word ("Listen", "Accept", "Connect", "Disconnect",
// "Read", "Write", "Error") through statusChanged, for edtStatus. "Write" means the client takes
// data again after reading had been held back for it.
//
// A client that has not logged in within the login time (60 s) is closed without a word. A
// logged-in client that sends nothing for the idle limit (30 minutes) is told
// "    タイムアウトしました" and closed, so a client whose link dropped without a close (a lost
// Wi-Fi connection) does not keep the place until the program restarts. TCP keepalive is on
// for every accepted connection as well, so the system itself ends one whose peer has gone
// (after its own keepalive time, two hours by default on Linux).
//
// Lives on the user-interface thread, as does the host.
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "remote/telnet_commands.h"
#include "remote/telnet_login_delay.h"
#include "remote/telnet_session.h"

namespace tarnwick {

class TelnetServer : public QObject {
  Q_OBJECT
 public:
  explicit TelnetServer(TelnetCommandHost& host, QObject* parent = nullptr);
  ~TelnetServer() override;

  // TelnetPassword from the command line; while it is empty no login succeeds.
  void SetTelnetPassword(std::string_view password);

  // Starts listening on `port` (the start routine calls this only for a TelnetPort other than
  // 0; 0 here picks a free port, for tests). While already listening this does nothing, as when
  // a settings reload runs the start routine again. False, with "Error", when the port cannot
  // be had.
  bool Listen(quint16 port, const QHostAddress& address = QHostAddress::Any);
  // Stops listening and closes the client's connection.
  void Close();

  bool IsListening() const { return ServerSocket1.isListening(); }
  quint16 ServerPort() const { return ServerSocket1.serverPort(); }
  // A client is being served, and whether it has passed the password.
  bool HasTelnetClient() const { return TelnetClient != nullptr; }
  // The connection being served (null when none).
  const QTcpSocket* ClientSocket() const { return TelnetClient; }
  bool TelnetLoggedIn() const { return TelnetClient != nullptr && session_.TelnetLoggedIn(); }

  void SetLoginTimeout(std::chrono::milliseconds timeout) { loginTimer_.setInterval(timeout); }
  // How long a logged-in client may stay silent (30 minutes).
  void SetIdleTimeout(std::chrono::milliseconds timeout) { idleTimer_.setInterval(timeout); }
  // The clock of the login delay (the steady clock), for tests.
  using Clock = std::function<TelnetLoginDelay::Clock::time_point()>;
  void SetClock(Clock clock) { clock_ = std::move(clock); }

 signals:
  // The status word of a socket event, for edtStatus.
  void statusChanged(const QString& word);

 private:
  void ServerSocket1Accept();
  void ServerSocket1ClientRead();
  void ServerSocket1ClientWrite();
  void ServerSocket1ClientDisconnect();
  void ServerSocket1ClientError(QAbstractSocket::SocketError error);
  void ReadWaitingBytes();
  void Send(std::string_view bytes);
  void TimeOut();
  // `socket` becomes TelnetClient; a client at the prompt is closed.
  void Serve(QTcpSocket* socket, const std::string& address);
  // TelnetClient has gone: the newcomer waiting for the place, if any, is served.
  void PlaceFreed();
  // Closes the served connection after what was sent to it; it is no longer the client.
  void DropClient();
  // Closes a connection that is not served, without a word.
  static void TurnAway(QTcpSocket* socket);
  void Status(const char* word) { emit statusChanged(QString::fromLatin1(word)); }

  QTcpServer ServerSocket1;
  TelnetSession session_;
  // The connection being served, or none.
  QPointer<QTcpSocket> TelnetClient;
  // The address of TelnetClient, as the login delay knows it.
  std::string clientAddress_;
  // A newcomer waiting for the place held by a logged-in client.
  QPointer<QTcpSocket> waiting_;
  std::string waitingAddress_;
  QTimer waitingTimer_;
  QTimer readWait_;
  QTimer loginTimer_;
  QTimer idleTimer_;
  TelnetLoginDelay loginDelay_;
  Clock clock_ = [] { return TelnetLoginDelay::Clock::now(); };
  // Reading waits until the client has taken most of what was sent to it.
  bool readingHeld_ = false;
};

}  // namespace tarnwick
