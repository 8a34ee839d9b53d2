#pragma once
// Text sent to the companion program Kelvane, which listens for UDP datagrams: each is the text in
// CP932 followed by one zero byte. Nothing is read back. User-interface thread only.
#include <QObject>
#include <QUdpSocket>
#include <functional>
#include <string>
#include <string_view>

namespace tarnwick {

// The companion's address as the settings hold it: an address or host name, and a decimal port.
struct CompanionAddress {
  std::string address;
  std::string port;
};

class CompanionSender : public QObject {
  Q_OBJECT
 public:
  // `settings` is asked at every send, so a changed address takes effect on the next one.
  explicit CompanionSender(std::function<CompanionAddress()> settings, QObject* parent = nullptr);

  // Sends `utf8Text` in CP932 plus one zero byte as one datagram. Nothing is sent when the address
  // is empty or does not resolve, the port (the leading number of its text) is not 1-65535, or the
  // CP932 text takes 255 bytes or more. Returns whether a datagram was sent; never throws.
  bool Send(std::string_view utf8Text);

 private:
  std::function<CompanionAddress()> settings_;
  QUdpSocket socket_;
};

}  // namespace tarnwick
