/*
 * Shows notes as messages of a tray icon and turns a click on the message or the icon into one
 * answer for the latest note. Show keeps the note's key in lastKey_, and Clicked uses it up. The
 * hideIcon_ timer takes the icon away again after the last note.
 */
#include "notify/tray_desktop_notifier.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include "notify/desktop_notifier_factory.h"

namespace tarnwick {

namespace {

QIcon TrayIcon(QWidget* mainWindow) {
  if (mainWindow != nullptr && !mainWindow->windowIcon().isNull()) return mainWindow->windowIcon();
  if (!QApplication::windowIcon().isNull()) return QApplication::windowIcon();
  return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
}

}  // namespace

TrayDesktopNotifier::TrayDesktopNotifier(QWidget* mainWindow, QObject* parent)
    : DesktopNotifier(parent), tray_(TrayIcon(mainWindow)) {
  tray_.setToolTip(QStringLiteral("Tarnwick"));
  hideIcon_.setSingleShot(true);
  hideIcon_.setInterval(kIconLinger);
  connect(&hideIcon_, &QTimer::timeout, &tray_, &QSystemTrayIcon::hide);
  connect(&tray_, &QSystemTrayIcon::messageClicked, this, &TrayDesktopNotifier::Clicked);
  connect(&tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) Clicked();
  });
}

void TrayDesktopNotifier::Show(const DesktopNote& note) {
  QString refused;
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    refused = tr("通知領域がありません");
  } else if (!QSystemTrayIcon::supportsMessages()) {
    refused = tr("通知領域がメッセージを表示できません");
  }
  if (!refused.isEmpty()) {
    // Queued, so the caller has left Show before the signal arrives.
    QMetaObject::invokeMethod(
        this, [this, refused] { emit unavailable(refused); }, Qt::QueuedConnection);
    return;
  }
  tray_.show();
  // Starting a running timer begins its minute anew: notes at 0 s and 40 s hide the icon at 100 s.
  hideIcon_.start();
  tray_.showMessage(note.title, note.body, QSystemTrayIcon::Information, static_cast<int>(kMessageDuration.count()));
  lastKey_ = note.key;
  // Captured by value, because a further Show may replace lastKey_ before the queued call runs.
  const int key = note.key;
  QMetaObject::invokeMethod(
      this, [this, key] { emit shown(key); }, Qt::QueuedConnection);
}

void TrayDesktopNotifier::Clicked() {
  // One answer per note: a second click on the icon has nothing to answer.
  if (!lastKey_) return;
  const int key = *lastKey_;
  // Cleared before the signal, so that a note shown by a connected slot keeps its new key.
  lastKey_.reset();
  emit clicked(key);
}

std::unique_ptr<DesktopNotifier> MakeSystemDesktopNotifier(QWidget* mainWindow) {
  return std::make_unique<TrayDesktopNotifier>(mainWindow);
}

}  // namespace tarnwick
