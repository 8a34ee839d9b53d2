// The main window driving real patrol cycles against a local HTTP server: the check-URL buttons,
// the scheduler's ticks and the views they fill.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "acquire/fetch_test_support.h"
#include "acquire/patrol_cycle.h"
#include "app/application_test_support.h"
#include "app/main_window.h"
#include "extract/spot_log_model.h"
#include "notify/alert_dispatcher.h"
#include "notify/smtp_sender.h"
#include "notify/smtp_test_support.h"

namespace tarnwick {
namespace {

using test::HttpResponse;
using test::LocalHttpServer;
using test::WaitUntil;

// One row of the served page. Only the call and the mode vary: date, time, frequency and spotter
// are the same in every row, so the tests tell the rows apart by call and the list picks them by
// mode.
QByteArray Spot(const char* call, const char* mode) {
  return QByteArray("<tr><td><LineStart><!--7--></LineStart><Date>2025/05/18</Date><Time>09:40</Time>"
                    "<CallSignTo><a href='x' > ") +
         call + "</a></CallSignTo><Freq>7,010.0</Freq><Mode>" + mode +
         "</Mode><Qth>100104</Qth><QthName>東京都新宿区</QthName><Distance>5</Distance><Comments>CQ</Comments>"
         "<CallSignFrom><a href='y' > JA9MAT</a></CallSignFrom><font title='富山市'><QthFrom>2801</QthFrom>"
         "</font></LineEnd></td></tr>\r\n";
}

// Each test has its own folder, server and window. Members are destroyed in reverse order, so the
// window goes first, while the server it fetches from and the folder holding its settings still
// exist.
class MainWindowPatrol : public ::testing::Test {
 protected:
  // Three of the four served spots are CW and List1 is "cw", so one full cycle logs three lines:
  // JA1AAA, JA3CCC and JA4DDD. JA2BBB, the SSB row, is the one that must stay out.
  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    server.Answer("/page", HttpResponse(200, "<table>" + Spot("JA1AAA", "CW") + Spot("JA2BBB", "SSB") +
                                                 Spot("JA3CCC", "CW") + Spot("JA4DDD", "CW") + "</table>"));
    // The folder is empty, so the window opens on its defaults with the welcome text in the log.
    // The controls set below are therefore the only differences from a first start.
    window = test::StartApplication(QStringList{"tarnwick"}, folder.path().toStdString() + "/tarnwick.ini",
                                    folder.path().toStdString() + "/secret.key");
    Edit("edtURL1")->setText(QString::fromStdString(server.Url("/page")));
    Find<QPlainTextEdit>("Memo_List1")->setPlainText("cw");
    Find<QCheckBox>("chkMail")->setChecked(true);
  }
  // A name that does not exist is reported by EXPECT_NE, since an ASSERT_ macro can stand only in
  // a function returning void. Callers use the pointer at once, so the name must be that of a
  // control of exactly this type or a base of it.
  template <class Control>
  Control* Find(const char* name) {
    auto* control = window->findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }

  QTemporaryDir folder;
  LocalHttpServer server;
  test::StartedApplication window;
};

TEST_F(MainWindowPatrol, ACheckUrlClickOnTheWelcomeTextFillsTheViewsWithEveryNewSpot) {
  QPushButton* button = Find<QPushButton>("btnChkUrl1");
  // click() runs the handler before it returns, so the disabled button can be checked at once. The
  // fetch itself needs the event loop, which WaitUntil turns.
  button->click();
  EXPECT_FALSE(button->isEnabled());
  ASSERT_TRUE(WaitUntil([&] { return button->isEnabled(); }));

  const QStringList log = window->LogLines();
  ASSERT_EQ(log.size(), 3);
  EXPECT_TRUE(log[0].startsWith("1___") && log[0].contains("JA1AAA"));
  EXPECT_TRUE(log[2].contains("JA4DDD"));
  // View 2 is the aligned copy of the whole log, view 3 holds the List1 matches and view 4 those
  // of List2, which is empty here. Markers 0, 1 and 2 follow the same split.
  const QStringList aligned = window->ViewLines(2);
  ASSERT_EQ(aligned.size(), 3);
  EXPECT_TRUE(aligned[0].contains("JA1AAA") && aligned[1].contains("JA3CCC") && aligned[2].contains("JA4DDD"));
  EXPECT_EQ(window->ViewLines(3).size(), 3);
  EXPECT_TRUE(window->ViewLines(4).isEmpty());
  EXPECT_TRUE(window->MarkerIsRed(0));
  EXPECT_TRUE(window->MarkerIsRed(1));
  EXPECT_FALSE(window->MarkerIsRed(2));
  // Compared as whole lists: the alert must carry the logged lines themselves, in the order of the
  // log.
  QStringList mailed;
  for (const std::string& line : window.app->Alerts().MailedLines()) mailed << QString::fromStdString(line);
  EXPECT_EQ(mailed, log);
  EXPECT_EQ(window.app->Alerts().NewLineCount(), 3);
}

TEST_F(MainWindowPatrol, TheSchedulerPatrolsOnTheTickAfterTheInterval) {
  // A real tick arriving while WaitUntil turns the event loop would shift the count below.
  window->Timer1()->stop();  // the test gives the ticks
  Find<QCheckBox>("chkURL1")->setChecked(true);
  Find<QCheckBox>("chkURL3")->setChecked(false);
  Find<QRadioButton>("radioTimeSel_2min")->setChecked(true);
  ASSERT_TRUE(window.app->Runner().AutoPatrolArmed());
  auto* bar = Find<QProgressBar>("ProgressBar1");
  // Two minutes are 120 ticks, and they fill the bar to its maximum of 60. The full bar alone
  // fetches nothing; tick 121 starts the cycle.
  for (int tick = 1; tick <= 120; ++tick) window->Timer1Timer();
  EXPECT_EQ(bar->value(), 60);
  EXPECT_EQ(server.RequestCount("/page"), 0);
  EXPECT_EQ(window->LogLines().size(), 5);  // still the welcome text

  window->Timer1Timer();
  EXPECT_TRUE(window.app->Runner().Busy());
  ASSERT_TRUE(WaitUntil([&] { return !window.app->Runner().Busy(); }));
  EXPECT_EQ(server.RequestCount("/page"), 1);
  EXPECT_EQ(window->LogLines().size(), 3);
  EXPECT_EQ(window->ViewLines(2).size(), 3);
  EXPECT_EQ(bar->value(), 0);
  // Only the start of the title is compared: the caption, then six full-width blanks, with
  // whatever follows left open.
  EXPECT_TRUE(window->windowTitle().startsWith(window->CaptionBase() + QStringLiteral("　　　　　　")));

  // A double-click on the chosen interval patrols at the next tick.
  auto* twoMinutes = Find<QRadioButton>("radioTimeSel_2min");
  const QPointF centre = twoMinutes->rect().center();
  QMouseEvent doubleClick(QEvent::MouseButtonDblClick, centre, twoMinutes->mapToGlobal(centre), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
  // The double-click fills the bar at once, in place of 120 ticks, so the next tick is again the
  // one that starts a cycle.
  QApplication::sendEvent(twoMinutes, &doubleClick);
  EXPECT_EQ(bar->value(), 60);
  window->Timer1Timer();
  ASSERT_TRUE(WaitUntil([&] { return !window.app->Runner().Busy(); }));
  EXPECT_EQ(server.RequestCount("/page"), 2);
  EXPECT_EQ(bar->value(), 0);

  // Off empties the bar at the next tick.
  for (int tick = 0; tick < 10; ++tick) window->Timer1Timer();
  // An even rise would give 10 * 60 / 120 = 5 here; the check asks only that there is something
  // for Off to empty.
  EXPECT_GT(bar->value(), 0);
  Find<QRadioButton>("radioTimeSel_Off")->setChecked(true);
  window->Timer1Timer();
  EXPECT_EQ(bar->value(), 0);
}

// The whole road of an alert: a cycle logs three spots and one mail carrying them reaches a
// real SMTP server; the status window shows the dialogue.
TEST_F(MainWindowPatrol, ACycleMailsItsNewLinesToTheSmtpServer) {
  test::LocalSmtpServer smtp({});
  ASSERT_NE(smtp.Port(), 0);
  Edit("edtSmtp")->setText("127.0.0.1");
  Edit("edtPort")->setText(QString::number(smtp.Port()));
  Edit("edtTo")->setText("op@example.jp");
  Edit("edtFrom")->setText("tarnwick@example.jp");
  Find<QPushButton>("btnChkUrl1")->click();
  // The mail goes out after the cycle, in a dialogue of its own, so the test waits for the server
  // to hold the message and not for the runner.
  ASSERT_TRUE(WaitUntil([&] { return smtp.Messages().size() == 1; }, std::chrono::seconds(60)));
  const QString data = smtp.Messages()[0]["data"].toString();
  // "(3)" is the number of new lines added to the subject setting. The line breaks on both sides
  // make this the whole header line.
  EXPECT_TRUE(data.contains("\r\nSubject: TARNWICK V3 (3)\r\n")) << data.toStdString();
  EXPECT_TRUE(data.contains("JA1AAA") && data.contains("JA3CCC") && data.contains("JA4DDD"));
  EXPECT_FALSE(data.contains("JA2BBB"));
  // The server can hold the message before the sender has ended the dialogue. smtp is a local and
  // goes before the window does, so the sender has to be done first.
  EXPECT_TRUE(WaitUntil([&] { return !window.app->Mail().Sending(); }));
}

TEST_F(MainWindowPatrol, ACheckShowsItsOutcomeInTheButtonTooltipAndTheStatusField) {
  const test::HeldPort refusing;
  QPushButton* button = Find<QPushButton>("btnChkUrl1");
  QLineEdit* status = Edit("edtStatus");
  // Read before the click, because the outcome is later added to this text as a second line.
  const QString hint = button->toolTip();
  Edit("edtURL1")->setText(QString::fromStdString(refusing.Url("/page")));
  button->click();
  ASSERT_TRUE(WaitUntil([&] { return button->isEnabled(); }));
  // "手動実行 ( 巡回と通知 )" then the local time and the reason.
  const QRegularExpression refused(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d 接続拒否$"));
  QStringList tip = button->toolTip().split(QLatin1Char('\n'));
  ASSERT_EQ(tip.size(), 2) << button->toolTip().toStdString();
  EXPECT_EQ(tip[0], hint);
  EXPECT_TRUE(refused.match(tip[1]).hasMatch()) << tip[1].toStdString();
  EXPECT_EQ(status->text(), QStringLiteral("URL1 ") + tip[1]);
  EXPECT_EQ(Find<QPushButton>("btnChkUrl2")->toolTip(), hint);

  // The next result replaces the last one.
  Edit("edtURL1")->setText(QString::fromStdString(server.Url("/page")));
  button->click();
  ASSERT_TRUE(WaitUntil([&] { return button->isEnabled(); }));
  tip = button->toolTip().split(QLatin1Char('\n'));
  ASSERT_EQ(tip.size(), 2);
  // The count is of spots on the page, not of matches: 4, although the list wants only 3 of them.
  EXPECT_TRUE(tip[1].endsWith(QStringLiteral(" OK、スポット 4 件"))) << tip[1].toStdString();
  EXPECT_EQ(status->text(), QStringLiteral("URL1 ") + tip[1]);
}

// The lists' index is kept between cycles and follows every change of a list: typed, loaded, or
// set by a telnet command.
TEST_F(MainWindowPatrol, ACycleAfterAListChangedMatchesTheNewList) {
  QPushButton* button = Find<QPushButton>("btnChkUrl1");
  button->click();
  ASSERT_TRUE(WaitUntil([&] { return !window.app->Runner().Busy(); }));
  ASSERT_EQ(window->LogLines().size(), 3);  // the CW spots

  // Only the SSB row matches now. The three CW lines stay in the log and are not logged again, so
  // it grows from 3 to 4 with the new line on top.
  window->SetListText(1, "ja2bbb ssb");
  button->click();
  ASSERT_TRUE(WaitUntil([&] { return !window.app->Runner().Busy(); }));
  const QStringList log = window->LogLines();
  ASSERT_EQ(log.size(), 4);
  EXPECT_TRUE(log[0].contains("JA2BBB"));

  // A list set back as it was, and a new tab typed in it, still match as typed.
  window->SetListText(1, "ja4ddd\tcw");
  window.app->Log().Clear();  // as "CLR" does: the spots seen so far are forgotten too
  button->click();
  ASSERT_TRUE(WaitUntil([&] { return !window.app->Runner().Busy(); }));
  // JA4DDD was logged in the first cycle; it counts as new again only because the log was cleared.
  // The other rows no longer match the list.
  EXPECT_EQ(window->LogLines().size(), 1);
  EXPECT_EQ(window->ListText(1), "ja4ddd cw");
}

TEST_F(MainWindowPatrol, ClosingDuringAFetchCancelsIt) {
  // The server takes the request and never answers, so the fetch is surely still open when the
  // window closes.
  server.SetRoute("/page", {LocalHttpServer::Behaviour::Silent, {}});
  Find<QPushButton>("btnChkUrl1")->click();
  ASSERT_TRUE(WaitUntil([&] { return server.RequestCount("/page") == 1; }));
  ASSERT_TRUE(window->close());
  ASSERT_TRUE(WaitUntil([&] { return !window.app->Runner().Busy(); }));
  // A cancelled cycle gives the button back just as a finished one does.
  EXPECT_TRUE(Find<QPushButton>("btnChkUrl1")->isEnabled());
}

}  // namespace
}  // namespace tarnwick
