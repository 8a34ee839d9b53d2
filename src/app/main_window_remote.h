#pragma once
// The telnet command set's view of the main window: every switch is the very control a user
// clicks, so a remote command ticks the box and the box's own handler does the work; each edit is
// a sync point, so the parts are handed the changed settings at once. The log is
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
class FeedSpotRunner;

class MainWindowTelnetHost final : public TelnetCommandHost {
 public:
  // `reload` runs the start routine again with the settings file.
  MainWindowTelnetHost(TForm1& window, SettingsStore& settings, const SpotLogModel& log, PatrolRunner& runner,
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
  std::vector<std::string> FeedStateLines() const override;
  std::vector<std::string> UrlStateLines() const override;
  // The live feeds whose states the "R" reply shows; none until set.
  void SetFeeds(const FeedSpotRunner* feeds) { feeds_ = feeds; }
  void ClearLog() override;
  void TestSound() override;
  void TestMail(std::function<void()> finished) override;
  void RunCheckCycle(int url, std::function<void()> finished) override;

 private:
  QCheckBox* Box(const QString& name) const;

  TForm1& window_;
  SettingsStore& settings_;
  const SpotLogModel& log_;
  PatrolRunner& runner_;
  AlertDispatcher& alerts_;
  std::function<void()> reload_;
  const FeedSpotRunner* feeds_ = nullptr;
};

}  // namespace tarnwick
