#pragma once
// The application object: owns and wires the running parts of the program, in this order of
// making (and the reverse order of ending):
//   the settings store, the spot log, the fetch worker (TMyThread1, the one thread that fetches
//   pages), the sound player, the mail sender (its short-lived thread per attempt), the alert
//   dispatcher, the first-QSO check of the logbook, the intake (the one road of every spot, with
//   its first-QSO router), the transfer to the logging program (its desktop windows, roadside
//   tables and companion sender), the rig, the spot sources (the page patrol, the live feeds),
//   the main window TForm1, the patrol windows, the telnet command server with its host, and the
//   mail status window TForm3.
// Windows create no service; they are given what they show and ask for the rest by signal.
//
// Settings reach a part one way: ConfigureParts hands each service its own view whenever the
// store announces a change (`applied`: at start and "Z LOAD", after the dialog, after a sync point
// that found the controls changed, such as a telnet edit).
//
// Spot sources are registered in one place, the constructor's "sources" block: each is handed the
// intake and nothing else of the road.
//
// The start routine (Start, run by the constructor and again by a telnet "Z LOAD"): the command
// line, the settings file into the store (every part configured anew), the window's part
// (controls, saved log, views, Timer1), then the telnet listener when the command line names a
// port.
//
// Created by main.cpp on the user-interface thread, which owns everything here.
#include <QObject>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/status_items.h"
#include "notify/desktop_notifier.h"
#include "platform/desktop_windows.h"
#include "platform/secret_protection.h"

namespace tarnwick {

class SettingsStore;
class SettingsChanges;
class SpotLogModel;
class SpotIntake;
class TMyThread1;
class SoundPlayer;
class MailNotifier;
class AlertDispatcher;
class AlertChannels;
class PushSender;
class LogbookFirstQsoCheck;
class AdifFirstQsoCheck;
class RoadsideTables;
class CompanionSender;
class TransferRunner;
class LogbookHelperProcess;
class RigControl;
class PatrolWindows;
class TForm2;
struct TransferMemory;
class MainWindowPatrolHost;
class MainWindowPatrolListsHost;
class PatrolRunner;
class FeedSpotRunner;
class TForm1;
class MainWindowTelnetHost;
class TelnetServer;
class TForm3;
class SpotListModel;
class TSpotListForm;

struct ApplicationOptions {
  // The command line, starting with the program path.
  QStringList arguments;
  std::filesystem::path settingsPath;
  // Recovers and protects the stored SMTP password; null for the store of the user running the
  // program.
  std::unique_ptr<platform::SecretProtection> protection;
  // The other programs' windows (the logging program, the companion); null for this system's.
  std::unique_ptr<platform::DesktopWindows> desktop;
  // Where a bare sound file name is looked for; empty for beside the program, then the
  // freedesktop sound folders.
  std::vector<std::filesystem::path> soundSearchFolders;
  // Shows the desktop notifications; null for the desktop's own notification service.
  std::unique_ptr<DesktopNotifier> desktopNotifier;
};

class Application : public QObject {
  Q_OBJECT
 public:
  explicit Application(ApplicationOptions options, QObject* parent = nullptr);
  ~Application() override;

  // The start routine; see above. Timer1 is stopped first, so it may run again (a reload, which
  // leaves open patrol windows as they are).
  void Start();

  const TelnetOptions& Telnet() const { return telnet_; }
  SettingsStore& Store() { return *settings_; }
  SpotLogModel& Log() { return *log_; }
  TMyThread1& FetchWorker() { return *worker_; }
  MailNotifier& Mail() { return *mail_; }
  AlertDispatcher& Alerts() { return *alerts_; }
  // The desktop notification and the push.
  AlertChannels& Channels() { return *channels_; }
  LogbookFirstQsoCheck& FirstQso() { return *firstQso_; }
  SpotIntake& Intake() { return *intake_; }
  AdifFirstQsoCheck& AdifFirstQso();
  RoadsideTables& Roadside() { return *roadside_; }
  TransferRunner& Transfer() { return *transfer_; }
  RigControl& Rig() { return *rig_; }
  PatrolWindows& Patrol() { return *patrol_; }
  TForm2& SettingsDialog() { return *Form2; }
  // Button3Click: the settings dialog, modal (opened, not run in a loop of its own), 4 pixels right
  // of and below the main window's corner; when it has closed, the rig's port as the new settings
  // want it.
  void ShowSettingsDialog();
  const TransferMemory& TransferState() const { return *transferMemory_; }
  // TransferLogLine: plans the transfer of `line` with the running settings and starts it. While
  // an earlier transfer still runs (the rig key's waits), the line waits and is planned when that
  // one ends; a newer choice replaces a line still waiting, as the operator's last choice counts.
  void TransferLogLine(const std::string& line);
  // A line of the main window's log views (or one in their form): every patrol ends, and the focus
  // comes back to the main window afterwards.
  void TransferFromMainWindow(const std::string& line);
  PatrolRunner& Runner() { return *runner_; }
  // The live spot feeds.
  FeedSpotRunner& Feeds() { return *feeds_; }
  TForm1& MainWindow() { return *Form1; }
  // ServerSocket1; listening when the command line named a port.
  TelnetServer& TelnetListener() { return *ServerSocket1; }
  TForm3& MailStatusWindow() { return *Form3; }
  // The spot window, made when first asked for; ShowSpotList brings it up to date and to the front.
  TSpotListForm& SpotList();
  void ShowSpotList();

 private:
  // Hands each service its own view of the running settings; each compares it with the last.
  void ConfigureParts(const SettingsChanges& changes);
  // The status line's items of the live feeds, the rig and the lists' first-QSO sources.
  void ShowFeedItems();
  void ShowRigItem();
  void ShowFirstQsoItems();
  // The push's item while the push is on.
  void ShowPushItem();

  QStringList arguments_;
  TelnetOptions telnet_;
  bool started_ = false;  // the start routine has run once: later runs are reloads
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<SpotLogModel> log_;
  std::unique_ptr<TMyThread1> worker_;
  std::unique_ptr<SoundPlayer> sound_;
  std::unique_ptr<MailNotifier> mail_;
  std::unique_ptr<AlertDispatcher> alerts_;
  std::unique_ptr<PushSender> pushSender_;
  std::unique_ptr<DesktopNotifier> desktopNotifier_;
  std::unique_ptr<AlertChannels> channels_;
  std::unique_ptr<LogbookHelperProcess> logbookHelper_;
  std::unique_ptr<LogbookFirstQsoCheck> firstQso_;  // the intake's router asks it, so made before
  std::unique_ptr<MainWindowPatrolHost> patrolHost_;
  std::unique_ptr<SpotIntake> intake_;
  std::unique_ptr<platform::DesktopWindows> desktop_;
  std::unique_ptr<RoadsideTables> roadside_;
  std::unique_ptr<CompanionSender> companion_;
  std::unique_ptr<TransferMemory> transferMemory_;
  std::unique_ptr<RigControl> rig_;
  std::unique_ptr<TransferRunner> transfer_;
  std::optional<std::string> waitingTransfer_;
  std::optional<MailAttempt> lastPush_;
  std::unique_ptr<PatrolRunner> runner_;
  std::unique_ptr<FeedSpotRunner> feeds_;
  std::unique_ptr<TForm1> Form1;
  std::unique_ptr<TForm2> Form2;
  std::unique_ptr<MainWindowPatrolListsHost> patrolListsHost_;
  std::unique_ptr<PatrolWindows> patrol_;  // the three TForm4, made after the main window
  std::unique_ptr<MainWindowTelnetHost> telnetHost_;
  std::unique_ptr<TelnetServer> ServerSocket1;
  std::unique_ptr<TForm3> Form3;  // a window of its own, so no parent
  std::unique_ptr<SpotListModel> spotListModel_;  // reads the intake's journal
  std::unique_ptr<TSpotListForm> spotList_;        // a window of its own, like Form3
  bool spotListSyncPending_ = false;
};

}  // namespace tarnwick
