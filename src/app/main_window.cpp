#include "app/main_window.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <stdexcept>
#include <vector>

#include "acquire/fetch_worker.h"
#include "app/ini_file.h"
#include "app/main_window_remote.h"
#include "notify/mail_message.h"
#include "notify/mail_status_window.h"
#include "notify/smtp_sender.h"
#include "notify/sound_player.h"
#include "remote/telnet_server.h"
#include "extract/default_templates.h"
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
  TypingLimit(QLineEdit* edit, size_t limitBytes) : QObject(edit), limitBytes_(limitBytes) {
    current_ = edit->text();
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
      previous_ = current_;
      current_ = text;
    });
    connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
      // textEdited may come before or after textChanged; the text before the edit is the one
      // that differs from the edited text.
      const QString before = current_ == text ? previous_ : current_;
      if (Length(text) <= limitBytes_ || Length(text) <= Length(before)) return;
      const int cursor = edit->cursorPosition() - static_cast<int>(text.size() - before.size());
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

QString WelcomeText() {
  QStringList lines;
  for (std::string_view line : kWelcomeLines)
    lines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  return lines.join('\n');
}

}  // namespace

QString BuildCaptionBase() {
  return QStringLiteral(" Tarnwick ") + QStringLiteral("v3.04") + QStringLiteral("       ") +
         QStringLiteral("(C) Tarnwick 開発チーム  本ソフトは hamlog50.dll を使用しています");
}

TForm1::TForm1(QStringList arguments, std::filesystem::path settingsPath,
               std::unique_ptr<platform::SecretProtection> protection, QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::TForm1>()),
      arguments_(std::move(arguments)),
      settingsPath_(std::move(settingsPath)),
      protection_(protection ? std::move(protection) : platform::MakeUserSecretProtection()),
      urlOpener_([](const QUrl& address) { QDesktopServices::openUrl(address); }) {
  ui_->setupUi(this);
  setMinimumSize(320, 160);

  ui_->Panel6->hide();
  for (QLineEdit* hidden : {ui_->edt_Call, ui_->edt_Freq, ui_->edt_Mode, ui_->edt_Code}) hidden->hide();
  ui_->ImageInternet->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(16, 16));
  ui_->ImageInternet->hide();
  ui_->edtSmtpPASS->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
  for (int marker = 0; marker <= 3; ++marker) SetMarker(marker, false);

  // The designed start text of the log; a first start keeps it as the start-up log text.
  ui_->Memo_Log->setPlainText(WelcomeText());
  ui_->Memo_Log2->setPlainText(WelcomeText());
  startupLogText_ = ui_->Memo_Log->toPlainText();

  SetUpLogViews();
  SetUpTypingLimits();

  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(1000);

  // Before the settings load: a loaded interval arms the runner through its button's handler.
  FetchWorker = std::make_unique<TMyThread1>();
  runner_ = std::make_unique<PatrolRunner>(static_cast<PatrolCycleHost&>(*this), *FetchWorker);
  telnetHost_ = std::make_unique<MainWindowTelnetHost>(*this);
  ServerSocket1 = std::make_unique<TelnetServer>(*telnetHost_);
  connect(ServerSocket1.get(), &TelnetServer::statusChanged, ui_->edtStatus, &QLineEdit::setText);
  sound_ = std::make_unique<SoundPlayer>();
  mail_ = std::make_unique<MailNotifier>();
  Form3 = std::make_unique<TForm3>();
  Form3->Attach(*mail_);
  connect(this, &TForm1::mailStatusRequested, Form3.get(), &TForm3::ShowStatus);
  // Every attempt ends with one mailFinished, in the order they were asked for.
  connect(mail_.get(), &MailNotifier::mailFinished, this, [this] {
    if (mailWaiters_.empty()) return;
    std::function<void()> done = std::move(mailWaiters_.front());
    mailWaiters_.pop_front();
    if (done) done();
  });
  clock_ = [] {
    const QDateTime now = QDateTime::currentDateTime();
    std::tm local{};
    local.tm_year = now.date().year() - 1900;
    local.tm_mon = now.date().month() - 1;
    local.tm_mday = now.date().day();
    local.tm_hour = now.time().hour();
    local.tm_min = now.time().minute();
    local.tm_sec = now.time().second();
    return local;
  };

  ConnectHandlers();
  // The designed state of every control is the settings' default.
  SettingsToControls(settings_);
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::SetUpTypingLimits() {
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
  // "new" acts on the user's own click only; loading and other code set it silently.
  connect(ui_->CheckBox2, &QCheckBox::clicked, this, &TForm1::newBoxClicked);

  connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox1Change);
  connect(ui_->ComboBox2, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox2Change);

  connect(ui_->btnChkUrl1, &QPushButton::clicked, this, &TForm1::btnChkUrl1Click);
  connect(ui_->btnChkUrl2, &QPushButton::clicked, this, &TForm1::btnChkUrl2Click);
  connect(ui_->btnChkUrl3, &QPushButton::clicked, this, &TForm1::btnChkUrl3Click);
  connect(ui_->btnURL1, &QPushButton::clicked, this, &TForm1::btnURL1Click);
  connect(ui_->btnURL2, &QPushButton::clicked, this, &TForm1::btnURL2Click);
  connect(ui_->btnURL3, &QPushButton::clicked, this, &TForm1::btnURL3Click);
  connect(ui_->btnSave, &QPushButton::clicked, this, &TForm1::btnSaveClick);
  connect(ui_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(ui_->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(ui_->btnSoundFile, &QPushButton::clicked, this, &TForm1::btnSoundFileClick);
  connect(ui_->btnSoundTest, &QPushButton::clicked, this, &TForm1::btnSoundTestClick);
  connect(ui_->btnChkMail, &QPushButton::clicked, this, [this] { btnChkMailClick(); });

  for (int list = 1; list <= 3; ++list) {
    connect(ListMemo(list), &QPlainTextEdit::textChanged, this, [this, list] { UpdateListCounter(list); });
    ListMemo(list)->installEventFilter(this);
  }
  for (int marker = 0; marker <= 3; ++marker) MarkerLabel(marker)->installEventFilter(this);
  ui_->Label17->installEventFilter(this);
  for (int minutes = 2; minutes <= 5; ++minutes) IntervalButton(minutes)->installEventFilter(this);

  connect(timer1_, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

void TForm1::FormCreate() {
  std::vector<std::string> arguments;
  for (const QString& argument : arguments_) arguments.push_back(argument.toStdString());
  telnet_ = ParseCommandLine(arguments);

  captionBase_ = BuildCaptionBase();
  setWindowTitle(captionBase_);

  // A reload keeps what the file lacks: the controls' state is the default of every key.
  ControlsToSettings(settings_);
  LoadSettings(IniFile::Load(settingsPath_), settings_, *protection_);
  SettingsToControls(settings_);

  startupLogText_ = ui_->Memo_Log->toPlainText();
  RestoreLog(settings_.log);
  ScrollLogViewsToTop();

  // Every run takes the password of the command line; listening again while listening does
  // nothing, so a reload keeps the connected client.
  ServerSocket1->SetTelnetPassword(telnet_.password);
  if (telnet_.port != 0) ServerSocket1->Listen(telnet_.port);

  for (int list = 1; list <= 3; ++list) UpdateListCounter(list);
  radioDisp1Click();
  SelectLogFilter(settings_.log123);
  startupDone_ = true;
  ApplyListColors();
  CutNumberRanges(settings_);
  FormResize();

  scheduler_.patrolTicks = 0;
  scheduler_.progress = 0;
  ui_->ProgressBar1->setValue(0);
  timer1_->start();
}

bool TForm1::SaveSettings() {
  ControlsToSettings(settings_);
  try {
    IniFile file = IniFile::Load(settingsPath_);
    WriteSettings(settings_, file, *protection_);
    file.Save(settingsPath_);
    return true;
  } catch (const IniWriteError& error) {
    ShowMessageBox(QString::fromStdString(error.what()));
  } catch (const std::exception& error) {
    // The password could not be protected: nothing was written.
    ShowMessageBox(QString::fromStdString(settingsPath_.string()) + QStringLiteral(" に書き込めません\n") +
                   QString::fromStdString(error.what()));
  }
  return false;
}

Settings& TForm1::RunningSettings() {
  ControlsToSettings(settings_);
  return settings_;
}

void TForm1::closeEvent(QCloseEvent* event) {
  emit closeStarting();
  if (!SaveSettings()) {
    // The message box says why; the user can fix it and close again.
    event->ignore();
    return;
  }
  emit closeCompleted();
  timer1_->stop();
  // A fetch still running is cancelled; the thread is joined before the window goes.
  FetchWorker->Terminate();
  event->accept();
}

void TForm1::ShowMessageBox(const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tarnwick"), text, QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void TForm1::BringToFront() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void TForm1::btnChkUrl1Click() {
  RequestCycle(1);
}
void TForm1::btnChkUrl2Click() {
  RequestCycle(2);
}
void TForm1::btnChkUrl3Click() {
  RequestCycle(3);
}

void TForm1::RequestCycle(int url, std::function<void()> done) {
  emit cycleRequested(url);
  runner_->RequestCycle(url, std::move(done));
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
  const QUrl address(text, QUrl::StrictMode);
  const QString scheme = address.scheme().toLower();
  if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
      address.host().isEmpty()) {
    ShowMessageBox(text + QStringLiteral(" はWebブラウザで開けません（http と https のアドレスだけを開きます）"));
    return;
  }
  urlOpener_(address);
}

void TForm1::btnSaveClick() {
  SaveSettings();
}

void TForm1::Button3Click() {
  emit settingsDialogRequested();
}

void TForm1::btnSoundFileClick() {
  sound_->btnSoundFileClick(this, ui_->edtSound->text(), [this](const QString& file) { ui_->edtSound->setText(file); });
}

void TForm1::btnSoundTestClick() {
  emit soundTestRequested();
  sound_->btnSoundTestClick(ui_->edtSound->text());
}

void TForm1::btnChkMailClick(std::function<void()> finished) {
  emit mailTestRequested();
  mailWaiters_.push_back(std::move(finished));
  mail_->btnChkMailClick(MailSettingsFromControls(), patrol_.MailBody.toStdString(), patrol_.NewLineCount,
                         subjectAddition_);
}

MailSettings TForm1::MailSettingsFromControls() const {
  Settings s = settings_;
  ControlsToSettings(s);
  MailSettings mail;
  mail.smtpHost = s.smtpHost;
  mail.port = s.mailPort;
  mail.user = s.smtpUser;
  mail.password = s.smtpPassword;
  mail.authenticate = s.smtpAuth;
  mail.to = s.mailTo;
  mail.from = s.mailFrom;
  mail.fromName = s.mailFromName;
  mail.subject = s.subject;
  return mail;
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
  runner_->SetAutoPatrolArmed(armed);
}

// A double-click on the chosen interval fills the bar: the next tick patrols.
void TForm1::IntervalDoubleClicked(int minutes) {
  if (SelectedInterval() != minutes) return;
  scheduler_.progress = kProgressMaximum;
  ui_->ProgressBar1->setValue(kProgressMaximum);
}

void TForm1::Timer1Timer() {
  if (!firstTickDone_) {
    firstTickDone_ = true;
    emit firstTimerTick();
  }
  SchedulerInput input;
  input.cycleRunning = runner_->Busy() || !ui_->btnChkUrl1->isEnabled() || !ui_->btnChkUrl2->isEnabled() ||
                       !ui_->btnChkUrl3->isEnabled();
  input.autoPatrolArmed = runner_->AutoPatrolArmed();
  input.intervalMinutes = SelectedInterval();
  UrlPatrolSetting urls[3];
  for (int n = 1; n <= 3; ++n) {
    urls[n - 1] = {UrlPatrolled(n), Url(n).toStdString(),
                   ListEnabledForUrl(1, n) || ListEnabledForUrl(2, n) || ListEnabledForUrl(3, n)};
  }
  input.anythingToPatrol = AnythingToPatrol(input.intervalMinutes, urls);
  const SchedulerDecision decision = PatrolSchedulerTick(input, scheduler_);
  ui_->ImageInternet->setVisible(scheduler_.imageVisible);
  ui_->ProgressBar1->setValue(scheduler_.progress);
  if (decision.startPatrol) {
    // The next interval counts from the end of the patrol, whatever ticks came during it.
    runner_->RequestPatrol([this] {
      scheduler_.patrolTicks = 0;
      scheduler_.progress = 0;
      ui_->ProgressBar1->setValue(0);
    });
  }
  setWindowTitle(captionBase_ + QString::fromStdString(CaptionClock(clock_())));
  emit timer1Ticked();
}

int TForm1::SelectedInterval() const {
  for (int minutes = 2; minutes <= 5; ++minutes) {
    if (IntervalButton(minutes)->isChecked()) return minutes;
  }
  return 0;
}

void TForm1::SelectInterval(int minutes) {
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

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  for (int view = 1; view <= 5; ++view) {
    QPlainTextEdit* memo = LogView(view);
    if (watched == memo && event->type() == QEvent::KeyPress) {
      return HandleLogViewKey(memo, static_cast<QKeyEvent*>(event));
    }
    if (watched == memo->viewport() && event->type() == QEvent::MouseButtonDblClick) {
      const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
      emit logViewDoubleClicked(view, memo->cursorForPosition(position).blockNumber());
      return false;
    }
  }
  if (event->type() == QEvent::FocusOut) {
    for (int list = 1; list <= 3; ++list) {
      if (watched == ListMemo(list)) NormalizeLists();
    }
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
      if (watched == ui_->Label13) Label13Click();
      if (watched == ui_->Label10) Label10Click();
      if (watched == ui_->Label11) Label11Click();
      if (watched == ui_->Label12) Label12Click();
    }
  }
  if (event->type() == QEvent::MouseButtonDblClick) {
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
  return boxes.at(static_cast<size_t>(list - 1)).at(static_cast<size_t>(url - 1));
}

QPlainTextEdit* TForm1::ListMemo(int list) const {
  const std::array<QPlainTextEdit*, 3> memos = {ui_->Memo_List1, ui_->Memo_List2, ui_->Memo_List3};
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
  return minutes >= 2 && minutes <= 5 ? buttons[static_cast<size_t>(minutes - 2)] : ui_->radioTimeSel_Off;
}

QRadioButton* TForm1::FilterButton(int filter) const {
  const std::array<QRadioButton*, 5> buttons = {ui_->RadioButton1, ui_->RadioButton2, ui_->RadioButton3,
                                                ui_->RadioButton4, ui_->RadioButton5};
  return buttons.at(static_cast<size_t>(filter));
}

QLabel* TForm1::MarkerLabel(int marker) const {
  const std::array<QLabel*, 4> labels = {ui_->Label13, ui_->Label10, ui_->Label11, ui_->Label12};
  return labels.at(static_cast<size_t>(marker));
}

}  // namespace tarnwick
