#pragma once
// The desktop notification on Windows: a message of the program's icon in the system tray (a
// balloon, or a toast on Windows 10 and later), through Qt's QSystemTrayIcon.
//
// A QObject of the user-interface thread. The icon appears with the first note and goes
// kIconLinger after the last one, so the tray does not keep an icon the user never asked for.
// Tray messages carry no buttons: the action "転送" is not offered here, a note with
// transferAction shows as any other and transferInvoked is never emitted. A click on the message
// (or on the icon) is clicked(key of the last note shown), once: the tray tells which icon was
// clicked, not which of its messages. shown and unavailable come from the event loop, as with
// the other backends.
#include <QString>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <optional>

#include "notify/desktop_notifier.h"

namespace tarnwick {

class TrayDesktopNotifier final : public DesktopNotifier {
  Q_OBJECT
 public:
  static constexpr std::chrono::milliseconds kMessageDuration{std::chrono::seconds(10)};
  static constexpr std::chrono::milliseconds kIconLinger{std::chrono::minutes(1)};

  // The icon is `mainWindow`'s (or the application's, or a standard one); `mainWindow` may be null.
  explicit TrayDesktopNotifier(QWidget* mainWindow, QObject* parent = nullptr);

  void Show(const DesktopNote& note) override;

 private:
  void Clicked();

  QSystemTrayIcon tray_;
  QTimer hideIcon_;
  std::optional<int> lastKey_;
};

}  // namespace tarnwick
