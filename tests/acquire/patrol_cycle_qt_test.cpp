// The patrol runner against a real local HTTP server and the real intake, with the window replaced
// by a small host that records what the runner and the intake asked of it.
#include "acquire/patrol_cycle.h"

#include <gtest/gtest.h>

#include <QSslSocket>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "acquire/fetch_test_support.h"
#include "acquire/fetch_worker.h"
#include "settings/settings.h"
#include "extract/spot_log_model.h"
#include "text/text_utils.h"

namespace tarnwick {
namespace {

using test::HttpResponse;
using test::LocalHttpServer;
using test::WaitUntil;

// The date, time, QTH code and reporting station are fixed, so two rows differ just in call,
// frequency, mode and QTH name. A row opens with <LineStart> and closes with </LineEnd>, the words
// FakeWindow returns from StartWord and EndWord; change them in both places or the rows are no
// longer found.
QByteArray Spot(const char* call, const char* freq, const char* mode, const char* qthName) {
  return QByteArray("<tr><td><LineStart><!--1--></LineStart><Date>2025/05/18</Date><Time>09:40</Time>"
                    "<CallSignTo><a href='x' > ") +
         call + "</a></CallSignTo><Freq>" + freq + "</Freq><Mode>" + mode + "</Mode><Qth>100104</Qth><QthName>" +
         qthName + "</QthName><Distance>5</Distance><Comments>CQ</Comments><CallSignFrom><a href='y' > JA9MAT" +
         "</a></CallSignFrom><font title='富山市'><QthFrom>2801</QthFrom></font></LineEnd></td></tr>\r\n";
}

// Rows stand in argument order, which the tests on log order rely on. The result is the whole HTTP
// response, status line included, ready for server.Answer.
QByteArray Page(std::initializer_list<QByteArray> spots) {
  QByteArray page = "<html><body><table>\r\n";
  for (const QByteArray& spot : spots) page += spot;
  return HttpResponse(200, page + "</table></body></html>");
}

// Splits the migrated default template at CRLF into the lines IntakeSettings expects. "a\r\nb"
// gives "a" (end 1, next start 3) and then "b". A text ending in CRLF gives an empty last line,
// and an empty text gives one empty line.
std::vector<std::string> TemplateLines() {
  Settings defaults;
  std::string text = MigrateExtractionTemplate(defaults.extractionTemplate);
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    size_t end = text.find("\r\n", start);
    // On the last piece end is npos, so end - start is a huge count, which substr cuts down to the
    // rest of the text.
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return lines;
    start = end + 2;
  }
}

// Plays both host roles in one object, so button switches from the runner and passes from the
// intake land in one ordered event list. URL numbers run from 1 to 3 and the arrays from 0, hence
// the n - 1 in the accessors.
class FakeWindow : public PatrolCycleHost, public SpotIntakeHost {
 public:
  std::array<std::string, 3> urls;
  std::array<bool, 3> patrolUrl = {false, false, false};
  std::array<bool, 3> buttonEnabled = {true, true, true};
  bool interval = false;
  int refreshes = 0;
  int progressResets = 0;
  int normalizations = 0;
  std::vector<std::string> events;  // button switches and spot passes, in order
  // Runs inside SyncSettings, in the middle of a cycle, so a test can look at the runner or change
  // the host's answers at that point. Left empty, it is skipped.
  std::function<void()> duringPass;

  std::string UrlText(int n) const override { return urls[n - 1]; }
  bool UrlPatrolEnabled(int n) const override { return patrolUrl[n - 1]; }
  std::string StartWord() const override { return "<LineStart>"; }
  std::string EndWord() const override { return "</LineEnd>"; }
  void SetCheckButtonEnabled(int n, bool enabled) override {
    buttonEnabled[n - 1] = enabled;
    // Switching a button off is the sign that this URL's cycle has begun; SyncSettings gets no
    // number, so it takes it from here. Switching on leaves the number as it is.
    if (!enabled) cycleUrl_ = n;
    events.push_back((enabled ? "on" : "off") + std::to_string(n));
  }
  void ResetPatrolProgress() override { ++progressResets; }
  void NormalizeLists() override { ++normalizations; }
  bool IntervalChosen() const override { return interval; }

  // The intake's sync point stands for the pass of the cycle that runs.
  void SyncSettings() override {
    events.push_back("pass" + std::to_string(cycleUrl_));
    if (duringPass) duringPass();
  }
  void LightMarkers(const LitMarkers&) override {}
  void RefreshLogViews() override { ++refreshes; }

 private:
  int cycleUrl_ = 0;
};

// A logbook that, when asked, has never seen JA1AAA for list 1 nor JA8EEE for list 2.
class FakeLogbook : public FirstQsoCheck {
 public:
  // Off by default, so IsFirstQso answers false in the tests that don't look at subjects.
  bool answering = false;
  bool IsFirstQso(const FirstQsoQuery& query) override {
    return answering &&
           ((query.list == 1 && query.spot.call == "JA1AAA") || (query.list == 2 && query.spot.call == "JA8EEE"));
  }
};

// Joins the real runner, worker and intake to the fake window and logbook. Each test starts from
// an empty log, three routes on the local server and URLs 1 to 3 set to /cw7, /empty and /latest.
class PatrolCycle : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three of these four spots are CW and match list 1's word; the SSB one matches no list. One
    // cycle of URL 1 therefore adds three lines.
    server.Answer("/cw7", Page({Spot("JA1AAA", "7,010.0", "CW", "新宿区"), Spot("JA2BBB", "7,020.0", "CW", "名古屋市"),
                                Spot("JA3CCC", "7,030.0", "SSB", "大阪市"), Spot("JA4DDD", "7,040.0", "CW", "広島市")}));
    server.Answer("/latest", Page({Spot("JA8EEE", "14,010.0", "CW", "札幌市")}));
    server.Answer("/empty", HttpResponse(200, "<html>no spots today</html>"));
    window.urls = {server.Url("/cw7"), server.Url("/empty"), server.Url("/latest")};
    IntakeSettings settings;
    settings.extractionTemplate = TemplateLines();
    // JA8EEE on /latest is a CW spot too, so lists 1 and 2 both claim it.
    settings.lists = {"cw", "ja8", ""};  // every CW spot; JA8 stations
    settings.subjectSuffixes = {SubjectSuffix{true, " 1'st(A)"}, SubjectSuffix{true, " 1'st(B)"}, SubjectSuffix{}};
    intake.Configure(settings);
    QObject::connect(&intake, &SpotIntake::alertsDue,
                     [this](const std::vector<std::string>& lines, const std::string& subject) {
                       mails.push_back(lines);
                       subjects.push_back(subject);
                     });
  }
  // RequestCycle reports its end through the callback, so the test has to wait for it. The result
  // is that of the wait: a cycle that doesn't finish in time fails the caller's ASSERT_TRUE.
  bool RunCycle(int n) {
    bool done = false;
    runner.RequestCycle(n, [&] { done = true; });
    return WaitUntil([&] { return done; });
  }

  // Members are built in this order and destroyed in reverse. Window, log and logbook must stand
  // before the intake, and the worker and intake before the runner, as each is passed to the
  // constructor of a later one.
  LocalHttpServer server;
  FakeWindow window;
  SpotLogModel log;
  FakeLogbook logbook;
  SpotIntake intake{window, log, logbook};
  TMyThread1 worker;
  PatrolRunner runner{window, worker, intake};
  // What the intake handed to the alerts: the new lines and the subject addition of each.
  std::vector<std::vector<std::string>> mails;
  std::vector<std::string> subjects;
};

TEST_F(PatrolCycle, ACycleLogsTheWantedSpotsInPageOrderAndRaisesItsAlerts) {
  log.SetLines({"_1__ 1 25/05/17 older line"});
  ASSERT_TRUE(RunCycle(1));
  EXPECT_EQ(window.events, (std::vector<std::string>{"off1", "pass1", "on1"}));
  // The older line plus the three CW spots; JA3CCC is left out.
  ASSERT_EQ(log.Lines().size(), 4u);
  EXPECT_TRUE(log.Lines()[0].starts_with("1___") && log.Lines()[0].find("JA1AAA") != std::string::npos);
  EXPECT_NE(log.Lines()[1].find("JA2BBB"), std::string::npos);
  EXPECT_NE(log.Lines()[2].find("JA4DDD"), std::string::npos);
  ASSERT_EQ(mails.size(), 1u);
  // The alert carries just the top three lines, in log order; the older line, now fourth, must not
  // be sent again.
  EXPECT_EQ(mails[0], std::vector<std::string>(log.Lines().begin(), log.Lines().begin() + 3));
  EXPECT_EQ(runner.NewLineCount(), 3);
  EXPECT_EQ(window.refreshes, 1);
  EXPECT_EQ(window.progressResets, 1);
  EXPECT_EQ(window.normalizations, 1);

  // The same page again holds nothing new: no alerts, no refresh.
  ASSERT_TRUE(RunCycle(1));
  EXPECT_EQ(log.Lines().size(), 4u);
  EXPECT_EQ(mails.size(), 1u);
  EXPECT_EQ(window.refreshes, 1);
}

TEST_F(PatrolCycle, NothingToLogMeansNoAlertAndNoRefresh) {
  log.SetLines({"_1__ kept"});
  ASSERT_TRUE(RunCycle(2));  // a page without a start word
  // Nothing is expected to listen on port 1, so this fetch fails, while the empty address below
  // leaves nothing to fetch. Both cycles must still call back, or RunCycle would time out.
  window.urls[0] = "http://127.0.0.1:1/unreachable";
  ASSERT_TRUE(RunCycle(1));
  window.urls[0] = "";
  ASSERT_TRUE(RunCycle(1));
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"_1__ kept"});
  EXPECT_TRUE(mails.empty());
  EXPECT_EQ(window.refreshes, 0);
  EXPECT_EQ(window.buttonEnabled, (std::array<bool, 3>{true, true, true}));
}

TEST_F(PatrolCycle, TheWelcomeTextDoesNotSwallowNewLinesOfTheMail) {
  log.SetLines(std::vector<std::string>(kWelcomeLines.begin(), kWelcomeLines.end()));
  ASSERT_TRUE(RunCycle(1));
  // The welcome lines vanish as the three spots come in. Counting new lines as the growth of the
  // log would come out too low here, so the mail's size is checked on its own.
  EXPECT_EQ(log.Lines().size(), 3u);
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].size(), 3u);
  EXPECT_EQ(window.refreshes, 1);
}

TEST_F(PatrolCycle, TheLogIsTrimmedToItsNewest200Lines) {
  std::vector<std::string> old;
  // 198 old lines and three new ones make 201, one over the limit. The new ones take indexes 0 to
  // 2 and "old i" moves to i + 3, so "old 196" ends at 199 and "old 197" drops off.
  for (int i = 0; i < 198; ++i) old.push_back("_1__ old " + std::to_string(i));
  log.SetLines(old);
  ASSERT_TRUE(RunCycle(1));
  ASSERT_EQ(log.Lines().size(), 200u);
  EXPECT_NE(log.Lines()[0].find("JA1AAA"), std::string::npos);
  EXPECT_EQ(log.Lines()[199], "_1__ old 196");
}

TEST_F(PatrolCycle, RequestsDuringACycleWaitTheirTurnAndKeepTheirOwnAlerts) {
  std::vector<int> finished;
  QObject::connect(&runner, &PatrolRunner::cycleFinished, [&](int n, int) { finished.push_back(n); });
  bool lastDone = false;
  runner.RequestCycle(1);
  // The first request is under way at once, so only this one and the next are counted as queued.
  runner.RequestCycle(3);
  runner.RequestCycle(1, [&] { lastDone = true; });
  EXPECT_TRUE(runner.Busy());
  EXPECT_EQ(runner.QueuedRequests(), 2u);
  ASSERT_TRUE(WaitUntil([&] { return lastDone; }));
  EXPECT_EQ(finished, (std::vector<int>{1, 3, 1}));
  // Three cycles but two alerts: the third fetches /cw7 again, as the request count shows, and
  // finds its spots already logged.
  EXPECT_EQ(mails.size(), 2u);
  EXPECT_EQ(server.RequestCount("/cw7"), 2);
}

TEST_F(PatrolCycle, APatrolRaisesOneSetOfAlertsForAllItsCycles) {
  window.patrolUrl = {true, true, true};
  bool done = false;
  bool batchDuringCycles = true;
  // The flag is and-ed over the passes, so one pass outside the batch leaves it false for good.
  window.duringPass = [&] { batchDuringCycles = batchDuringCycles && runner.BatchPatrol(); };
  runner.RequestPatrol([&] { done = true; });
  ASSERT_TRUE(WaitUntil([&] { return done; }));
  EXPECT_TRUE(batchDuringCycles);
  EXPECT_FALSE(runner.BatchPatrol());
  EXPECT_EQ(window.refreshes, 1);
  ASSERT_EQ(mails.size(), 1u);
  // URL 3's spot was logged last and stands on top, as in the log.
  ASSERT_EQ(mails[0].size(), 4u);
  EXPECT_EQ(mails[0], std::vector<std::string>(log.Lines().begin(), log.Lines().begin() + 4));
  EXPECT_NE(mails[0][0].find("JA8EEE"), std::string::npos);
  // Three from URL 1, none from URL 2 and one from URL 3: the count covers the whole patrol, not
  // its last cycle.
  EXPECT_EQ(runner.NewLineCount(), 4);
  // The patrol switches all three buttons on once more after its last cycle. URL 2 has its pass
  // although its page holds no spots.
  EXPECT_EQ(window.events, (std::vector<std::string>{"off1", "pass1", "on1", "off2", "pass2", "on2", "off3", "pass3",
                                                     "on3", "on1", "on2", "on3"}));
}

TEST_F(PatrolCycle, AnAddressPastedWithBlanksAroundItIsFetched) {
  window.urls[0] = " \t" + server.Url("/cw7") + "  ";
  ASSERT_TRUE(RunCycle(1));
  EXPECT_EQ(server.RequestCount("/cw7"), 1);
  EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(PatrolCycle, EachCycleReportsHowItsFetchEnded) {
  server.SetRoute("/silent", {LocalHttpServer::Behaviour::Silent, {}});
  // 70,000 bytes exceed 64 KB (65,536), so this row alone passes the limit; the rows before and
  // after it must survive.
  const QByteArray hugeName(70'000, 'x');
  server.Answer("/hostile",
                Page({Spot("JA1AAA", "7,010.0", "CW", "新宿区"), Spot("JA9ZZZ", "7,001.0", "CW", hugeName.constData()),
                      Spot("JA2BBB", "7,020.0", "CW", "名古屋市")}));
  const test::HeldPort refusing;
  std::unique_ptr<LocalHttpServer> secure;
  // Where Qt has no TLS support, the certificate case is left out and the others still run.
  if (QSslSocket::supportsSsl()) secure = std::make_unique<LocalHttpServer>(test::TlsServerWithFixtureCertificate());

  FetchOptions impatient;
  // Keeps the silent server's case short, and the 300 ms reappears in the expected text. The
  // fixture's own worker keeps the default timeout.
  impatient.responseTimeout = std::chrono::milliseconds(300);
  TMyThread1 impatientWorker(impatient);
  PatrolRunner impatientRunner(window, impatientWorker, intake);
  std::vector<std::pair<int, CycleReport>> reports;
  QObject::connect(&impatientRunner, &PatrolRunner::cycleReported,
                   [&](int n, const CycleReport& report) { reports.emplace_back(n, report); });

  struct Case {
    const char* name;
    std::string url;
    std::string text;              // after the time
    bool wordedByLibcurl = false;  // the text is followed by libcurl's own explanation
  };
  // The reports count the spots read from the page, not the lines logged: /cw7 gives 4 with its
  // SSB spot, and /hostile gives 2 although both were already logged from /cw7.
  std::vector<Case> cases = {
      {"a page with spots", server.Url("/cw7"), "OK、スポット 4 件"},
      {"a page without the start word", server.Url("/empty"), "スポット 0 件: 区切り先頭ワードが見つかりません"},
      {"an error page", server.Url("/gone"), "HTTP 404"},
      {"a silent server", server.Url("/silent"), "タイムアウト: サーバーが 300 ms 無応答"},
      {"a refused port", refusing.Url("/cw7"), "接続拒否"},
      {"a spot line over 64 KB", server.Url("/hostile"), "OK、スポット 2 件、1 行は長すぎるため除外 (64 KB 超)"},
  };
  if (secure) {
    cases.push_back({"an untrusted certificate", secure->Url("/cw7", "https"),
                     "TLS 証明書を拒否: SSL certificate problem: ", true});
  }
  // A zeroed time prints as "00:00:00", which makes the start of the report predictable.
  const std::tm midnight{};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.urls[2] = c.url;
    bool done = false;
    impatientRunner.RequestCycle(3, [&] { done = true; });
    ASSERT_TRUE(WaitUntil([&] { return done; }));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, 3);
    std::string text = CycleReportText(reports[0].second, midnight);
    // Cuts off libcurl's wording after the expected part; 9 is the length of "00:00:00 ". The min
    // keeps resize from padding a shorter text with NUL characters.
    if (c.wordedByLibcurl) text.resize(std::min(text.size(), 9 + c.text.size()));
    EXPECT_EQ(text, "00:00:00 " + c.text);
    // Without this the next case would find two reports and fail the size check.
    reports.clear();
  }
}

TEST_F(PatrolCycle, ThePatrolSubjectJoinsTheFirstQsoHitsOfEveryCycle) {
  logbook.answering = true;
  window.patrolUrl = {true, false, true};
  bool done = false;
  runner.RequestPatrol([&] { done = true; });
  ASSERT_TRUE(WaitUntil([&] { return done; }));
  ASSERT_EQ(subjects.size(), 1u);
  // JA1AAA is a first QSO for list 1 in URL 1's cycle and JA8EEE for list 2 in URL 3's. Their
  // suffixes are joined in cycle order into the one subject.
  EXPECT_EQ(subjects[0], " 1'st(A) 1'st(B)");
}

TEST_F(PatrolCycle, AtTheEndOfACycleTheSchedulerIsArmedExactlyWhenAnIntervalIsChosen) {
  runner.SetAutoPatrolArmed(true);
  // Starts as true so that the later EXPECT_FALSE also proves that the hook ran.
  bool armedDuringCycle = true;
  window.duringPass = [&] {
    armedDuringCycle = runner.AutoPatrolArmed();
    window.interval = true;  // the user picks an interval while the cycle runs
  };
  ASSERT_TRUE(RunCycle(2));
  EXPECT_FALSE(armedDuringCycle);
  EXPECT_TRUE(runner.AutoPatrolArmed());
  // The opposite change: the scheduler is armed from the cycle before, and the interval is dropped
  // in mid-cycle. The choice that counts is the one in force when the cycle ends, not when it
  // began.
  window.duringPass = [&] { window.interval = false; };
  ASSERT_TRUE(RunCycle(2));
  EXPECT_FALSE(runner.AutoPatrolArmed());
}

}  // namespace
}  // namespace tarnwick
