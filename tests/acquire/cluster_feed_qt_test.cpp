// The feed connection against a cluster server on 127.0.0.1: login, spots, reconnecting with
// growing delays, the keepalive of a silent link, and input that is no spot at all.
#include "acquire/cluster_feed.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <vector>

#include "acquire/feed_test_support.h"
#include "acquire/fetch_test_support.h"

namespace tarnwick {
namespace {

using test::FeedServer;
using test::WaitUntil;

ClusterFeed::Timing FastTiming() {
  ClusterFeed::Timing timing;
  timing.firstRetryMs = 50;
  timing.maxRetryMs = 200;
  timing.idleMs = 150;
  timing.promptPauseMs = 100;
  timing.loginWaitMs = 400;
  return timing;
}

TEST(ClusterFeed, LogsInWithTheCallAndPasswordAndReadsSpots) {
  FeedServer server("login: ");
  ClusterFeed feed;
  feed.SetTiming(FastTiming());
  std::vector<ClusterSpot> spots;
  QObject::connect(&feed, &ClusterFeed::spotReceived, [&](const ClusterSpot& spot) { spots.push_back(spot); });
  feed.Start({"127.0.0.1", server.Port(), "JA1ZZZ", "secret"});
  EXPECT_EQ(feed.CurrentState(), ClusterFeed::State::Connecting);
  EXPECT_EQ(feed.StateText(), "接続中");
  ASSERT_TRUE(WaitUntil([&] { return server.received.contains("JA1ZZZ\r\n"); }));
  // Not asked for the password yet: not sent.
  EXPECT_FALSE(server.received.contains("secret"));
  server.Send("password: ");
  ASSERT_TRUE(WaitUntil([&] { return server.received.contains("secret\r\n"); }));
  server.Send("Hello JA1ZZZ, this is the test cluster\r\n"
              "DX de W3LPL:     14025.0  JA1ABC       up 2                           1234Z\r\n"
              "WWV de W0MU <18>:   SFI=70, A=5, K=1\r\n"
              "DX de EA5WU-#:   7025.0  JA6GPR  CW 23 dB 25 WPM CQ  1235Z\n");
  ASSERT_TRUE(WaitUntil([&] { return spots.size() == 2; }));
  EXPECT_EQ(spots[0].call, "JA1ABC");
  EXPECT_EQ(spots[1].call, "JA6GPR");
  EXPECT_EQ(spots[1].snr, 23);
  EXPECT_EQ(feed.CurrentState(), ClusterFeed::State::LoggedIn);
  EXPECT_TRUE(feed.StateText().startsWith("ログイン済 ")) << feed.StateText().toStdString();
  // The call went once.
  EXPECT_EQ(server.received.count("JA1ZZZ"), 1);
  feed.Stop();
  EXPECT_EQ(feed.StateText(), "停止");
}

// Lets what was sent arrive and be read, for checks that something did not happen.
void Settle() { WaitUntil([] { return false; }, std::chrono::milliseconds(100)); }

// The password answers a prompt of the login only: not a finished line that holds the word, and
// nothing once spots flow, even an unfinished one (a talk line cut at the end of a read).
TEST(ClusterFeed, ThePasswordGoesOnlyToAnUnfinishedPromptOfTheLogin) {
  FeedServer server("login: ");
  ClusterFeed feed;
  feed.SetTiming(FastTiming());
  std::vector<std::string> calls;
  QObject::connect(&feed, &ClusterFeed::spotReceived, [&](const ClusterSpot& spot) { calls.push_back(spot.call); });
  feed.Start({"127.0.0.1", server.Port(), "JA1ZZZ", "secret"});
  ASSERT_TRUE(WaitUntil([&] { return server.received.contains("JA1ZZZ\r\n"); }));
  server.Send("To ALL de JA9XXX: what is your password?\r\n");
  Settle();
  server.Send("DX de W3LPL: 14025.0 JA1ABC up 2 1234Z\r\n");
  ASSERT_TRUE(WaitUntil([&] { return calls.size() == 1; }));
  for (const char* talk : {"To ALL de JA9XXX: what is your password?", "password: "}) {
    server.Send(talk);
    Settle();
    server.Send("\r\n");
  }
  server.Send("DX de W3LPL: 7025.0 JA6END 0 1234Z\r\n");
  ASSERT_TRUE(WaitUntil([&] { return calls.size() == 2; }));
  EXPECT_FALSE(server.received.contains("secret")) << server.received.toStdString();
}

// A node that takes the call and then says nothing is left and tried again.
TEST(ClusterFeed, ANodeThatNeverAnswersTheCallIsTriedAgain) {
  FeedServer server("login: ");
  ClusterFeed feed;
  ClusterFeed::Timing timing = FastTiming();
  timing.answerWaitMs = 100;
  feed.SetTiming(timing);
  feed.Start({"127.0.0.1", server.Port(), "JA1ZZZ", ""});
  ASSERT_TRUE(WaitUntil([&] { return feed.CurrentState() == ClusterFeed::State::Waiting; }));
  EXPECT_EQ(feed.LastError(), "応答がありません");
  EXPECT_EQ(server.received.count("JA1ZZZ"), 1);
  ASSERT_TRUE(WaitUntil([&] { return server.connections == 2 && server.received.count("JA1ZZZ") == 2; }));
  // A line within the wait keeps the link.
  server.Send("welcome\r\n");
  ASSERT_TRUE(WaitUntil([&] { return feed.CurrentState() == ClusterFeed::State::LoggedIn; }));
  Settle();
  EXPECT_EQ(feed.CurrentState(), ClusterFeed::State::LoggedIn);
  EXPECT_EQ(server.connections, 2);
}

// Every way of ending a line, blank lines between spots included.
TEST(ClusterFeed, EveryKindOfLineEndEndsALine) {
  for (const char* end : {"\r\n", "\n", "\n\r", "\r", "\r\n\r\n", "\n\r\n\r"}) {
    SCOPED_TRACE(testing::Message() << QByteArray(end).toHex().toStdString());
    FeedServer server("login: ");
    ClusterFeed feed;
    feed.SetTiming(FastTiming());
    std::vector<std::string> calls;
    std::vector<std::string> lines;
    QObject::connect(&feed, &ClusterFeed::spotReceived, [&](const ClusterSpot& spot) { calls.push_back(spot.call); });
    QObject::connect(&feed, &ClusterFeed::lineReceived, [&](const std::string& line) { lines.push_back(line); });
    feed.Start({"127.0.0.1", server.Port(), "JA1ZZZ", ""});
    ASSERT_TRUE(WaitUntil([&] { return server.received.contains("JA1ZZZ"); }));
    QByteArray text = QByteArray("welcome") + end;
    for (int i = 1; i <= 5; ++i) {
      text += "DX de W3LPL: 14025.0 JA" + QByteArray::number(i) + "ABC up 2 1234Z" + end;
    }
    server.Send(text);
    ASSERT_TRUE(WaitUntil([&] { return calls.size() == 5; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"JA1ABC", "JA2ABC", "JA3ABC", "JA4ABC", "JA5ABC"}));
    EXPECT_EQ(lines.size(), 6u);  // no blank line counts
    EXPECT_EQ(lines.front(), "welcome");
  }
}

TEST(ClusterFeed, APromptWithoutWordsOrNoPromptAtAllStillGetsTheCall) {
  {
    FeedServer server("Enter> ");  // no "login", no "call": answered after the pause
    ClusterFeed feed;
    feed.SetTiming(FastTiming());
    feed.Start({"127.0.0.1", server.Port(), "JA1ZZZ", ""});
    ASSERT_TRUE(WaitUntil([&] { return server.received.startsWith("JA1ZZZ\r\n"); }));
  }
  {
    FeedServer server("");  // silent until it hears a call
    ClusterFeed feed;
    feed.SetTiming(FastTiming());
    feed.Start({"127.0.0.1", server.Port(), "JA1ZZZ", "pw"});
    ASSERT_TRUE(WaitUntil([&] { return server.received.startsWith("JA1ZZZ\r\n"); }));
    // Nobody asked for a password.
    EXPECT_FALSE(server.received.contains("pw"));
  }
}

TEST(ClusterFeed, ReconnectsWithDoublingDelaysResetByALogin) {
  FeedServer server;
  ClusterFeed feed;
  feed.SetTiming(FastTiming());
  feed.Start({"127.0.0.1", server.Port(), "JA1ZZZ", ""});
  ASSERT_TRUE(WaitUntil([&] { return server.received.contains("JA1ZZZ"); }));
  server.Send("welcome\r\n");
  ASSERT_TRUE(WaitUntil([&] { return feed.CurrentState() == ClusterFeed::State::LoggedIn; }));

  // Refused while the server is away: the delays grow 50, 100, 200, 200 ms.
  server.StopListening();
  server.DropAll();
  ASSERT_TRUE(WaitUntil([&] { return feed.CurrentState() == ClusterFeed::State::Waiting; }));
  EXPECT_TRUE(feed.StateText().startsWith("再接続 ")) << feed.StateText().toStdString();
  EXPECT_TRUE(feed.StateText().contains("切断されました")) << feed.StateText().toStdString();
  ASSERT_TRUE(WaitUntil([&] { return feed.RetryDelayMs() == 200 && feed.LastError() == "接続を拒否されました"; }));
  EXPECT_TRUE(feed.StateText().contains("接続を拒否されました"));

  // Back on the same port: connected and logged in, the delays start again from the first.
  ASSERT_TRUE(server.ListenAgain());
  ASSERT_TRUE(WaitUntil([&] { return server.received.count("JA1ZZZ") == 2; }));
  server.Send("welcome back\r\n");
  ASSERT_TRUE(WaitUntil([&] { return feed.CurrentState() == ClusterFeed::State::LoggedIn; }));
  EXPECT_EQ(feed.RetryDelayMs(), 50);
  EXPECT_TRUE(feed.LastError().isEmpty());
}

TEST(ClusterFeed, HostsThatRefuseOrResolveNowhereAreRetried) {
  FeedServer server;
  const quint16 port = server.Port();
  server.StopListening();
  ClusterFeed feed;
  feed.SetTiming(FastTiming());
  feed.Start({"127.0.0.1", port, "JA1ZZZ", ""});
  ASSERT_TRUE(WaitUntil([&] { return feed.LastError() == "接続を拒否されました"; }));
  EXPECT_EQ(feed.CurrentState(), ClusterFeed::State::Waiting);

  ClusterFeed nowhere;
  nowhere.SetTiming(FastTiming());
  nowhere.Start({"no-such-host.invalid", 7300, "JA1ZZZ", ""});
  ASSERT_TRUE(WaitUntil([&] { return nowhere.CurrentState() == ClusterFeed::State::Waiting; }));
  EXPECT_EQ(nowhere.LastError(), "ホストが見つかりません");

  // Settings that cannot connect start nothing and say what is missing.
  ClusterFeed unset;
  unset.Start({"127.0.0.1", 0, "JA1ZZZ", ""});
  EXPECT_EQ(unset.CurrentState(), ClusterFeed::State::Off);
  EXPECT_FALSE(unset.LastError().isEmpty());
}

TEST(ClusterFeed, ASilentLinkGetsAnEmptyLine) {
  FeedServer server;
  ClusterFeed feed;
  feed.SetTiming(FastTiming());
  feed.Start({"127.0.0.1", server.Port(), "JA1ZZZ", ""});
  ASSERT_TRUE(WaitUntil([&] { return server.received == "JA1ZZZ\r\n"; }));
  ASSERT_TRUE(WaitUntil([&] { return server.received.startsWith("JA1ZZZ\r\n\r\n"); }));
  EXPECT_EQ(feed.CurrentState(), ClusterFeed::State::Connecting);  // nothing said since the call
}

TEST(ClusterFeed, NoiseLongLinesAndFloodsAreBounded) {
  FeedServer server;
  ClusterFeed feed;
  feed.SetTiming(FastTiming());
  std::vector<ClusterSpot> spots;
  QObject::connect(&feed, &ClusterFeed::spotReceived, [&](const ClusterSpot& spot) { spots.push_back(spot); });
  feed.Start({"127.0.0.1", server.Port(), "JA1ZZZ", ""});
  ASSERT_TRUE(WaitUntil([&] { return server.received.contains("JA1ZZZ"); }));

  // Telnet negotiation, binary noise, 10 MB without a line break, then spots.
  QByteArray noise("\xFF\xFB\x01\xFF\xFD\x03\xFF\xFA\x18\x01\xFF\xF0welcome\r\n", 21);
  for (int i = 0; i < 256; ++i) noise += static_cast<char>(i == '\n' ? 0 : i);
  noise += "\r\n";
  server.Send(noise);
  server.Send(QByteArray(10 * 1024 * 1024, 'x'));
  server.Send("\r\nDX de W3LPL: 14025.0 JA1ABC up 2 1234Z\r\n");
  for (int i = 0; i < 5000; ++i) {
    server.Send("DX de W3LPL: 14025.0 JA1A" + QByteArray::number(i % 26 + 10, 36).toUpper() + " flood 1234Z\r\n");
  }
  server.Send("DX de W3LPL: 7025.0 JA6END 0 1234Z\r\n");
  ASSERT_TRUE(WaitUntil([&] { return !spots.empty() && spots.back().call == "JA6END"; }, std::chrono::seconds(60)));
  EXPECT_EQ(spots.front().call, "JA1ABC");
  EXPECT_EQ(spots.size(), 5002u);
  EXPECT_EQ(feed.LinesDropped(), 1u);  // the 10 MB line, once
  EXPECT_EQ(feed.CurrentState(), ClusterFeed::State::LoggedIn);
}

}  // namespace
}  // namespace tarnwick
