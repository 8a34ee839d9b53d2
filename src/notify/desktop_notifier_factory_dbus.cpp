// The desktop notification outside Windows: the desktop's notification service on the session bus.
#include "notify/dbus_desktop_notifier.h"
#include "notify/desktop_notifier_factory.h"

namespace tarnwick {

std::unique_ptr<DesktopNotifier> MakeSystemDesktopNotifier(QWidget*) {
  return std::make_unique<DbusDesktopNotifier>(QDBusConnection::sessionBus());
}

}  // namespace tarnwick
