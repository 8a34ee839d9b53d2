#include "notify/dbus_desktop_notifier.h"

#include <QDBusError>
#include <QDBusPendingCallWatcher>
#include <QStringList>
#include <QVariantMap>
#include <algorithm>
#include <utility>

#include "text/shown_text.h"

namespace tarnwick {

const QString DbusDesktopNotifier::kService = QStringLiteral("org.freedesktop.Notifications");
const QString DbusDesktopNotifier::kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString DbusDesktopNotifier::kInterface = QStringLiteral("org.freedesktop.Notifications");

namespace {

const QString kDefaultAction = QStringLiteral("default");
const QString kTransferAction = QStringLiteral("transfer");
// An error's name goes into the reason as the service wrote it; D-Bus names are ASCII.
constexpr qsizetype kMaxShownErrorName = 80;

QString Shown(const std::string& text) {
  return QString::fromStdString(text);
}

// Why a call came back without an answer, for the user.
QString FailureReason(const QDBusMessage& reply) {
  const QDBusError error(reply);
  switch (error.type()) {
    case QDBusError::ServiceUnknown:
      return Shown(UiText("DesktopNotifier", "通知サービスがありません"));
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
      return Shown(UiText("DesktopNotifier", "通知サービスが応答しません"));
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
      return Shown(UiText("DesktopNotifier", "デスクトップのセッションバスにつながりません"));
    default:
      break;
  }
  if (error.name() == QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner")) {
    return Shown(UiText("DesktopNotifier", "通知サービスがありません"));
  }
  const QString name = error.name().left(kMaxShownErrorName);
  return Shown(
      UiFill(UiText("DesktopNotifier", "通知サービスが通知を受け付けませんでした (%1)"), {name.toStdString()}));
}

}  // namespace

DbusDesktopNotifier::DbusDesktopNotifier(QDBusConnection connection, std::chrono::milliseconds callTimeout,
                                         QObject* parent)
    : DesktopNotifier(parent),
      connection_(std::move(connection)),
      callTimeout_(callTimeout),
      ownerWatcher_(kService, connection_, QDBusServiceWatcher::WatchForOwnerChange) {
  connect(&ownerWatcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString& oldOwner, const QString&) { OwnerChanged(oldOwner); });
  // No sender in the match: a service that starts later is heard too, and whether a signal
  // counts is decided per note by who answered for it (Find).
  connection_.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                      SLOT(OnActionInvoked(QDBusMessage)));
  connection_.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                      SLOT(OnNotificationClosed(QDBusMessage)));
}

DbusDesktopNotifier::~DbusDesktopNotifier() {
  connection_.disconnect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                         SLOT(OnActionInvoked(QDBusMessage)));
  connection_.disconnect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                         SLOT(OnNotificationClosed(QDBusMessage)));
}

void DbusDesktopNotifier::Show(const DesktopNote& note) {
  if (capabilitiesKnown_) {
    SendNotify(note);
    return;
  }
  waiting_.push_back(note);
  while (waiting_.size() > kMaxWaiting) waiting_.pop_front();
  if (!askingCapabilities_) AskCapabilities();
}

void DbusDesktopNotifier::AskCapabilities() {
  askingCapabilities_ = true;
  Call(QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities")),
       [this](const QDBusMessage& reply) {
         askingCapabilities_ = false;
         std::deque<DesktopNote> notes;
         notes.swap(waiting_);
         if (reply.type() != QDBusMessage::ReplyMessage) {
           emit unavailable(FailureReason(reply));
           return;
         }
         capabilitiesKnown_ = true;
         capabilitiesOwner_ = reply.service();
         // A service that answers in some other shape is taken to show the body as it comes.
         bodyMarkup_ = reply.signature() == QStringLiteral("as") &&
                       reply.arguments().at(0).toStringList().contains(QStringLiteral("body-markup"));
         for (const DesktopNote& note : notes) SendNotify(note);
       });
}

void DbusDesktopNotifier::SendNotify(const DesktopNote& note) {
  QStringList actions = {kDefaultAction, Shown(UiText("DesktopNotifier", "表示"))};
  if (note.transferAction) actions << kTransferAction << Shown(UiText("DesktopNotifier", "転送"));
  // Urgency 1 is "normal": an alert worth a look, not one that stays until dismissed.
  const QVariantMap hints = {{QStringLiteral("urgency"), QVariant::fromValue<uchar>(1)}};
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  call << QStringLiteral("Tarnwick") << uint(0) << QString() << note.title
       << (bodyMarkup_ ? note.body.toHtmlEscaped() : note.body) << actions << hints << int(-1);
  const int key = note.key;
  Call(call, [this, key](const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage) {
      capabilitiesKnown_ = false;  // the service may be gone: ask whoever comes next
      emit unavailable(FailureReason(reply));
      return;
    }
    if (reply.signature() != QStringLiteral("u")) {
      emit unavailable(Shown(UiText("DesktopNotifier", "通知サービスの応答が読めません")));
      return;
    }
    const uint id = reply.arguments().at(0).toUInt();
    const QString owner = reply.service();
    // Another process answers for the service now: its capabilities are asked before the next note.
    if (owner != capabilitiesOwner_) capabilitiesKnown_ = false;
    if (auto same = Find(id, owner); same != remembered_.end()) remembered_.erase(same);
    remembered_.push_back({id, owner, key});
    while (remembered_.size() > kRememberedNotes) remembered_.pop_front();
    emit shown(key);
  });
}

void DbusDesktopNotifier::Call(const QDBusMessage& call, std::function<void(const QDBusMessage& reply)> answered) {
  // Without a connection Qt's asyncCall gives a call that never finishes; a call made of the
  // error finishes from the event loop like any other.
  const QDBusPendingCall pending =
      connection_.isConnected()
          ? connection_.asyncCall(call, static_cast<int>(callTimeout_.count()))
          : QDBusPendingCall::fromError(QDBusError(QDBusError::Disconnected, QStringLiteral("no bus")));
  auto* watcher = new QDBusPendingCallWatcher(pending, this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, answered = std::move(answered)] {
    watcher->deleteLater();
    answered(watcher->reply());
  });
}

std::deque<DbusDesktopNotifier::Remembered>::iterator DbusDesktopNotifier::Find(uint id, const QString& sender) {
  return std::find_if(remembered_.begin(), remembered_.end(),
                      [&](const Remembered& note) { return note.id == id && note.owner == sender; });
}

void DbusDesktopNotifier::OwnerChanged(const QString& oldOwner) {
  std::erase_if(remembered_, [&](const Remembered& note) { return note.owner == oldOwner; });
  capabilitiesKnown_ = false;
}

void DbusDesktopNotifier::OnActionInvoked(const QDBusMessage& message) {
  if (message.signature() != QStringLiteral("us")) return;
  const QString action = message.arguments().at(1).toString();
  // Only our own two keys count, so an absurd key from the service is never kept or compared on.
  const bool transfer = action == kTransferAction;
  if (!transfer && action != kDefaultAction) return;
  const auto note = Find(message.arguments().at(0).toUInt(), message.service());
  if (note == remembered_.end()) return;
  const int key = note->key;
  remembered_.erase(note);  // one answer per note, however often the service repeats itself
  if (transfer) {
    emit transferInvoked(key);
  } else {
    emit clicked(key);
  }
}

void DbusDesktopNotifier::OnNotificationClosed(const QDBusMessage& message) {
  if (message.signature() != QStringLiteral("uu")) return;
  const auto note = Find(message.arguments().at(0).toUInt(), message.service());
  if (note != remembered_.end()) remembered_.erase(note);
}

}  // namespace tarnwick
