#pragma once
// TForm1, the main window, built from main_window.ui whose object names are the controls'
// documented names (chkURL1, Memo_Log2, radioTimeSel_2min, ...). The controls are the running
// state: a remote command ticks the very box a user would click, and the box's own handler does
// the work, so check boxes and radio buttons run their handlers on `toggled`, whether a user or
// code changes them. The few handlers that act on a user's own click only connect to `clicked`.
//
// The window keeps one Settings value: FormCreate loads the settings file into it and copies it
// into the controls; SaveSettings copies the controls back and writes the file. Fields that no
// control of this window shows (the logbook blocks, the rig, the companion) live only there.
//
// Files: main_window.cpp (lifecycle, handlers), main_window_settings.cpp (Settings <-> controls),
// main_window_logs.cpp (log views, markers, copy), main_window_layout.cpp (fonts, panels,
// colours), main_window_lists.cpp (list counters and TAB normalising).
//
// User-interface thread only. Message boxes are non-modal (QMessageBox::open), titled "Tarnwick".
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <filesystem>
#include <functional>
#include <ctime>
#include <deque>
#include <memory>

#include "acquire/patrol_cycle.h"
#include "acquire/patrol_scheduler.h"
#include "app/command_line.h"
#include "app/settings.h"
#include "platform/secret_protection.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QTimer;
class QUrl;

namespace Ui {
class TForm1;
}

namespace tarnwick {

class TMyThread1;
class TelnetServer;
class MainWindowTelnetHost;
class SoundPlayer;
class MailNotifier;
class TForm3;
struct MailSettings;

// Main-window state handed to the mail sender. AutoPatrolArmed and BatchPatrol belong to the
// patrol runner (AutoPatrolArmed(), Runner()), PatrolTicks to the scheduler (Scheduler()).
struct PatrolState {
  int NewLineCount = 0;  // lines the last cycle or patrol added, for the mail
  QString MailBody;      // the new lines, for the mail
};

// The window is the patrol runner's host: a cycle reads and works the very controls a user sees
// (main_window_patrol.cpp).
class TForm1 : public QMainWindow, private PatrolCycleHost {
  Q_OBJECT
 public:
  // The log keeps at most this many lines after a cycle and after a restore.
  static constexpr int kLogLineLimit = 200;

  // `protection` recovers and protects the stored SMTP password; null means the store of the
  // user running the program.
  TForm1(QStringList arguments, std::filesystem::path settingsPath,
         std::unique_ptr<platform::SecretProtection> protection = nullptr, QWidget* parent = nullptr);
  ~TForm1() override;

  // The start routine: command line, caption, settings, saved log, views, filter, colours,
  // Timer1. Run once by the constructor and again by a settings reload (stop Timer1 first).
  void FormCreate();

  // Copies the controls into the settings and writes the settings file. On failure shows
  // "<path> に書き込めません" and returns false.
  bool SaveSettings();

  // The running settings, with the state of this window's controls copied in first. Change
  // the fields that a control of this window shows through that control.
  Settings& RunningSettings();

  const QString& CaptionBase() const { return captionBase_; }
  const TelnetOptions& Telnet() const { return telnet_; }
  const std::filesystem::path& SettingsPath() const { return settingsPath_; }
  // Memo_Log as FormCreate found it before restoring the saved log (the welcome text at a first
  // start). While the log still equals it, the derived views are not rebuilt.
  const QString& StartupLogText() const { return startupLogText_; }
  bool StartupDone() const { return startupDone_; }
  PatrolState& Patrol() { return patrol_; }
  // Runs the patrol cycles and patrols, one at a time; every request waits its turn.
  PatrolRunner& Runner() { return *runner_; }
  bool AutoPatrolArmed() const { return runner_->AutoPatrolArmed(); }
  // PatrolTicks, ProgressBar1's value and the activity blink.
  const SchedulerState& Scheduler() const { return scheduler_; }
  // One cycle of URL n, as the check-URL button runs it; `done` runs when it has ended, after a
  // cycle or patrol already running (a telnet "T U1" during a patrol waits for it).
  void RequestCycle(int url, std::function<void()> done = {});
  // The telnet command server (ServerSocket1); listening when the command line named a port.
  TelnetServer& TelnetListener() { return *ServerSocket1; }
  // The alert mail sender and its status window (shown by Label17 with Shift and Ctrl held).
  MailNotifier& Mail() { return *mail_; }
  TForm3& MailStatusWindow() { return *Form3; }
  // The local time shown in the caption; replaceable for tests.
  using Clock = std::function<std::tm()>;
  void SetClock(Clock clock) { clock_ = std::move(clock); }
  QTimer* Timer1() const { return timer1_; }
  // PopupMenu1 of the five log memos; its entries work on the memo it was opened over.
  QMenu* PopupMenu1() const { return popupMenu1_; }

  // --- state of the controls -------------------------------------------------------------
  // 0 for "Off", else the minutes of the chosen interval (2..5).
  int SelectedInterval() const;
  // Selects the interval button of `minutes` (2..5); any other value selects "Off".
  void SelectInterval(int minutes);
  bool UrlPatrolled(int url) const;                 // chkURL1..chkURL3
  QString Url(int url) const;                       // edtURL1..edtURL3
  bool ListEnabledForUrl(int list, int url) const;  // chkList<list>Url<url>
  QString ListText(int list) const;                 // Memo_List1..Memo_List3, lines joined by "\n"
  void SetListText(int list, const QString& text);
  // k of the aligned views: the number chosen in ComboBox1.
  int AlignedColumns() const;
  // 0 "All", 1..3 one list, 4 "123": the selected filter button.
  int LogFilter() const;
  // The font of the five log views (also for the patrol list windows).
  QFont LogFont() const;

  // --- log ----------------------------------------------------------------------------------
  // Lines of Memo_Log, top line first; a line break at the very end starts no line.
  QStringList LogLines() const;
  // Replace the log; the derived views follow at the next RebuildLogViews.
  void SetLogLines(const QStringList& lines);
  // Text with "\r\n", "\r" or "\n" between lines.
  void SetLogText(const QString& text);
  // Lines of Memo_Log (1) or of the derived views Memo_Log2..Memo_Log5 (2..5).
  QStringList ViewLines(int view) const;
  // Deletes lines from the end while Memo_Log has more than kLogLineLimit.
  void TrimLog();
  // Scrolls Memo_Log (with `includeRawLog`) and Memo_Log2..Memo_Log5 to their top-left corners.
  void ScrollLogViewsToTop(bool includeRawLog = true);
  // Rebuilds Memo_Log2..Memo_Log5 from Memo_Log; caret and selection stay on their lines.
  void RebuildLogViews();
  // Shows the view of the chosen display mode and filter, or the three list views stacked.
  void ApplyLogLayout();
  // Marker 0 is the log's (Label13 with the "All" and "123" buttons), 1..3 those of the lists
  // (Label10..Label12 with the "1", "2", "3" buttons).
  void SetMarker(int marker, bool red);
  bool MarkerIsRed(int marker) const;
  // Every TAB of the three lists becomes one space, edited in place so that caret, selection,
  // scroll position and undo history stay.
  void NormalizeLists() override;

  // Hands a web address to the user's browser (QDesktopServices); replaceable for tests.
  using UrlOpener = std::function<void(const QUrl&)>;
  void SetUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }

  // A non-modal message box titled "Tarnwick".
  void ShowMessageBox(const QString& text);
  // Brings the window to the top when a second start of the program asks for it.
  void BringToFront();

 public slots:
  // Handlers, named after their control and event.
  void btnChkUrl1Click();
  void btnChkUrl2Click();
  void btnChkUrl3Click();
  void btnURL1Click();
  void btnURL2Click();
  void btnURL3Click();
  void btnSaveClick();
  void Button1Click();  // "CLR"
  void Button3Click();  // "1'st QSO"
  void btnSoundFileClick();
  // Plays the alert sound.
  void btnSoundTestClick();
  // Sends the alert mail of the last new lines (a test mail when there are none); `finished`
  // runs when the attempt has ended.
  void btnChkMailClick(std::function<void()> finished = {});
  void menu_CopyClick();
  void menu_AllClick();
  void ComboBox1Change();
  void ComboBox2Change();
  void CheckBox1Click();
  void radioDisp1Click();
  void radioDisp2Click();
  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();
  void RadioButton4Click();
  void RadioButton5Click();
  void radioTimeSel_OffClick();
  void radioTimeSel_2minClick();
  void radioTimeSel_3minClick();
  void radioTimeSel_4minClick();
  void radioTimeSel_5minClick();
  void Label10Click();
  void Label11Click();
  void Label12Click();
  void Label13Click();
  void Timer1Timer();
  void FormResize();
  void Panel1Resize();
  void Panel3Resize();
  void Panel4Resize();

 signals:
  // btnChkUrl1..3 (and whoever calls their handlers) asked for one patrol cycle of URL n.
  void cycleRequested(int url);
  // A cycle or patrol logged new lines and the alert mail is on: the lines (top first) and the
  // first-QSO addition of the subject. Patrol().MailBody and NewLineCount hold them too.
  void alertMailRequested(const QStringList& newLines, const QString& subjectAddition);
  // The first tick of Timer1 in this run (the rig's serial port opens then).
  void firstTimerTick();
  void settingsDialogRequested();
  void soundTestRequested();
  void mailTestRequested();
  // Label17 double-clicked with Shift and Ctrl held.
  void mailStatusRequested();
  // The user clicked the "new" box (CheckBox2); code setting the box does not emit this.
  void newBoxClicked(bool ticked);
  // A rebuild ended while "new" is ticked: the newest lines go to the patrol lists.
  void selectNewestLinesRequested();
  // A double-click on Memo_Log (view 1) or Memo_Log2..Memo_Log5 (2..5), on line `line` (0-based).
  void logViewDoubleClicked(int view, int line);
  // The log views' font changed; the patrol list windows follow with `itemHeight` pixels.
  void logFontChanged(const QFont& font, int itemHeight);
  void timer1Ticked();
  // Closing: before the settings are saved (patrol windows store their geometry, the serial
  // port closes) and after a successful save (tables released, fetch worker stopped). A failed
  // save keeps the window open and emits no closeCompleted.
  void closeStarting();
  void closeCompleted();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Controls by number.
  QLineEdit* UrlEdit(int url) const;
  QCheckBox* UrlBox(int url) const;
  QCheckBox* ListUrlBox(int list, int url) const;
  QPlainTextEdit* ListMemo(int list) const;
  QPlainTextEdit* LogView(int view) const;  // 1 Memo_Log, 2..5 Memo_Log2..Memo_Log5
  QRadioButton* IntervalButton(int minutes) const;
  QRadioButton* FilterButton(int filter) const;
  QLabel* MarkerLabel(int marker) const;

  void ConnectHandlers();
  void SetUpLogViews();
  void SetUpTypingLimits();

  // main_window_settings.cpp
  void SettingsToControls(const Settings& settings);
  void ControlsToSettings(Settings& settings) const;
  void RestoreWindowGeometry(const Settings& settings);
  void SelectLogFilter(int log123);

  // main_window_logs.cpp
  void RestoreLog(const std::string& savedLog);
  void LogFilterChosen();
  void DisplayModeChosen();
  QPlainTextEdit* CopyTarget() const;
  bool HandleLogViewKey(QPlainTextEdit* view, QKeyEvent* event);

  // main_window_layout.cpp
  void ApplyListColors();

  // main_window_lists.cpp
  void UpdateListCounter(int list);

  void IntervalButtonChosen(bool armed);
  void IntervalDoubleClicked(int minutes);

  // PatrolCycleHost (main_window_patrol.cpp)
  std::string UrlText(int n) const override;
  bool UrlPatrolEnabled(int n) const override;
  std::string StartWord() const override;
  std::string EndWord() const override;
  void SetCheckButtonEnabled(int n, bool enabled) override;
  void ResetPatrolProgress() override;
  SpotPassInput SpotPassInputFor(int n) const override;
  void ApplySpotPass(const SpotPassResult& result) override;
  bool AlertEnabled() const override;
  bool MailEnabled() const override;
  void PlayAlertSound() override;
  void SendAlertMail(const std::vector<std::string>& newLines, const std::string& subjectAddition) override;
  void TrimLogAndRefreshViews() override;
  bool IntervalChosen() const override;
  void OpenUrlOf(int url);

  std::unique_ptr<Ui::TForm1> ui_;
  QStringList arguments_;
  std::filesystem::path settingsPath_;
  std::unique_ptr<platform::SecretProtection> protection_;
  Settings settings_;
  TelnetOptions telnet_;
  QString captionBase_;
  QString startupLogText_;
  bool startupDone_ = false;
  PatrolState patrol_;
  QTimer* timer1_ = nullptr;
  QMenu* popupMenu1_ = nullptr;
  // The memo the pop-up menu was opened over; the menu's actions work on it.
  QPlainTextEdit* popupTarget_ = nullptr;
  QFont logFontBase_;
  UrlOpener urlOpener_;
  // Declared after everything the worker's and runner's lifetimes depend on.
  std::unique_ptr<TMyThread1> FetchWorker;
  std::unique_ptr<PatrolRunner> runner_;
  SchedulerState scheduler_;
  bool firstTickDone_ = false;
  Clock clock_;
  std::unique_ptr<MainWindowTelnetHost> telnetHost_;
  std::unique_ptr<TelnetServer> ServerSocket1;
  std::unique_ptr<SoundPlayer> sound_;
  std::unique_ptr<MailNotifier> mail_;
  std::unique_ptr<TForm3> Form3;  // a window of its own, so no parent
  std::string subjectAddition_;   // of the last alert, for a mail sent again by hand
  // Mail attempts asked for and not yet ended, with what to run when each has ended.
  std::deque<std::function<void()>> mailWaiters_;
  MailSettings MailSettingsFromControls() const;
};

// " Tarnwick v3.04" followed by seven spaces and the notice naming the rights holder.
QString BuildCaptionBase();

// A 32-bit colour value of the settings file: 0x00BBGGRR, or a system colour when the top byte
// is 0xFF (its low byte is the index, so 0xFF000005 is the window background). `palette`
// supplies the system colours.
QColor ColorFromSetting(int value, const QPalette& palette);

}  // namespace tarnwick
