#pragma once
// Text sent to the companion program Kelvane, which listens for UDP datagrams: each is the text in
// CP932 followed by one zero byte. Nothing is read back. User-interface thread only.
#include <QObject>
#include <QUdpSocket>
#include <string>
#include <string_view>

#include "companion/companion_address.h"

namespace tarnwick {

class CompanionSender : public QObject {
  Q_OBJECT
 public:
  explicit CompanionSender(QObject* parent = nullptr);

  // Where the datagrams go; a changed address takes effect on the next send.
  void Configure(const CompanionAddress& address) { address_ = address; }

  // Sends `utf8Text` in CP932 plus one zero byte as one datagram. Nothing is sent when the address
  // is empty or does not resolve, the port (the leading number of its text) is not 1-65535, or the
  // CP932 text takes 255 bytes or more. Returns whether a datagram was sent; never throws.
  bool Send(std::string_view utf8Text);

 private:
  CompanionAddress address_;
  QUdpSocket socket_;
};

}  // namespace tarnwick
