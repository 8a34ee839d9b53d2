#pragma once
// What the fetch tests share: waiting in the event loop, one fetch made as the patrol cycle
// makes it, ports that refuse or never answer, a TLS server with a certificate the system does
// not trust, and a real HTTP/1.1 server on 127.0.0.1 served by the test's own event loop:
// the worker fetches on its own thread, so the test thread is free to answer while it waits.
// Each path has a behaviour: answer, stay silent, trickle a byte at a time, or hold the answer
// until the test releases it. Every connection it accepts ends with the server.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "acquire/fetch_worker.h"

namespace tarnwick::test {

// Runs the event loop until `done` holds or `limit` has passed; says whether `done` holds.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  if (done()) return true;
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QTimer::singleShot(limit, &loop, &QEventLoop::quit);
  poll.start(5);
  loop.exec();
  return done();
}

struct Outcome {
  bool finished = false;
  int status = 0;
  std::string response;
  FetchOutcome fetch;
};

// One fetch as the patrol cycle makes it: start it, go back to the event loop, continue on
// FetchFinished.
inline Outcome Fetch(TMyThread1& worker, const std::string& url) {
  Outcome outcome;
  QMetaObject::Connection connection =
      QObject::connect(&worker, &TMyThread1::FetchFinished, [&] { outcome.finished = true; });
  worker.StartFetch(url);
  WaitUntil([&] { return outcome.finished; });
  QObject::disconnect(connection);
  outcome.status = worker.Status();
  outcome.response = worker.Response();
  outcome.fetch = worker.Outcome();
  return outcome;
}

// A complete response that closes its connection. Without `withLength` the body runs to the
// close, as HTTP/1.0 servers send it.
inline QByteArray HttpResponse(int code, const QByteArray& body, const QByteArray& extraHeaders = {},
                               bool withLength = true) {
  QByteArray reply = "HTTP/1.1 " + QByteArray::number(code) + " Status\r\n";
  reply += "Content-Type: text/html; charset=utf-8\r\nConnection: close\r\n";
  if (withLength) reply += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
  return reply + extraHeaders + "\r\n" + body;
}

inline QByteArray Redirect(const QByteArray& location) {
  return HttpResponse(302, "moved", "Location: " + location + "\r\n");
}

// A port of 127.0.0.1 held for the test. Refusing: bound but not listening, so a connection
// attempt is refused at once. Unanswered: listening with a full queue, so the kernel drops the
// attempt and the client waits (Linux queues backlog + 1 connections; one is queued here).
class HeldPort {
 public:
  enum class Kind { Refusing, Unanswered };
  explicit HeldPort(Kind kind = Kind::Refusing) {
    socket_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(socket_, generic, length) != 0 || getsockname(socket_, generic, &length) != 0) {
      throw std::runtime_error("cannot bind a port");
    }
    port_ = ntohs(address.sin_port);
    if (kind == Kind::Unanswered) {
      filler_ = socket(AF_INET, SOCK_STREAM, 0);
      if (listen(socket_, 0) != 0 || connect(filler_, generic, length) != 0) {
        throw std::runtime_error("cannot fill the queue");
      }
    }
  }
  ~HeldPort() {
    if (filler_ >= 0) close(filler_);
    close(socket_);
  }
  HeldPort(const HeldPort&) = delete;
  HeldPort& operator=(const HeldPort&) = delete;
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int socket_ = -1;
  int filler_ = -1;
  int port_ = 0;
};

// The fixture certificate for 127.0.0.1, which the system does not trust; a client that names it
// as its certificate authority does.
inline const std::string kFixtureCertificate = TARNWICK_FIXTURES_DIR "/acquire/localhost-cert.pem";

// A TLS server presenting the fixture certificate, for LocalHttpServer. Needs a TLS backend in Qt
// (QSslSocket::supportsSsl()).
inline std::unique_ptr<QTcpServer> TlsServerWithFixtureCertificate() {
  const QList<QSslCertificate> certificates = QSslCertificate::fromPath(QString::fromStdString(kFixtureCertificate));
  QFile keyFile(QStringLiteral(TARNWICK_FIXTURES_DIR "/acquire/localhost-key.pem"));
  if (certificates.size() != 1 || !keyFile.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("the fixture certificate cannot be read");
  }
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.setLocalCertificate(certificates.front());
  configuration.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa));
  configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
  auto server = std::make_unique<QSslServer>();
  server->setSslConfiguration(configuration);
  return server;
}

class LocalHttpServer {
 public:
  enum class Behaviour { Answer, Silent, Trickle, Hold };
  struct Route {
    Behaviour behaviour = Behaviour::Answer;
    // Answer and Hold: the whole response. Trickle: the status line and headers, after which
    // `trickleBytes` bytes of body follow one every 25 ms.
    QByteArray reply;
    int trickleBytes = 0;
  };

  explicit LocalHttpServer(std::unique_ptr<QTcpServer> server = std::make_unique<QTcpServer>())
      : server_(std::move(server)) {
    // After the TLS handshake for a QSslServer, at once for a plain one.
    QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, server_.get(), [this] {
      while (QTcpSocket* socket = server_->nextPendingConnection()) Accept(socket);
    });
    server_->listen(QHostAddress::LocalHost, 0);
  }
  ~LocalHttpServer() {
    for (QTcpSocket* socket : server_->findChildren<QTcpSocket*>()) {
      QObject::disconnect(socket, nullptr, nullptr, nullptr);
      socket->abort();
    }
  }

  bool IsListening() const { return server_->isListening(); }
  quint16 Port() const { return server_->serverPort(); }
  std::string Url(const std::string& path, const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(Port()) + path;
  }

  void SetRoute(const QByteArray& path, Route route) { routes_[path] = std::move(route); }
  void Answer(const QByteArray& path, const QByteArray& reply) { SetRoute(path, {Behaviour::Answer, reply}); }

  // Paths of the requests received, in order.
  const QList<QByteArray>& Requests() const { return requests_; }
  int RequestCount(const QByteArray& path) const { return static_cast<int>(requests_.count(path)); }
  // Connections that the client (or the network) closed.
  int ClosedByPeer() const { return closedByPeer_; }

  // Sends the held answers.
  void Release() {
    for (auto& [socket, reply] : held_) {
      if (socket) Finish(socket, reply);
    }
    held_.clear();
  }

 private:
  void Accept(QTcpSocket* socket) {
    auto request = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
      *request += socket->readAll();
      if (!request->contains("\r\n\r\n") || socket->property("served").toBool()) return;
      socket->setProperty("served", true);
      const QList<QByteArray> requestLine = request->left(request->indexOf("\r\n")).split(' ');
      Serve(socket, requestLine.size() >= 2 ? requestLine[1] : QByteArray());
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
      if (!socket->property("closing").toBool()) ++closedByPeer_;
      socket->deleteLater();
    });
  }

  void Serve(QTcpSocket* socket, const QByteArray& path) {
    requests_.append(path);
    const auto found = routes_.constFind(path);
    if (found == routes_.constEnd()) return Finish(socket, HttpResponse(404, "no such page"));
    const Route& route = *found;
    switch (route.behaviour) {
      case Behaviour::Answer:
        return Finish(socket, route.reply);
      case Behaviour::Silent:
        return;
      case Behaviour::Hold:
        held_.append({socket, route.reply});
        return;
      case Behaviour::Trickle: {
        socket->write(route.reply);
        auto* timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket, [this, socket, timer, left = route.trickleBytes]() mutable {
          socket->write("x");
          if (--left == 0) {
            timer->stop();
            Finish(socket, {});
          }
        });
        timer->start(25);
        return;
      }
    }
  }

  void Finish(QTcpSocket* socket, const QByteArray& reply) {
    socket->setProperty("closing", true);
    socket->write(reply);
    socket->disconnectFromHost();
  }

  std::unique_ptr<QTcpServer> server_;
  QMap<QByteArray, Route> routes_;
  QList<QByteArray> requests_;
  QList<std::pair<QPointer<QTcpSocket>, QByteArray>> held_;
  int closedByPeer_ = 0;
};

}  // namespace tarnwick::test
