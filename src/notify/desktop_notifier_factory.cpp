#include "notify/desktop_notifier_factory.h"

namespace tarnwick {

std::unique_ptr<DesktopNotifier> MakeDesktopNotifier(QWidget* mainWindow) {
  // What a click does is the alert channels' to say (they bring the main window to the front).
  return MakeSystemDesktopNotifier(mainWindow);
}

}  // namespace tarnwick
