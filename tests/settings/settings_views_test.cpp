/*
 * Fills the program-wide Settings by hand and checks the small structs that the ...SettingsOf
 * functions cut from it. Fields of one type get different values or are switched on one at a time,
 * so a view that reads a neighbour's field fails. Numbered views count from 1, while the arrays
 * behind them count from 0.
 */
#include "settings/settings_views.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace tarnwick {
namespace {

TEST(SettingsViews, MailTakesEachTextFromItsOwnSetting) {
  Settings s;
  // The blanks around the password, and around the sender name below, are part of the values: a
  // view that trimmed them would fail.
  s.smtpHost = "smtp.example.jp", s.mailPort = "587", s.smtpUser = "user", s.smtpPassword = " p@ss ";
  s.smtpAuth = true, s.mailTo = "a@example.jp, b@example.jp", s.mailFrom = "me@example.jp";
  s.mailFromName = " 名前 ", s.subject = "TARNWICK V3";
  MailSettings mail = MailSettingsOf(s);
  EXPECT_EQ(mail.smtpHost, "smtp.example.jp");
  EXPECT_EQ(mail.port, "587");
  EXPECT_EQ(mail.user, "user");
  EXPECT_EQ(mail.password, " p@ss ");
  EXPECT_TRUE(mail.authenticate);
  EXPECT_EQ(mail.to, "a@example.jp, b@example.jp");
  EXPECT_EQ(mail.from, "me@example.jp");
  EXPECT_EQ(mail.fromName, " 名前 ");
  EXPECT_EQ(mail.subject, "TARNWICK V3");

  // The alerts take the sound and mail switches apart, and the same mail settings.
  s.alert = false, s.sound = "bell.wav", s.mailOn = true;
  // alert is off and mailOn is on, so swapping the two switches breaks both expectations.
  const AlertSettings alerts = AlertSettingsOf(s);
  EXPECT_FALSE(alerts.playSound);
  EXPECT_EQ(alerts.soundFile, "bell.wav");
  EXPECT_TRUE(alerts.sendMail);
  EXPECT_EQ(alerts.mail.smtpHost, "smtp.example.jp");
}

TEST(SettingsViews, ListsAndWindowsAreNumberedFromOne) {
  Settings s;
  for (int n = 0; n < 3; ++n) {
    // Slot 0 gets "/hamlog1/" and is read back below as number 1.
    s.logbook[n].hamlogFolder = "/hamlog" + std::to_string(n + 1) + "/";
    s.patrolWindows[n].left = 100 * (n + 1);
  }
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(LogbookSettingsOf(s, n).hamlogFolder, "/hamlog" + std::to_string(n) + "/");
    EXPECT_EQ(PatrolWindowSettingsOf(s, n).left, 100 * n);
  }
  // 0 and 4 lie just outside the range 1 to 3.
  for (int outside : {0, 4, -1}) {
    EXPECT_THROW(LogbookSettingsOf(s, outside), std::out_of_range) << outside;
    EXPECT_THROW(PatrolWindowSettingsOf(s, outside), std::out_of_range) << outside;
  }
}

TEST(SettingsViews, RigTakesEachNumberFromItsOwnSetting) {
  Settings s;
  s.rigUse = true, s.rigMaker = 4, s.rigCom = 29, s.rigBps = 3, s.rigId = 0x94, s.pcId = 0xE0;
  RigSettings rig = RigSettingsOf(s);
  EXPECT_TRUE(rig.use);
  EXPECT_EQ(rig.maker, 4);
  EXPECT_EQ(rig.com, 29);
  EXPECT_EQ(rig.bps, 3);
  EXPECT_EQ(rig.rigId, 0x94);
  EXPECT_EQ(rig.pcId, 0xE0);
  EXPECT_FALSE(rig.viaCompanion);
  // Both switches are reversed from the first half, so neither result can be a constant.
  s.rigUse = false, s.rigKelvane = true;
  rig = RigSettingsOf(s);
  EXPECT_FALSE(rig.use);
  EXPECT_TRUE(rig.viaCompanion);
}

TEST(SettingsViews, CompanionSwitchesEachFollowTheirOwnSetting) {
  // A row ties one setting to the one view field it may turn on; a new switch needs its own row.
  struct Case {
    std::function<void(Settings&)> tick;
    std::function<bool(const CompanionSettings&)> ticked;
  };
  const std::vector<Case> cases = {
      {[](Settings& s) { s.kelvaneCall = true; }, [](const CompanionSettings& c) { return c.sendCall; }},
      {[](Settings& s) { s.kelvaneCode = true; }, [](const CompanionSettings& c) { return c.sendCode; }},
      {[](Settings& s) { s.kelvaneQth = true; }, [](const CompanionSettings& c) { return c.sendQth; }},
      {[](Settings& s) { s.kelvaneClear = true; }, [](const CompanionSettings& c) { return c.clearUnlessCw; }},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // Fresh settings for each row, or switches ticked earlier would still be on.
    Settings s;
    s.kelvaneIp = "192.0.2.7", s.kelvanePort = "10002";
    cases[i].tick(s);
    CompanionSettings companion = CompanionSettingsOf(s);
    EXPECT_EQ(companion.address, "192.0.2.7");
    EXPECT_EQ(companion.port, "10002");
    // With i = 1 only sendCode may be true; the other three must stay false.
    for (size_t j = 0; j < cases.size(); ++j) EXPECT_EQ(cases[j].ticked(companion), i == j) << i << " " << j;
  }
}

}  // namespace
}  // namespace tarnwick
