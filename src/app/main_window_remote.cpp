#include "app/main_window_remote.h"

#include <QCheckBox>

#include "acquire/patrol_cycle.h"
#include "app/main_window.h"
#include "acquire/feed_spot_runner.h"
#include "settings/settings_store.h"
#include "extract/spot_log_model.h"
#include "notify/alert_dispatcher.h"
#include "text/shown_text.h"
#include "text/text_utils.h"

namespace tarnwick {

// The name must match the object name in the form exactly. A missing box throws, so callers can
// use the pointer without a null test.
QCheckBox* MainWindowTelnetHost::Box(const QString& name) const {
  auto* box = window_.findChild<QCheckBox*>(name);
  if (!box) throw std::logic_error("no check box " + name.toStdString());
  return box;
}

std::vector<std::string> MainWindowTelnetHost::ListLines(int list) const {
  return MemoLines(window_.ListText(list).toStdString());
}

// Lines are joined without a trailing line break, so A and B become "A\nB" and an empty vector
// empties the list.
void MainWindowTelnetHost::SetListLines(int list, const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << QString::fromStdString(line);
  window_.SetListText(list, text.join(QChar('\n')));
  settings_.Synced();
}

std::vector<std::string> MainWindowTelnetHost::AlignedLogLines() const {
  return log_.Log().AlignedLines(window_.AlignedColumns());
}

bool MainWindowTelnetHost::UrlPatrolled(int url) const { return window_.UrlPatrolled(url); }

void MainWindowTelnetHost::SetUrlPatrolled(int url, bool ticked) {
  // Url 2 gives "chkURL2". A box already in the wanted state emits no toggled signal, so repeating
  // a command does not run such a handler again.
  Box(QStringLiteral("chkURL%1").arg(url))->setChecked(ticked);
  settings_.Synced();
}

bool MainWindowTelnetHost::ListEnabledForUrl(int list, int url) const { return window_.ListEnabledForUrl(list, url); }

void MainWindowTelnetHost::SetListEnabledForUrl(int list, int url, bool ticked) {
  // List comes first, then url: list 1 and url 3 give "chkList1Url3".
  Box(QStringLiteral("chkList%1Url%2").arg(list).arg(url))->setChecked(ticked);
  settings_.Synced();
}

bool MainWindowTelnetHost::SoundAlert() const { return Box(QStringLiteral("chkAlert"))->isChecked(); }

void MainWindowTelnetHost::SetSoundAlert(bool ticked) {
  Box(QStringLiteral("chkAlert"))->setChecked(ticked);
  settings_.Synced();
}

bool MainWindowTelnetHost::MailAlert() const { return Box(QStringLiteral("chkMail"))->isChecked(); }

void MainWindowTelnetHost::SetMailAlert(bool ticked) {
  Box(QStringLiteral("chkMail"))->setChecked(ticked);
  settings_.Synced();
}

int MainWindowTelnetHost::SelectedInterval() const { return window_.SelectedInterval(); }

void MainWindowTelnetHost::SelectInterval(int minutes) {
  window_.SelectInterval(minutes);
  settings_.Synced();
}

bool MainWindowTelnetHost::ConfigShown() const { return Box(QStringLiteral("CheckBox1"))->isChecked(); }

void MainWindowTelnetHost::SetConfigShown(bool ticked) { Box(QStringLiteral("CheckBox1"))->setChecked(ticked); }

// An empty result means the save succeeded; after a failure the caller gets the path of the
// settings file to report.
std::optional<std::string> MainWindowTelnetHost::SaveSettings() {
  if (window_.SaveSettings()) return std::nullopt;
  return settings_.Path().string();
}

void MainWindowTelnetHost::ReloadSettings() { reload_(); }

std::vector<std::string> MainWindowTelnetHost::FeedStateLines() const {
  std::vector<std::string> lines;
  if (feeds_ == nullptr) return lines;
  // Telnet replies are the same in every language.
  const SourceTextsOnly sourceTexts;
  for (const QString& line : feeds_->StateLines()) lines.push_back(line.toStdString());
  return lines;
}

std::vector<std::string> MainWindowTelnetHost::UrlStateLines() const { return window_.UrlStateLines(); }

void MainWindowTelnetHost::ClearLog() { window_.Button1Click(); }

void MainWindowTelnetHost::TestSound() { window_.btnSoundTestClick(); }

void MainWindowTelnetHost::TestMail(std::function<void()> finished) {
  // Synced before sending, so that the test mail goes out with the mail settings as the controls
  // show them now.
  settings_.Synced();
  alerts_.SendMail(std::move(finished));
}

void MainWindowTelnetHost::RunCheckCycle(int url, std::function<void()> finished) {
  runner_.RequestCycle(url, std::move(finished));
}

}  // namespace tarnwick
