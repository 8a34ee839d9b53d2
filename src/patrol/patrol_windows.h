#pragma once
// The three patrol list windows and what they need from the rest of the program: the placement of
// lines from the main window's log views, SelectNewestLines, the "new" boxes kept alike, the
// transfer of an entry, the settings they read and set, and ReturnWindow. The main window is
// reached through PatrolMainHost, so the windows know nothing of its class nor of the store; their
// settings are handed to them by Configure.
// Owned by the application object; user-interface thread only.
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "patrol/patrol_window.h"

namespace tarnwick {

// What the patrol windows ask of the main window and of the program around it.
class PatrolMainHost {
 public:
  virtual ~PatrolMainHost() = default;
  // The main window: ReturnWindow when no patrol window was used last.
  virtual QWidget* MainWidget() = 0;
  virtual QFont LogFont() const = 0;
  // The main window's "new" box.
  virtual bool NewBox() const = 0;
  virtual void SetNewBox(bool ticked) = 0;
  // Memo_Log2's lines (the newest view SelectNewestLines takes from), top first.
  virtual QStringList NewestViewLines() const = 0;
  // An interval other than "Off" is chosen; the patrol started at the next tick; "CLR"; "SAVE".
  virtual bool IntervalChosen() const = 0;
  virtual void ManualAccess() = 0;
  virtual void ClearLog() = 0;
  virtual void SaveSettings() = 0;
  // TransferLogLine of a line that carries its folder selector.
  virtual void TransferLine(const std::string& line) = 0;
  // The two settings a patrol window edits; they come back through Configure.
  virtual void SetNewStations(int count) = 0;
  virtual void SetTimeLimitMinutes(int minutes) = 0;
};

class PatrolWindows : public QObject, public PatrolWindowHost {
  Q_OBJECT
 public:
  explicit PatrolWindows(PatrolMainHost& main, QObject* parent = nullptr);
  ~PatrolWindows() override;

  // What the placement, the eligibility test and the stepping read.
  void Configure(const PatrolSettings& settings) { settings_ = settings; }

  TForm4& Window(int number) { return *windows_.at(static_cast<size_t>(number - 1)); }
  bool AnyVisible() const;
  // Each window's saved place, size and options, after the settings were loaded. On a reload
  // of the settings file (`keepOpenWindows`) a window that is open stays as the user has it.
  void LoadStates(const PatrolWindowStates& states, bool keepOpenWindows = false);
  void CloseAll();
  // PlacePatrolLines of chosen lines; `autoNew` for SelectNewestLines.
  void Place(const QStringList& lines, bool append, bool autoNew = false);
  void SelectNewestLines();
  // A transfer from the main window's log views ends every patrol.
  void StopPatrolling();
  // The saved state of each window (the visible ones as they stand now).
  PatrolWindowStates StoreStates() const;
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
  PatrolMainHost& main_;
  PatrolSettings settings_;
  std::array<std::unique_ptr<TForm4>, 3> windows_;
  // What each window stored when it was last closed.
  PatrolWindowStates stored_;
  QPointer<QWidget> returnWindow_;
};

}  // namespace tarnwick
