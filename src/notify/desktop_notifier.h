#pragma once
// The desktop-notification channel: one note per alert shown by the desktop (the notification
// service of a Linux desktop, the system tray on Windows), and the user's answer to it.
//
// A DesktopNotifier is a QObject of the user-interface thread. Show returns at once; whatever
// follows comes back as signals on that thread, never from inside Show:
//   shown(key)            the desktop took the note
//   unavailable(why)      it did not: no notification service, or the service refused the note;
//                         `why` is short and in the user's language. A later Show tries again.
//   clicked(key)          the user clicked the note itself (its default action)
//   transferInvoked(key)  the user chose the note's action "転送" (only where the desktop offers
//                         actions, and only for a note shown with transferAction)
// Each note is answered at most once. Which backend is used is chosen by MakeDesktopNotifier
// (notify/desktop_notifier_factory.h).
#include <QObject>
#include <QString>

namespace tarnwick {

// One notification to show; `key` is the caller's, handed back with the user's answer.
struct DesktopNote {
  int key = 0;
  QString title;
  QString body;  // plain text; the backend escapes it where the desktop reads markup
  bool transferAction = false;
};

class DesktopNotifier : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // Shows `note`; a note shown before by this notifier may stay (the service decides).
  virtual void Show(const DesktopNote& note) = 0;

 signals:
  void transferInvoked(int key);  // the note's action "転送"
  void clicked(int key);          // the note itself (its default action)
  void shown(int key);
  void unavailable(const QString& why);  // no notification service, or it refused the note
};

}  // namespace tarnwick
