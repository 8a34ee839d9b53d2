#include "patrol/patrol_windows.h"

#include <ctime>

#include "app/main_window.h"
#include "app/settings_store.h"
#include "app/settings_views.h"

namespace tarnwick {

namespace {

std::tm Now() {
  const std::time_t now = std::time(nullptr);
  return *std::localtime(&now);
}

}  // namespace

PatrolWindows::PatrolWindows(SettingsStore& settings, TForm1& main, std::function<void(const std::string&)> transfer,
                             QObject* parent)
    : QObject(parent), settings_(settings), main_(main), transfer_(std::move(transfer)), returnWindow_(&main) {
  for (int k = 0; k < 3; ++k) windows_[static_cast<size_t>(k)] = std::make_unique<TForm4>(k + 1, *this);
}

void PatrolWindows::LoadStates() {
  const Settings& s = settings_.Value();
  for (size_t k = 0; k < 3; ++k) {
    stored_[k] = s.patrolWindows[k];
    storedWatch_[k] = s.logbook[k].interval;
    windows_[k]->LoadState(stored_[k], storedWatch_[k]);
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
  if (chosen.empty()) return;
  std::array<PatrolList, 3> lists = {windows_[0]->List(), windows_[1]->List(), windows_[2]->List()};
  const PlacementResult result = PlacePatrolLines(lists, chosen, append, autoNew, PatrolSettingsNow(), Now());
  for (size_t k = 0; k < 3; ++k) {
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
      if (transfer.window == k) TransferPatrolEntry(k + 1, transfer.entry);
    }
  }
}

void PatrolWindows::SelectNewestLines() {
  if (!main_.NewBox()) return;
  const QStringList view = main_.ViewLines(2);
  std::vector<std::string> lines;
  for (const QString& line : view) lines.push_back(line.toStdString());
  const int count = NewestLineCount(lines, settings_.Value().newStations);
  if (count == 0) return;
  Place(view.mid(0, count), false, true);
}

void PatrolWindows::StopPatrolling() {
  for (const auto& window : windows_) window->SetPatrolling(false);
}

void PatrolWindows::StoreStates(Settings& settings) const {
  for (size_t k = 0; k < 3; ++k) {
    PatrolWindowSettings state = stored_[k];
    int watch = storedWatch_[k];
    if (windows_[k]->isVisible()) windows_[k]->StoreState(state, watch);
    settings.patrolWindows[k] = state;
    settings.logbook[k].interval = watch;
  }
}

QWidget* PatrolWindows::ReturnWindow() const {
  return returnWindow_ ? returnWindow_.data() : static_cast<QWidget*>(&main_);
}

void PatrolWindows::TransferPatrolEntry(int window, const std::string& entry) {
  const std::string line =
      PatrolTransferLine(Window(window).List().folder, entry, LogbookFoldersOf(settings_.Value()));
  if (!line.empty()) transfer_(line);
}

PatrolSettings PatrolWindows::PatrolSettingsNow() { return PatrolSettingsOf(settings_.Value()); }

void PatrolWindows::NewBoxClicked(int window, bool ticked) {
  main_.SetNewBox(ticked);
  for (int k = 1; k <= 3; ++k) {
    if (k != window) Window(k).SetNewBox(ticked);
  }
  if (ticked) SelectNewestLines();
}

void PatrolWindows::StopAllPatrols() {
  StopPatrolling();
  main_.SetNewBox(false);
  for (const auto& window : windows_) window->SetNewBox(false);
}

void PatrolWindows::SetNewStations(int count) {
  Settings edited = settings_.Synced();
  edited.newStations = count;
  settings_.Apply(edited);
}

void PatrolWindows::SetTimeLimitMinutes(int minutes) {
  Settings edited = settings_.Synced();
  edited.timeoverMin = minutes;
  settings_.Apply(edited);
}

bool PatrolWindows::MainIntervalChosen() { return main_.SelectedInterval() != 0; }
void PatrolWindows::ManualAccess() { main_.ManualAccess(); }
void PatrolWindows::ClearLog() { main_.Button1Click(); }
void PatrolWindows::SaveSettings() { main_.btnSaveClick(); }
void PatrolWindows::Activated(int window) { returnWindow_ = &Window(window); }
bool PatrolWindows::MainNewBox() { return main_.NewBox(); }

void PatrolWindows::WindowClosing(int window) {
  const auto k = static_cast<size_t>(window - 1);
  Window(window).StoreState(stored_[k], storedWatch_[k]);
}

}  // namespace tarnwick
