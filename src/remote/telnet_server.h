#pragma once
// ServerSocket1, the telnet command server of the main window: listens on TelnetPort, serves
// one client at a time (a second connection is closed at once without a word) and hands its
// bytes to a TelnetSession, which does the login and the commands through the window's
// TelnetCommandHost.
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
// A client that has not logged in within the login time (60 s) is closed without a word, so a
// connection that never sends cannot keep the one place taken.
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
#include <string>
#include <string_view>

#include "remote/telnet_commands.h"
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
  bool TelnetLoggedIn() const { return TelnetClient != nullptr && session_.TelnetLoggedIn(); }

  void SetLoginTimeout(std::chrono::milliseconds timeout) { loginTimer_.setInterval(timeout); }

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
  // Closes the served connection after what was sent to it; it is no longer the client.
  void DropClient();
  void Status(const char* word) { emit statusChanged(QString::fromLatin1(word)); }

  QTcpServer ServerSocket1;
  TelnetSession session_;
  // The connection being served, or none.
  QPointer<QTcpSocket> TelnetClient;
  QTimer readWait_;
  QTimer loginTimer_;
  // Reading waits until the client has taken most of what was sent to it.
  bool readingHeld_ = false;
};

}  // namespace tarnwick
