// The desktop notification over D-Bus against a real bus: each test starts a private dbus-daemon
// (listening on a socket in a temporary folder, with no services to activate), the notifier on one
// connection and the notification service stand-in on another.
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QWidget>
#include <chrono>
#include <csignal>
#include <memory>

#include "acquire/fetch_test_support.h"
#include "notify/dbus_desktop_notifier.h"
#include "notify/desktop_notifier_factory.h"
#include "support/notification_service_stand_in.h"
#include "support/private_bus.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;
using test::EndWithTheTest;
using test::NotificationServiceStandIn;
using test::PrivateBus;
using test::RecordedNotify;
using test::WaitUntil;

// What a notifier told.
struct Answers {
  explicit Answers(DesktopNotifier& notifier) {
    QObject::connect(&notifier, &DesktopNotifier::shown, [this](int key) { shown.append(key); });
    QObject::connect(&notifier, &DesktopNotifier::clicked, [this](int key) { clicked.append(key); });
    QObject::connect(&notifier, &DesktopNotifier::transferInvoked, [this](int key) { transfers.append(key); });
    QObject::connect(&notifier, &DesktopNotifier::unavailable, [this](const QString& why) { unavailable.append(why); });
  }
  QList<int> shown;
  QList<int> clicked;
  QList<int> transfers;
  QStringList unavailable;
};

DesktopNote Note(int key, bool transferAction = true) {
  return {key, QStringLiteral("JA1ABC 7,025.0 CW List1"), QStringLiteral("21:04 URL1 <QSL via buro> & 73"),
          transferAction};
}

class DbusDesktopNotifierTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(bus.Address().isEmpty()) << "dbus-daemon did not start"; }

  // Shows `note` and waits until the service has it and the notifier has its id.
  void ShowAndWait(DbusDesktopNotifier& notifier, Answers& answers, const DesktopNote& note) {
    const qsizetype shownBefore = answers.shown.size();
    notifier.Show(note);
    ASSERT_TRUE(WaitUntil([&] { return answers.shown.size() > shownBefore; }, 10s)) << note.key;
  }

  PrivateBus bus;
  QDBusConnection notifierBus = bus.Connect();
  QDBusConnection serviceBus = bus.Connect();
};

TEST_F(DbusDesktopNotifierTest, NotifyCarriesTheNoteAndItsActions) {
  // The body is escaped only for a service that reads markup in it.
  struct Case {
    QStringList capabilities;
    QString body;
  };
  for (const Case& c : {Case{{"actions", "body"}, "21:04 URL1 <QSL via buro> & 73"},
                        Case{{"actions", "body", "body-markup"}, "21:04 URL1 &lt;QSL via buro&gt; &amp; 73"}}) {
    SCOPED_TRACE(c.capabilities.join(' ').toStdString());
    NotificationServiceStandIn service(serviceBus, c.capabilities);
    ASSERT_TRUE(service.Register());
    DbusDesktopNotifier notifier(notifierBus);
    Answers answers(notifier);
    notifier.Show(Note(7));
    EXPECT_TRUE(answers.shown.isEmpty());  // nothing from inside Show
    ASSERT_TRUE(WaitUntil([&] { return answers.shown == QList<int>{7}; }, 10s));
    ShowAndWait(notifier, answers, Note(8, false));
    ASSERT_TRUE(WaitUntil([&] { return service.Calls().size() == 2; }));

    const RecordedNotify first = service.Calls()[0];
    EXPECT_EQ(first.appName, "Tarnwick");
    EXPECT_EQ(first.replacesId, 0u);
    EXPECT_EQ(first.appIcon, "");
    EXPECT_EQ(first.summary, "JA1ABC 7,025.0 CW List1");
    EXPECT_EQ(first.body, c.body);
    EXPECT_EQ(first.actions, QStringList({"default", "表示", "transfer", "転送"}));
    EXPECT_EQ(first.hints.keys(), QStringList{"urgency"});
    EXPECT_EQ(first.hints.value("urgency").metaType(), QMetaType::fromType<uchar>());
    EXPECT_EQ(first.hints.value("urgency").value<uchar>(), 1);
    EXPECT_EQ(first.expireTimeout, -1);
    EXPECT_EQ(first.caller, notifierBus.baseService());
    EXPECT_EQ(service.Calls()[1].actions, QStringList({"default", "表示"}));
    EXPECT_EQ(service.CapabilityQuestions(), 1);  // asked once, not per note
    EXPECT_TRUE(answers.unavailable.isEmpty()) << answers.unavailable.join('\n').toStdString();
  }
}

TEST_F(DbusDesktopNotifierTest, EachActionAnswersItsOwnNoteOnce) {
  NotificationServiceStandIn service(serviceBus);
  ASSERT_TRUE(service.Register());
  DbusDesktopNotifier notifier(notifierBus);
  Answers answers(notifier);
  ShowAndWait(notifier, answers, Note(10));
  ShowAndWait(notifier, answers, Note(20));
  ASSERT_TRUE(WaitUntil([&] { return service.LastId() == 2; }));

  // What does not count, sent before what does by the same sender, so it has been handled when
  // the answer after it arrives.
  service.EmitActionInvoked(99, "transfer");               // an id we were not given
  service.EmitActionInvoked(1, QString(100, QChar('x')));  // no action of ours
  service.EmitActionInvoked(2, "transfer");
  ASSERT_TRUE(WaitUntil([&] { return !answers.transfers.isEmpty(); }));
  EXPECT_EQ(answers.transfers, QList<int>{20});
  EXPECT_TRUE(answers.clicked.isEmpty());

  service.EmitActionInvoked(2, "transfer");  // repeated: the note was answered
  service.EmitActionInvoked(1, "default");
  ASSERT_TRUE(WaitUntil([&] { return !answers.clicked.isEmpty(); }));
  EXPECT_EQ(answers.clicked, QList<int>{10});
  EXPECT_EQ(answers.transfers, QList<int>{20});
}

TEST_F(DbusDesktopNotifierTest, OnlyTheProcessThatAnsweredForANoteAnswersIt) {
  auto service = std::make_unique<NotificationServiceStandIn>(serviceBus);
  ASSERT_TRUE(service->Register());
  DbusDesktopNotifier notifier(notifierBus);
  Answers answers(notifier);
  ShowAndWait(notifier, answers, Note(1));
  ShowAndWait(notifier, answers, Note(2));

  // A process that does not own the name. Its signal has been routed once the bus has answered
  // its next call, so the service's signal sent after that arrives after it.
  QDBusConnection peer = bus.Connect();
  ASSERT_TRUE(NotificationServiceStandIn::SendActionInvoked(peer, 1, "transfer"));
  ASSERT_TRUE(peer.interface()->isServiceRegistered(NotificationServiceStandIn::kService).isValid());
  service->EmitActionInvoked(2, "default");
  ASSERT_TRUE(WaitUntil([&] { return !answers.clicked.isEmpty(); }));
  EXPECT_EQ(answers.clicked, QList<int>{2});
  EXPECT_TRUE(answers.transfers.isEmpty());

  // The name moves to another process: the former owner's notes went with it, and the new owner
  // never answered for id 1.
  service->Unregister();
  QDBusConnection nextBus = bus.Connect();
  NotificationServiceStandIn next(nextBus);
  ASSERT_TRUE(next.Register());
  service->EmitActionInvoked(1, "transfer");
  ASSERT_TRUE(serviceBus.interface()->isServiceRegistered(NotificationServiceStandIn::kService).isValid());
  next.EmitActionInvoked(1, "transfer");
  ShowAndWait(notifier, answers, Note(3));  // the new owner answers id 1 for this one
  ASSERT_TRUE(WaitUntil([&] { return next.LastId() == 1; }));
  next.EmitActionInvoked(1, "transfer");
  ASSERT_TRUE(WaitUntil([&] { return !answers.transfers.isEmpty(); }));
  EXPECT_EQ(answers.transfers, QList<int>{3});
}

TEST_F(DbusDesktopNotifierTest, ClosedAndOldNotesAreForgotten) {
  NotificationServiceStandIn service(serviceBus);
  ASSERT_TRUE(service.Register());
  DbusDesktopNotifier notifier(notifierBus);
  Answers answers(notifier);
  const int notes = static_cast<int>(DbusDesktopNotifier::kRememberedNotes) + 2;
  for (int key = 1; key <= notes; ++key) ShowAndWait(notifier, answers, Note(key));
  ASSERT_TRUE(WaitUntil([&] { return service.LastId() == static_cast<uint>(notes); }));

  service.EmitNotificationClosed(notes);  // the service closed the newest one
  service.EmitActionInvoked(notes, "default");
  service.EmitActionInvoked(1, "default");  // beyond what is remembered
  service.EmitActionInvoked(2, "default");
  service.EmitActionInvoked(3, "default");
  ASSERT_TRUE(WaitUntil([&] { return !answers.clicked.isEmpty(); }));
  EXPECT_EQ(answers.clicked, QList<int>{3});
}

TEST_F(DbusDesktopNotifierTest, AFailedNoteIsReportedAndTheNextOneTriesAgain) {
  using Answer = NotificationServiceStandIn::NotifyAnswer;
  struct Case {
    const char* what;
    bool service;  // whether a service owns the name
    Answer answer;
    QString reason;
  };
  for (const Case& c :
       {Case{"no service", false, Answer::Id, "通知サービスがありません"},
        Case{"no answer", true, Answer::Nothing, "通知サービスが応答しません"},
        Case{"refused", true, Answer::Error, "通知サービスが通知を受け付けませんでした (org.example.Error.Refused)"}}) {
    SCOPED_TRACE(c.what);
    QDBusConnection ownBus = bus.Connect();
    auto failing = std::make_unique<NotificationServiceStandIn>(ownBus);
    failing->AnswerNotify(c.answer, QStringLiteral("org.example.Error.Refused"));
    if (c.service) {
      ASSERT_TRUE(failing->Register());
    }
    DbusDesktopNotifier notifier(notifierBus, 300ms);
    Answers answers(notifier);
    notifier.Show(Note(1));
    ASSERT_TRUE(WaitUntil([&] { return !answers.unavailable.isEmpty(); }, 10s));
    EXPECT_EQ(answers.unavailable, QStringList{c.reason});
    EXPECT_TRUE(answers.shown.isEmpty());

    failing.reset();  // a working service comes
    NotificationServiceStandIn service(serviceBus);
    ASSERT_TRUE(service.Register());
    ShowAndWait(notifier, answers, Note(2));
    EXPECT_EQ(answers.shown, QList<int>{2});
    EXPECT_EQ(answers.unavailable.size(), 1);
    service.EmitActionInvoked(service.LastId(), "transfer");
    ASSERT_TRUE(WaitUntil([&] { return !answers.transfers.isEmpty(); }));
    EXPECT_EQ(answers.transfers, QList<int>{2});
  }
}

TEST_F(DbusDesktopNotifierTest, NoBusIsReportedWithoutHarm) {
  QTemporaryDir nowhere;
  QDBusConnection none =
      QDBusConnection::connectToBus(QStringLiteral("unix:path=") + nowhere.filePath(QStringLiteral("no-bus")),
                                    QStringLiteral("desktop-notifier-test-none"));
  ASSERT_FALSE(none.isConnected());
  {
    DbusDesktopNotifier notifier(none);
    Answers answers(notifier);
    notifier.Show(Note(1));
    notifier.Show(Note(2));
    ASSERT_TRUE(WaitUntil([&] { return !answers.unavailable.isEmpty(); }));
    EXPECT_EQ(answers.unavailable, QStringList{"デスクトップのセッションバスにつながりません"});
    notifier.Show(Note(3));
    ASSERT_TRUE(WaitUntil([&] { return answers.unavailable.size() == 2; }));
  }
  QDBusConnection::disconnectFromBus(QStringLiteral("desktop-notifier-test-none"));
}

// The program's own notifier on the session bus of its environment: a click on a note comes back;
// the stand-in program answers as a user would.
TEST_F(DbusDesktopNotifierTest, TheStandInProgramAndTheMainWindowsNotifier) {
  QProcess standIn;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Address());
  standIn.setProcessEnvironment(environment);
  EndWithTheTest(standIn);
  standIn.start(QStringLiteral(TARNWICK_NOTIFICATION_STAND_IN), {QStringLiteral("--invoke"), QStringLiteral("default"),
                                                                 QStringLiteral("--after-ms"), QStringLiteral("50")});
  ASSERT_TRUE(standIn.waitForStarted(5000));
  QByteArray standInErrors;
  ASSERT_TRUE(WaitUntil([&] { return (standInErrors += standIn.readAllStandardError()).contains("ready"); }, 10s));

  // The session bus is made once per process, from the environment: this is the only test here
  // that uses it.
  qputenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().toUtf8());
  QWidget window;
  std::unique_ptr<DesktopNotifier> notifier = MakeDesktopNotifier(&window);
  Answers answers(*notifier);
  notifier->Show({5, QStringLiteral("JA1ABC 7,025.0 CW"), QStringLiteral("21:04\nURL1"), true});
  ASSERT_TRUE(WaitUntil([&] { return !answers.clicked.isEmpty(); }, 10s));
  EXPECT_EQ(answers.clicked, QList<int>{5});

  ASSERT_TRUE(WaitUntil([&] { return standIn.canReadLine(); }));
  EXPECT_EQ(QString::fromUtf8(standIn.readLine()), "JA1ABC 7,025.0 CW | 21:04\\nURL1 | default,表示,transfer,転送\n");
  notifier.reset();
  standIn.terminate();
  EXPECT_TRUE(standIn.waitForFinished(5000));
}

}  // namespace
}  // namespace tarnwick
