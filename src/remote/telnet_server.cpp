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

}  // namespace

TelnetServer::TelnetServer(TelnetCommandHost& host, QObject* parent)
    : QObject(parent), session_(host, [this](std::string_view bytes) { Send(bytes); }) {
  readWait_.setSingleShot(true);
  readWait_.setInterval(std::chrono::milliseconds(100));
  connect(&readWait_, &QTimer::timeout, this, &TelnetServer::ReadWaitingBytes);
  loginTimer_.setSingleShot(true);
  loginTimer_.setInterval(std::chrono::seconds(60));
  connect(&loginTimer_, &QTimer::timeout, this, &TelnetServer::DropClient);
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
  DropClient();
  ServerSocket1.close();
}

void TelnetServer::ServerSocket1Accept() {
  while (QTcpSocket* socket = ServerSocket1.nextPendingConnection()) {
    Status("Accept");
    if (TelnetClient) {
      // One client at a time; the one being served is not disturbed.
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      socket->disconnectFromHost();
      continue;
    }
    TelnetClient = socket;
    socket->setReadBufferSize(kReadBufferBytes);
    connect(socket, &QTcpSocket::readyRead, this, &TelnetServer::ServerSocket1ClientRead);
    connect(socket, &QTcpSocket::bytesWritten, this, &TelnetServer::ServerSocket1ClientWrite);
    connect(socket, &QTcpSocket::disconnected, this, &TelnetServer::ServerSocket1ClientDisconnect);
    connect(socket, &QTcpSocket::errorOccurred, this, &TelnetServer::ServerSocket1ClientError);
    Status("Connect");
    readingHeld_ = false;
    loginTimer_.start();
    session_.Start();
    // Bytes that came with the connection itself raise no read event of their own.
    if (socket->bytesAvailable() > 0) ServerSocket1ClientRead();
  }
}

void TelnetServer::ServerSocket1ClientRead() {
  Status("Read");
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
  session_.End();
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
  TelnetSession::Next next = TelnetSession::Next::Serve;
  try {
    next = session_.Receive(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  } catch (const std::exception& error) {
    // A fault of a command must not take the server down with it; the client gets no reply.
    qWarning("telnet command failed: %s", error.what());
  }
  if (next == TelnetSession::Next::Close) {
    DropClient();
    return;
  }
  if (session_.TelnetLoggedIn()) loginTimer_.stop();
}

void TelnetServer::Send(std::string_view bytes) {
  if (TelnetClient) TelnetClient->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void TelnetServer::DropClient() {
  if (!TelnetClient) return;
  QTcpSocket* socket = TelnetClient;
  TelnetClient = nullptr;
  readWait_.stop();
  loginTimer_.stop();
  readingHeld_ = false;
  session_.End();
  disconnect(socket, nullptr, this, nullptr);
  if (socket->state() == QAbstractSocket::UnconnectedState) {
    socket->deleteLater();
    Status("Disconnect");
    return;
  }
  connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  QTimer::singleShot(kCloseGrace, socket, [socket] {
    socket->abort();
    socket->deleteLater();
  });
  Status("Disconnect");
  socket->disconnectFromHost();
}

}  // namespace tarnwick
