#pragma once
// The desktop notification of this system, made for the main window. What a click on a note does
// is the alert channels' to say (AlertChannels::raiseRequested). User-interface thread.
//
// The per-OS half, MakeSystemDesktopNotifier, is chosen in notify/sources.cmake: the system tray
// on Windows (notify/tray_desktop_notifier.h, no action buttons there), elsewhere the
// freedesktop.org notification service on the session bus (notify/dbus_desktop_notifier.h).
#include <QWidget>
#include <memory>

#include "notify/desktop_notifier.h"

namespace tarnwick {

// `mainWindow` may be null.
std::unique_ptr<DesktopNotifier> MakeDesktopNotifier(QWidget* mainWindow);

// This system's notifier alone; `mainWindow` (maybe null) lends the tray its icon on Windows.
std::unique_ptr<DesktopNotifier> MakeSystemDesktopNotifier(QWidget* mainWindow);

}  // namespace tarnwick
