#include "companion/companion_sender.h"

#include <QByteArray>
#include <QHostAddress>
#include <QHostInfo>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

#include "text/cp932.h"
#include "text/text_utils.h"

namespace tarnwick {
namespace {

// The companion reads at most this many bytes, zero byte included.
constexpr size_t kMaxDatagram = 255;

// The leading decimal number of the port text (none reads as 0), kept only when it is a port:
// a number is never cut to 16 bits, so 65537 does not turn into port 1.
std::optional<quint16> PortOf(std::string_view text) {
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  int64_t value = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
    value = value * 10 + (text[pos] - '0');
    if (value > 65535) return std::nullopt;
  }
  if (negative || value < 1) return std::nullopt;
  return static_cast<quint16>(value);
}

// A literal address as it is; a host name through the resolver. An IPv4 address is preferred,
// since the companion listens on one (the usual setting is 127.0.0.1) and "localhost" may resolve
// to ::1 first.
std::optional<QHostAddress> AddressOf(std::string_view text) {
  const QString name = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  QHostAddress literal;
  if (literal.setAddress(name)) return literal;
  const QList<QHostAddress> found = QHostInfo::fromName(name).addresses();
  if (found.isEmpty()) return std::nullopt;
  for (const QHostAddress& address : found) {
    if (address.protocol() == QAbstractSocket::IPv4Protocol) return address;
  }
  return found.front();
}

}  // namespace

CompanionSender::CompanionSender(QObject* parent) : QObject(parent), socket_(this) {}

bool CompanionSender::Send(std::string_view utf8Text) {
  // A send accompanies other work (a spot, a rig change) that must go on whatever happens here.
  try {
    const CompanionAddress& settings = address_;
    const std::string_view addressText = Trim(settings.address);
    if (addressText.empty()) return false;
    const std::optional<quint16> port = PortOf(Trim(settings.port));
    if (!port) return false;
    std::string datagram = Utf8ToCp932(utf8Text);
    if (datagram.size() >= kMaxDatagram) return false;
    const std::optional<QHostAddress> address = AddressOf(addressText);
    if (!address) return false;
    datagram.push_back('\0');
    const QByteArray bytes(datagram.data(), static_cast<qsizetype>(datagram.size()));
    return socket_.writeDatagram(bytes, *address, *port) == bytes.size();
  } catch (...) {
    return false;
  }
}

}  // namespace tarnwick
