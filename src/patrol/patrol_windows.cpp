/*
 * Owns the three patrol windows and acts as their host, joining them to each other and to the main
 * window. Place passes chosen log lines through the placement rules into the windows' lists, shows
 * the windows that received some and hands over their entries; SelectNewestLines feeds it from the
 * main view while "new" is on. Entries go back through TransferPatrolEntry, which turns them into
 * a line for the main window. stored_ keeps the state of closed windows, and returnWindow_ the
 * window last in front.
 */
#include "patrol/patrol_windows.h"

#include <ctime>


namespace tarnwick {

namespace {

std::tm Now() {
  const std::time_t now = std::time(nullptr);
  return *std::localtime(&now);
}

}  // namespace

// Window numbers run from 1 to 3 while the arrays count from 0, so the code converts at each
// crossing.
PatrolWindows::PatrolWindows(PatrolMainHost& main, QObject* parent)
    : QObject(parent), main_(main), returnWindow_(main.MainWidget()) {
  for (int k = 0; k < 3; ++k) windows_[static_cast<size_t>(k)] = std::make_unique<TForm4>(k + 1, *this);
}

void PatrolWindows::LoadStates(const PatrolWindowStates& states, bool keepOpenWindows) {
  for (size_t k = 0; k < 3; ++k) {
    // An open window keeps its live settings, and its stored_ entry is left alone too.
    if (keepOpenWindows && windows_[k]->isVisible()) continue;
    stored_.windows[k] = states.windows[k];
    stored_.watch[k] = states.watch[k];
    windows_[k]->LoadState(stored_.windows[k], stored_.watch[k]);
    windows_[k]->SetListFont(main_.LogFont());
  }
}

void PatrolWindows::CloseAll() {
  for (const auto& window : windows_) window->close();
}

PatrolWindows::~PatrolWindows() = default;

bool PatrolWindows::AnyVisible() const {
  for (const auto& window : windows_) {
    if (window->isVisible()) return true;
  }
  return false;
}

void PatrolWindows::Place(const QStringList& lines, bool append, bool autoNew) {
  std::vector<std::string> chosen;
  for (const QString& line : lines) chosen.push_back(line.toStdString());
  // With no lines nothing is touched, so the windows keep their present rows.
  if (chosen.empty()) return;
  // The rules need all three lists side by side, so they work on copies that are moved back
  // afterwards.
  std::array<PatrolList, 3> lists = {windows_[0]->List(), windows_[1]->List(), windows_[2]->List()};
  const PlacementResult result = PlacePatrolLines(lists, chosen, append, autoNew, PatrolSettingsNow(), Now());
  for (size_t k = 0; k < 3; ++k) {
    // Done before any window is shown, because showing it builds the caption from the list's
    // folder.
    windows_[k]->List() = std::move(lists[k]);
    windows_[k]->Refresh();
  }
  // Shown and brought to the front in the order 3, 2, 1, each handing over its new current row.
  for (int k = 2; k >= 0; --k) {
    if (!result.shown[static_cast<size_t>(k)]) continue;
    TForm4& window = *windows_[static_cast<size_t>(k)];
    window.SetListFont(main_.LogFont());
    window.show();
    window.raise();
    window.activateWindow();
    returnWindow_ = &window;
    for (const PatrolTransfer& transfer : result.transfers) {
      // transfer.window counts from 0, but TransferPatrolEntry takes 1 to 3.
      if (transfer.window == k) TransferPatrolEntry(k + 1, transfer.entry);
    }
  }
}

void PatrolWindows::SelectNewestLines() {
  if (!main_.NewBox()) return;
  const QStringList view = main_.NewestViewLines();
  std::vector<std::string> lines;
  for (const QString& line : view) lines.push_back(line.toStdString());
  const int count = NewestLineCount(lines, settings_.newStations);
  if (count == 0) return;
  // Replaces the present rows with the first count lines of the view.
  Place(view.mid(0, count), false, true);
}

void PatrolWindows::StopPatrolling() {
  for (const auto& window : windows_) window->SetPatrolling(false);
}

PatrolWindowStates PatrolWindows::StoreStates() const {
  PatrolWindowStates states = stored_;
  for (size_t k = 0; k < 3; ++k) {
    // Open windows are read live; for the others the copy saved by WindowClosing or LoadStates
    // stands.
    if (windows_[k]->isVisible()) windows_[k]->StoreState(states.windows[k], states.watch[k]);
  }
  return states;
}

QWidget* PatrolWindows::ReturnWindow() const {
  return returnWindow_ ? returnWindow_.data() : main_.MainWidget();
}

void PatrolWindows::TransferPatrolEntry(int window, const std::string& entry) {
  const std::string line = PatrolTransferLine(Window(window).List().folder, entry, settings_.folders);
  // An empty result means there is nothing to transfer.
  if (!line.empty()) main_.TransferLine(line);
}

PatrolSettings PatrolWindows::PatrolSettingsNow() { return settings_; }

void PatrolWindows::NewBoxClicked(int window, bool ticked) {
  // The main box is set first, because SelectNewestLines reads it and places nothing while it is
  // off.
  main_.SetNewBox(ticked);
  for (int k = 1; k <= 3; ++k) {
    // The window that was clicked already shows the new state; SetNewBox raises no click, so the
    // others do not call back here.
    if (k != window) Window(k).SetNewBox(ticked);
  }
  if (ticked) SelectNewestLines();
}

void PatrolWindows::StopAllPatrols() {
  StopPatrolling();
  main_.SetNewBox(false);
  for (const auto& window : windows_) window->SetNewBox(false);
}

void PatrolWindows::SetNewStations(int count) { main_.SetNewStations(count); }

void PatrolWindows::SetTimeLimitMinutes(int minutes) { main_.SetTimeLimitMinutes(minutes); }

bool PatrolWindows::MainIntervalChosen() { return main_.IntervalChosen(); }
void PatrolWindows::ManualAccess() { main_.ManualAccess(); }
void PatrolWindows::ClearLog() { main_.ClearLog(); }
void PatrolWindows::SaveSettings() { main_.SaveSettings(); }
void PatrolWindows::Activated(int window) { returnWindow_ = &Window(window); }
bool PatrolWindows::MainNewBox() { return main_.NewBox(); }

void PatrolWindows::WindowClosing(int window) {
  const auto k = static_cast<size_t>(window - 1);
  // Saves the state while the window still has it, for StoreStates to use once the window is
  // hidden.
  Window(window).StoreState(stored_.windows[k], stored_.watch[k]);
}

}  // namespace tarnwick
