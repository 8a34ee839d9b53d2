#pragma once
// The three patrol list windows and what they need from the rest of the program: the placement of
// lines from the main window's log views, SelectNewestLines, the "new" boxes kept alike, the
// transfer of an entry, the settings they read and set, and ReturnWindow.
// Owned by the application object; user-interface thread only.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "patrol/patrol_window.h"

namespace tarnwick {

class SettingsStore;
class TForm1;

class PatrolWindows : public QObject, public PatrolWindowHost {
  Q_OBJECT
 public:
  // `transfer` carries out TransferLogLine for a line with its folder selector.
  PatrolWindows(SettingsStore& settings, TForm1& main, std::function<void(const std::string&)> transfer,
                QObject* parent = nullptr);
  ~PatrolWindows() override;

  TForm4& Window(int number) { return *windows_.at(static_cast<size_t>(number - 1)); }
  bool AnyVisible() const;
  // Each window's saved place, size and options, after the settings were loaded.
  void LoadStates();
  void CloseAll();
  // PlacePatrolLines of chosen lines; `autoNew` for SelectNewestLines.
  void Place(const QStringList& lines, bool append, bool autoNew = false);
  void SelectNewestLines();
  // A transfer from the main window's log views ends every patrol.
  void StopPatrolling();
  // The saved state of each window into `settings` (the visible ones as they stand now).
  void StoreStates(Settings& settings) const;
  // ReturnWindow: the window the operator last used (the main window or a patrol window).
  QWidget* ReturnWindow() const;
  void SetReturnWindow(QWidget* window) { returnWindow_ = window; }

  // PatrolWindowHost
  void TransferPatrolEntry(int window, const std::string& entry) override;
  PatrolSettings PatrolSettingsNow() override;
  void NewBoxClicked(int window, bool ticked) override;
  void StopAllPatrols() override;
  void SetNewStations(int count) override;
  void SetTimeLimitMinutes(int minutes) override;
  bool MainIntervalChosen() override;
  void ManualAccess() override;
  void ClearLog() override;
  void SaveSettings() override;
  void Activated(int window) override;
  bool MainNewBox() override;
  void WindowClosing(int window) override;

 private:
  SettingsStore& settings_;
  TForm1& main_;
  std::function<void(const std::string&)> transfer_;
  std::array<std::unique_ptr<TForm4>, 3> windows_;
  // What each window stored when it was last closed.
  std::array<PatrolWindowSettings, 3> stored_;
  std::array<int, 3> storedWatch_ = {2, 2, 2};
  QPointer<QWidget> returnWindow_;
};

}  // namespace tarnwick
