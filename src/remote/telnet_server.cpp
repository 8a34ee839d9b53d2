#include "remote/telnet_server.h"

#include <QTcpSocket>
#include <exception>
#include <utility>

namespace tarnwick {

namespace {

// At most this much is taken from the socket per read; more waits in the operating system.
// Every read waits 100 ms first, so this also sets how fast a flood is worked off.
constexpr qint64 kReadBufferBytes = 1024 * 1024;
// Reading pauses while more than this is still to be sent to the client (the echo of a flood),
// and goes on once half of it has gone.
constexpr qint64 kHeldOutputBytes = 1024 * 1024;
// A closed connection whose client does not take what is left is cut off after this time.
constexpr std::chrono::seconds kCloseGrace{10};
// A newcomer that finds the place held waits this long for it: longer than the read wait, so
// that the "Q" of the client being served is taken first.
constexpr std::chrono::milliseconds kPlaceWait{500};

// The peer as the login delay knows it: an IPv4 client of a dual-stack listener is its IPv4
// address, not the IPv6 form it arrives in (::ffff:127.0.0.1).
std::string AddressText(const QHostAddress& peer) {
  bool isIpv4 = false;
  const quint32 ipv4 = peer.toIPv4Address(&isIpv4);
  return (isIpv4 ? QHostAddress(ipv4) : peer).toString().toStdString();
}

}  // namespace

TelnetServer::TelnetServer(TelnetCommandHost& host, QObject* parent)
    : QObject(parent), session_(host, [this](std::string_view bytes) { Send(bytes); }) {
  readWait_.setSingleShot(true);
  readWait_.setInterval(std::chrono::milliseconds(100));
  // A coarse timer may fire up to 5 % early; the wait is a documented minimum.
  readWait_.setTimerType(Qt::PreciseTimer);
  connect(&readWait_, &QTimer::timeout, this, &TelnetServer::ReadWaitingBytes);
  loginTimer_.setSingleShot(true);
  loginTimer_.setInterval(std::chrono::seconds(60));
  connect(&loginTimer_, &QTimer::timeout, this, &TelnetServer::DropClient);
  idleTimer_.setSingleShot(true);
  idleTimer_.setInterval(std::chrono::minutes(30));
  connect(&idleTimer_, &QTimer::timeout, this, &TelnetServer::TimeOut);
  waitingTimer_.setSingleShot(true);
  waitingTimer_.setInterval(kPlaceWait);
  connect(&waitingTimer_, &QTimer::timeout, this, [this] {
    if (waiting_) TurnAway(waiting_);
    waiting_ = nullptr;
  });
  connect(&ServerSocket1, &QTcpServer::pendingConnectionAvailable, this, &TelnetServer::ServerSocket1Accept);
  connect(&ServerSocket1, &QTcpServer::acceptError, this, [this] { Status("Error"); });
}

TelnetServer::~TelnetServer() {
  if (TelnetClient) {
    disconnect(TelnetClient, nullptr, this, nullptr);
    TelnetClient->abort();
  }
  session_.End();
}

void TelnetServer::SetTelnetPassword(std::string_view password) {
  session_.SetTelnetPassword(password);
}

bool TelnetServer::Listen(quint16 port, const QHostAddress& address) {
  if (ServerSocket1.isListening()) return true;
  if (!ServerSocket1.listen(address, port)) {
    Status("Error");
    return false;
  }
  Status("Listen");
  return true;
}

void TelnetServer::Close() {
  if (waiting_) TurnAway(waiting_);
  waiting_ = nullptr;
  waitingTimer_.stop();
  DropClient();
  ServerSocket1.close();
}

void TelnetServer::ServerSocket1Accept() {
  while (QTcpSocket* socket = ServerSocket1.nextPendingConnection()) {
    Status("Accept");
    socket->setReadBufferSize(kReadBufferBytes);
    const std::string address = AddressText(socket->peerAddress());
    if (loginDelay_.Refused(address, clock_()) || (TelnetLoggedIn() && waiting_)) {
      TurnAway(socket);
    } else if (TelnetLoggedIn()) {
      // The logged-in client is not disturbed. It may have closed already, though, with the
      // notice of that still to be handled (a client that reconnects at once sends the close
      // and the new connection together), or be about to be closed by the "Q" in its read wait;
      // so the newcomer waits a moment for the place before it is turned away.
      waiting_ = socket;
      waitingAddress_ = address;
      waitingTimer_.start();
    } else {
      // A client still at the prompt gives way to the newcomer.
      Serve(socket, address);
    }
  }
}

void TelnetServer::Serve(QTcpSocket* socket, const std::string& address) {
  DropClient();
  TelnetClient = socket;
  clientAddress_ = address;
  // The system then notices a peer that vanished without a close, even one that never sends.
  socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
  // Replies go out at once: with Nagle's rule a reply written in parts would wait for the client's
  // delayed acknowledgement of the first part (tens of milliseconds).
  socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  connect(socket, &QTcpSocket::readyRead, this, &TelnetServer::ServerSocket1ClientRead);
  connect(socket, &QTcpSocket::bytesWritten, this, &TelnetServer::ServerSocket1ClientWrite);
  connect(socket, &QTcpSocket::disconnected, this, &TelnetServer::ServerSocket1ClientDisconnect);
  connect(socket, &QTcpSocket::errorOccurred, this, &TelnetServer::ServerSocket1ClientError);
  Status("Connect");
  readingHeld_ = false;
  loginTimer_.start();
  session_.Start();
  // Bytes that came with the connection itself, or while it waited, raise no read event now.
  if (socket->bytesAvailable() > 0) ServerSocket1ClientRead();
}

void TelnetServer::PlaceFreed() {
  QTcpSocket* socket = waiting_;
  waiting_ = nullptr;
  waitingTimer_.stop();
  if (!socket) return;
  if (socket->state() != QAbstractSocket::ConnectedState) {
    socket->deleteLater();  // it left while it waited
    return;
  }
  Serve(socket, waitingAddress_);
}

void TelnetServer::ServerSocket1ClientRead() {
  Status("Read");
  if (session_.TelnetLoggedIn()) idleTimer_.start();
  if (!readWait_.isActive()) readWait_.start();
}

void TelnetServer::ServerSocket1ClientWrite() {
  if (!TelnetClient || !readingHeld_ || TelnetClient->bytesToWrite() > kHeldOutputBytes / 2) return;
  readingHeld_ = false;
  Status("Write");
  ReadWaitingBytes();
}

void TelnetServer::ServerSocket1ClientDisconnect() {
  auto* socket = qobject_cast<QTcpSocket*>(sender());
  Status("Disconnect");
  if (!socket || socket != TelnetClient) return;
  // What the client sent just before it closed is still served, as it arrived before the close.
  if (readWait_.isActive()) {
    readWait_.stop();
    ReadWaitingBytes();
  }
  if (TelnetClient != socket) return;  // closed by a command meanwhile
  TelnetClient = nullptr;
  socket->deleteLater();
  loginTimer_.stop();
  idleTimer_.stop();
  session_.End();
  PlaceFreed();
}

void TelnetServer::ServerSocket1ClientError(QAbstractSocket::SocketError error) {
  // The client closing its end is a disconnect, not an error.
  if (error != QAbstractSocket::RemoteHostClosedError) Status("Error");
}

void TelnetServer::ReadWaitingBytes() {
  if (!TelnetClient) return;
  if (TelnetClient->bytesToWrite() > kHeldOutputBytes) {
    readingHeld_ = true;
    return;
  }
  const QByteArray bytes = TelnetClient->readAll();
  if (bytes.isEmpty()) return;
  const bool wasLoggedIn = session_.TelnetLoggedIn();
  TelnetSession::Next next = TelnetSession::Next::Serve;
  try {
    next = session_.Receive(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  } catch (const std::exception& error) {
    // A fault of a command must not take the server down with it; the client gets no reply.
    qWarning("telnet command failed: %s", error.what());
  }
  if (next == TelnetSession::Next::Close) {
    // Closed before the login: the password was wrong.
    if (!wasLoggedIn) loginDelay_.Failed(clientAddress_, clock_());
    DropClient();
    return;
  }
  if (!wasLoggedIn && session_.TelnetLoggedIn()) {
    loginDelay_.Succeeded(clientAddress_);
    loginTimer_.stop();
    idleTimer_.start();
  }
}

// Written to the socket at once: otherwise the bytes wait for the next turn of the event loop,
// behind the window's repainting after a check.
void TelnetServer::Send(std::string_view bytes) {
  if (!TelnetClient) return;
  TelnetClient->write(bytes.data(), static_cast<qint64>(bytes.size()));
  TelnetClient->flush();
}

void TelnetServer::TimeOut() {
  if (!TelnetClient) return;
  session_.SayTimedOut();
  DropClient();
}

void TelnetServer::DropClient() {
  if (!TelnetClient) return;
  QTcpSocket* socket = TelnetClient;
  TelnetClient = nullptr;
  readWait_.stop();
  loginTimer_.stop();
  idleTimer_.stop();
  readingHeld_ = false;
  session_.End();
  disconnect(socket, nullptr, this, nullptr);
  if (socket->state() == QAbstractSocket::UnconnectedState) {
    socket->deleteLater();
    Status("Disconnect");
  } else {
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kCloseGrace, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
    Status("Disconnect");
    socket->disconnectFromHost();
  }
  PlaceFreed();
}

void TelnetServer::TurnAway(QTcpSocket* socket) {
  connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  socket->disconnectFromHost();
}

}  // namespace tarnwick
