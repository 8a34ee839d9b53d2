// The spot server stops in the middle of a page: a body shorter than its Content-Length, a
// chunked body cut inside a chunk, and one whose closing chunk never comes. A cut page is a failed
// fetch, not a page: the cycle reports the failure and logs none of the spots of the half that
// came; the next fetch of a whole page works. Checked in the real program with a check button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "acquire/cycle_report.h"
#include "acquire/fetch_test_support.h"
#include "acquire/patrol_cycle.h"
#include "app/application_test_support.h"
#include "app/main_window.h"
#include "text/cp932.h"

namespace tarnwick {
namespace {

QByteArray Spot(const char* call) {
  return QByteArray(
             "<tr><td><LineStart><!--7--></LineStart><Date>2025/05/18</Date><Time>09:40</Time>"
             "<CallSignTo><a href='x' > ") +
         call +
         "</a></CallSignTo><Freq>7,010.0</Freq><Mode>CW</Mode><Qth>100104</Qth><QthName>東京都新宿区</QthName>"
         "<Distance>5</Distance><Comments>CQ</Comments><CallSignFrom><a href='y' > JA9MAT</a></CallSignFrom>"
         "<font title='富山市'><QthFrom>2801</QthFrom></font></LineEnd></td></tr>\r\n";
}

const QByteArray kFirstHalf = "<table>\r\n" + Spot("JA1AAA") + Spot("JA2BBB");
const QByteArray kSecondHalf = Spot("JA3CCC") + "</table>\r\n";

QByteArray Chunk(const QByteArray& data) {
  return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
}

QByteArray ChunkedHead() {
  return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nTransfer-Encoding: chunked\r\n"
         "Connection: close\r\n\r\n";
}

TEST(SpotPageCut, AHalfPageIsAFailedFetchAndTheNextWholePageIsLogged) {
  QApplication::setQuitOnLastWindowClosed(false);
  qputenv("no_proxy", "127.0.0.1");
  test::LocalHttpServer site;
  ASSERT_TRUE(site.IsListening());
  QTemporaryDir folder;
  const std::string ini = folder.path().toStdString() + "/tarnwick.ini";
  test::WriteSettingsFile(ini, test::ini::FirstUrl(site.Url("/spots")) + "[List1]\r\nUrl1=1\r\nList=CW\r\n");
  test::StartedApplication window =
      test::StartApplication(QStringList{"tarnwick"}, ini, folder.path().toStdString() + "/secret.key");
  window->StopTimer();
  std::vector<CycleReport> reports;
  QObject::connect(&window.app->Runner(), &PatrolRunner::cycleReported,
                   [&](int, const CycleReport& report) { reports.push_back(report); });
  QPushButton* button = window->findChild<QPushButton*>("btnChkUrl1");
  const QStringList logBefore = window->LogLines();

  const QByteArray whole = test::HttpResponse(200, kFirstHalf + kSecondHalf);
  const struct {
    const char* name;
    QByteArray reply;
  } cut[] = {
      {"shorter than its Content-Length", whole.left(whole.size() - kSecondHalf.size() / 2)},
      {"chunked, cut inside a chunk",
       ChunkedHead() + Chunk(kFirstHalf) + Chunk(kSecondHalf).left(kSecondHalf.size() / 2)},
      {"chunked, without its closing chunk", ChunkedHead() + Chunk(kFirstHalf) + Chunk(kSecondHalf)},
  };
  for (const auto& c : cut) {
    SCOPED_TRACE(c.name);
    site.Answer("/spots", c.reply);
    reports.clear();
    button->click();
    ASSERT_TRUE(test::WaitUntil([&] { return button->isEnabled() && !reports.empty(); }));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].fetch.Answered());
    EXPECT_EQ(reports[0].spotLines, 0u);
    EXPECT_TRUE(window->findChild<QLineEdit*>("edtStatus")->text().startsWith("URL1 "));
    EXPECT_FALSE(window->findChild<QLineEdit*>("edtStatus")->text().contains("OK"))
        << window->findChild<QLineEdit*>("edtStatus")->text().toStdString();
    EXPECT_EQ(window->LogLines(), logBefore);  // nothing of the half page
  }

  site.Answer("/spots", whole);
  reports.clear();
  button->click();
  ASSERT_TRUE(test::WaitUntil([&] { return button->isEnabled() && !reports.empty(); }));
  EXPECT_TRUE(reports[0].fetch.Answered());
  EXPECT_EQ(reports[0].spotLines, 3u);
  const QStringList log = window->LogLines();
  ASSERT_EQ(log.size(), 3) << log.join('\n').toStdString();
  EXPECT_TRUE(log[0].contains("JA1AAA") && log[2].contains("JA3CCC")) << log.join('\n').toStdString();
}

}  // namespace
}  // namespace tarnwick
