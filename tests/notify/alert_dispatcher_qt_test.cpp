// The alerts of new spots: the sound and mail switches as the settings give them, the mail of the
// new lines reaching a real local SMTP server, and a mail by hand sending the same lines again.
#include "notify/alert_dispatcher.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "acquire/fetch_test_support.h"
#include "settings/settings_store.h"
#include "notify/smtp_sender.h"
#include "notify/smtp_test_support.h"
#include "notify/sound_player.h"

namespace tarnwick {
namespace {

using test::WaitUntil;

class CountingOutput : public SoundOutput {
 public:
  explicit CountingOutput(int& plays) : plays_(plays) {}
  void Play(const std::filesystem::path&) override { ++plays_; }
  void Stop() override {}
  void Beep() override { ++plays_; }

 private:
  int& plays_;
};

class AlertDispatcherTest : public ::testing::Test {
 protected:
  AlertDispatcherTest()
      : store(std::filesystem::path(folder.path().toStdString()) / "tarnwick.ini",
              platform::MakeKeyFileSecretProtection(std::filesystem::path(folder.path().toStdString()) / "k")),
        sound(std::make_unique<CountingOutput>(plays), {std::filesystem::path(folder.path().toStdString())}),
        alerts(sound, mail) {
    // As the application does: the dispatcher is handed its settings whenever they change.
    QObject::connect(&store, &SettingsStore::applied, &alerts, [this] { alerts.Configure(store.Alerts()); });
    alerts.Configure(store.Alerts());
  }

  // The switches as the main window's controls would show them at the cycle's sync point.
  void Switches(bool alert, bool mailOn, quint16 port = 0) {
    store.SetControlsReader([=](Settings& s) {
      s.alert = alert;
      s.mailOn = mailOn;
      s.smtpHost = "127.0.0.1";
      s.mailPort = std::to_string(port);
      s.mailTo = "op@example.jp";
      s.mailFrom = "tarnwick@example.jp";
    });
    store.Synced();
  }

  QTemporaryDir folder;
  SettingsStore store;
  int plays = 0;
  SoundPlayer sound;
  MailNotifier mail;
  AlertDispatcher alerts;
};

TEST_F(AlertDispatcherTest, TheSwitchesAreIndependent) {
  Switches(true, false);
  alerts.AlertsDue({"1___ JA1AAA"}, "");
  EXPECT_EQ(plays, 1);
  EXPECT_FALSE(mail.Sending());

  Switches(false, false);
  alerts.AlertsDue({"1___ JA1AAA"}, "");
  EXPECT_EQ(plays, 1);
}

TEST_F(AlertDispatcherTest, TheNewLinesAreMailedAndCanBeSentAgainByHand) {
  test::LocalSmtpServer server({});
  ASSERT_NE(server.Port(), 0);
  Switches(false, true, static_cast<quint16>(server.Port()));
  alerts.AlertsDue({"1___ JA1AAA", "1___ JA2BBB"}, " 1'st(A)");
  EXPECT_EQ(plays, 0);
  ASSERT_TRUE(WaitUntil([&] { return server.Messages().size() == 1; }, std::chrono::seconds(60)));
  const QString first = server.Messages()[0]["data"].toString();
  EXPECT_TRUE(first.contains("JA1AAA") && first.contains("JA2BBB")) << first.toStdString();
  EXPECT_EQ(alerts.NewLineCount(), 2);

  bool finished = false;
  alerts.SendMail([&] { finished = true; });
  ASSERT_TRUE(WaitUntil([&] { return finished; }, std::chrono::seconds(60)));
  ASSERT_EQ(server.Messages().size(), 2);
  EXPECT_TRUE(server.Messages()[1]["data"].toString().contains("JA2BBB"));

  // After the log is cleared a mail by hand carries no lines.
  alerts.ForgetMailedLines();
  finished = false;
  alerts.SendMail([&] { finished = true; });
  ASSERT_TRUE(WaitUntil([&] { return finished; }, std::chrono::seconds(60)));
  ASSERT_EQ(server.Messages().size(), 3);
  EXPECT_FALSE(server.Messages()[2]["data"].toString().contains("JA1AAA"));
}

// With "Mail" unticked a patrol sends nothing, but its new lines are still the mail body: a mail
// by hand afterwards (the test button, telnet "T M") carries them.
TEST_F(AlertDispatcherTest, AMailByHandAfterAPatrolWithMailOffCarriesItsLines) {
  test::LocalSmtpServer server({});
  ASSERT_NE(server.Port(), 0);
  Switches(false, false, static_cast<quint16>(server.Port()));
  alerts.AlertsDue({"1___ JA1AAA", "1___ JA2BBB"}, " 1'st(A)");
  EXPECT_FALSE(mail.Sending());
  EXPECT_EQ(alerts.MailedLines(), (std::vector<std::string>{"1___ JA1AAA", "1___ JA2BBB"}));
  EXPECT_EQ(alerts.NewLineCount(), 2);

  bool finished = false;
  alerts.SendMail([&] { finished = true; });
  ASSERT_TRUE(WaitUntil([&] { return finished; }, std::chrono::seconds(60)));
  ASSERT_EQ(server.Messages().size(), 1);
  const QString data = server.Messages()[0]["data"].toString();
  EXPECT_TRUE(data.contains(" (2)  1'st(A)\r\n")) << data.toStdString();
  EXPECT_TRUE(data.endsWith("\r\n\r\n1___ JA1AAA1___ JA2BBB\r\n")) << data.toStdString();
}

}  // namespace
}  // namespace tarnwick

namespace tarnwick {
namespace {

// A live feed's alerts: one sound per gap, and the lines of a gap collected into one mail.
TEST_F(AlertDispatcherTest, StreamAlertsAreThrottledAndCollected) {
  test::LocalSmtpServer server({});
  ASSERT_NE(server.Port(), 0);
  Switches(true, true, static_cast<quint16>(server.Port()));
  alerts.SetStreamGaps(60 * 1000, 1500);
  alerts.StreamAlertsDue({"1___ JA1AAA"}, "");
  alerts.StreamAlertsDue({"1___ JA2BBB"}, " 1'st(A)");
  alerts.StreamAlertsDue({"_2__ JA3CCC"}, " 1'st(A)");
  EXPECT_EQ(plays, 1);
  // The first goes at once; the two after it wait for the gap and go together, newest on top.
  ASSERT_TRUE(WaitUntil([&] { return server.Messages().size() == 1; }, std::chrono::seconds(60)));
  EXPECT_EQ(alerts.PendingStreamLines(), 2u);
  ASSERT_TRUE(WaitUntil([&] { return server.Messages().size() == 2; }, std::chrono::seconds(60)));
  const QString second = server.Messages()[1]["data"].toString();
  EXPECT_TRUE(second.contains("JA2BBB") && second.contains("JA3CCC") && !second.contains("JA1AAA"))
      << second.toStdString();
  EXPECT_LT(second.indexOf("JA3CCC"), second.indexOf("JA2BBB"));
  EXPECT_EQ(alerts.NewLineCount(), 2);
  EXPECT_EQ(alerts.PendingStreamLines(), 0u);

  // Once the sound gap has passed the next spot sounds again.
  alerts.SetStreamGaps(0, 1500);
  alerts.StreamAlertsDue({"1___ JA4DDD"}, "");
  EXPECT_EQ(plays, 2);
}

// A flood between two stream mails: the mail holds the newest 500 lines and a count of the rest.
TEST_F(AlertDispatcherTest, AStreamMailHoldsAtMostFiveHundredLines) {
  test::LocalSmtpServer server({});
  ASSERT_NE(server.Port(), 0);
  Switches(false, true, static_cast<quint16>(server.Port()));
  alerts.SetStreamGaps(0, 500);
  alerts.StreamAlertsDue({"L0\r\n"}, "");
  ASSERT_TRUE(WaitUntil([&] { return server.Messages().size() == 1; }, std::chrono::seconds(60)));
  for (int n = 1; n <= 700; ++n) alerts.StreamAlertsDue({"L" + std::to_string(n) + "\r\n"}, "");
  EXPECT_EQ(alerts.PendingStreamLines(), 500u);
  EXPECT_EQ(alerts.LeftOutStreamLines(), 200u);
  ASSERT_TRUE(WaitUntil([&] { return server.Messages().size() == 2; }, std::chrono::seconds(60)));
  ASSERT_EQ(alerts.MailedLines().size(), 501u);
  EXPECT_EQ(alerts.MailedLines().front(), "L700\r\n");
  EXPECT_EQ(alerts.MailedLines()[499], "L201\r\n");
  EXPECT_EQ(alerts.MailedLines().back(), "…ほか 200 件\r\n");
  EXPECT_EQ(alerts.NewLineCount(), 700);
  const QString data = server.Messages()[1]["data"].toString();
  EXPECT_TRUE(data.contains("\r\nL201\r\n") && !data.contains("\r\nL200\r\n")) << data.size();
  EXPECT_TRUE(data.contains(" (700)")) << data.left(2000).toStdString();

  // Lines without a line break of their own still get the count on a line of its own.
  alerts.StreamAlertsDue(std::vector<std::string>(501, "1___ JA1AAA"), "");
  EXPECT_EQ(alerts.LeftOutStreamLines(), 1u);
  ASSERT_TRUE(WaitUntil([&] { return server.Messages().size() == 3; }, std::chrono::seconds(60)));
  EXPECT_EQ(alerts.MailedLines().back(), "\r\n…ほか 1 件\r\n");
}

}  // namespace
}  // namespace tarnwick
