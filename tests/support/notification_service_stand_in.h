#pragma once
// A stand-in for the desktop's notification service (org.freedesktop.Notifications, Desktop
// Notifications protocol 1.2) on a bus connection the test gives it: it owns the name,
// answers Notify with the ids 1, 2, 3 ..., records every call, and sends ActionInvoked and
// NotificationClosed when asked to. Header-only, without moc, for the tests and for the
// notification_service_stand_in program.
//
// User-interface thread: Qt may hand the calls to it on its D-Bus thread, so the answer is sent
// there and the record is made on the stand-in's own thread (a test sees it from the event loop).
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <utility>

namespace tarnwick::test {

struct RecordedNotify {
  QString appName;
  uint replacesId = 0;
  QString appIcon;
  QString summary;
  QString body;
  QStringList actions;
  QVariantMap hints;
  int expireTimeout = 0;
  QString caller;  // the unique bus name of the process that called
  uint id = 0;     // what the stand-in answered
};

class NotificationServiceStandIn : public QDBusVirtualObject {
 public:
  // How Notify is answered: with the next id, not at all (the caller's time-out), or an error.
  enum class NotifyAnswer { Id, Nothing, Error };

  static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
  static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
  static inline const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

  explicit NotificationServiceStandIn(QDBusConnection connection,
                                      QStringList capabilities = {QStringLiteral("actions"), QStringLiteral("body")})
      : connection_(std::move(connection)), capabilities_(std::move(capabilities)) {}
  ~NotificationServiceStandIn() override { Unregister(); }
  NotificationServiceStandIn(const NotificationServiceStandIn&) = delete;
  NotificationServiceStandIn& operator=(const NotificationServiceStandIn&) = delete;

  // Owns the name and serves the path; false when another process owns the name already.
  bool Register() {
    if (!connection_.registerVirtualObject(kPath, this)) return false;
    const auto reply = connection_.interface()->registerService(kService, QDBusConnectionInterface::DontQueueService,
                                                                QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
      connection_.unregisterObject(kPath);
      return false;
    }
    registered_ = true;
    return true;
  }
  void Unregister() {
    if (!registered_) return;
    registered_ = false;
    connection_.unregisterService(kService);
    connection_.unregisterObject(kPath);
  }

  // Set before Register.
  void AnswerNotify(NotifyAnswer answer, QString errorName = {}) {
    notifyAnswer_ = answer;
    errorName_ = std::move(errorName);
  }

  // Called on the stand-in's thread after each Notify is recorded.
  void OnNotify(std::function<void(const RecordedNotify&)> observer) { observer_ = std::move(observer); }

  QList<RecordedNotify> Calls() const { return calls_; }
  uint LastId() const { return calls_.isEmpty() ? 0 : calls_.back().id; }
  int CapabilityQuestions() const { return capabilityQuestions_; }

  bool EmitActionInvoked(uint id, const QString& action) { return SendActionInvoked(connection_, id, action); }
  bool EmitNotificationClosed(uint id, uint reason = 2) { return SendNotificationClosed(connection_, id, reason); }

  // The same signals sent by any connection, owner of the name or not.
  static bool SendActionInvoked(const QDBusConnection& from, uint id, const QString& action) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("ActionInvoked"));
    signal << id << action;
    return QDBusConnection(from).send(signal);
  }
  static bool SendNotificationClosed(const QDBusConnection& from, uint id, uint reason) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("NotificationClosed"));
    signal << id << reason;
    return QDBusConnection(from).send(signal);
  }

  QString introspect(const QString&) const override {
    return QStringLiteral(
        "<interface name=\"org.freedesktop.Notifications\">"
        "<method name=\"GetCapabilities\"><arg type=\"as\" direction=\"out\"/></method>"
        "<method name=\"Notify\"><arg type=\"s\" direction=\"in\"/><arg type=\"u\" direction=\"in\"/>"
        "<arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/>"
        "<arg type=\"as\" direction=\"in\"/><arg type=\"a{sv}\" direction=\"in\"/><arg type=\"i\" direction=\"in\"/>"
        "<arg type=\"u\" direction=\"out\"/></method>"
        "<method name=\"CloseNotification\"><arg type=\"u\" direction=\"in\"/></method>"
        "<method name=\"GetServerInformation\"><arg type=\"s\" direction=\"out\"/><arg type=\"s\" direction=\"out\"/>"
        "<arg type=\"s\" direction=\"out\"/><arg type=\"s\" direction=\"out\"/></method>"
        "<signal name=\"NotificationClosed\"><arg type=\"u\"/><arg type=\"u\"/></signal>"
        "<signal name=\"ActionInvoked\"><arg type=\"u\"/><arg type=\"s\"/></signal>"
        "</interface>");
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != kInterface) return false;
    QDBusConnection bus(connection);
    const QString member = message.member();
    if (member == QStringLiteral("GetCapabilities")) {
      bus.send(message.createReply(QVariant(capabilities_)));
      Later([this] { ++capabilityQuestions_; });
    } else if (member == QStringLiteral("GetServerInformation")) {
      bus.send(message.createReply(
          {QStringLiteral("stand-in"), QStringLiteral("Tarnwick tests"), QStringLiteral("1"), QStringLiteral("1.2")}));
    } else if (member == QStringLiteral("CloseNotification") && message.signature() == QStringLiteral("u")) {
      bus.send(message.createReply());
      SendNotificationClosed(bus, message.arguments().at(0).toUInt(), 3);
    } else if (member == QStringLiteral("Notify") && message.signature() == QStringLiteral("susssasa{sv}i")) {
      const QList<QVariant> arguments = message.arguments();
      RecordedNotify call;
      call.appName = arguments.at(0).toString();
      call.replacesId = arguments.at(1).toUInt();
      call.appIcon = arguments.at(2).toString();
      call.summary = arguments.at(3).toString();
      call.body = arguments.at(4).toString();
      call.actions = arguments.at(5).toStringList();
      call.hints = qdbus_cast<QVariantMap>(arguments.at(6));
      call.expireTimeout = arguments.at(7).toInt();
      call.caller = message.service();
      if (notifyAnswer_ == NotifyAnswer::Nothing) return true;
      if (notifyAnswer_ == NotifyAnswer::Error) {
        bus.send(message.createErrorReply(errorName_, QStringLiteral("refused by the stand-in")));
        return true;
      }
      {
        QMutexLocker lock(&idMutex_);
        call.id = ++lastId_;
      }
      bus.send(message.createReply(QVariant::fromValue(call.id)));
      Later([this, call] {
        calls_.append(call);
        if (observer_) observer_(call);
      });
    } else {
      bus.send(message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("not here: ") + member));
    }
    return true;
  }

 private:
  template <typename Work>
  void Later(Work work) {
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
  }

  QDBusConnection connection_;
  QStringList capabilities_;
  bool registered_ = false;
  NotifyAnswer notifyAnswer_ = NotifyAnswer::Id;
  QString errorName_;
  QMutex idMutex_;
  uint lastId_ = 0;
  QList<RecordedNotify> calls_;
  int capabilityQuestions_ = 0;
  std::function<void(const RecordedNotify&)> observer_;
};

}  // namespace tarnwick::test
