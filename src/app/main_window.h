#pragma once
// TForm1, the main window, built from main_window.ui whose object names are the controls'
// documented names (chkURL1, Memo_Log2, radioTimeSel_2min, ...). The controls are the running
// state: a remote command ticks the very box a user would click, and the box's own handler does
// the work, so check boxes and radio buttons run their handlers on `toggled`, whether a user or
// code changes them. The few handlers that act on a user's own click only connect to `clicked`.
//
// The window creates no service: the application object gives it the settings store, the spot
// log, the patrol runner and the alert dispatcher, and wires what it asks for by signal. The
// window shows the settings that its controls show (ControlsToSettings is the store's controls
// reader) and the spot log (Memo_Log follows the model; the derived views are rebuilt from it).
//
// Files: main_window.cpp (lifecycle, handlers, Timer1), main_window_settings.cpp (settings <->
// controls), main_window_logs.cpp (log views, markers, copy), main_window_layout.cpp (fonts,
// panels, colours), main_window_lists.cpp (list counters and TAB normalising). Adapters beside the
// window let runtime objects work its controls: MainWindowPatrolHost (main_window_patrol_host.h)
// and MainWindowTelnetHost (main_window_remote.h).
//
// User-interface thread only. Message boxes are non-modal (QMessageBox::open), titled "Tarnwick".
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "acquire/patrol_scheduler.h"
#include "app/status_items.h"
#include "settings/settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QAction;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QTimer;
class QUrl;

namespace Ui {
class TForm1;
}

namespace tarnwick {

class ListMemo;
class StatusLine;

class SettingsStore;
class SpotLogModel;
class PatrolRunner;
class AlertDispatcher;
class SoundPlayer;
struct CycleReport;

// What the main window is given to show and to work.
struct MainWindowServices {
  SettingsStore& settings;
  SpotLogModel& log;
  PatrolRunner& runner;
  AlertDispatcher& alerts;
  const SoundPlayer& sound;
};

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  // The controls start in the state of the store's running settings.
  explicit TForm1(MainWindowServices services, QWidget* parent = nullptr);
  ~TForm1() override;

  // The window's part of the start routine, after the settings were loaded into the store:
  // caption, controls, saved log, views, filter, colours, Timer1. Run again by a settings reload
  // (StopTimer first).
  void FormCreate();
  void StopTimer();

  // Writes the settings file (the store reads the controls first). On failure shows
  // "<path> に書き込めません" and returns false.
  bool SaveSettings();
  // The store's controls reader: the settings this window's controls show, and the log (after
  // taking in the user's own edits of Memo_Log). The store's running value is its one target: a
  // list is copied into it only when the list changed since the last copy.
  void ControlsToSettings(Settings& settings);

  const QString& CaptionBase() const { return captionBase_; }
  bool StartupDone() const { return startupDone_; }
  // PatrolTicks, ProgressBar1's value and the activity blink.
  const SchedulerState& Scheduler() const { return scheduler_; }
  // PatrolTicks and ProgressBar1 back to 0: the next interval counts from now.
  void ResetPatrolProgress();
  // The local time shown in the caption; replaceable for tests.
  using Clock = std::function<std::tm()>;
  void SetClock(Clock clock) { clock_ = std::move(clock); }
  QTimer* Timer1() const { return timer1_; }
  // PopupMenu1 of the five log memos; its entries work on the memo it was opened over.
  QMenu* PopupMenu1() const { return popupMenu1_; }

  // --- state of the controls -------------------------------------------------------------
  // 0 for "Off", else the minutes of the chosen interval (2..5).
  int SelectedInterval() const;
  // "手動アクセス" of a patrol window: the patrol bar at its maximum, so the next tick patrols.
  void ManualAccess();
  // Selects the interval button of `minutes` (2..5); any other value selects "Off".
  void SelectInterval(int minutes);
  bool UrlPatrolled(int url) const;                 // chkURL1..chkURL3
  QString Url(int url) const;                       // edtURL1..edtURL3
  bool ListEnabledForUrl(int list, int url) const;  // chkList<list>Url<url>
  QString ListText(int list) const;                 // Memo_List1..Memo_List3, lines joined by "\n"
  // Counts the changes of a list memo: whoever keeps something built from a list (its index, its
  // copy in the settings) rebuilds it only when this has moved on.
  std::uint64_t ListRevision(int list) const { return listRevisions_.at(static_cast<size_t>(list - 1)); }
  void SetListText(int list, const QString& text);
  QString StartWord() const;  // edtSepStart
  QString EndWord() const;    // edtSepEnd
  // btnChkUrl1..btnChkUrl3.
  void SetCheckButtonEnabled(int url, bool enabled);
  bool CheckButtonEnabled(int url) const;
  // k of the aligned views: the number chosen in ComboBox1.
  int AlignedColumns() const;
  // 0 "All", 1..3 one list, 4 "123": the selected filter button.
  int LogFilter() const;
  // The font of the five log views (also for the patrol list windows).
  QFont LogFont() const;

  // --- log ----------------------------------------------------------------------------------
  // Lines of Memo_Log as shown, top line first; a line break at the very end starts no line.
  QStringList LogLines() const;
  // Lines of Memo_Log (1) or of the derived views Memo_Log2..Memo_Log5 (2..5).
  QStringList ViewLines(int view) const;
  // Scrolls Memo_Log (with `includeRawLog`) and Memo_Log2..Memo_Log5 to their top-left corners.
  void ScrollLogViewsToTop(bool includeRawLog = true);
  // Rebuilds Memo_Log2..Memo_Log5 from the spot log; caret and selection stay on their lines.
  // Skipped while the log still shows the welcome text.
  void RebuildLogViews();
  // Shows the view of the chosen display mode and filter, or the three list views stacked.
  void ApplyLogLayout();
  // Marker 0 is the log's (Label13 with the "All" and "123" buttons), 1..3 those of the lists
  // (Label10..Label12 with the "1", "2", "3" buttons).
  void SetMarker(int marker, bool red);
  bool MarkerIsRed(int marker) const;
  // Every TAB of the three lists becomes one space and every character what CP932 makes of it
  // ("〜" becomes "～"), edited in place so that caret, selection, scroll position and undo
  // history stay. Run when a list is left and before every cycle, on the lists changed since.
  void NormalizeLists();

  // Hands a web address to the user's browser (QDesktopServices); false when no browser took it.
  // Replaceable for tests.
  using UrlOpener = std::function<bool(const QUrl&)>;
  void SetUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }

  // A non-modal message box titled "Tarnwick".
  void ShowMessageBox(const QString& text);
  // Brings the window to the top when a second start of the program asks for it.
  void BringToFront();
  // edtStatus: the telnet server's status word.
  void ShowTelnetStatus(const QString& status);
  // The last cycle of URL n, with the local time: under the hint of btnChkUrln's tooltip, and in
  // edtStatus as "URLn <text>". This is where a failed fetch or a page without spots shows.
  void ShowCycleReport(int url, const CycleReport& report);
  // edtStatus: a word from another service (the transfer).
  void ShowStatusText(const QString& text);
  // The status line at the bottom, always shown: an item per source and part, kept in a fixed
  // order (URL1..URL3, F1, F2, mail, rig, List1..List3); an item of the same name is replaced.
  void SetStatusItem(const StatusItem& item);
  void RemoveStatusItem(const std::string& name);
  const StatusLine& StatusBarLine() const { return *statusLine_; }
  // One line per URL with its last check, as edtStatus showed it ("URL1 09:40:12 OK, 25 spots"),
  // or "URLn not checked"; for the telnet "R".
  std::vector<std::string> UrlStateLines() const;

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
  void btnSoundFileClick();
  // Plays the alert sound.
  void btnSoundTestClick();
  // Sends the alert mail of the last new lines (a test mail when there are none).
  void btnChkMailClick();
  void menu_CopyClick();
  void menu_AllClick();
  void menu_ReplaceClick();
  void menu_AppendClick();
  void newN1Click();
  void PopupMenu1Popup();
  // CheckBox2, "new".
  bool NewBox() const;
  void SetNewBox(bool ticked);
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
  // Label17 double-clicked with Shift and Ctrl held, or the status line's mail item clicked.
  void mailStatusRequested();
  // The first tick of Timer1 after the start routine (where the rig's port is opened).
  void firstTimerTick();
  // The log views were rebuilt (the newest lines go to the patrol lists while "new" is ticked).
  void logViewsRebuilt();
  // "巡回リストを置換" / "巡回リストに追加": the chosen lines of the focused log view.
  void patrolPlacementRequested(const QStringList& lines, bool append);
  // The spot window was asked for (its button beside "CLR" or the log views' menu).
  void spotListRequested();
  // "new" ticked or cleared by the user (the box or its menu entry).
  void newBoxClicked(bool ticked);
  // Button3, "1'st QSO": the settings dialog.
  void settingsDialogRequested();
  // A log line chosen for the logging program (a double-click in a log view), its columns
  // separated by blanks.
  void transferRequested(const QString& line);
  // Closing, after a successful save (the fetch worker is stopped). A failed save keeps the
  // window open and emits nothing.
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
  tarnwick::ListMemo* ListMemo(int list) const;
  QPlainTextEdit* LogView(int view) const;  // 1 Memo_Log, 2..5 Memo_Log2..Memo_Log5
  QRadioButton* IntervalButton(int minutes) const;
  QRadioButton* FilterButton(int filter) const;
  QLabel* MarkerLabel(int marker) const;

  void ConnectHandlers();
  void SetUpLogViews();
  void SetUpTypingLimits();

  // main_window_settings.cpp
  void SettingsToControls(const Settings& settings);
  void RestoreWindowGeometry(const Settings& settings);
  void SelectLogFilter(int log123);

  // main_window_logs.cpp
  void RestoreLog(const std::string& savedLog);
  // Memo_Log follows the spot log.
  void ShowLog();
  // The user's own edits of Memo_Log go into the spot log.
  void CommitLogEdits();
  void LogFilterChosen();
  void DisplayModeChosen();
  QPlainTextEdit* CopyTarget() const;
  bool HandleLogViewKey(QPlainTextEdit* view, QKeyEvent* event);
  void PlaceFromFocusedView(bool append);
  // Double-clicks of the log views: the caret's line goes to the logging program.
  void Memo_LogDblClick();
  void Memo_Log2DblClick();
  void Memo_Log3DblClick();
  void Memo_Log4DblClick();
  void Memo_Log5DblClick();
  void TransferCaretLine(QPlainTextEdit* view);
  // The double-click handler of `view`: a double-click and Enter both end here.
  void TransferLineOf(QPlainTextEdit* view);

  // main_window_layout.cpp
  void ApplyListColors();
  // The height the status line takes at the window's width; the panels end above it.
  int StatusLineHeight() const;
  // Places the status line at the bottom; when its height changed, the panels follow.
  void PlaceStatusLine();
  // The smallest client area at which every control shown stays usable: with "Config" ticked
  // the settings panels need their room, without it the log views only the control row.
  QSize MinimumClientSize() const;

  // main_window_lists.cpp
  void UpdateListCounter(int list);

  void IntervalButtonChosen(bool armed);
  void IntervalDoubleClicked(int minutes);
  void OpenUrlOf(int url);

  MainWindowServices services_;
  std::unique_ptr<Ui::TForm1> ui_;
  StatusLine* statusLine_ = nullptr;
  // The status line's items by their place on it.
  std::map<int, StatusItem> statusItems_;
  // The last cycle report of each URL and when it came: edtStatus shows its text in the user's
  // language, the telnet "R" reply makes it again in the source texts.
  std::array<std::optional<std::pair<CycleReport, std::tm>>, 3> lastCycleTexts_;
  QString captionBase_;
  bool startupDone_ = false;
  // Memo_Log is being set from the spot log, not edited.
  bool showingLog_ = false;
  // Memo_Log was edited since it last showed the spot log.
  bool logEdited_ = false;
  // Timer1 has ticked since the start routine last ran.
  bool tickedSinceStart_ = false;
  std::array<std::uint64_t, 3> listRevisions_ = {1, 1, 1};
  // The revisions last normalised and last copied into the settings.
  std::array<std::uint64_t, 3> normalizedRevisions_ = {};
  std::array<std::uint64_t, 3> copiedRevisions_ = {};
  QTimer* timer1_ = nullptr;
  QMenu* popupMenu1_ = nullptr;
  // The memo the pop-up menu was opened over; the menu's actions work on it.
  QPlainTextEdit* popupTarget_ = nullptr;
  QFont logFontBase_;
  QAction* menuReplace_ = nullptr;
  QAction* menuAppend_ = nullptr;
  QAction* newN1_ = nullptr;
  UrlOpener urlOpener_;
  SchedulerState scheduler_;
  Clock clock_;
};

// " Tarnwick v3.04" followed by seven spaces and the notice naming the rights holder.
QString BuildCaptionBase();

// A 32-bit colour value of the settings file: 0x00BBGGRR, or a system colour when the top byte
// is 0xFF (its low byte is the index, so 0xFF000005 is the window background). `palette`
// supplies the system colours.
QColor ColorFromSetting(int value, const QPalette& palette);

}  // namespace tarnwick
