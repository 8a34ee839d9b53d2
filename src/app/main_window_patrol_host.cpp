/*
 * Lets the patrol cycle, the intake and the patrol list windows work on the main window through
 * their own interfaces, by passing their calls on to the window, the settings store or a callback.
 * One adapter holds a pointer that Bind fills in later and reaches the window through a checked
 * accessor; the other gets its window as a reference when it is constructed. Numeric settings are
 * changed by taking the synced settings, editing one field and applying the whole set.
 */
#include "app/main_window_patrol_host.h"

#include <stdexcept>

#include "app/main_window.h"
#include "settings/settings_store.h"

namespace tarnwick {

// Throwing turns a call made before Bind into a clear error instead of a null dereference, so the
// other methods can use the reference without a test.
TForm1& MainWindowPatrolHost::Window() const {
  if (window_ == nullptr) throw std::logic_error("patrol cycle before the main window was bound");
  return *window_;
}

std::string MainWindowPatrolHost::UrlText(int n) const {
  return Window().Url(n).toStdString();
}

bool MainWindowPatrolHost::UrlPatrolEnabled(int n) const {
  return Window().UrlPatrolled(n);
}

std::string MainWindowPatrolHost::StartWord() const {
  return Window().StartWord().toStdString();
}

std::string MainWindowPatrolHost::EndWord() const {
  return Window().EndWord().toStdString();
}

void MainWindowPatrolHost::SetCheckButtonEnabled(int n, bool enabled) {
  Window().SetCheckButtonEnabled(n, enabled);
}

void MainWindowPatrolHost::ResetPatrolProgress() {
  Window().ResetPatrolProgress();
}

void MainWindowPatrolHost::NormalizeLists() {
  Window().NormalizeLists();
}

bool MainWindowPatrolHost::IntervalChosen() const {
  return Window().SelectedInterval() != 0;
}

// The pass reads the lists and templates as the controls show them now; the store hands what
// changed to the intake's Configure.
void MainWindowPatrolHost::SyncSettings() {
  // Called for its check alone: with no window bound it throws here, before the store is asked to
  // sync.
  Window();
  settings_.Synced();
}

// Flag index 0 stands for list 1, whose marker is number 1, because marker 0 is the log's. Unset
// flags put no marker out.
void MainWindowPatrolHost::LightMarkers(const LitMarkers& markers) {
  if (markers.log) Window().SetMarker(0, true);
  for (int list = 1; list <= 3; ++list) {
    if (markers.lists[static_cast<size_t>(list - 1)]) Window().SetMarker(list, true);
  }
}

void MainWindowPatrolHost::RefreshLogViews() {
  Window().RebuildLogViews();
  Window().ScrollLogViewsToTop();
}

QWidget* MainWindowPatrolListsHost::MainWidget() {
  return &window_;
}

QFont MainWindowPatrolListsHost::LogFont() const {
  return window_.LogFont();
}

bool MainWindowPatrolListsHost::NewBox() const {
  return window_.NewBox();
}

void MainWindowPatrolListsHost::SetNewBox(bool ticked) {
  window_.SetNewBox(ticked);
}

QStringList MainWindowPatrolListsHost::NewestViewLines() const {
  return window_.ViewLines(2);
}

bool MainWindowPatrolListsHost::IntervalChosen() const {
  return window_.SelectedInterval() != 0;
}

void MainWindowPatrolListsHost::ManualAccess() {
  window_.ManualAccess();
}

void MainWindowPatrolListsHost::ClearLog() {
  window_.Button1Click();
}

void MainWindowPatrolListsHost::SaveSettings() {
  window_.btnSaveClick();
}

void MainWindowPatrolListsHost::TransferLine(const std::string& line) {
  transfer_(line);
}

// Starting from the synced settings keeps edits that so far stand only in the controls; applying
// an older copy could bring back former values along with the new count.
void MainWindowPatrolListsHost::SetNewStations(int count) {
  Settings edited = settings_.Synced();
  edited.newStations = count;
  settings_.Apply(edited);
}

void MainWindowPatrolListsHost::SetTimeLimitMinutes(int minutes) {
  Settings edited = settings_.Synced();
  edited.timeoverMin = minutes;
  settings_.Apply(edited);
}

}  // namespace tarnwick
