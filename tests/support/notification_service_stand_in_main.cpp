// The notification service stand-in as a program, for looking at the desktop notification by hand
// (under Xvfb, with a private dbus-daemon): it owns org.freedesktop.Notifications on the session
// bus of its environment (DBUS_SESSION_BUS_ADDRESS) and prints each Notify as one line
//   summary | body | actions
// (line breaks of the texts as "\n", actions joined by ","). With --invoke ACTION --after-ms N it
// answers each note N ms later with ActionInvoked(its id, ACTION), as a user would.
//   notification_service_stand_in [--invoke default|transfer --after-ms 1500]
// "ready" on stderr says it owns the name; it runs until it is ended.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>
#include <cstdio>

#include "support/notification_service_stand_in.h"

namespace {

QString OneLine(QString text) {
  return text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

int Usage() {
  std::fprintf(stderr, "usage: notification_service_stand_in [--invoke ACTION --after-ms N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString action;
  int afterMs = 0;
  const QStringList arguments = app.arguments().mid(1);
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == QStringLiteral("--invoke") && i + 1 < arguments.size()) {
      action = arguments[++i];
    } else if (arguments[i] == QStringLiteral("--after-ms") && i + 1 < arguments.size()) {
      bool ok = false;
      afterMs = arguments[++i].toInt(&ok);
      if (!ok || afterMs < 0) return Usage();
    } else {
      return Usage();
    }
  }

  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    std::fprintf(stderr, "no session bus: %s\n", qPrintable(bus.lastError().message()));
    return 1;
  }
  tarnwick::test::NotificationServiceStandIn service(bus);
  if (!service.Register()) {
    std::fprintf(stderr, "org.freedesktop.Notifications is owned by another process\n");
    return 1;
  }
  service.OnNotify([&](const tarnwick::test::RecordedNotify& call) {
    const QString line = OneLine(call.summary) + QStringLiteral(" | ") + OneLine(call.body) + QStringLiteral(" | ") +
                         call.actions.join(QLatin1Char(','));
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
    if (action.isEmpty()) return;
    const uint id = call.id;
    QTimer::singleShot(afterMs, &app, [&service, &action, id] { service.EmitActionInvoked(id, action); });
  });
  std::fprintf(stderr, "ready\n");
  return app.exec();
}
