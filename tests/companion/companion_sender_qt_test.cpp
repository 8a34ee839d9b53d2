// The datagrams to the companion program, caught by a real UDP socket on 127.0.0.1. Sends that must
// not happen are shown by a good send after them: the first datagram to arrive must be that one.
#include "companion/companion_sender.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

using namespace std::string_literals;

class CompanionSenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(listener_.bind(QHostAddress::LocalHost, 0));
    settings_ = {"127.0.0.1", Port()};
  }

  std::string Port(long long offset = 0) const { return std::to_string(listener_.localPort() + offset); }

  // The next datagram's bytes, waiting up to 2 s for it.
  std::optional<std::string> NextDatagram() {
    const QDeadlineTimer deadline(2000);
    while (!listener_.hasPendingDatagrams() && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      listener_.waitForReadyRead(10);
    }
    if (!listener_.hasPendingDatagrams()) return std::nullopt;
    const QByteArray data = listener_.receiveDatagram().data();
    return std::string(data.constData(), static_cast<size_t>(data.size()));
  }

  // Nothing arrived before: a good send is the first datagram to come.
  void ExpectNothingBefore() {
    settings_ = {"127.0.0.1", Port()};
    ASSERT_TRUE(Send("after"));
    EXPECT_EQ(NextDatagram(), "after\0"s);
  }

  QUdpSocket listener_;
  // Handed to the sender before every send, as the application hands it a changed address.
  bool Send(std::string_view text) {
    sender_.Configure(settings_);
    return sender_.Send(text);
  }

  CompanionAddress settings_;
  CompanionSender sender_;
};

TEST_F(CompanionSenderTest, SendsTheTextInCp932WithOneZeroByte) {
  ASSERT_TRUE(Send("CALL JA1ABC\r"));
  EXPECT_EQ(NextDatagram(), "CALL JA1ABC\r\0"s);

  ASSERT_TRUE(Send("こんにちは 東"));
  EXPECT_EQ(NextDatagram(), "\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD \x93\x8C\0"s);

  for (const char* text : {"one", "two", "three"}) ASSERT_TRUE(Send(text));
  for (const char* text : {"one", "two", "three"}) EXPECT_EQ(NextDatagram(), text + "\0"s);
}

// The settings are read at every send, trimmed, and the port is the leading number of its text.
TEST_F(CompanionSenderTest, TakesTheSettingsAsTheyStandAtEachSend) {
  const std::vector<CompanionAddress> usable = {
      {" 127.0.0.1\t", " " + Port() + " "},
      {"localhost", Port() + "xyz"},
      {"127.0.0.1", "0" + Port()},
  };
  for (const CompanionAddress& address : usable) {
    settings_ = address;
    EXPECT_TRUE(Send("x")) << address.address << " " << address.port;
    EXPECT_EQ(NextDatagram(), "x\0"s) << address.address << " " << address.port;
  }
}

TEST_F(CompanionSenderTest, SendsNothingWithoutAUsableAddressOrPort) {
  const std::vector<CompanionAddress> unusable = {
      {"", Port()},
      {" \t", Port()},
      {"127.0.0.1", "0"},
      {"127.0.0.1", ""},
      {"127.0.0.1", "abc"},
      {"127.0.0.1", "-5"},
      {"127.0.0.1", "-" + Port()},
      // Cut to 16 bits this would be the listener's own port.
      {"127.0.0.1", Port(65536)},
      {"127.0.0.1", Port(65536 * 65536LL)},
      // Not a host name at all: refused without asking a name server.
      {"bad..name", Port()},
  };
  for (const CompanionAddress& address : unusable) {
    settings_ = address;
    bool sent = true;
    EXPECT_NO_THROW(sent = Send("x"));
    EXPECT_FALSE(sent) << '"' << address.address << "\" \"" << address.port << '"';
  }
  ExpectNothingBefore();
}

// The limit is on the CP932 bytes: 127 kanji are 381 bytes of UTF-8 but 254 of CP932.
TEST_F(CompanionSenderTest, SendsTextUpTo254Cp932Bytes) {
  std::string kanji;
  for (int i = 0; i < 127; ++i) kanji += "東";
  std::string cp932;
  for (int i = 0; i < 127; ++i) cp932 += "\x93\x8C";

  EXPECT_FALSE(Send(kanji + "A"));
  ASSERT_TRUE(Send(kanji));
  EXPECT_EQ(NextDatagram(), cp932 + "\0"s);
  ExpectNothingBefore();
}

}  // namespace
}  // namespace tarnwick
