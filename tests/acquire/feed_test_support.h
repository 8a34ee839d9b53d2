#pragma once
// A small DX-cluster server on 127.0.0.1 for the feed tests: it greets each connection with a
// prompt, records what the client sends, and sends what a test tells it to.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <vector>

namespace tarnwick::test {

class FeedServer : public QObject {
 public:
  explicit FeedServer(QByteArray greeting = "Please enter your call: ") : greeting_(std::move(greeting)) {
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* client = server_.nextPendingConnection()) {
        ++connections;
        clients_.push_back(client);
        connect(client, &QTcpSocket::readyRead, this, [this, client] { received += client->readAll(); });
        if (!greeting_.isEmpty()) client->write(greeting_);
      }
    });
  }

  quint16 Port() const { return server_.isListening() ? server_.serverPort() : port_; }
  // Sends to every connected client.
  void Send(const QByteArray& bytes) {
    for (const QPointer<QTcpSocket>& client : clients_) {
      if (client && client->state() == QAbstractSocket::ConnectedState) client->write(bytes);
    }
  }
  // Closes every connection; the listener stays.
  void DropAll() {
    for (const QPointer<QTcpSocket>& client : clients_) {
      if (client) client->disconnectFromHost();
    }
    clients_.clear();
  }
  void StopListening() {
    port_ = server_.serverPort();
    server_.close();
  }
  // Listens again on the port it had.
  bool ListenAgain() { return server_.listen(QHostAddress::LocalHost, port_); }

  int connections = 0;
  QByteArray received;

 private:
  QByteArray greeting_;
  quint16 port_ = 0;
  QTcpServer server_;
  std::vector<QPointer<QTcpSocket>> clients_;
};

}  // namespace tarnwick::test
