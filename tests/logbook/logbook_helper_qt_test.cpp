// The logbook helper as the program runs it: the built tarnwick-logbook asked over its standard
// input and output against the test stand-in of the logging program's library; kept running
// between questions, started again after it died, stopped when it does not answer, each failure
// said once in the status field and answered no; asked only for lists that ask their logbook.
#include <gtest/gtest.h>
#include <signal.h>

#include <QStringList>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>

#include "acquire/fetch_test_support.h"
#include "logbook/logbook_folder_fixture.h"
#include "logbook/logbook_first_qso_check.h"
#include "logbook/logbook_helper_process.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::LogbookFolder;

const QString kHelper = QString::fromStdString((fs::path(TARNWICK_EXE).parent_path() / "tarnwick-logbook").string());

ListLogbookSettings Enabled(const std::string& folder) {
  ListLogbookSettings settings;
  settings.use = true;
  settings.hamlogFolder = folder;
  return settings;
}

TEST(LogbookHelper, AnswersFromTheListsLibraryAndStaysRunningBetweenQuestions) {
  LogbookFolder folder;
  folder.SetRecords({"JA1ABC\t100104\t7.010\tCW\t道の駅 岡山県-01\t\t12"});
  LogbookFolder old("old");
  LogbookHelperProcess helper(kHelper, std::chrono::seconds(10));
  QStringList said;
  QObject::connect(&helper, &LogbookHelperProcess::statusText, [&said](const QString& text) { said << text; });
  ListLogbookSettings settings = Enabled(folder.Text());
  struct Case {
    CurrentSpotFields spot;
    bool modeCondition;
    FirstQsoAnswer answer;
  };
  const Case cases[] = {
      {{"JA3NEW", "7,025.0", "CW", ""}, false, FirstQsoAnswer::Yes},
      {{"JA1ABC", "7,025.0", "CW", ""}, false, FirstQsoAnswer::No},
      {{"JA1ABC", "7,025.0", "SSB", ""}, true, FirstQsoAnswer::Yes},  // worked on CW only
  };
  qint64 pid = 0;
  for (const Case& c : cases) {
    settings.mode = c.modeCondition;
    EXPECT_EQ(helper.Ask({1, c.spot, settings, 2}), c.answer) << c.spot.call << " " << c.spot.mode;
    if (pid == 0) pid = helper.ProcessId();
    EXPECT_EQ(helper.ProcessId(), pid) << "one helper for every question";
  }
  const CurrentSpotFields spot{"JA3NEW", "7,025.0", "CW", ""};
  EXPECT_EQ(helper.Ask({2, spot, Enabled(old.Text()), 2}), FirstQsoAnswer::LibraryTooOld);
  EXPECT_EQ(helper.Ask({2, spot, Enabled("/nowhere/"), 2}), FirstQsoAnswer::Unanswered);
  EXPECT_EQ(said.count(), 0);
}

// Lists that do not ask their logbook never reach the helper: a spot would cost a trip for a "no".
TEST(LogbookHelper, OnlyAListThatAsksItsLogbookGoesToTheHelper) {
  int asked = 0;
  LogbookFirstQsoCheck check([&asked](const FirstQsoQuery&) {
    ++asked;
    return FirstQsoAnswer::Yes;
  });
  const CurrentSpotFields spot{"JA3NEW", "7,025.0", "CW", ""};
  ListLogbookSettings off = Enabled("/logbook/");
  off.use = false;
  EXPECT_FALSE(check.IsFirstQso({1, spot, off, 2}));
  EXPECT_FALSE(check.IsFirstQso({1, spot, Enabled(""), 2}));
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(check.IsFirstQso({1, spot, Enabled("/logbook/"), 2}));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(check.Reply({1, spot, off, 2}), FirstQsoReply::NoAnswer);
}

// The spot window says "worked before" only when the log said so, not when it could not be asked.
TEST(LogbookHelper, TheReplyTellsWorkedFromNoAnswer) {
  const std::pair<FirstQsoAnswer, FirstQsoReply> cases[] = {
      {FirstQsoAnswer::Yes, FirstQsoReply::FirstQso},
      {FirstQsoAnswer::No, FirstQsoReply::Worked},
      {FirstQsoAnswer::Unanswered, FirstQsoReply::NoAnswer},
      {FirstQsoAnswer::LibraryTooOld, FirstQsoReply::NoAnswer},
  };
  const CurrentSpotFields spot{"JA3NEW", "7,025.0", "CW", ""};
  for (const auto& [answer, reply] : cases) {
    LogbookFirstQsoCheck check([answer = answer](const FirstQsoQuery&) { return answer; });
    EXPECT_EQ(check.Reply({1, spot, Enabled("/logbook/"), 2}), reply) << static_cast<int>(answer);
    EXPECT_EQ(check.IsFirstQso({1, spot, Enabled("/logbook/"), 2}), reply == FirstQsoReply::FirstQso);
  }
}

TEST(LogbookHelper, AHelperThatDiedIsStartedAgainAndOneThatIsSilentIsStopped) {
  LogbookFolder folder;
  const CurrentSpotFields spot{"JA3NEW", "7,025.0", "CW", ""};
  const ListLogbookSettings settings = Enabled(folder.Text());
  {
    LogbookHelperProcess helper(kHelper, std::chrono::seconds(10));
    QStringList said;
    QObject::connect(&helper, &LogbookHelperProcess::statusText, [&said](const QString& text) { said << text; });
    ASSERT_EQ(helper.Ask({1, spot, settings, 2}), FirstQsoAnswer::Yes);
    const qint64 first = helper.ProcessId();
    ASSERT_EQ(kill(static_cast<pid_t>(first), SIGKILL), 0);  // as a crashing library takes it down
    EXPECT_EQ(helper.Ask({1, spot, settings, 2}), FirstQsoAnswer::Unanswered);
    EXPECT_EQ(said.count(), 1);
    EXPECT_EQ(helper.Ask({1, spot, settings, 2}), FirstQsoAnswer::Yes);
    EXPECT_NE(helper.ProcessId(), first);
  }

  // A program that takes the questions and never answers, and one that is not there.
  QTemporaryDir scripts;
  const std::string silent = scripts.path().toStdString() + "/silent";
  std::ofstream(silent) << "#!/bin/sh\nexec sleep 60\n";
  fs::permissions(silent, fs::perms::owner_all);
  for (const QString& program : {QString::fromStdString(silent), scripts.path() + "/missing"}) {
    LogbookHelperProcess helper(program, std::chrono::milliseconds(300));
    QStringList said;
    QObject::connect(&helper, &LogbookHelperProcess::statusText, [&said](const QString& text) { said << text; });
    EXPECT_EQ(helper.Ask({1, spot, settings, 2}), FirstQsoAnswer::Unanswered);
    EXPECT_EQ(helper.Ask({1, spot, settings, 2}), FirstQsoAnswer::Unanswered);
    ASSERT_EQ(said.count(), 1) << "said once, not at every question";
    EXPECT_FALSE(said.at(0).isEmpty());
    EXPECT_EQ(helper.ProcessId(), 0) << "a silent helper is stopped";
  }
}

}  // namespace
}  // namespace tarnwick
