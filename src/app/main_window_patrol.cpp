// TForm1 as the host of the patrol runner: what a cycle reads from the controls and does to them.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "app/main_window.h"
#include "app/spot_pass_settings.h"
#include "notify/mail_message.h"
#include "ui_main_window.h"

namespace tarnwick {

std::string TForm1::UrlText(int n) const { return Url(n).toStdString(); }

bool TForm1::UrlPatrolEnabled(int n) const { return UrlPatrolled(n); }

std::string TForm1::StartWord() const { return ui_->edtSepStart->text().toStdString(); }

std::string TForm1::EndWord() const { return ui_->edtSepEnd->text().toStdString(); }

// Buttons are numbered from 1, so n must be 1 to 3. With n = 0 the cast wraps to a huge index, and
// at() throws std::out_of_range instead of reading outside the array.
void TForm1::SetCheckButtonEnabled(int n, bool enabled) {
  const std::array<QPushButton*, 3> buttons = {ui_->btnChkUrl1, ui_->btnChkUrl2, ui_->btnChkUrl3};
  buttons.at(static_cast<size_t>(n - 1))->setEnabled(enabled);
}

void TForm1::ResetPatrolProgress() {
  scheduler_.patrolTicks = 0;
  scheduler_.progress = 0;
  ui_->ProgressBar1->setValue(0);
}

SpotPassInput TForm1::SpotPassInputFor(int n) const {
  Settings settings = settings_;
  ControlsToSettings(settings);
  std::vector<std::string> log;
  for (const QString& line : LogLines()) log.push_back(line.toStdString());
  return SpotPassInputFromSettings(settings, n, std::move(log));
}

// New lines go above the existing log: new lines A, B and a log holding C give A, B, C. When the
// welcome text was removed the old lines are not appended, so the log then holds the new lines
// alone.
void TForm1::ApplySpotPass(const SpotPassResult& result) {
  QStringList lines;
  for (const std::string& line : result.newLogLines) lines << QString::fromStdString(line);
  if (result.welcomeRemoved) {
    // The views keep showing the welcome text until the next rebuild, which a patrol makes
    // only after its last cycle.
    ui_->Memo_Log2->clear();
  } else {
    lines << LogLines();
  }
  SetLogLines(lines);
  // Marker 0 belongs to the log, 1 to 3 to the lists. Flags only light markers here; an unset flag
  // leaves a marker as it was.
  if (result.markers.log) SetMarker(0, true);
  for (int list = 1; list <= 3; ++list) {
    if (result.markers.lists[static_cast<size_t>(list - 1)]) SetMarker(list, true);
  }
}

bool TForm1::AlertEnabled() const { return ui_->chkAlert->isChecked(); }

bool TForm1::MailEnabled() const { return ui_->chkMail->isChecked(); }

void TForm1::PlayAlertSound() { btnSoundTestClick(); }

// Body, count and subject addition are stored before the signal and the click handler run, so code
// reached from either finds the values of this alert, not those of the one before.
void TForm1::SendAlertMail(const std::vector<std::string>& newLines, const std::string& subjectAddition) {
  QStringList lines;
  for (const std::string& line : newLines) lines << QString::fromStdString(line);
  // The converted body is ISO-2022-JP, which is 7-bit.
  patrol_.MailBody = QString::fromLatin1(MailBodyFor(newLines));
  patrol_.NewLineCount = static_cast<int>(lines.size());
  subjectAddition_ = subjectAddition;
  emit alertMailRequested(lines, QString::fromStdString(subjectAddition));
  btnChkMailClick();
}

// Trimming comes before the rebuild so that the views show the shortened log, and scrolling comes
// last so that it acts on the new contents.
void TForm1::TrimLogAndRefreshViews() {
  TrimLog();
  RebuildLogViews();
  ScrollLogViewsToTop();
}

bool TForm1::IntervalChosen() const { return SelectedInterval() != 0; }

}  // namespace tarnwick
