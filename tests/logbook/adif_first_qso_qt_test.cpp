// The first-QSO check routed per list to an ADIF log: the index read off the user-interface thread,
// looked at again only once a minute and re-read when the file changed; a path that is no readable
// log told once and survived; and a check-URL cycle of the real program whose list is pointed at
// an ADIF log.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "acquire/feed_test_support.h"
#include "acquire/fetch_test_support.h"
#include "acquire/feed_spot_runner.h"
#include "app/application_test_support.h"
#include "app/status_line.h"
#include "extract/spot_log_model.h"
#include "logbook/adif_first_qso_check.h"
#include "notify/smtp_sender.h"
#include "notify/smtp_test_support.h"
#include "text/cp932.h"

namespace tarnwick {
namespace {

using test::WaitUntil;

// The library's check as the router sees it: counts its questions, answers yes.
class CountingCheck final : public FirstQsoCheck {
 public:
  bool IsFirstQso(const FirstQsoQuery&) override {
    ++questions;
    return true;
  }
  int questions = 0;
};

class AdifCheckTest : public ::testing::Test {
 protected:
  AdifCheckTest() {
    file = folder.path().toStdString() + "/log.adi";
    settings.use = true;
    settings.adifFile = file;
    QObject::connect(&check, &AdifFirstQsoCheck::indexed,
                     [this](const QString&, qulonglong contacts) { readings.push_back(contacts); });
    QObject::connect(&check, &AdifFirstQsoCheck::unreadable, [this](const QString& path, const QString& why) {
      told.push_back((path + ": " + why).toStdString());
    });
  }
  void Write(const std::string& text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }
  bool Ask(const char* call) { return check.IsFirstQso({1, CurrentSpotFields{call, "7,010.0", "CW", ""}, settings}); }
  bool WaitForReadings(size_t count) {
    return WaitUntil([&] { return readings.size() >= count; }, std::chrono::seconds(10));
  }

  QTemporaryDir folder;
  std::string file;
  ListLogbookSettings settings;
  CountingCheck library;
  std::chrono::steady_clock::time_point now{};
  AdifFirstQsoCheck check{library, [this] { return now; }};
  std::vector<qulonglong> readings;
  std::vector<std::string> told;
};

// A folder, a FIFO without a writer and a link to an endless device each end as an unreadable log,
// told once, and the check goes on answering. The waits are bounded: a reader that hangs fails
// the test (and the FIFO is then given a writer, so that the check's end does not hang too).
TEST_F(AdifCheckTest, APathThatIsNoRegularFileIsToldOnceAndClaimsNothing) {
  const std::string fifo = folder.path().toStdString() + "/fifo.adi";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = folder.path().toStdString() + "/zero.adi";
  std::filesystem::create_symlink("/dev/zero", zero);
  const std::string folderPath = folder.path().toStdString() + "/logs";
  std::filesystem::create_directory(folderPath);
  const auto releaseFifo = [&] {
    const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) close(writer);
  };
  for (const std::string& path : {folderPath, fifo, zero}) {
    told.clear();
    readings.clear();
    settings.adifFile = path;
    EXPECT_FALSE(Ask("JA9ZZZ")) << path;
    const bool ended = WaitForReadings(1);
    if (!ended) releaseFifo();
    ASSERT_TRUE(ended) << path;
    EXPECT_EQ(told, std::vector<std::string>{path + ": 通常のファイルではありません"});
    EXPECT_FALSE(check.Indexed(path, "CNTY"));
    // Looked at again a minute later: still no answer, and not told again.
    now += std::chrono::minutes(1);
    EXPECT_FALSE(Ask("JA9ZZZ")) << path;
    ASSERT_TRUE(WaitForReadings(2)) << path;
    EXPECT_EQ(told.size(), 1u) << path;
  }
  // The check still reads a real log.
  Write("<CALL:6>JA1ABC<EOR>");
  settings.adifFile = file;
  EXPECT_FALSE(Ask("JA9ZZZ"));
  ASSERT_TRUE(WaitUntil([&] { return check.Indexed(file, "CNTY"); }, std::chrono::seconds(10)));
  EXPECT_TRUE(Ask("JA9ZZZ"));
}

TEST_F(AdifCheckTest, AListWithoutAnAdifLogAsksTheLibrary) {
  settings.adifFile = "";
  EXPECT_TRUE(Ask("JA1ABC"));
  EXPECT_EQ(library.questions, 1);
  settings.adifFile = " ";
  EXPECT_TRUE(Ask("JA1ABC"));
  EXPECT_EQ(library.questions, 2);
}

TEST_F(AdifCheckTest, TheIndexIsReadInTheBackgroundAndAgainWhenTheFileChanged) {
  Write("<CALL:6>JA1ABC<EOR>");
  // Not ready yet: the words decide.
  EXPECT_FALSE(Ask("JA9ZZZ"));
  ASSERT_TRUE(WaitForReadings(1));
  EXPECT_EQ(readings, std::vector<qulonglong>{1});
  EXPECT_TRUE(check.Indexed(file, "cnty"));
  EXPECT_TRUE(Ask("JA9ZZZ"));
  EXPECT_FALSE(Ask("JA1ABC/P"));
  EXPECT_EQ(library.questions, 0);

  // Within the minute the file is not looked at: the old index answers.
  Write("<CALL:6>JA1ABC<EOR><CALL:6>JA9ZZZ<EOR>");
  now += std::chrono::seconds(59);
  EXPECT_TRUE(Ask("JA9ZZZ"));
  // After it, the changed file is read again; the old index answers meanwhile.
  now += std::chrono::seconds(2);
  EXPECT_TRUE(Ask("JA9ZZZ"));
  ASSERT_TRUE(WaitForReadings(2));
  EXPECT_EQ(readings.back(), 2u);
  EXPECT_FALSE(Ask("JA9ZZZ"));

  // An unchanged file is not read again.
  now += std::chrono::minutes(5);
  EXPECT_FALSE(Ask("JA9ZZZ"));
  WaitUntil([] { return false; }, std::chrono::milliseconds(50));  // time for a reading to start
  EXPECT_EQ(readings.size(), 2u);

  // A log that is gone answers no.
  std::filesystem::remove(file);
  now += std::chrono::minutes(1);
  EXPECT_FALSE(Ask("JA8NEW"));
  EXPECT_FALSE(check.Indexed(file, "CNTY"));
}

TEST_F(AdifCheckTest, PrepareReadsTheLogsOfTheListsThatUseTheCheck) {
  Write("<CALL:6>JA1ABC<EOR>");
  ListLogbookSettings off = settings;
  off.use = false;
  check.Prepare({off, ListLogbookSettings{}, ListLogbookSettings{}});
  WaitUntil([] { return false; }, std::chrono::milliseconds(50));  // time for a reading to start
  EXPECT_TRUE(readings.empty());
  check.Prepare({off, settings, ListLogbookSettings{}});
  ASSERT_TRUE(WaitForReadings(1));
  // The check off answers no, whatever the log says.
  EXPECT_FALSE(check.IsFirstQso({1, CurrentSpotFields{"JA9ZZZ", "7,010.0", "CW", ""}, off}));
  EXPECT_TRUE(Ask("JA9ZZZ"));
}

// The program started with a list pointed at a folder keeps running and says why in the status
// field (it used to end at every start, and the setting kept it from starting again).
TEST(AdifFirstQsoCycle, ALogThatIsAFolderIsToldInTheStatusField) {
  QApplication::setQuitOnLastWindowClosed(false);
  QTemporaryDir folder;
  const std::string ini = folder.path().toStdString() + "/tarnwick.ini";
  test::WriteSettingsFile(ini, std::string(test::ini::kNoAlerts) + "[List1]\r\nList=\r\n[First_1]\r\nUse=1\r\nADIF=" +
                                   folder.path().toStdString() + "\r\n");
  test::StartedApplication window =
      test::StartApplication(QStringList{"tarnwick"}, ini, folder.path().toStdString() + "/secret.key");
  window->Timer1()->stop();
  auto* status = window->findChild<QLineEdit*>("edtStatus");
  ASSERT_TRUE(WaitUntil([&] { return status->text().contains("ADIF"); }, std::chrono::seconds(10)))
      << status->text().toStdString();
  EXPECT_EQ(status->text(),
            QStringLiteral("ADIF ログを読めません: %1 (通常のファイルではありません)").arg(folder.path()));
}

// A list pointed at an ADIF log that is not there says so in the status line, drawn as a
// failure with the path in its tooltip (it used to be taken without a word).
TEST(AdifFirstQsoCycle, AMissingLogShowsInTheStatusLine) {
  QApplication::setQuitOnLastWindowClosed(false);
  QTemporaryDir folder;
  const std::string ini = folder.path().toStdString() + "/tarnwick.ini";
  const std::string log = folder.path().toStdString() + "/missing.adi";
  test::WriteSettingsFile(ini, std::string(test::ini::kNoAlerts) +
                                   "[List1]\r\nList=\r\n[First_1]\r\nUse=1\r\nADIF=" + log + "\r\n" +
                                   "[First_2]\r\nUse=1\r\nADIF=" + TARNWICK_FIXTURES_DIR + "/logbook/worked.adi\r\n");
  test::StartedApplication window =
      test::StartApplication(QStringList{"tarnwick"}, ini, folder.path().toStdString() + "/secret.key");
  window->Timer1()->stop();
  const StatusLine& line = window->StatusBarLine();
  const auto item = [&](const std::string& name) {
    for (const StatusItem& shown : line.Items()) {
      if (shown.name == name) return shown;
    }
    return StatusItem{};
  };
  ASSERT_TRUE(WaitUntil([&] { return item("List1").shortText.starts_with("ADIF: "); }, std::chrono::seconds(10)))
      << item("List1").shortText;
  EXPECT_EQ(item("List1").shortText, "ADIF: ファイルがありません");
  EXPECT_TRUE(item("List1").failed);
  ASSERT_NE(line.ItemLabel("List1"), nullptr);
  EXPECT_EQ(line.ItemLabel("List1")->text(), QStringLiteral("リスト1 ADIF: ファイルがありません"));
  EXPECT_TRUE(line.ItemLabel("List1")->toolTip().contains(QString::fromStdString(log)));
  // List 2's log is there and counted; list 3 does not ask, so it has no item.
  ASSERT_TRUE(WaitUntil([&] { return item("List2").shortText.starts_with("ADIF 3 QSO、"); }, std::chrono::seconds(10)))
      << item("List2").shortText;
  EXPECT_FALSE(item("List2").failed);
  EXPECT_EQ(line.ItemLabel("List3"), nullptr);
}

QByteArray Spot(const char* call) {
  return QByteArray(
             "<tr><td><LineStart><!--7--></LineStart><Date>2025/05/18</Date><Time>09:40</Time>"
             "<CallSignTo><a href='x' > ") +
         call +
         "</a></CallSignTo><Freq>7,010.0</Freq><Mode>CW</Mode><Qth>100104</Qth><QthName>東京都新宿区</QthName>"
         "<Distance>5</Distance><Comments>CQ</Comments><CallSignFrom><a href='y' > JA9MAT</a></CallSignFrom>"
         "<font title='富山市'><QthFrom>2801</QthFrom></font></LineEnd></td></tr>\r\n";
}

// The whole road: list 1 answers from tests/fixtures/logbook/worked.adi (JA2BBB on 40 m CW,
// JA4DDD on 20 m CW, JA5EEE on 40 m SSB) with the band and mode conditions; the 40 m CW spots of
// stations never worked there are logged, and the mail's subject carries the list's suffix.
TEST(AdifFirstQsoCycle, ACheckUrlCycleLogsTheNeverWorkedSpotsAndTheSubjectCarriesTheSuffix) {
  QApplication::setQuitOnLastWindowClosed(false);
  const std::string adif = std::string(TARNWICK_FIXTURES_DIR) + "/logbook/worked.adi";
  test::LocalHttpServer site;
  site.Answer("/page", test::HttpResponse(200, "<table>" + Spot("JA1AAA") + Spot("JA2BBB") + Spot("JA3CCC/P") +
                                                   Spot("JA4DDD") + Spot("JA5EEE") + Spot("JA2BBB/2") + "</table>"));
  test::LocalSmtpServer smtp({});
  ASSERT_NE(smtp.Port(), 0);
  QTemporaryDir folder;
  const std::string ini = folder.path().toStdString() + "/tarnwick.ini";
  test::WriteSettingsFile(ini, test::ini::FirstUrl(site.Url("/page")) + test::ini::MailThrough(smtp.Port()) +
                                   "[List1]\r\nUrl1=1\r\nList=\r\n[First_1]\r\nUse=1\r\nBand=1\r\nMode=1\r\nSubj=1\r\n"
                                   "ADIF=" + adif + "\r\n");
  test::StartedApplication window =
      test::StartApplication(QStringList{"tarnwick"}, ini, folder.path().toStdString() + "/secret.key");
  window->Timer1()->stop();
  // Read since the start; a patrol before that would find no index and claim nothing.
  ASSERT_TRUE(WaitUntil([&] { return window.app->AdifFirstQso().Indexed(adif, "CNTY"); }));
  QPushButton* button = window->findChild<QPushButton*>("btnChkUrl1");
  button->click();
  ASSERT_TRUE(WaitUntil([&] { return button->isEnabled(); }));
  const QString log = window->LogLines().join('\n');
  EXPECT_EQ(window->LogLines().size(), 4) << log.toStdString();
  for (const char* logged : {"JA1AAA", "JA3CCC/P", "JA4DDD", "JA5EEE"}) {
    EXPECT_TRUE(log.contains(logged)) << logged;
  }
  EXPECT_FALSE(log.contains("JA2BBB")) << log.toStdString();
  EXPECT_TRUE(window->LogLines()[0].startsWith("1___"));
  ASSERT_TRUE(WaitUntil([&] { return smtp.Messages().size() == 1; }, std::chrono::seconds(60)));
  const QString data = smtp.Messages()[0]["data"].toString();
  EXPECT_TRUE(data.contains("\r\nSubject: TARNWICK V3 (4)  1'st(A)\r\n")) << data.toStdString();
  EXPECT_TRUE(WaitUntil([&] { return !window.app->Mail().Sending(); }));
}

// A live feed's spots take the page spots' road: list 1, pointed at the same ADIF log and judging
// the feed, claims the 40 m CW spot of a station never worked there (JA1AAA) and not that of one
// worked there (JA2BBB), with no word of the list to match either.
TEST(AdifFirstQsoCycle, AFeedSpotIsClaimedByTheListsAdifLogAsAPageSpotIs) {
  QApplication::setQuitOnLastWindowClosed(false);
  const std::string adif = std::string(TARNWICK_FIXTURES_DIR) + "/logbook/worked.adi";
  test::FeedServer cluster("login: ");
  QTemporaryDir folder;
  const std::string ini = folder.path().toStdString() + "/tarnwick.ini";
  test::WriteSettingsFile(ini, std::string(test::ini::kNoAlerts) +
      "[List1]\r\nList=\r\n[First_1]\r\nUse=1\r\nBand=1\r\nMode=1\r\nADIF=" + adif +
      "\r\n[Cluster1]\r\nOn=1\r\nHost=\"127.0.0.1\"\r\nPort=" + std::to_string(cluster.Port()) +
      "\r\nCall=\"JA1ZZZ\"\r\nList2=0\r\nList3=0\r\n");
  test::StartedApplication window =
      test::StartApplication(QStringList{"tarnwick"}, ini, folder.path().toStdString() + "/secret.key");
  window->Timer1()->stop();
  ASSERT_TRUE(WaitUntil([&] { return window.app->AdifFirstQso().Indexed(adif, "CNTY"); }));
  ASSERT_TRUE(WaitUntil([&] { return cluster.received.contains("JA1ZZZ\r\n"); }));
  cluster.Send("Hello JA1ZZZ\r\n");
  ASSERT_TRUE(WaitUntil([&] { return window.app->Feeds().Feed(1).CurrentState() == ClusterFeed::State::LoggedIn; }));
  cluster.Send("DX de W3LPL:     7010.0  JA2BBB   cq        1234Z\r\n"
               "DX de W3LPL:     7012.0  JA1AAA   cq        1235Z\r\n");
  ASSERT_TRUE(WaitUntil([&] { return window.app->Feeds().SpotsOffered() == 2; }));
  ASSERT_TRUE(WaitUntil([&] { return window.app->Feeds().SpotsLogged() == 1; }));
  const std::vector<std::string>& log = window.app->Log().Lines();
  ASSERT_EQ(log.size(), 1u) << log[0];
  EXPECT_TRUE(log[0].starts_with("1___") && log[0].find("JA1AAA") != std::string::npos) << log[0];
}

}  // namespace
}  // namespace tarnwick
