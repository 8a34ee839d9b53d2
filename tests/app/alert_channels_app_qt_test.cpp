// The alert channels in the running program: a wanted spot of a page raises one desktop
// notification on a real (private) bus, whose action "転送" reaches the companion program as a
// double-click on the log line would and whose click brings the minimized window back; the same
// spot is pushed to a local server, and a failed push shows in the status line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QUdpSocket>

#include "acquire/fetch_test_support.h"
#include "acquire/patrol_cycle.h"
#include "app/application_test_support.h"
#include "app/main_window.h"
#include "app/status_line.h"
#include "notify/alert_channels.h"
#include "notify/dbus_desktop_notifier.h"
#include "notify/push_test_support.h"
#include "support/notification_service_stand_in.h"
#include "support/private_bus.h"

namespace tarnwick {
namespace {

using test::WaitUntil;

std::string PageWith(const std::string& call) {
  return "<html><body><table>\n<tr><td><LineStart><!--1--></LineStart><Date>2026/12/15</Date></td><td><Time>09:41"
         "</Time></td><td><CallSignTo><a href=\"x\" > " +
         call +
         "</a></CallSignTo></td><td><Freq>7025.0</Freq></td><td><Mode>CW</Mode></td><td><Qth>4101</Qth></td>"
         "<td><QthName>佐賀県</QthName></td><td><Distance>900km</Distance></td><td><Comments>599 TU</Comments></td>"
         "<td><CallSignFrom><a href=\"y\" > JA1ABC</a></CallSignFrom></td><td><font title='東京都'><QthFrom>100110"
         "</QthFrom></font></LineEnd></td></tr>\n</table></body></html>";
}

TEST(AlertChannelsInTheProgram, ANotificationsActionTransfersTheSpotAndThePushReachesTheServer) {
  QApplication::setQuitOnLastWindowClosed(false);
  test::PrivateBus bus;
  ASSERT_FALSE(bus.Address().isEmpty()) << "dbus-daemon did not start";
  QDBusConnection serviceConnection = bus.Connect();
  test::NotificationServiceStandIn service(serviceConnection);
  ASSERT_TRUE(service.Register());

  QTemporaryDir folder;
  test::LocalHttpServer site;
  site.Answer("/spots", test::HttpResponse(200, QByteArray::fromStdString(PageWith("JA6AAA"))));
  test::RecordingHttpServer hook;
  hook.Answer("/hook", "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n");
  QUdpSocket companion;
  ASSERT_TRUE(companion.bind(QHostAddress::LocalHost, 0));
  const std::string settingsPath = folder.path().toStdString() + "/tarnwick.ini";
  test::WriteSettingsFile(settingsPath, "[Alert]\r\nAlert=0\r\n[Mail]\r\nOn=0\r\n[Inet]\r\nUrl1=" + site.Url("/spots") +
                                            "\r\n[List1]\r\nList=\"ja6\"\r\n[Kelvane]\r\nIP=127.0.0.1\r\nPORT=" +
                                            std::to_string(companion.localPort()) +
                                            "\r\nCALL=1\r\n[Notify]\r\nDesktop=1\r\nPush=1\r\nPushFormat=JSON\r\n"
                                            "PushUrl=" +
                                            hook.Url("/hook") + "\r\n");
  ApplicationOptions options;
  options.arguments = QStringList{"tarnwick"};
  options.settingsPath = settingsPath;
  options.protection = platform::MakeKeyFileSecretProtection(folder.path().toStdString() + "/k");
  options.desktopNotifier = std::make_unique<DbusDesktopNotifier>(bus.Connect());
  test::StartedApplication window{std::make_unique<Application>(std::move(options))};
  window->showMinimized();

  window.app->Runner().RequestCycle(1);
  ASSERT_TRUE(WaitUntil([&] { return service.Calls().size() == 1; })) << service.Calls().size();
  const test::RecordedNotify note = service.Calls().front();
  EXPECT_EQ(note.appName, "Tarnwick");
  EXPECT_EQ(note.body, "JA6AAA 7025.0 CW List1");
  EXPECT_TRUE(note.actions.contains("transfer")) << note.actions.join(',').toStdString();

  // The action: the spot goes the way of a double-click on its log line, to the companion too.
  const auto companionSays = [&] {
    QByteArray datagrams;
    WaitUntil([&] {
      while (companion.hasPendingDatagrams()) datagrams += companion.receiveDatagram().data() + '|';
      return datagrams.contains("CALL ");
    });
    // The rest of the transfer's datagrams.
    while (WaitUntil([&] { return companion.hasPendingDatagrams(); }, std::chrono::milliseconds(300))) {
      while (companion.hasPendingDatagrams()) datagrams += companion.receiveDatagram().data() + '|';
    }
    return datagrams;
  };
  ASSERT_TRUE(test::NotificationServiceStandIn::SendActionInvoked(serviceConnection, note.id, "transfer"));
  const QByteArray byAction = companionSays();
  EXPECT_TRUE(byAction.contains("CALL JA6AAA\r")) << byAction.toStdString();
  // The same line double-clicked in the log view, as the mouse does it.
  auto* view = window->findChild<QPlainTextEdit*>("Memo_Log2");
  const QPoint point = view->cursorRect(QTextCursor(view->document()->firstBlock())).center();
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
    QMouseEvent event(type, point, view->viewport()->mapToGlobal(point), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
  }
  EXPECT_EQ(companionSays(), byAction);
  // A click on a notification (each is answered once: the dialog's test one) brings the window back.
  window.app->Channels().TestDesktop();
  ASSERT_TRUE(WaitUntil([&] { return service.Calls().size() == 2; }));
  EXPECT_TRUE(service.Calls().back().body.startsWith("TEST ")) << service.Calls().back().body.toStdString();
  ASSERT_TRUE(test::NotificationServiceStandIn::SendActionInvoked(serviceConnection, service.LastId(), "default"));
  EXPECT_TRUE(WaitUntil([&] { return !window->isMinimized(); }));

  // The same spot, pushed.
  ASSERT_TRUE(WaitUntil([&] { return hook.RequestCount("/hook") == 1; }));
  EXPECT_TRUE(hook.Requests().front().body.contains("\"call\":\"JA6AAA\"")) << hook.Requests().front().body.toStdString();
  const auto item = [&](const std::string& name) -> const StatusItem* {
    for (const StatusItem& i : window->StatusBarLine().Items()) {
      if (i.name == name) return &i;
    }
    return nullptr;
  };
  ASSERT_TRUE(WaitUntil([&] { return item("push") != nullptr && item("push")->shortText.starts_with("送信 "); }));
  EXPECT_FALSE(item("push")->failed);

  // A server that fails: the status line says so, and nothing else waits for it.
  hook.Answer("/hook", "HTTP/1.1 500 Oops\r\nContent-Length: 0\r\n\r\n");
  window.app->Channels().TestPush();
  ASSERT_TRUE(WaitUntil([&] { return item("push") != nullptr && item("push")->failed; }));
  EXPECT_NE(item("push")->shortText.find("HTTP 500"), std::string::npos) << item("push")->shortText;
  // No desktop item while notifications can be shown.
  EXPECT_EQ(item("desktop"), nullptr);
  window->close();
}

}  // namespace
}  // namespace tarnwick
