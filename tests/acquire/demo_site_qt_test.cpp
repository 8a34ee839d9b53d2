// The demo as a newcomer runs it: the demo server started on 127.0.0.1, the page addresses taken
// from the demo settings file, each page fetched by the real fetch worker.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "acquire/cluster_feed.h"
#include "acquire/fetch_test_support.h"
#include "acquire/fetch_worker.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "settings/spot_pass_settings.h"
#include "extract/page_split.h"
#include "extract/spot_log.h"
#include "extract/spot_pass.h"
#include "text/text_utils.h"

namespace tarnwick {
namespace {

using test::Fetch;
using test::Outcome;

// The page joined into one line and cut from each start word through the next end word.
std::vector<std::string> SpotLines(const std::string& page) {
  return SplitPage(DecodeEntities(page), "<LineStart>", "</LineEnd>").SpotLines;
}

class DemoSiteTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qputenv("no_proxy", "127.0.0.1"); }

  void SetUp() override {
    const QString source = QStringLiteral(TARNWICK_SOURCE_DIR);
    sourceDir_ = source.toStdString();
    server_.setProgram("/usr/bin/python3");
    server_.setArguments({source + "/demo/demo_server.py", "--port", "0", "--quiet"});
    if (staticPages_) server_.setArguments(server_.arguments() << "--static");
    server_.start();
    ASSERT_TRUE(server_.waitForStarted(10000));
    ASSERT_TRUE(server_.waitForReadyRead(20000)) << server_.readAllStandardError().toStdString();
    address_ = server_.readLine().trimmed().toStdString();
    ASSERT_TRUE(address_.starts_with("http://127.0.0.1:")) << address_;
  }

  void TearDown() override {
    server_.terminate();
    if (!server_.waitForFinished(10000)) {
      server_.kill();
      server_.waitForFinished(10000);
    }
  }

  // A page address of the settings file, moved to the port this run's server listens on.
  std::string Served(const std::string& url) const {
    const std::string fixedSite = "http://127.0.0.1:18080/";
    EXPECT_TRUE(url.starts_with(fixedSite)) << url;
    return address_ + url.substr(std::min(url.size(), fixedSite.size()));
  }

  bool staticPages_ = false;
  std::string sourceDir_;
  std::string address_;
  QProcess server_;
};

class StaticDemoSiteTest : public DemoSiteTest {
 protected:
  void SetUp() override {
    staticPages_ = true;
    DemoSiteTest::SetUp();
  }
};

// The demo settings loaded as the program loads them, every page fetched by the real worker and
// run through the real spot pass: the lists of the demo claim the spots they were written for.
TEST_F(StaticDemoSiteTest, TheDemoSettingsLogTheWantedSpotsOfEveryPage) {
  Settings settings;
  auto protection = platform::MakeKeyFileSecretProtection("/nonexistent/secret.key");
  LoadSettings(IniFile::Load(sourceDir_ + "/demo/tarnwick-demo.ini"), settings, *protection);
  TMyThread1 worker;
  SpotLog spotLog;
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(settings.patrolUrl[n - 1]);
    const Outcome page = Fetch(worker, Served(settings.urls[n - 1]));
    ASSERT_EQ(page.status, TMyThread1::kStatusAnswered);
    SpotPassInput input = SpotPassInputFromSettings(settings, n, spotLog.Lines());
    input.SpotLines = SpotLines(page.response);
    EXPECT_GE(input.SpotLines.size(), 5u);
    spotLog.Apply(ProcessSpotLines(input));
  }
  const std::vector<std::string>& log = spotLog.Lines();
  auto logged = [&](const std::string& call, const std::string& marker) {
    return std::count_if(log.begin(), log.end(), [&](const std::string& line) {
      return line.starts_with(marker) && line.find(" " + call + "\\r\\n") != std::string::npos;
    });
  };
  EXPECT_EQ(logged("JA6HQE", "1___"), 1);
  EXPECT_EQ(logged("8J3EXPO", "1___"), 1);
  EXPECT_EQ(logged("JA8RBC", "_2__"), 1);
  EXPECT_EQ(logged("JH8BOE", "_2__"), 1);
  EXPECT_EQ(logged("JD1BMM", "_2__"), 1);
  EXPECT_EQ(logged("JA0QRP", "__3_"), 1);
  EXPECT_EQ(logged("JS6TWX", "__3_"), 1);
  EXPECT_FALSE(ShowsWelcomeText(log));
}

TEST_F(DemoSiteTest, EveryFetchBringsAFreshSpotOnTop) {
  TMyThread1 worker;
  const std::vector<std::string> before = SpotLines(Fetch(worker, address_ + "latest.html").response);
  const std::vector<std::string> after = SpotLines(Fetch(worker, address_ + "latest.html").response);
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_EQ(std::vector<std::string>(after.begin() + 1, after.end()), before);
  EXPECT_EQ(std::find(before.begin(), before.end(), after.front()), before.end());
}

}  // namespace
}  // namespace tarnwick

namespace tarnwick {
namespace {

// The demo feed, read by the real feed connection with the demo settings' call: its spot lines
// parse, and the demo lists want some of them.
TEST(DemoFeed, SendsSpotsTheDemoListsWant) {
  QProcess feedServer;
  feedServer.setProgram("/usr/bin/python3");
  feedServer.setArguments({QStringLiteral(TARNWICK_SOURCE_DIR "/demo/demo_feed.py"), "--port", "0", "--interval",
                           "0.05", "--quiet"});
  feedServer.start();
  ASSERT_TRUE(feedServer.waitForStarted(10000));
  ASSERT_TRUE(feedServer.waitForReadyRead(20000));
  const QString address = QString::fromUtf8(feedServer.readLine().trimmed());
  ASSERT_TRUE(address.startsWith("telnet://127.0.0.1:")) << address.toStdString();

  Settings settings;
  auto protection = platform::MakeKeyFileSecretProtection("/nonexistent/secret.key");
  LoadSettings(IniFile::Load(TARNWICK_SOURCE_DIR "/demo/tarnwick-demo.ini"), settings, *protection);
  const FeedSettings& feed = settings.feeds[0];
  EXPECT_TRUE(feed.on);
  EXPECT_EQ(feed.port, 17300);
  ClusterFeed connection;
  std::vector<ClusterSpot> spots;
  int lines = 0;
  QObject::connect(&connection, &ClusterFeed::spotReceived, [&](const ClusterSpot& spot) { spots.push_back(spot); });
  QObject::connect(&connection, &ClusterFeed::lineReceived, [&](const std::string&) { ++lines; });
  connection.Start({feed.host, address.section(':', -1).toInt(), feed.call, feed.password});
  ASSERT_TRUE(test::WaitUntil([&] { return spots.size() >= 30; }));
  EXPECT_EQ(connection.CurrentState(), ClusterFeed::State::LoggedIn);
  EXPECT_GT(lines, static_cast<int>(spots.size()));  // the greeting and announcements are no spots

  SpotLog spotLog;
  SpotPassInput input = SpotPassInputFromSettings(settings, 1, spotLog.Lines());
  input.listsTakingPart = feed.lists;
  for (const ClusterSpot& spot : spots) input.spotFields.push_back(ClusterSpotFields(spot, input.roles, 0, 9 * 3600));
  const SpotPassResult result = ProcessSpotLines(input);
  EXPECT_GE(result.newLogLines.size(), 5u);
  EXPECT_LT(result.newLogLines.size(), spots.size());
  connection.Stop();
  feedServer.terminate();
  feedServer.waitForFinished(10000);
}

}  // namespace
}  // namespace tarnwick
