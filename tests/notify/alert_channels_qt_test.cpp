// The alert channels beside sound and mail: each keeps its own gap under a flood of wanted spots,
// loses none of them from its count, says the newest spot in full, and answers a notification's
// action with that spot's log line.
#include "notify/alert_channels.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include "acquire/fetch_test_support.h"
#include "notify/desktop_notifier.h"
#include "notify/push_sender.h"
#include "notify/push_test_support.h"

namespace tarnwick {
namespace {

using test::WaitUntil;

// Records what it was asked to show and answers as a notification service would.
class RecordingNotifier : public DesktopNotifier {
 public:
  void Show(const DesktopNote& note) override {
    notes.push_back(note);
    if (available) {
      emit shown(note.key);
    } else {
      emit unavailable(QStringLiteral("no service"));
    }
  }
  std::vector<DesktopNote> notes;
  bool available = true;
};

AlertedSpot Spot(int number) {
  AlertedSpot spot;
  spot.call = "JA1A" + std::string(1, static_cast<char>('A' + number % 26)) + std::to_string(number);
  spot.frequency = "7,025.0";
  spot.mode = "CW";
  spot.source = "F1";
  spot.claimedBy = {"List1"};
  spot.logLine = "1___ " + spot.call;
  return spot;
}

int CountIn(const QString& body) {
  // "JA1AB1 7,025.0 CW List1 … ほか 12 件": the first spot and the 12 more.
  const qsizetype more = body.indexOf(QStringLiteral("ほか "));
  return more < 0 ? 1 : 1 + body.mid(more + 3).section(' ', 0, 0).toInt();
}

TEST(AlertChannels, AFloodOfAHundredSpotsASecondKeepsEachChannelsGapAndCountsEverySpot) {
  RecordingNotifier notifier;
  AlertChannels channels(&notifier, nullptr);
  NotifySettings settings;
  settings.desktop = true;
  channels.Configure(settings);
  channels.DesktopGate().SetGap(std::chrono::milliseconds(300));
  std::vector<qint64> shownAt;
  QElapsedTimer clock;
  clock.start();
  QObject::connect(&notifier, &DesktopNotifier::shown, [&](int) { shownAt.push_back(clock.elapsed()); });

  // 100 spots a second for a second and a half, one at a time as a feed's turns bring them.
  int offered = 0;
  QTimer feed;
  QObject::connect(&feed, &QTimer::timeout, [&] {
    if (offered < 150) channels.SpotsAlerted({Spot(offered++)});
  });
  feed.start(10);
  ASSERT_TRUE(WaitUntil([&] { return offered == 150 && channels.DesktopGate().Held() == 0; }, std::chrono::seconds(10)));
  feed.stop();

  ASSERT_FALSE(notifier.notes.empty());
  // The first spot goes at once, alone; then one note per gap at the most.
  EXPECT_EQ(notifier.notes.front().body.toStdString(), AlertedSpotWords(Spot(0)));
  for (size_t k = 1; k < shownAt.size(); ++k) EXPECT_GE(shownAt[k] - shownAt[k - 1], 290) << k;
  EXPECT_LE(notifier.notes.size(), 1 + static_cast<size_t>(clock.elapsed() / 300) + 1);
  int counted = 0;
  for (const DesktopNote& note : notifier.notes) counted += CountIn(note.body);
  EXPECT_EQ(counted, 150);
  // Each note names its newest spot and offers its transfer.
  EXPECT_TRUE(notifier.notes.back().body.startsWith(QString::fromStdString(AlertedSpotWords(Spot(149)))))
      << notifier.notes.back().body.toStdString();
  EXPECT_TRUE(notifier.notes.back().transferAction);
}

TEST(AlertChannels, AFloodPushesAtMostOncePerGapToARealServerAndEverySpotArrives) {
  test::RecordingHttpServer server;
  server.Answer("/hook", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
  PushSender sender;
  AlertChannels channels(nullptr, &sender);
  NotifySettings settings;
  settings.push = true;
  settings.pushUrl = server.Url("/hook");
  settings.pushFormat = "JSON";
  settings.pushToken = "tk_flood";
  channels.Configure(settings);
  channels.PushGate().SetGap(std::chrono::milliseconds(300));
  int delivered = 0;
  QObject::connect(&channels, &AlertChannels::pushFinished, [&](bool ok, const std::string&) { delivered += ok; });

  int offered = 0;
  QTimer feed;
  QObject::connect(&feed, &QTimer::timeout, [&] {
    if (offered < 150) channels.SpotsAlerted({Spot(offered++)});
  });
  feed.start(10);
  ASSERT_TRUE(WaitUntil([&] { return offered == 150 && channels.PushGate().Held() == 0 && !sender.Pushing() &&
                                     sender.Waiting() == 0 && delivered == server.RequestCount("/hook"); },
                        std::chrono::seconds(15)));
  const QList<test::RecordedRequest>& requests = server.Requests();
  ASSERT_GE(requests.size(), 2);
  EXPECT_LE(requests.size(), 8);  // 1.5 s of flood in 300 ms gaps, and the last collection
  int spots = 0;
  QStringList calls;
  for (const test::RecordedRequest& request : requests) {
    EXPECT_EQ(request.headers.value("authorization"), "Bearer tk_flood");
    const QJsonObject batch = QJsonDocument::fromJson(request.body).object();
    spots += batch.value("count").toInt();
    for (const QJsonValue spot : batch.value("spots").toArray()) calls << spot.toObject().value("call").toString();
  }
  EXPECT_EQ(spots, 150);
  EXPECT_EQ(calls.size(), 150);
  EXPECT_EQ(calls.front().toStdString(), Spot(0).call);  // the first spot at once, alone
  EXPECT_EQ(delivered, static_cast<int>(requests.size()));
}

TEST(AlertChannels, TheActionTransfersTheNotesNewestSpotAndAClickRaisesTheWindow) {
  RecordingNotifier notifier;
  AlertChannels channels(&notifier, nullptr);
  NotifySettings settings;
  settings.desktop = true;
  settings.desktopGapSeconds = 1;
  channels.Configure(settings);
  std::vector<std::string> transferred;
  int raised = 0;
  QObject::connect(&channels, &AlertChannels::transferRequested, [&](const std::string& line) { transferred.push_back(line); });
  QObject::connect(&channels, &AlertChannels::raiseRequested, [&] { ++raised; });

  channels.SpotsAlerted({Spot(1)});
  channels.SpotsAlerted({Spot(3), Spot(2)});  // within the gap: the next note, newest first
  ASSERT_TRUE(WaitUntil([&] { return notifier.notes.size() == 2; }, std::chrono::seconds(5)));
  emit notifier.transferInvoked(notifier.notes[0].key);
  emit notifier.transferInvoked(notifier.notes[1].key);
  emit notifier.transferInvoked(9999);  // not one of ours
  EXPECT_EQ(transferred, (std::vector<std::string>{Spot(1).logLine, Spot(3).logLine}));
  emit notifier.clicked(notifier.notes[1].key);
  EXPECT_EQ(raised, 1);
}

TEST(AlertChannels, ASwitchedOffChannelShowsNothingAndAMissingServiceIsToldOnce) {
  RecordingNotifier notifier;
  notifier.available = false;
  AlertChannels channels(&notifier, nullptr);
  channels.SpotsAlerted({Spot(1)});
  EXPECT_TRUE(notifier.notes.empty());  // off by default, as in older settings files

  NotifySettings settings;
  settings.desktop = true;
  settings.desktopGapSeconds = 1;
  channels.Configure(settings);
  int told = 0;
  int shown = 0;
  QObject::connect(&channels, &AlertChannels::desktopUnavailable, [&] { ++told; });
  QObject::connect(&channels, &AlertChannels::desktopShown, [&] { ++shown; });
  channels.SpotsAlerted({Spot(1)});
  channels.TestDesktop();
  channels.TestDesktop();
  EXPECT_EQ(told, 1);
  notifier.available = true;
  channels.TestDesktop();
  EXPECT_EQ(shown, 1);
  notifier.available = false;
  channels.TestDesktop();
  EXPECT_EQ(told, 2);  // once more after it worked in between
  // The test note is a test spot, never a transfer.
  EXPECT_FALSE(notifier.notes.back().transferAction);
  EXPECT_TRUE(notifier.notes.back().body.startsWith("TEST ")) << notifier.notes.back().body.toStdString();
}

}  // namespace
}  // namespace tarnwick
