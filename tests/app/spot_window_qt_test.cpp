// The spot window in the running program: a page, a live feed and an ADIF log named in the settings
// file, every spot they deliver in the window's table with the verdict that explains it, and a
// transfer from the window reaching the companion program; beside it, the status line telling a
// page that is gone, a mail that could not go and a log that is not there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <fstream>

#include "acquire/feed_spot_runner.h"
#include "acquire/feed_test_support.h"
#include "acquire/fetch_test_support.h"
#include "acquire/patrol_cycle.h"
#include "app/application_test_support.h"
#include "intake/spot_intake.h"
#include "intake/spot_list_model.h"
#include "intake/spot_list_window.h"
#include "logbook/adif_first_qso_check.h"
#include "app/main_window.h"
#include "app/status_items.h"
#include "app/status_line.h"
#include "settings/settings_store.h"

namespace tarnwick {
namespace {

using test::WaitUntil;

// One spot row in the layout of the default extraction template.
std::string PageSpot(int number, const std::string& call, const std::string& kilohertz, const std::string& spotter,
                     const std::string& mode = "CW") {
  return "<tr><td><LineStart><!--" + std::to_string(number) +
         "--></LineStart><Date>2026/12/15</Date></td><td><Time>09:4" + std::to_string(number) +
         "</Time></td><td><CallSignTo><a href=\"x\" > " + call + "</a></CallSignTo></td><td><Freq>" + kilohertz +
         "</Freq></td><td><Mode>" + mode + "</Mode></td><td><Qth>4101</Qth></td><td><QthName>佐賀県</QthName></td>"
         "<td><Distance>900km</Distance></td><td><Comments>599 TU</Comments></td><td><CallSignFrom><a href=\"y\" > " +
         spotter + "</a></CallSignFrom></td><td><font title='東京都'><QthFrom>100110</QthFrom></font></LineEnd></td></tr>\n";
}

// The row of the table (as the window sorts it) whose call is `call`, or -1.
int RowOf(const QTableView& table, const QString& call, const QString& source) {
  const QAbstractItemModel& model = *table.model();
  for (int row = 0; row < model.rowCount(); ++row) {
    if (model.index(row, SpotListModel::Call).data().toString() == call &&
        model.index(row, SpotListModel::Source).data().toString() == source) {
      return row;
    }
  }
  return -1;
}

TEST(SpotWindow, EverySpotOfAPageAndAFeedWithItsVerdictAndATransferFromTheWindow) {
  QApplication::setQuitOnLastWindowClosed(false);
  QTemporaryDir folder;
  test::LocalHttpServer site;
  site.Answer("/spots", test::HttpResponse(200, QByteArray::fromStdString(
                                                    "<html><body><table>\n" + PageSpot(3, "JA6AAA", "7025.0", "JA1ABC") +
                                                    PageSpot(2, "W1AW", "14225.0", "JA1ABC", "SSB") +
                                                    PageSpot(1, "JA7WKD", "7010.0", "JH1XYZ") + "</table></body></html>")));
  test::FeedServer feed("login: ");
  // The mail server's port: free, so a connection there is refused.
  const quint16 refusingMail = [] {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
  }();
  QUdpSocket companion;
  ASSERT_TRUE(companion.bind(QHostAddress::LocalHost, 0));
  const std::string adif = folder.path().toStdString() + "/worked.adi";
  std::ofstream(adif, std::ios::binary) << "<ADIF_VER:5>3.1.4<EOH>\n"
                                           "<CALL:6>JA7WKD<BAND:3>40m<MODE:2>CW<QSO_DATE:8>20261101<EOR>\n";
  test::WriteSettingsFile(
      folder.path().toStdString() + "/tarnwick.ini",
      "[Alert]\r\nAlert=0\r\n" + test::ini::MailThrough(refusingMail) + "[Inet]\r\nUrl1=" +
          site.Url("/spots") + "\r\nUrl2=" + site.Url("/gone") + "\r\n" +
          "[First_3]\r\nUse=1\r\nADIF=" + folder.path().toStdString() + "/missing.adi\r\n" +
          "[List1]\r\nList=\"ja6\"\r\n[First_2]\r\nUse=1\r\nM_SSB=0\r\nADIF=" + adif +
          "\r\n[Cluster1]\r\nOn=1\r\nHost=\"127.0.0.1\"\r\nPort=" + std::to_string(feed.Port()) +
          "\r\nCall=\"JA1ZZZ\"\r\n[Kelvane]\r\nIP=127.0.0.1\r\nPORT=" + std::to_string(companion.localPort()) +
          "\r\nCALL=1\r\n");
  test::StartedApplication window = test::StartApplication(
      QStringList{"tarnwick"}, folder.path().toStdString() + "/tarnwick.ini", folder.path().toStdString() + "/k");
  window->show();
  ASSERT_TRUE(WaitUntil([&] { return window.app->AdifFirstQso().Indexed(adif, "CNTY"); }));

  // The page, then the same station again from the feed moments later.
  window.app->Runner().RequestCycle(1);
  ASSERT_TRUE(WaitUntil([&] { return window.app->Intake().Journal().Of(SpotSource::Url1).size() == 3; }));
  ASSERT_TRUE(WaitUntil([&] { return feed.received.contains("JA1ZZZ\r\n"); }));
  feed.Send("Hello JA1ZZZ\r\nDX de K1TTT:     7025.1  JA6AAA   again     0941Z\r\n");
  ASSERT_TRUE(WaitUntil([&] { return window.app->Intake().Journal().Of(SpotSource::Feed1).size() == 1; }));

  // URL2's page is gone; the status line says so, with the mail that could not go and list 3's
  // missing log, each drawn as a failure.
  window.app->Runner().RequestCycle(2);
  const StatusLine& line = window->StatusBarLine();
  const auto item = [&](const std::string& name) -> const StatusItem* {
    for (const StatusItem& i : line.Items()) {
      if (i.name == name) return &i;
    }
    return nullptr;
  };
  ASSERT_TRUE(WaitUntil([&] { return item("URL2") != nullptr && item("URL2")->failed; }));
  EXPECT_NE(item("URL2")->shortText.find("HTTP 404"), std::string::npos) << item("URL2")->shortText;
  ASSERT_TRUE(WaitUntil([&] { return item("mail") != nullptr && item("mail")->failed; }));
  ASSERT_TRUE(WaitUntil([&] { return item("List3") != nullptr && item("List3")->failed; }));
  EXPECT_EQ(item("List3")->shortText, "ADIF: ファイルがありません");
  EXPECT_FALSE(item("URL1")->failed);

  // The window, opened from its button beside "CLR".
  window->findChild<QPushButton*>("ButtonSpotList")->click();
  TSpotListForm& list = window.app->SpotList();
  ASSERT_TRUE(list.isVisible());
  QTableView& table = *list.Table();
  ASSERT_EQ(table.model()->rowCount(), 4);
  // Newest on top: the feed's spot, then the page from its top.
  EXPECT_EQ(table.model()->index(0, SpotListModel::Source).data().toString(), "F1");
  EXPECT_EQ(table.model()->index(1, SpotListModel::Call).data().toString(), "JA6AAA");
  const auto verdict = [&](const char* call, const char* source) {
    const int row = RowOf(table, call, source);
    return row < 0 ? QString() : table.model()->index(row, SpotListModel::Verdict).data().toString();
  };
  const auto explanation = [&](const char* call, const char* source) {
    const int row = RowOf(table, call, source);
    return row < 0 ? QString() : table.model()->index(row, SpotListModel::Verdict).data(Qt::ToolTipRole).toString();
  };
  // Claimed by list 1's words and by list 2's first-QSO check (not in the ADIF log).
  EXPECT_EQ(verdict("JA6AAA", "URL1"), "リスト1: 語句「ja6」 / リスト2: 1'st QSO");
  EXPECT_TRUE(verdict("JA6AAA", "F1").startsWith("重複 (")) << verdict("JA6AAA", "F1").toStdString();
  EXPECT_TRUE(verdict("JA6AAA", "F1").endsWith(" URL1)")) << verdict("JA6AAA", "F1").toStdString();
  EXPECT_EQ(verdict("JA7WKD", "URL1"), "交信済み");
  EXPECT_TRUE(explanation("JA7WKD", "URL1").contains(QString::fromStdString("ADIF " + adif)))
      << explanation("JA7WKD", "URL1").toStdString();
  EXPECT_EQ(verdict("W1AW", "URL1"), "対象外");
  EXPECT_EQ(table.model()->index(RowOf(table, "W1AW", "URL1"), SpotListModel::Band).data().toString(), "14M");
  EXPECT_TRUE(explanation("W1AW", "URL1").startsWith("どのリストにも該当しない")) << explanation("W1AW", "URL1").toStdString();

  // The filters: logged only, then a text.
  list.findChild<QCheckBox*>("spotLoggedOnly")->setChecked(true);
  EXPECT_EQ(table.model()->rowCount(), 1);
  list.findChild<QCheckBox*>("spotLoggedOnly")->setChecked(false);
  list.findChild<QLineEdit*>("spotFilterEdit")->setText("w1a");
  ASSERT_EQ(table.model()->rowCount(), 1);

  // A double-click on the unwanted spot transfers it all the same: the operator decides.
  const QRect cell = table.visualRect(table.model()->index(0, SpotListModel::Call));
  QMouseEvent press(QEvent::MouseButtonPress, cell.center(), table.viewport()->mapToGlobal(cell.center()),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(table.viewport(), &press);
  QMouseEvent doubleClick(QEvent::MouseButtonDblClick, cell.center(), table.viewport()->mapToGlobal(cell.center()),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(table.viewport(), &doubleClick);
  QByteArray datagrams;
  ASSERT_TRUE(WaitUntil([&] {
    while (companion.hasPendingDatagrams()) datagrams += companion.receiveDatagram().data();
    return datagrams.contains("CALL ");
  })) << datagrams.toStdString();
  // Its fields as the log's columns give them, as a double-click on the log line hands them over.
  EXPECT_TRUE(datagrams.contains("CALL W1AW\r")) << datagrams.toStdString();

  // The window's place and filters go into the settings file with the others.
  list.findChild<QComboBox*>("spotBandCombo")->setCurrentIndex(4);
  window.app->Store().Synced();
  EXPECT_EQ(window.app->Store().Value().spotList.filter, "w1a");
  EXPECT_EQ(window.app->Store().Value().spotList.band, "7M");
  window->close();
}

}  // namespace
}  // namespace tarnwick
