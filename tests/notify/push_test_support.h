#pragma once
// A real HTTP/1.1 server on 127.0.0.1 that keeps every request whole (method, path, headers,
// body), for the push tests: the sender posts on its own thread, so the test thread's event loop
// is free to serve while it waits. Each path answers, stays silent, or holds its answer until
// the test releases it; an unknown path answers 404. One request per connection (every answer
// closes it). Every connection it accepts ends with the server.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <string>

#include "acquire/fetch_test_support.h"

namespace tarnwick::test {

struct RecordedRequest {
  QByteArray method;
  QByteArray path;
  // Names in lower case; a repeated name keeps its last value.
  QMap<QByteArray, QByteArray> headers;
  // The header lines as they came, for what must not be among them.
  QList<QByteArray> headerLines;
  QByteArray body;
};

class RecordingHttpServer {
 public:
  enum class Behaviour { Answer, Silent, Hold };
  // A request bigger than this is cut off unanswered; a push is a few kilobytes.
  static constexpr qsizetype kMaxRequestBytes = 1024 * 1024;

  explicit RecordingHttpServer(std::unique_ptr<QTcpServer> server = std::make_unique<QTcpServer>())
      : server_(std::move(server)) {
    // After the TLS handshake for a QSslServer, at once for a plain one.
    QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, server_.get(), [this] {
      while (QTcpSocket* socket = server_->nextPendingConnection()) Accept(socket);
    });
    server_->listen(QHostAddress::LocalHost, 0);
  }
  ~RecordingHttpServer() {
    for (QTcpSocket* socket : server_->findChildren<QTcpSocket*>()) {
      QObject::disconnect(socket, nullptr, nullptr, nullptr);
      socket->abort();
    }
  }
  RecordingHttpServer(const RecordingHttpServer&) = delete;
  RecordingHttpServer& operator=(const RecordingHttpServer&) = delete;

  bool IsListening() const { return server_->isListening(); }
  quint16 Port() const { return server_->serverPort(); }
  std::string Url(const std::string& path, const std::string& scheme = "http",
                  const std::string& host = "127.0.0.1") const {
    return scheme + "://" + host + ":" + std::to_string(Port()) + path;
  }

  void Answer(const QByteArray& path, const QByteArray& reply) { routes_[path] = {Behaviour::Answer, reply}; }
  void Silent(const QByteArray& path) { routes_[path] = {Behaviour::Silent, {}}; }
  void Hold(const QByteArray& path, const QByteArray& reply) { routes_[path] = {Behaviour::Hold, reply}; }

  const QList<RecordedRequest>& Requests() const { return requests_; }
  int RequestCount(const QByteArray& path) const {
    int count = 0;
    for (const RecordedRequest& request : requests_) count += request.path == path ? 1 : 0;
    return count;
  }

  // Sends the held answers.
  void Release() {
    for (auto& [socket, reply] : held_) {
      if (socket) Finish(socket, reply);
    }
    held_.clear();
  }

 private:
  struct Route {
    Behaviour behaviour = Behaviour::Answer;
    QByteArray reply;
  };

  void Accept(QTcpSocket* socket) {
    auto received = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
      *received += socket->readAll();
      if (socket->property("served").toBool()) return;
      if (received->size() > kMaxRequestBytes) return socket->abort();
      const qsizetype headerEnd = received->indexOf("\r\n\r\n");
      if (headerEnd < 0) return;
      RecordedRequest request;
      const QList<QByteArray> lines = received->left(headerEnd).split('\n');
      const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
      request.method = requestLine.value(0);
      request.path = requestLine.value(1);
      for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        request.headerLines.append(line);
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) request.headers[line.left(colon).trimmed().toLower()] = line.mid(colon + 1).trimmed();
      }
      const qsizetype length = request.headers.value("content-length", "0").toLongLong();
      if (received->size() - headerEnd - 4 < length) return;
      request.body = received->mid(headerEnd + 4, length);
      socket->setProperty("served", true);
      requests_.append(request);
      Serve(socket, request.path);
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }

  void Serve(QTcpSocket* socket, const QByteArray& path) {
    const auto found = routes_.constFind(path);
    if (found == routes_.constEnd()) return Finish(socket, HttpResponse(404, "no such topic"));
    switch (found->behaviour) {
      case Behaviour::Answer:
        return Finish(socket, found->reply);
      case Behaviour::Silent:
        return;
      case Behaviour::Hold:
        held_.append({socket, found->reply});
        return;
    }
  }

  void Finish(QTcpSocket* socket, const QByteArray& reply) {
    socket->write(reply);
    socket->disconnectFromHost();
  }

  std::unique_ptr<QTcpServer> server_;
  QMap<QByteArray, Route> routes_;
  QList<RecordedRequest> requests_;
  QList<std::pair<QPointer<QTcpSocket>, QByteArray>> held_;
};

}  // namespace tarnwick::test
