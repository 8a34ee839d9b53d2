/*
 * Builds the main window from its designed form and turns its controls into the program's running
 * state. The constructor lays out the widgets, creates the timer, clock and status line, connects
 * the handlers and puts the stored settings into the controls; FormCreate then restores the log
 * and starts the timer, and may run again after StopTimer. Each tick gathers the controls into a
 * scheduler input, and a positive decision asks the patrol runner for a patrol. Other requests
 * leave as signals, or go to the services handed in by reference, which must outlive the window.
 * Reports come back through ShowCycleReport and the status items.
 */
#include "app/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QMenu>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "acquire/cycle_report.h"
#include "acquire/patrol_cycle.h"
#include "app/caption_clock.h"
#include "app/status_line.h"
#include "settings/settings_store.h"
#include "extract/spot_log_model.h"
#include "notify/alert_dispatcher.h"
#include "notify/sound_file_dialog.h"
#include "notify/sound_player.h"
#include "text/shown_text.h"
#include "text/text_utils.h"
#include "ui_main_window.h"

namespace tarnwick {

namespace {

// A documented input limit ("at most 250 characters") limits typing only. A Qt maxLength would
// also cut a longer text loaded from the settings file, so a user edit that makes the text
// longer than the limit is undone instead; shortening an over-long text is always allowed.
// Counted in CP932 bytes, as the edits of the Windows program counted them.
class TypingLimit : public QObject {
 public:
  // The edit is the QObject parent, so it owns the limit and deletes it. Both connections use this
  // object as context and end with it.
  TypingLimit(QLineEdit* edit, size_t limitBytes) : QObject(edit), limitBytes_(limitBytes) {
    current_ = edit->text();
    // Two texts of history are kept because textEdited hands over only the new text, while undoing
    // an edit needs the one before it.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
      previous_ = current_;
      current_ = text;
    });
    connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
      // textEdited may come before or after textChanged; the text before the edit is the one
      // that differs from the edited text.
      const QString before = current_ == text ? previous_ : current_;
      // With a limit of 250, a loaded text of 300 bytes may be cut to 299, since 299 <= 300, but
      // typing it up to 301 is undone. A two-byte character counts as 2, so 125 kanji fill the
      // limit.
      if (Length(text) <= limitBytes_ || Length(text) <= Length(before)) return;
      // Counted in QString units, not in bytes. If two characters are pasted at position 10, the
      // cursor stands at 12 and the text has grown by 2, which gives 10 again.
      const int cursor = edit->cursorPosition() - static_cast<int>(text.size() - before.size());
      // setText emits textChanged but not textEdited, so the undo does not call this handler
      // again. It also moves the cursor to the end, which is why the cursor is set afterwards.
      edit->setText(before);
      edit->setCursorPosition(std::max(0, cursor));
    });
  }

 private:
  static size_t Length(const QString& text) { return Cp932Length(text.toStdString()); }

  size_t limitBytes_;
  QString current_;
  QString previous_;
};

}  // namespace

// Only the notice at the end is translated, so the user's language must be installed before this
// is called. FormCreate keeps the result and the timer appends the clock to it.
QString BuildCaptionBase() {
  // "Tarnwick v3.04" first in every language: the program is found by it (a second start, the
  // Windows check).
  return QStringLiteral(" Tarnwick ") + QStringLiteral("v3.04") + QStringLiteral("       ") +
         QCoreApplication::translate("tarnwick::TForm1", "(C) Tarnwick 開発チーム  本ソフトは hamlog50.dll を使用しています");
}

// The order of the steps matters: setupUi makes the controls that all later steps use, and the
// timer and status line must exist before anything connects to them or places them. FormCreate
// completes the start later, so the timer is not yet running here.
TForm1::TForm1(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      ui_(std::make_unique<Ui::TForm1>()),
      urlOpener_([](const QUrl& address) { return QDesktopServices::openUrl(address); }) {
  ui_->setupUi(this);

  ui_->Panel6->hide();
  for (QLineEdit* hidden : {ui_->edt_Call, ui_->edt_Freq, ui_->edt_Mode, ui_->edt_Code}) hidden->hide();
  ui_->ImageInternet->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(16, 16));
  ui_->ImageInternet->hide();
  // The icon blinks every second while a page is fetched; its place stays reserved, so that the
  // blink moves nothing else in the interval group.
  QSizePolicy iconPolicy = ui_->ImageInternet->sizePolicy();
  iconPolicy.setRetainSizeWhenHidden(true);
  ui_->ImageInternet->setSizePolicy(iconPolicy);
  // The style sheet takes the mask character as a Unicode number; 42 is the asterisk.
  ui_->edtSmtpPASS->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
  for (int marker = 0; marker <= 3; ++marker) SetMarker(marker, false);

  // The log as it stands (the welcome text at a first start); the aligned view shows it as it is
  // until the first rebuild.
  ShowLog();
  ui_->Memo_Log2->setPlainText(ui_->Memo_Log->toPlainText());

  SetUpLogViews();
  SetUpTypingLimits();

  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(1000);

  // Fills a std::tm from Qt's date and time; SetClock can replace it. The weekday, the day of the
  // year and the daylight saving flag stay 0, so users of this clock must not rely on them.
  clock_ = [] {
    const QDateTime now = QDateTime::currentDateTime();
    std::tm local{};
    // std::tm counts years from 1900 and months from 0: March 2024 becomes tm_year 124 and tm_mon
    // 2.
    local.tm_year = now.date().year() - 1900;
    local.tm_mon = now.date().month() - 1;
    local.tm_mday = now.date().day();
    local.tm_hour = now.time().hour();
    local.tm_min = now.time().minute();
    local.tm_sec = now.time().second();
    return local;
  };

  // Below the panels, whether "Config" shows the settings or not; placed by hand like them.
  statusLine_ = new StatusLine(ui_->centralWidget);
  connect(statusLine_, &StatusLine::itemClicked, this, [this](const QString& name) {
    if (name == QLatin1String("mail")) emit mailStatusRequested();
  });

  // Connected before the settings are put into the controls, so that a switch which changes from
  // here on runs its handler.
  ConnectHandlers();
  SettingsToControls(services_.settings.Value());
  setMinimumSize(MinimumClientSize());
}

// Defined here rather than in the header, because unique_ptr needs the complete Ui::TForm1 to
// delete it, and the header only declares that class.
TForm1::~TForm1() = default;

void TForm1::SetUpTypingLimits() {
  // The objects are not leaked: each one belongs to the edit it watches.
  new TypingLimit(ui_->edtSepStart, 250);
  new TypingLimit(ui_->edtSepEnd, 250);
  new TypingLimit(ui_->edtPort, 4);
  new TypingLimit(ui_->edtTo, 250);
  new TypingLimit(ui_->edtFrom, 250);
  new TypingLimit(ui_->edtSubj, 250);
}

void TForm1::ConnectHandlers() {
  // Switches: toggled, so that a change made by code runs the handler as a click would. A
  // radio button's handler runs when it becomes the selected one.
  auto onSelected = [this](QRadioButton* button, void (TForm1::*handler)()) {
    // Choosing another button makes two of them emit toggled, the one that goes off and the one
    // that comes on. Without the check on `selected`, the handler of the button just left would
    // run too.
    connect(button, &QRadioButton::toggled, this, [this, handler](bool selected) {
      if (selected) (this->*handler)();
    });
  };
  onSelected(ui_->radioTimeSel_Off, &TForm1::radioTimeSel_OffClick);
  onSelected(ui_->radioTimeSel_2min, &TForm1::radioTimeSel_2minClick);
  onSelected(ui_->radioTimeSel_3min, &TForm1::radioTimeSel_3minClick);
  onSelected(ui_->radioTimeSel_4min, &TForm1::radioTimeSel_4minClick);
  onSelected(ui_->radioTimeSel_5min, &TForm1::radioTimeSel_5minClick);
  onSelected(ui_->RadioButton1, &TForm1::RadioButton1Click);
  onSelected(ui_->RadioButton2, &TForm1::RadioButton2Click);
  onSelected(ui_->RadioButton3, &TForm1::RadioButton3Click);
  onSelected(ui_->RadioButton4, &TForm1::RadioButton4Click);
  onSelected(ui_->RadioButton5, &TForm1::RadioButton5Click);
  onSelected(ui_->radioDisp1, &TForm1::radioDisp1Click);
  onSelected(ui_->radioDisp2, &TForm1::radioDisp2Click);
  connect(ui_->CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);

  connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox1Change);
  connect(ui_->ComboBox2, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox2Change);

  connect(ui_->btnChkUrl1, &QPushButton::clicked, this, &TForm1::btnChkUrl1Click);
  connect(ui_->btnChkUrl2, &QPushButton::clicked, this, &TForm1::btnChkUrl2Click);
  connect(ui_->btnChkUrl3, &QPushButton::clicked, this, &TForm1::btnChkUrl3Click);
  connect(ui_->btnURL1, &QPushButton::clicked, this, &TForm1::btnURL1Click);
  connect(ui_->btnURL2, &QPushButton::clicked, this, &TForm1::btnURL2Click);
  connect(ui_->btnURL3, &QPushButton::clicked, this, &TForm1::btnURL3Click);
  connect(ui_->btnSave, &QPushButton::clicked, this, &TForm1::btnSaveClick);
  connect(ui_->Button3, &QPushButton::clicked, this, &TForm1::settingsDialogRequested);
  connect(ui_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(ui_->ButtonSpotList, &QPushButton::clicked, this, &TForm1::spotListRequested);
  connect(ui_->btnSoundFile, &QPushButton::clicked, this, &TForm1::btnSoundFileClick);
  connect(ui_->btnSoundTest, &QPushButton::clicked, this, &TForm1::btnSoundTestClick);
  connect(ui_->btnChkMail, &QPushButton::clicked, this, &TForm1::btnChkMailClick);

  for (int list = 1; list <= 3; ++list) {
    connect(ListMemo(list), &QPlainTextEdit::textChanged, this, [this, list] {
      // Moves on at every change, by the user or by code, so that holders of a copy or an index
      // can compare revisions instead of whole texts.
      ++listRevisions_[static_cast<size_t>(list - 1)];
      UpdateListCounter(list);
    });
    ListMemo(list)->installEventFilter(this);
  }
  // A QLabel has no clicked signal, so clicks on the markers are recognised in eventFilter.
  for (int marker = 0; marker <= 3; ++marker) MarkerLabel(marker)->installEventFilter(this);
  ui_->Label17->installEventFilter(this);
  for (int minutes = 2; minutes <= 5; ++minutes) IntervalButton(minutes)->installEventFilter(this);

  connect(timer1_, &QTimer::timeout, this, &TForm1::Timer1Timer);

  connect(&services_.log, &SpotLogModel::changed, this, &TForm1::ShowLog);
  // The views keep showing the welcome text until the next rebuild, which a patrol makes only
  // after its last cycle; the aligned view is emptied at once.
  connect(&services_.log, &SpotLogModel::welcomeTextRemoved, ui_->Memo_Log2, &QPlainTextEdit::clear);
  // ShowLog also changes this memo. The flag tells its changes from the user's, and only the
  // user's mark the log as edited.
  connect(ui_->Memo_Log, &QPlainTextEdit::textChanged, this, [this] {
    if (!showingLog_) logEdited_ = true;
  });
}

// Also used after a settings reload, so each step must bear being repeated: cycle results already
// received are kept, while the patrol interval starts again from zero.
void TForm1::FormCreate() {
  captionBase_ = BuildCaptionBase();
  setWindowTitle(captionBase_);

  const Settings& settings = services_.settings.Value();
  SettingsToControls(settings);
  RestoreLog(settings.log);
  ScrollLogViewsToTop();

  for (int list = 1; list <= 3; ++list) UpdateListCounter(list);
  for (int url = 1; url <= 3; ++url) {
    // Only a URL without a report gets the item without a result; after a reload the last known
    // results stay on the status line.
    if (!lastCycleTexts_.at(static_cast<size_t>(url - 1))) {
      SetStatusItem(UrlStatusItem(url, Url(url).trimmed().toStdString(), std::nullopt, clock_()));
    }
  }
  radioDisp1Click();
  SelectLogFilter(settings.log123);
  startupDone_ = true;
  // Makes the next tick emit firstTimerTick again, after a reload as well as at the first start.
  tickedSinceStart_ = false;
  ApplyListColors();
  FormResize();

  ResetPatrolProgress();
  timer1_->start();
}

void TForm1::StopTimer() {
  timer1_->stop();
}

bool TForm1::SaveSettings() {
  // Save returns an error text on failure and an empty optional on success.
  if (const auto error = services_.settings.Save()) {
    ShowMessageBox(QString::fromStdString(*error));
    return false;
  }
  return true;
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!SaveSettings()) {
    // The message box says why; the user can fix it and close again.
    event->ignore();
    return;
  }
  // Stopped only after a successful save, so a window kept open by a failed save goes on
  // patrolling. main connects closeCompleted to quit through a queued connection, so the event is
  // accepted before the event loop ends.
  timer1_->stop();
  emit closeCompleted();
  event->accept();
}

void TForm1::ShowTelnetStatus(const QString& status) {
  // The server names its socket events by fixed words; the window tells them in its language.
  static const std::array<std::pair<const char*, const char*>, 7> kShownWords = {{
      {"Listen", QT_TR_NOOP("待ち受け")},
      {"Accept", QT_TR_NOOP("接続受付")},
      {"Connect", QT_TR_NOOP("接続")},
      {"Disconnect", QT_TR_NOOP("切断")},
      {"Read", QT_TR_NOOP("受信")},
      {"Write", QT_TR_NOOP("送信")},
      {"Error", QT_TR_NOOP("エラー")},
  }};
  // A status that is not one of the fixed words falls through the loop and is shown unchanged.
  for (const auto& [word, shown] : kShownWords) {
    if (status == QLatin1String(word)) {
      ui_->edtStatus->setText(tr(shown));
      return;
    }
  }
  ui_->edtStatus->setText(status);
}

void TForm1::ShowCycleReport(int url, const CycleReport& report) {
  const std::array<QPushButton*, 3> buttons = {ui_->btnChkUrl1, ui_->btnChkUrl2, ui_->btnChkUrl3};
  QPushButton* button = buttons.at(static_cast<size_t>(url - 1));
  // The clock is read once, so the tooltip, edtStatus, the status item and the stored pair all
  // carry the same time.
  const std::tm now = clock_();
  // The new text replaces the tooltip's second part: "hint\nold" becomes "hint\nnew". Appending to
  // the whole tooltip would make it grow with every cycle.
  const QString text = QString::fromStdString(CycleReportText(report, now));
  // The designed hint stays on the first line.
  button->setToolTip(button->toolTip().section(QLatin1Char('\n'), 0, 0) + QLatin1Char('\n') + text);
  ui_->edtStatus->setText(QStringLiteral("URL%1 %2").arg(url).arg(text));
  lastCycleTexts_.at(static_cast<size_t>(url - 1)) = std::make_pair(report, now);
  SetStatusItem(UrlStatusItem(url, Url(url).trimmed().toStdString(), report, now));
}

void TForm1::ShowStatusText(const QString& text) {
  ui_->edtStatus->setText(text);
}

namespace {

// The place of an item on the status line: the page sources, the feeds, the mail, the rig, then
// the lists' first-QSO sources.
int StatusItemPlace(const std::string& name) {
  // The index is the item's key in statusItems_, for example 5 for "mail". A name that is not
  // listed gets 12, behind all the others, and two such names would share that one place.
  static const std::array<std::string_view, 12> kOrder = {"URL1", "URL2",    "URL3", "F1",  "F2",    "mail",
                                                          "push", "desktop", "rig",  "List1", "List2", "List3"};
  const auto found = std::find(kOrder.begin(), kOrder.end(), name);
  return static_cast<int>(found - kOrder.begin());
}

}  // namespace

void TForm1::SetStatusItem(const StatusItem& item) {
  // The map is sorted by place, so walking through it gives the fixed order however the items
  // arrived.
  statusItems_[StatusItemPlace(item.name)] = item;
  std::vector<StatusItem> items;
  for (const auto& [place, shown] : statusItems_) items.push_back(shown);
  statusLine_->SetItems(items);
  PlaceStatusLine();
}

void TForm1::RemoveStatusItem(const std::string& name) {
  // Nothing was shown under this name, so the line needs neither new items nor a new layout.
  if (statusItems_.erase(StatusItemPlace(name)) == 0) return;
  std::vector<StatusItem> items;
  for (const auto& [place, shown] : statusItems_) items.push_back(shown);
  statusLine_->SetItems(items);
  PlaceStatusLine();
}

// The texts are made again from the stored report and its time, not copied from edtStatus, which
// holds the user's language. sourceTexts lives until the return, so it covers every line made
// here.
std::vector<std::string> TForm1::UrlStateLines() const {
  // Telnet replies are the same in every language.
  const SourceTextsOnly sourceTexts;
  std::vector<std::string> lines;
  for (int url = 1; url <= 3; ++url) {
    const auto& last = lastCycleTexts_.at(static_cast<size_t>(url - 1));
    const std::string text = last ? CycleReportText(last->first, last->second) : UiText("StatusItems", "未確認");
    lines.push_back("URL" + std::to_string(url) + " " + text);
  }
  return lines;
}

// open() returns at once, so callers carry on while the box is still shown. The box must therefore
// live on the heap, and WA_DeleteOnClose frees it when the user closes it.
void TForm1::ShowMessageBox(const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tarnwick"), text, QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void TForm1::BringToFront() {
  // show() alone would leave a minimised window minimised.
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void TForm1::btnChkUrl1Click() {
  emit cycleRequested(1);
}
void TForm1::btnChkUrl2Click() {
  emit cycleRequested(2);
}
void TForm1::btnChkUrl3Click() {
  emit cycleRequested(3);
}

void TForm1::btnURL1Click() {
  OpenUrlOf(1);
}
void TForm1::btnURL2Click() {
  OpenUrlOf(2);
}
void TForm1::btnURL3Click() {
  OpenUrlOf(3);
}

// Only web addresses go to the desktop: handing any text to the shell would also run programs
// and open local files named in a settings file.
void TForm1::OpenUrlOf(int url) {
  const QString text = UrlEdit(url)->text().trimmed();
  if (text.isEmpty()) return;
  // Text without a scheme parses as a relative address with an empty scheme, so it is refused
  // below just as "file" is. Nothing is added to complete it.
  const QUrl address(text, QUrl::StrictMode);
  const QString scheme = address.scheme().toLower();
  if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
      address.host().isEmpty()) {
    ShowMessageBox(tr("%1 はWebブラウザで開けません（http と https のアドレスだけを開きます）").arg(text));
    return;
  }
  if (!urlOpener_(address)) {
    ShowMessageBox(tr("%1 を開けません（Webブラウザが見つからないか、起動できません）").arg(text));
  }
}

void TForm1::btnSaveClick() {
  SaveSettings();
}

void TForm1::btnSoundFileClick() {
  OpenSoundFileDialog(this, ui_->edtSound->text(), services_.sound.SearchFolders(),
                      [this](const QString& file) { ui_->edtSound->setText(file); });
}

void TForm1::btnSoundTestClick() {
  // A test by the user: the sound file as edtSound shows it now.
  services_.settings.Synced();
  services_.alerts.PlaySound();
}

void TForm1::btnChkMailClick() {
  // The controls are read first, so that the mail uses what the window shows now, even if it was
  // never saved.
  services_.settings.Synced();
  services_.alerts.SendMail();
}

void TForm1::radioTimeSel_OffClick() {
  IntervalButtonChosen(false);
}
void TForm1::radioTimeSel_2minClick() {
  IntervalButtonChosen(true);
}
void TForm1::radioTimeSel_3minClick() {
  IntervalButtonChosen(true);
}
void TForm1::radioTimeSel_4minClick() {
  IntervalButtonChosen(true);
}
void TForm1::radioTimeSel_5minClick() {
  IntervalButtonChosen(true);
}

void TForm1::IntervalButtonChosen(bool armed) {
  // "Off" disarms the automatic patrol and any interval arms it; the length itself is not passed
  // on, since each tick reads it from the buttons.
  services_.runner.SetAutoPatrolArmed(armed);
}

// A double-click on the chosen interval fills the bar: the next tick patrols.
void TForm1::IntervalDoubleClicked(int minutes) {
  if (SelectedInterval() != minutes) return;
  // The scheduler's value is the one that counts. Timer1Timer copies it to the bar at every tick,
  // so a change to the bar alone would be overwritten within a second.
  scheduler_.progress = kProgressMaximum;
  ui_->ProgressBar1->setValue(kProgressMaximum);
}

void TForm1::ManualAccess() {
  // With "Off" selected there is no interval to complete, so the request does nothing.
  if (SelectedInterval() != 0) IntervalDoubleClicked(SelectedInterval());
}

// Runs once a second on the user-interface thread. It collects the state of the runner and the
// controls, lets PatrolSchedulerTick update scheduler_, and shows the result; the patrol itself is
// left to the runner.
void TForm1::Timer1Timer() {
  if (!tickedSinceStart_) {
    tickedSinceStart_ = true;
    emit firstTimerTick();
  }
  PatrolRunner& runner = services_.runner;
  SchedulerInput input;
  // A disabled check button counts as a running cycle too, even when the runner is not busy.
  input.cycleRunning = runner.Busy() || !CheckButtonEnabled(1) || !CheckButtonEnabled(2) || !CheckButtonEnabled(3);
  input.autoPatrolArmed = runner.AutoPatrolArmed();
  input.intervalMinutes = SelectedInterval();
  UrlPatrolSetting urls[3];
  for (int n = 1; n <= 3; ++n) {
    // For each URL the scheduler gets its tick box, its address and whether at least one of the
    // three lists uses it.
    urls[n - 1] = {UrlPatrolled(n), Url(n).toStdString(),
                   ListEnabledForUrl(1, n) || ListEnabledForUrl(2, n) || ListEnabledForUrl(3, n)};
  }
  input.anythingToPatrol = AnythingToPatrol(input.intervalMinutes, urls);
  const SchedulerDecision decision = PatrolSchedulerTick(input, scheduler_);
  ui_->ImageInternet->setVisible(scheduler_.imageVisible);
  ui_->ProgressBar1->setValue(scheduler_.progress);
  if (decision.startPatrol) {
    // The next interval counts from the end of the patrol, whatever ticks came during it.
    runner.RequestPatrol([this] { ResetPatrolProgress(); });
  }
  // Built from captionBase_ each time, so the clock replaces the previous one instead of being
  // added behind it.
  setWindowTitle(captionBase_ + QString::fromStdString(CaptionClock(clock_())));
}

void TForm1::ResetPatrolProgress() {
  scheduler_.patrolTicks = 0;
  scheduler_.progress = 0;
  ui_->ProgressBar1->setValue(0);
}

int TForm1::SelectedInterval() const {
  for (int minutes = 2; minutes <= 5; ++minutes) {
    if (IntervalButton(minutes)->isChecked()) return minutes;
  }
  return 0;
}

void TForm1::SelectInterval(int minutes) {
  // An interval of 7 becomes 0, for which IntervalButton returns the "Off" button. If the button
  // is already checked, toggled is not emitted and its handler does not run.
  IntervalButton(minutes >= 2 && minutes <= 5 ? minutes : 0)->setChecked(true);
}

bool TForm1::UrlPatrolled(int url) const {
  return UrlBox(url)->isChecked();
}
QString TForm1::Url(int url) const {
  return UrlEdit(url)->text();
}
bool TForm1::ListEnabledForUrl(int list, int url) const {
  return ListUrlBox(list, url)->isChecked();
}

QString TForm1::StartWord() const {
  return ui_->edtSepStart->text();
}

QString TForm1::EndWord() const {
  return ui_->edtSepEnd->text();
}

void TForm1::SetCheckButtonEnabled(int url, bool enabled) {
  const std::array<QPushButton*, 3> buttons = {ui_->btnChkUrl1, ui_->btnChkUrl2, ui_->btnChkUrl3};
  buttons.at(static_cast<size_t>(url - 1))->setEnabled(enabled);
}

bool TForm1::CheckButtonEnabled(int url) const {
  const std::array<QPushButton*, 3> buttons = {ui_->btnChkUrl1, ui_->btnChkUrl2, ui_->btnChkUrl3};
  return buttons.at(static_cast<size_t>(url - 1))->isEnabled();
}

// Handles what the controls have no signal for: keys in the log views, leaving a list, clicks on
// the markers and double-clicks. Except for the log view keys, the event goes on to the base
// class, so the control still reacts to it in its usual way.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  for (int view = 1; view <= 5; ++view) {
    QPlainTextEdit* memo = LogView(view);
    if (watched == memo && event->type() == QEvent::KeyPress) {
      // The result decides whether the memo sees the key: true means it was used up here.
      return HandleLogViewKey(memo, static_cast<QKeyEvent*>(event));
    }
  }
  if (event->type() == QEvent::FocusOut) {
    for (int list = 1; list <= 3; ++list) {
      // One call covers all three lists, whichever of them was left.
      if (watched == ListMemo(list)) NormalizeLists();
    }
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* label = qobject_cast<QLabel*>(watched);
    // Like a button, a marker counts as clicked only if the left button is released inside it;
    // dragging off the label before the release cancels the click.
    if (label && mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
      if (watched == ui_->Label13) Label13Click();
      if (watched == ui_->Label10) Label10Click();
      if (watched == ui_->Label11) Label11Click();
      if (watched == ui_->Label12) Label12Click();
    }
  }
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (int view = 1; view <= 5; ++view) {
      // Mouse events of a text edit arrive at its viewport, key events at the edit itself, so this
      // compares with the viewport and the key check above with the memo.
      if (watched == LogView(view)->viewport()) TransferLineOf(LogView(view));
    }
    for (int minutes = 2; minutes <= 5; ++minutes) {
      if (watched == IntervalButton(minutes)) IntervalDoubleClicked(minutes);
    }
  }
  if (watched == ui_->Label17 && event->type() == QEvent::MouseButtonDblClick) {
    const Qt::KeyboardModifiers held = static_cast<QMouseEvent*>(event)->modifiers();
    if ((held & Qt::ShiftModifier) && (held & Qt::ControlModifier)) emit mailStatusRequested();
  }
  return QMainWindow::eventFilter(watched, event);
}

// URLs are numbered from 1. For 0 the index wraps to a huge size_t, so at() throws
// std::out_of_range, as it does for 4; the other lookups that use at() behave the same way.
QLineEdit* TForm1::UrlEdit(int url) const {
  const std::array<QLineEdit*, 3> edits = {ui_->edtURL1, ui_->edtURL2, ui_->edtURL3};
  return edits.at(static_cast<size_t>(url - 1));
}

QCheckBox* TForm1::UrlBox(int url) const {
  const std::array<QCheckBox*, 3> boxes = {ui_->chkURL1, ui_->chkURL2, ui_->chkURL3};
  return boxes.at(static_cast<size_t>(url - 1));
}

QCheckBox* TForm1::ListUrlBox(int list, int url) const {
  const std::array<std::array<QCheckBox*, 3>, 3> boxes = {{
      {ui_->chkList1Url1, ui_->chkList1Url2, ui_->chkList1Url3},
      {ui_->chkList2Url1, ui_->chkList2Url2, ui_->chkList2Url3},
      {ui_->chkList3Url1, ui_->chkList3Url2, ui_->chkList3Url3},
  }};
  // The row is the list and the column the URL: list 2 with URL 3 reads [1][2], which is
  // chkList2Url3.
  return boxes.at(static_cast<size_t>(list - 1)).at(static_cast<size_t>(url - 1));
}

// The return type is qualified because inside the class the name ListMemo means this method and
// hides the widget class.
tarnwick::ListMemo* TForm1::ListMemo(int list) const {
  const std::array<tarnwick::ListMemo*, 3> memos = {ui_->Memo_List1, ui_->Memo_List2, ui_->Memo_List3};
  return memos.at(static_cast<size_t>(list - 1));
}

QPlainTextEdit* TForm1::LogView(int view) const {
  const std::array<QPlainTextEdit*, 5> views = {ui_->Memo_Log, ui_->Memo_Log2, ui_->Memo_Log3, ui_->Memo_Log4,
                                                ui_->Memo_Log5};
  return views.at(static_cast<size_t>(view - 1));
}

QRadioButton* TForm1::IntervalButton(int minutes) const {
  const std::array<QRadioButton*, 4> buttons = {ui_->radioTimeSel_2min, ui_->radioTimeSel_3min, ui_->radioTimeSel_4min,
                                                ui_->radioTimeSel_5min};
  // 2 to 5 minutes map to indexes 0 to 3. The range is tested first, so the unchecked [] stays
  // inside the array and every other value, 0 included, gives "Off".
  return minutes >= 2 && minutes <= 5 ? buttons[static_cast<size_t>(minutes - 2)] : ui_->radioTimeSel_Off;
}

QRadioButton* TForm1::FilterButton(int filter) const {
  const std::array<QRadioButton*, 5> buttons = {ui_->RadioButton1, ui_->RadioButton2, ui_->RadioButton3,
                                                ui_->RadioButton4, ui_->RadioButton5};
  // Filters count from 0, unlike lists and URLs, so nothing is subtracted here.
  return buttons.at(static_cast<size_t>(filter));
}

QLabel* TForm1::MarkerLabel(int marker) const {
  // The order follows the marker numbers, not the label names: Label13 comes first because marker
  // 0 is the log's.
  const std::array<QLabel*, 4> labels = {ui_->Label13, ui_->Label10, ui_->Label11, ui_->Label12};
  return labels.at(static_cast<size_t>(marker));
}

}  // namespace tarnwick
