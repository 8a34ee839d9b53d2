#pragma once
// The main window as the page patrol, the intake and the patrol windows see it:
//   - MainWindowPatrolHost: what a cycle reads from the controls a user sees (URLs, their patrol
//     boxes, start and end words) and does to them (check-URL buttons, the progress bar, TABs of
//     the lists), and what the intake asks of the window (a sync point, markers, views);
//   - MainWindowPatrolListsHost: what the patrol list windows ask of the main window.
// User-interface thread only.
#include <functional>
#include <string>

#include "acquire/patrol_cycle.h"
#include "intake/spot_intake.h"
#include "patrol/patrol_windows.h"

namespace tarnwick {

class TForm1;
class SettingsStore;

class MainWindowPatrolHost final : public PatrolCycleHost, public SpotIntakeHost {
 public:
  explicit MainWindowPatrolHost(SettingsStore& settings) : settings_(settings) {}

  // The window is made after the runner and the intake that this host serves; it is bound before
  // any cycle runs.
  void Bind(TForm1& window) { window_ = &window; }

  // PatrolCycleHost
  std::string UrlText(int n) const override;
  bool UrlPatrolEnabled(int n) const override;
  std::string StartWord() const override;
  std::string EndWord() const override;
  void SetCheckButtonEnabled(int n, bool enabled) override;
  void ResetPatrolProgress() override;
  void NormalizeLists() override;
  bool IntervalChosen() const override;

  // SpotIntakeHost
  void SyncSettings() override;
  void LightMarkers(const LitMarkers& markers) override;
  void RefreshLogViews() override;

 private:
  TForm1& Window() const;

  SettingsStore& settings_;
  TForm1* window_ = nullptr;
};

class MainWindowPatrolListsHost final : public PatrolMainHost {
 public:
  // `transfer` is TransferLogLine.
  MainWindowPatrolListsHost(TForm1& window, SettingsStore& settings, std::function<void(const std::string&)> transfer)
      : window_(window), settings_(settings), transfer_(std::move(transfer)) {}

  QWidget* MainWidget() override;
  QFont LogFont() const override;
  bool NewBox() const override;
  void SetNewBox(bool ticked) override;
  QStringList NewestViewLines() const override;
  bool IntervalChosen() const override;
  void ManualAccess() override;
  void ClearLog() override;
  void SaveSettings() override;
  void TransferLine(const std::string& line) override;
  void SetNewStations(int count) override;
  void SetTimeLimitMinutes(int minutes) override;

 private:
  TForm1& window_;
  SettingsStore& settings_;
  std::function<void(const std::string&)> transfer_;
};

}  // namespace tarnwick
