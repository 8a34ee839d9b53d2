#pragma once
// The telnet command set's view of the main window: every switch is the very control a user
// clicks, so a remote command ticks the box and the box's own handler does the work. The log is
// read from the spot-log model, a check cycle goes to the patrol runner, a settings reload to the
// application's start routine. User-interface thread only.
#include "remote/telnet_commands.h"

#include <QString>
#include <functional>

class QCheckBox;

namespace tarnwick {

class TForm1;
class SettingsStore;
class SpotLogModel;
class PatrolRunner;
class AlertDispatcher;

class MainWindowTelnetHost final : public TelnetCommandHost {
 public:
  // `reload` runs the start routine again with the settings file.
  MainWindowTelnetHost(TForm1& window, const SettingsStore& settings, const SpotLogModel& log, PatrolRunner& runner,
                       AlertDispatcher& alerts, std::function<void()> reload)
      : window_(window),
        settings_(settings),
        log_(log),
        runner_(runner),
        alerts_(alerts),
        reload_(std::move(reload)) {}

  std::vector<std::string> ListLines(int list) const override;
  void SetListLines(int list, const std::vector<std::string>& lines) override;
  std::vector<std::string> AlignedLogLines() const override;
  bool UrlPatrolled(int url) const override;
  void SetUrlPatrolled(int url, bool ticked) override;
  bool ListEnabledForUrl(int list, int url) const override;
  void SetListEnabledForUrl(int list, int url, bool ticked) override;
  bool SoundAlert() const override;
  void SetSoundAlert(bool ticked) override;
  bool MailAlert() const override;
  void SetMailAlert(bool ticked) override;
  int SelectedInterval() const override;
  void SelectInterval(int minutes) override;
  bool ConfigShown() const override;
  void SetConfigShown(bool ticked) override;
  std::optional<std::string> SaveSettings() override;
  void ReloadSettings() override;
  std::vector<std::string> FeedStateLines() const override { return feedStates_ ? feedStates_() : std::vector<std::string>(); }
  void SetFeedStates(std::function<std::vector<std::string>()> states) { feedStates_ = std::move(states); }
  void ClearLog() override;
  void TestSound() override;
  void TestMail(std::function<void()> finished) override;
  void RunCheckCycle(int url, std::function<void()> finished) override;

 private:
  QCheckBox* Box(const QString& name) const;

  TForm1& window_;
  const SettingsStore& settings_;
  const SpotLogModel& log_;
  PatrolRunner& runner_;
  AlertDispatcher& alerts_;
  std::function<void()> reload_;
  std::function<std::vector<std::string>()> feedStates_;
};

}  // namespace tarnwick
