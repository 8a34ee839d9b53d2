#pragma once
// The desktop notification of a Linux desktop: the freedesktop.org notification service
// (org.freedesktop.Notifications at /org/freedesktop/Notifications on the session bus, Desktop
// Notifications protocol 1.2), reached with Qt D-Bus.
//
// A QObject of the user-interface thread. No call waits for the service: each is asynchronous,
// bounded by kCallTimeout, and its answer comes back as a queued slot.
//   - The first note asks the service for its capabilities (GetCapabilities), so that the body
//     is escaped for a service that reads markup in it ("body-markup") and left as it is for one
//     that shows it as it comes. Notes shown meanwhile wait (at most kMaxWaiting, the oldest go).
//     They are asked again whenever another process answers for the service.
//   - Notify(app_name "Tarnwick", replaces_id 0, app_icon "", summary, body, actions, hints
//     {"urgency": byte 1 (normal)}, expire_timeout -1 (the service's default)). The actions are
//     "default" (the click on the note) and, for a note with transferAction, "transfer" labelled
//     "転送". The id the service answers is remembered with the note's key and with the unique
//     bus name of the process that answered (the last kRememberedNotes notes only).
//   - ActionInvoked(id, action) becomes clicked(key) or transferInvoked(key), once per note;
//     NotificationClosed(id, reason) forgets the note.
// Any process on the bus may send a signal of that name, so a signal counts only when it comes
// from the very process that answered for the note's id while it still owns the service's name
// (when the name moves to another process, the notes of the former owner are forgotten, as it
// has taken them along). A signal for an id we were not given, with arguments of other types or
// with an action key other than our two is ignored. What the service can make us hold is
// bounded: kRememberedNotes ids, kMaxWaiting notes, and an error's name cut to 80 characters in
// the reason.
// A failed call (no session bus, nobody owns the name, no answer in time, an error reply) is
// unavailable(why), once per failed call (the notes waiting for the capabilities fail together);
// nothing is retried by itself, the next Show tries afresh.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusServiceWatcher>
#include <QString>
#include <chrono>
#include <deque>
#include <functional>

#include "notify/desktop_notifier.h"

namespace tarnwick {

class DbusDesktopNotifier final : public DesktopNotifier {
  Q_OBJECT
 public:
  static constexpr std::chrono::milliseconds kCallTimeout{std::chrono::seconds(10)};
  static constexpr size_t kRememberedNotes = 32;
  static constexpr size_t kMaxWaiting = 8;

  // The service's name, object path and interface.
  static const QString kService;
  static const QString kPath;
  static const QString kInterface;

  explicit DbusDesktopNotifier(QDBusConnection connection = QDBusConnection::sessionBus(),
                               std::chrono::milliseconds callTimeout = kCallTimeout, QObject* parent = nullptr);
  ~DbusDesktopNotifier() override;
  DbusDesktopNotifier(const DbusDesktopNotifier&) = delete;
  DbusDesktopNotifier& operator=(const DbusDesktopNotifier&) = delete;

  void Show(const DesktopNote& note) override;

 private slots:
  void OnActionInvoked(const QDBusMessage& message);
  void OnNotificationClosed(const QDBusMessage& message);

 private:
  struct Remembered {
    uint id = 0;
    QString owner;  // the unique bus name that answered for the id
    int key = 0;
  };

  void AskCapabilities();
  void SendNotify(const DesktopNote& note);
  // Sends `call` and hands its answer (or the error of a connection that is not there) to
  // `answered`, from the event loop.
  void Call(const QDBusMessage& call, std::function<void(const QDBusMessage& reply)> answered);
  // The remembered note of `id` when `sender` answered for it.
  std::deque<Remembered>::iterator Find(uint id, const QString& sender);

  void OwnerChanged(const QString& oldOwner);

  QDBusConnection connection_;
  std::chrono::milliseconds callTimeout_;
  QDBusServiceWatcher ownerWatcher_;
  std::deque<Remembered> remembered_;
  std::deque<DesktopNote> waiting_;
  bool askingCapabilities_ = false;
  bool capabilitiesKnown_ = false;
  QString capabilitiesOwner_;  // the unique bus name that answered GetCapabilities
  bool bodyMarkup_ = false;
};

}  // namespace tarnwick
