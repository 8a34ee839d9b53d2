// Live feeds in the running program: a cluster server on 127.0.0.1 named in the settings file,
// its spots judged by the lists and logged the moment they arrive, a repeat raising nothing, the
// feed's state in the window's status line and in the telnet "R" reply.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <fstream>

#include "acquire/feed_spot_runner.h"
#include "acquire/feed_test_support.h"
#include "acquire/fetch_test_support.h"
#include "app/application_test_support.h"
#include "app/status_line.h"
#include "extract/spot_log_model.h"
#include "remote/telnet_server.h"
#include "text/cp932.h"

namespace tarnwick {
namespace {

using test::FeedServer;
using test::WaitUntil;

quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

TEST(LiveFeed, SpotsAreJudgedLoggedOnceAndTheStateShown) {
  QApplication::setQuitOnLastWindowClosed(false);
  QTemporaryDir folder;
  FeedServer server("login: ");
  const quint16 telnetPort = FreePort();
  test::WriteSettingsFile(folder.path().toStdString() + "/tarnwick.ini",
                          std::string(test::ini::kNoAlerts) +
                              "[List1]\r\nList=\"ja6\"\r\n[List2]\r\nList=\"ja1abc\"\r\n"
                              "[Cluster1]\r\nOn=1\r\nHost=\"127.0.0.1\"\r\nPort=" + std::to_string(server.Port()) +
                              "\r\nCall=\"JA1ZZZ\"\r\nList2=0\r\n");
  test::StartedApplication window =
      test::StartApplication(QStringList{"tarnwick", QStringLiteral("/telnet=%1").arg(telnetPort), "/pass=pw"},
                             folder.path().toStdString() + "/tarnwick.ini", folder.path().toStdString() + "/k");
  window->show();
  ASSERT_TRUE(WaitUntil([&] { return server.received.contains("JA1ZZZ\r\n"); }));
  server.Send("Hello JA1ZZZ\r\n");
  const StatusLine& line = window->StatusBarLine();
  const auto feedItem = [&] {
    const QLabel* label = line.ItemLabel("F1");
    return label != nullptr ? label->text() : QString();
  };
  ASSERT_TRUE(WaitUntil([&] { return feedItem().startsWith("F1 ログイン済 "); })) << feedItem().toStdString();
  EXPECT_TRUE(line.ItemLabel("F1")->isVisible());
  EXPECT_EQ(line.ItemLabel("F2"), nullptr);  // switched off, nothing to say

  // Wanted (List1), a repeat by another spotter, one only List2 wants (not judged by List2 for this
  // feed), and one nobody wants.
  server.Send("DX de W3LPL:     7025.0  JA6GPR   599 TU    1234Z\r\n"
              "DX de K1TTT:     7025.1  JA6GPR   again     1235Z\r\n"
              "DX de W3LPL:    14025.0  JA1ABC   up 2      1236Z\r\n"
              "DX de W3LPL:    14025.0  W1AW     cq        1237Z\r\n"
              "DX de W3LPL:    21025.0  JA6END   last      1238Z\r\n");
  ASSERT_TRUE(WaitUntil([&] { return window.app->Feeds().SpotsOffered() == 5; }));
  // Spots that arrived together are logged together, in the next turn of the event loop.
  ASSERT_TRUE(WaitUntil([&] { return window.app->Feeds().SpotsLogged() == 2; }));
  const std::vector<std::string>& log = window.app->Log().Lines();
  ASSERT_EQ(log.size(), 2u) << (log.empty() ? "" : log[0]);
  EXPECT_TRUE(log[0].starts_with("1___") && log[0].find("JA6END") != std::string::npos) << log[0];
  EXPECT_NE(log[1].find("JA6GPR"), std::string::npos);
  EXPECT_NE(log[1].find("7,025.0 CW"), std::string::npos) << log[1];

  // The telnet "R" reply ends with the feed's line.
  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, telnetPort);
  QByteArray received;
  QObject::connect(&client, &QTcpSocket::readyRead, [&] { received += client.readAll(); });
  ASSERT_TRUE(WaitUntil([&] { return received.contains("QRZ?"); }));
  client.write("pw\r\n");
  ASSERT_TRUE(WaitUntil([&] { return window.app->TelnetListener().TelnetLoggedIn(); }));
  received.clear();
  client.write("R\r\n");
  ASSERT_TRUE(WaitUntil([&] { return received.contains("Z CFG"); }));
  WaitUntil([&] { return received.endsWith("\r\n\r\n"); }, std::chrono::milliseconds(500));
  const QString reply = QString::fromStdString(Cp932ToUtf8(received.toStdString()));
  EXPECT_TRUE(reply.contains("    F1 ログイン済 ")) << reply.toStdString();

  // The link drops: the state says so and the feed comes back by itself.
  server.DropAll();
  ASSERT_TRUE(WaitUntil([&] { return feedItem().startsWith("F1 再接続 "); })) << feedItem().toStdString();
  const auto feedFailed = [&] {
    for (const StatusItem& item : line.Items()) {
      if (item.name == "F1") return item.failed;
    }
    return false;
  };
  EXPECT_TRUE(feedFailed());
  EXPECT_TRUE(line.ItemLabel("F1")->toolTip().startsWith("F1 再接続 "));
  window->close();
}

}  // namespace
}  // namespace tarnwick
