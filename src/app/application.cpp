#include "app/application.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>

#include "acquire/feed_spot_runner.h"
#include "acquire/fetch_worker.h"
#include "acquire/patrol_cycle.h"
#include "intake/spot_intake.h"
#include "intake/spot_list_model.h"
#include "intake/spot_list_window.h"
#include "app/main_window.h"
#include "app/main_window_patrol_host.h"
#include "app/main_window_remote.h"
#include "app/status_items.h"
#include "app/status_line.h"
#include "acquire/cluster_feed.h"
#include "logbook/adif_first_qso_check.h"
#include "logbook/logbook_folder.h"
#include "platform/serial_device.h"
#include "rig/rig_dialects.h"
#include "text/text_utils.h"
#include "settings/settings_store.h"
#include "extract/spot_log_model.h"
#include "companion/companion_sender.h"
#include "logbook/hamlog_library.h"
#include "logbook/roadside_table.h"
#include "logbook/transfer.h"
#include "logbook/transfer_runner.h"
#include "logbook/logbook_helper_process.h"
#include "rig/rig_control.h"
#include "patrol/patrol_windows.h"
#include "app/settings_dialog.h"
#include "settings/settings_views.h"
#include "logbook/logbook_first_qso_check.h"
#include "notify/alert_channels.h"
#include "notify/alert_dispatcher.h"
#include "notify/desktop_notifier.h"
#include "notify/desktop_notifier_factory.h"
#include "notify/push_sender.h"
#include "notify/mail_status_window.h"
#include "notify/smtp_sender.h"
#include "notify/sound_file_dialog.h"
#include "notify/sound_player.h"
#include "remote/telnet_server.h"

namespace tarnwick {

namespace {

// TARNWICK_LOGBOOK_HELPER when set, else tarnwick-logbook beside the program; empty when there is
// none.
QString LogbookHelperPath() {
  const QString named = qEnvironmentVariable("TARNWICK_LOGBOOK_HELPER");
  if (!named.isEmpty()) return named;
#ifdef Q_OS_WIN
  const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/tarnwick-logbook.exe");
#else
  const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/tarnwick-logbook");
#endif
  return QFileInfo(path).isExecutable() ? path : QString();
}

}  // namespace

Application::Application(ApplicationOptions options, QObject* parent)
    : QObject(parent), arguments_(std::move(options.arguments)) {
  settings_ = std::make_unique<SettingsStore>(
      std::move(options.settingsPath),
      options.protection ? std::move(options.protection) : platform::MakeUserSecretProtection());
  log_ = std::make_unique<SpotLogModel>();
  worker_ = std::make_unique<TMyThread1>();
  sound_ = std::make_unique<SoundPlayer>(MakeSystemSoundOutput(DesktopBeep),
                                         std::move(options.soundSearchFolders));
  mail_ = std::make_unique<MailNotifier>();
  alerts_ = std::make_unique<AlertDispatcher>(*sound_, *mail_);
  pushSender_ = std::make_unique<PushSender>();
  // The logging program's library is asked through the helper beside the program (on Windows a
  // 32-bit process, as the library is); without one, it is loaded here.
  const QString helper = LogbookHelperPath();
  if (!helper.isEmpty()) {
    logbookHelper_ = std::make_unique<LogbookHelperProcess>(helper, std::chrono::seconds(3));
    firstQso_ = std::make_unique<LogbookFirstQsoCheck>(
        [this](const FirstQsoQuery& query) { return logbookHelper_->Ask(query); });
  } else {
    firstQso_ = std::make_unique<LogbookFirstQsoCheck>(std::make_unique<HamlogLibraryLoader>());
  }
  patrolHost_ = std::make_unique<MainWindowPatrolHost>(*settings_);
  intake_ = std::make_unique<SpotIntake>(*patrolHost_, *log_, *firstQso_);
  connect(intake_.get(), &SpotIntake::alertsDue, alerts_.get(), &AlertDispatcher::AlertsDue);
  connect(intake_.get(), &SpotIntake::streamAlertsDue, alerts_.get(), &AlertDispatcher::StreamAlertsDue);
  desktop_ = options.desktop ? std::move(options.desktop) : platform::MakeDesktopWindows();
  roadside_ = std::make_unique<RoadsideTables>();
  companion_ = std::make_unique<CompanionSender>();
  transferMemory_ = std::make_unique<TransferMemory>();
  rig_ = std::make_unique<RigControl>(*companion_);

  // The spot sources: each hands its spots to the intake and learns nothing else of the road.
  runner_ = std::make_unique<PatrolRunner>(*patrolHost_, *worker_, *intake_);
  feeds_ = std::make_unique<FeedSpotRunner>(*intake_);

  Form1 = std::make_unique<TForm1>(MainWindowServices{*settings_, *log_, *runner_, *alerts_, *sound_});
  patrolHost_->Bind(*Form1);
  // The channels beside sound and mail take every batch's new spots, pages' and feeds' alike.
  desktopNotifier_ = options.desktopNotifier ? std::move(options.desktopNotifier) : MakeDesktopNotifier(Form1.get());
  channels_ = std::make_unique<AlertChannels>(desktopNotifier_.get(), pushSender_.get());
  channels_->SetPageAddresses([this](const std::string& source) {
    const std::array<std::string, 3>& urls = settings_->Value().urls;
    for (int url = 1; url <= 3; ++url) {
      if (source == "URL" + std::to_string(url)) return std::string(Trim(urls[static_cast<size_t>(url - 1)]));
    }
    return std::string();
  });
  connect(intake_.get(), &SpotIntake::spotsAlerted, channels_.get(), &AlertChannels::SpotsAlerted);
  // A notification's action: its spot's log line as the aligned log view holds it, transferred as
  // a double-click there does.
  connect(channels_.get(), &AlertChannels::transferRequested, this, [this](const std::string& logLine) {
    TransferFromMainWindow(AlignedLineOfLogLine(QString::fromStdString(logLine)).toStdString());
  });
  connect(channels_.get(), &AlertChannels::raiseRequested, Form1.get(), &TForm1::BringToFront);
  connect(channels_.get(), &AlertChannels::desktopUnavailable, Form1.get(),
          [this](const QString& why) { Form1->SetStatusItem(DesktopUnavailableItem(why.toStdString())); });
  connect(channels_.get(), &AlertChannels::desktopShown, Form1.get(), [this] { Form1->RemoveStatusItem("desktop"); });
  connect(channels_.get(), &AlertChannels::pushFinished, Form1.get(), [this](bool delivered, const std::string& reason) {
    const std::time_t now = std::time(nullptr);
    lastPush_ = MailAttempt{delivered, reason, *std::localtime(&now)};
    Form1->SetStatusItem(PushStatusItem(lastPush_));
  });
  Form2 = std::make_unique<TForm2>(*settings_, Form1.get());
  connect(Form1.get(), &TForm1::settingsDialogRequested, this, &Application::ShowSettingsDialog);
  // Also when nothing changed: direct control on with its port closed opens it once the dialog
  // has closed (and applied what it shows).
  connect(Form2.get(), &QDialog::finished, rig_.get(), &RigControl::OpenIfWanted);
  connect(Form2.get(), &TForm2::desktopTestRequested, channels_.get(), &AlertChannels::TestDesktop);
  connect(Form2.get(), &TForm2::pushTestRequested, channels_.get(), &AlertChannels::TestPush);
  patrolListsHost_ = std::make_unique<MainWindowPatrolListsHost>(
      *Form1, *settings_, [this](const std::string& line) { TransferLogLine(line); });
  patrol_ = std::make_unique<PatrolWindows>(*patrolListsHost_);
  settings_->SetControlsReader([this](Settings& settings) {
    Form1->ControlsToSettings(settings);
    SetPatrolWindowStates(settings, patrol_->StoreStates());
    if (spotList_) settings.spotList = spotList_->State();
  });
  connect(settings_.get(), &SettingsStore::applied, this, &Application::ConfigureParts);
  connect(Form1.get(), &TForm1::patrolPlacementRequested, this,
          [this](const QStringList& lines, bool append) { patrol_->Place(lines, append); });
  connect(Form1.get(), &TForm1::newBoxClicked, this, [this](bool ticked) { patrol_->NewBoxClicked(0, ticked); });
  connect(Form1.get(), &TForm1::logViewsRebuilt, this, [this] { patrol_->SelectNewestLines(); });
  // The patrol windows go with the main window, after it saved their state.
  connect(Form1.get(), &TForm1::closeCompleted, patrol_.get(), &PatrolWindows::CloseAll);
  connect(Form1.get(), &TForm1::cycleRequested, runner_.get(), [this](int url) { runner_->RequestCycle(url); });
  connect(runner_.get(), &PatrolRunner::cycleReported, Form1.get(), &TForm1::ShowCycleReport);
  // Shown without a modal loop of its own: the patrol goes on while the box stands.
  connect(firstQso_.get(), &LogbookFirstQsoCheck::libraryTooOld, Form1.get(), [this] {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tarnwick"),
                                tr("新しいバージョンのＤＬＬを使用してください"), QMessageBox::Ok, Form1.get());
    box->setObjectName(QStringLiteral("libraryTooOldBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
  });
  // A fetch still running is cancelled; the thread is joined when the worker goes.
  connect(Form1.get(), &TForm1::closeCompleted, worker_.get(), &TMyThread1::Terminate);

  transfer_ = std::make_unique<TransferRunner>(
      *desktop_, TransferRunner::Hooks{[this] {
                                         QWidget* back = patrol_->ReturnWindow();
                                         back->raise();
                                         back->activateWindow();
                                       },
                                       [this](std::string_view text) { return companion_->Send(text); },
                                       [this](double megahertz, const std::string& mode) {
                                         rig_->SetRig(megahertz, mode);
                                       },
                                       [this] { return rig_->CompanionFramesPending(); }});
  connect(rig_.get(), &RigControl::companionFramesSent, transfer_.get(), &TransferRunner::CompanionFramesSent);
  // The rig's port: opened at the first tick after start, again after the settings dialog when
  // the rules ask for it, and closed only once the settings were saved at the end.
  connect(Form1.get(), &TForm1::firstTimerTick, rig_.get(), &RigControl::OpenIfWanted);
  connect(Form1.get(), &TForm1::closeCompleted, rig_.get(), &RigControl::Close);
  // The feeds' states, the last mail, the rig and the lists' first-QSO sources stand in the
  // window's status line.
  // The window is the context: parts that end after it tell it nothing more.
  connect(feeds_.get(), &FeedSpotRunner::statesChanged, Form1.get(), [this] { ShowFeedItems(); });
  connect(mail_.get(), &MailNotifier::mailFinished, Form1.get(), [this](bool sent, const QString& reason) {
    const std::time_t now = std::time(nullptr);
    Form1->SetStatusItem(MailStatusItem(MailAttempt{sent, reason.toStdString(), *std::localtime(&now)}));
  });
  Form1->SetStatusItem(MailStatusItem(std::nullopt));
  connect(rig_.get(), &RigControl::stateChanged, Form1.get(), [this] { ShowRigItem(); });
  connect(&intake_->FirstQsoRouter(), &AdifFirstQsoCheck::indexed, Form1.get(), [this] { ShowFirstQsoItems(); });
  connect(Form1.get(), &TForm1::closeCompleted, feeds_.get(), &FeedSpotRunner::StopAll);
  connect(rig_.get(), &RigControl::openFailed, Form1.get(), [this](const QString& message) {
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Tarnwick"), message, QMessageBox::Ok, Form1.get());
    box->setObjectName(QStringLiteral("rigPortBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
  });
  connect(Form1.get(), &TForm1::transferRequested, this,
          [this](const QString& line) { TransferFromMainWindow(line.toStdString()); });
  connect(transfer_.get(), &TransferRunner::statusText, Form1.get(), &TForm1::ShowStatusText);
  if (logbookHelper_) {
    connect(logbookHelper_.get(), &LogbookHelperProcess::statusText, Form1.get(), &TForm1::ShowStatusText);
  }
  connect(transfer_.get(), &TransferRunner::finished, this, [this] {
    if (std::optional<std::string> line = std::exchange(waitingTransfer_, std::nullopt)) TransferLogLine(*line);
  });
  connect(rig_.get(), &RigControl::statusText, Form1.get(), &TForm1::ShowStatusText);
  connect(&intake_->FirstQsoRouter(), &AdifFirstQsoCheck::unreadable, Form1.get(),
          [this](const QString& file, const QString& why) {
            Form1->ShowStatusText(tr("ADIF ログを読めません: %1 (%2)").arg(file, why));
          });
  // The tables are kept until the program closes.
  connect(Form1.get(), &TForm1::closeCompleted, this, [this] { roadside_->Release(); });

  telnetHost_ = std::make_unique<MainWindowTelnetHost>(*Form1, *settings_, *log_, *runner_, *alerts_,
                                                       [this] { Start(); });
  telnetHost_->SetFeeds(feeds_.get());
  ServerSocket1 = std::make_unique<TelnetServer>(*telnetHost_);
  connect(ServerSocket1.get(), &TelnetServer::statusChanged, Form1.get(), &TForm1::ShowTelnetStatus);

  Form3 = std::make_unique<TForm3>();
  Form3->Attach(*mail_);
  connect(Form1.get(), &TForm1::mailStatusRequested, Form3.get(), [this] { Form3->ShowStatus(Form1.get()); });
  // Closing the main window ends the program: the status window must not keep it running.
  connect(Form1.get(), &TForm1::closeCompleted, Form3.get(), &QWidget::close);

  connect(Form1.get(), &TForm1::spotListRequested, this, &Application::ShowSpotList);
  // The table follows the journal while the window is seen, at most ten times a second: a feed in
  // full flow changes it with every turn of the event loop.
  connect(intake_.get(), &SpotIntake::journalChanged, this, [this] {
    if (!spotList_ || !spotList_->isVisible() || spotListSyncPending_) return;
    spotListSyncPending_ = true;
    QTimer::singleShot(100, this, [this] {
      spotListSyncPending_ = false;
      spotListModel_->Sync();
    });
  });

  Start();
}

TSpotListForm& Application::SpotList() {
  if (!spotList_) {
    spotListModel_ = std::make_unique<SpotListModel>(intake_->Journal());
    spotList_ = std::make_unique<TSpotListForm>(*spotListModel_);
    spotList_->ApplyState(settings_->Value().spotList);
    connect(spotList_.get(), &TSpotListForm::transferRequested, this,
            [this](const QString& line) { TransferLogLine(line.toStdString()); });
    connect(spotList_.get(), &TSpotListForm::patrolPlacementRequested, this,
            [this](const QStringList& lines, bool append) { patrol_->Place(lines, append); });
    // Closing the main window ends the program: this window must not keep it running.
    connect(Form1.get(), &TForm1::closeCompleted, spotList_.get(), &QWidget::close);
  }
  return *spotList_;
}

void Application::ShowSpotList() {
  TSpotListForm& window = SpotList();
  spotListModel_->Sync();
  window.show();
  window.raise();
  window.activateWindow();
}

Application::~Application() {
  // The window goes before the store and the runner's host that read it.
  settings_->SetControlsReader({});
}

AdifFirstQsoCheck& Application::AdifFirstQso() { return intake_->FirstQsoRouter(); }

void Application::Start() {
  std::vector<std::string> arguments;
  for (const QString& argument : arguments_) arguments.push_back(argument.toStdString());
  telnet_ = ParseCommandLine(arguments, TelnetPasswordFromEnvironment());

  Form1->StopTimer();
  // What the file lacks keeps its running value: the controls' state, the designed defaults at
  // the first start. The load hands every part its settings.
  settings_->Load();
  Form1->FormCreate();
  // A reload leaves the patrol windows the user has open as they are.
  patrol_->LoadStates(PatrolWindowStatesOf(settings_->Value()), started_);
  started_ = true;
  // LoadRoadsideTables, right after the logbook folders were read.
  roadside_->Load(LogbookFoldersOf(settings_->Value()));
  ShowRigItem();
  ShowFirstQsoItems();

  // Every run takes the password of the command line; listening again while listening does
  // nothing, so a reload keeps the connected client.
  ServerSocket1->SetTelnetPassword(telnet_.password);
  if (telnet_.port != 0) ServerSocket1->Listen(telnet_.port);
}

void Application::ConfigureParts(const SettingsChanges& changes) {
  using G = SettingsGroup;
  const Settings& s = settings_->Value();
  const auto any = [&changes](std::initializer_list<G> groups) {
    for (const G group : groups) {
      if (changes.Has(group)) return true;
    }
    return false;
  };
  const bool logbooks = any({G::Logbook1, G::Logbook2, G::Logbook3});
  if (any({G::Alert, G::Mail})) alerts_->Configure(AlertSettingsOf(s));
  if (changes.Has(G::Companion)) companion_->Configure(CompanionAddressOf(s));
  if (changes.Has(G::Rig)) rig_->Configure(RigSettingsOf(s));
  if (logbooks || any({G::Extraction, G::Lists, G::Transfer, G::Feeds})) intake_->Configure(IntakeSettingsOf(s));
  if (changes.Has(G::Feeds)) feeds_->Configure(FeedsSettingsOf(s));
  if (logbooks || changes.Has(G::Transfer)) patrol_->Configure(PatrolSettingsOf(s));
  if (logbooks && Form1) ShowFirstQsoItems();
  if (changes.Has(G::Notify) && channels_) {
    channels_->Configure(NotifySettingsOf(s));
    if (Form1) ShowPushItem();
  }
}

void Application::ShowPushItem() {
  if (settings_->Value().notify.push || lastPush_) {
    Form1->SetStatusItem(PushStatusItem(lastPush_));
  } else {
    Form1->RemoveStatusItem("push");
  }
}

void Application::ShowFeedItems() {
  const QStringList lines = feeds_->StateLines();
  for (int feed = 1; feed <= FeedSpotRunner::kFeedCount; ++feed) {
    const QString name = QStringLiteral("F%1").arg(feed);
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [&](const QString& text) { return text.startsWith(name + QLatin1Char(' ')); });
    if (line == lines.end()) {
      Form1->RemoveStatusItem(name.toStdString());
      continue;
    }
    const ClusterFeed& cluster = feeds_->Feed(feed);
    StatusItem item;
    item.name = name.toStdString();
    QString state = line->mid(name.size() + 1);
    item.fullText = line->toStdString();
    // The error in brackets goes to the tooltip: the words before it say what the feed does.
    const QString error = QStringLiteral(" (%1)").arg(cluster.LastError());
    if (!cluster.LastError().isEmpty() && state.endsWith(error)) state.chop(error.size());
    item.shortText = state.toStdString();
    item.failed = cluster.CurrentState() == ClusterFeed::State::Waiting ||
                  (cluster.CurrentState() != ClusterFeed::State::LoggedIn && !cluster.LastError().isEmpty());
    Form1->SetStatusItem(item);
  }
}

void Application::ShowRigItem() {
  const RigSettings& settings = rig_->CurrentSettings();
  RigStatus status;
  const RigDialectRow* dialect = FindDialectByMaker(settings.maker);
  if (!settings.use) {
    status.way = RigStatus::Way::Off;
  } else if (settings.viaCompanion) {
    status.way = RigStatus::Way::Companion;
  } else if (dialect == nullptr) {
    status.way = RigStatus::Way::UnknownDialect;
  } else if (dialect->route == RigRoute::Rigctld) {
    status.way = RigStatus::Way::Rigctld;
    status.where = settings.host + ":" + std::to_string(settings.port);
  } else {
    status.way = RigStatus::Way::SerialPort;
    status.where = platform::RigSerialDevice(settings.com, settings.device).shownName;
    status.portOpen = rig_->PortOpen();
  }
  if (const std::optional<RigControl::Failure>& failure = rig_->LastFailure()) {
    status.failure = failure->words.toStdString();
    status.failureText = failure->message.toStdString();
  }
  Form1->SetStatusItem(RigStatusItem(status));
}

void Application::ShowFirstQsoItems() {
  const Settings& s = settings_->Value();
  for (int list = 1; list <= 3; ++list) {
    const ListLogbookSettings logbook = LogbookSettingsOf(s, list);
    const std::string name = "List" + std::to_string(list);
    if (!logbook.use) {
      Form1->RemoveStatusItem(name);
      continue;
    }
    FirstQsoSourceStatus status;
    const std::string adif(Trim(logbook.adifFile));
    if (!adif.empty()) {
      status.adif = true;
      status.where = adif;
      const AdifFirstQsoCheck::LogState state = intake_->FirstQsoRouter().StateOf(logbook);
      status.readEnded = state.ended;
      status.contacts = state.contacts;
      status.why = state.why;
      if (state.ended) status.readAt = *std::localtime(&state.endedAt);
    } else {
      status.where = std::string(Trim(logbook.hamlogFolder));
      if (!status.where.empty()) status.folderFiles = CheckFolderFiles(status.where);
    }
    Form1->SetStatusItem(FirstQsoStatusItem(list, status));
  }
}

void Application::TransferFromMainWindow(const std::string& line) {
  // A transfer from the main window's views ends every patrol and brings the focus back here.
  patrol_->StopPatrolling();
  patrol_->SetReturnWindow(Form1.get());
  TransferLogLine(line);
}

void Application::TransferLogLine(const std::string& line) {
  // Planning remembers what the rig and the companion were told, so a transfer that cannot start
  // yet is not planned yet.
  if (transfer_->Busy()) {
    waitingTransfer_ = line;
    return;
  }
  const TransferSettings settings = TransferSettingsOf(settings_->Synced());
  const std::time_t now = std::time(nullptr);
  TransferInput input{line, settings, *roadside_, patrol_->AnyVisible(), *std::localtime(&now)};
  transfer_->Run(PlanTransfer(input, *transferMemory_));
}

void Application::ShowSettingsDialog() {
  Form2->move(Form1->pos() + QPoint(4, 4));
  // Modal without a loop of its own: telnet, the feeds and the patrols go on while it stands.
  Form2->open();
}

}  // namespace tarnwick
