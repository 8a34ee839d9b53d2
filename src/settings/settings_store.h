#pragma once
// The running settings, held once. Owned by the application object; every part that needs a
// setting reads it here, through the group views (mail, one list's logbook block, rig, companion,
// a patrol window) built by core functions.
//
// The main window's controls are the running state of the switches it shows (a remote command
// ticks the very box a user would click), so their values are read into the store at defined sync
// points: before a save, before a dialog opens, before a cycle reads its settings, and before a
// sound or mail test. Between sync points Value() holds the values of the last one.
//
// Every change of the running value is announced by `applied`, with the groups that changed: a
// sync point that found the controls changed, a load of the file (every group), and the edited
// copy a settings dialog hands to Apply(). The application hands each part its own view of the
// settings from there, and from nowhere else.
//
// User-interface thread only.
#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "settings/settings.h"
#include "settings/settings_views.h"
#include "platform/secret_protection.h"

namespace tarnwick {

class SettingsStore : public QObject {
  Q_OBJECT
 public:
  // `protection` recovers and protects the stored SMTP password.
  SettingsStore(std::filesystem::path settingsPath, std::unique_ptr<platform::SecretProtection> protection,
                QObject* parent = nullptr);
  ~SettingsStore() override;

  const std::filesystem::path& Path() const { return path_; }

  // Copies the state of the controls that show settings into a Settings value.
  using ControlsReader = std::function<void(Settings&)>;
  void SetControlsReader(ControlsReader reader) { readControls_ = std::move(reader); }

  // The running value as of the last sync point.
  const Settings& Value() const { return value_; }
  // A sync point: the controls are read in first; `applied` names what they changed.
  const Settings& Synced();

  // Reads the settings file over the running value, so that what the file lacks keeps its running
  // value (the controls are read in first); older files are converted. `applied` names every
  // group, so every part takes its settings anew.
  void Load();
  // A sync point, then the whole file is written. The message to show when it cannot be written.
  std::optional<std::string> Save();
  // The edited copy of a settings dialog becomes the running value; `applied` names what changed.
  void Apply(const Settings& edited);

  // Group views of the running value.
  MailSettings Mail() const { return MailSettingsOf(value_); }
  AlertSettings Alerts() const { return AlertSettingsOf(value_); }
  ListLogbookSettings Logbook(int list) const { return LogbookSettingsOf(value_, list); }
  RigSettings Rig() const { return RigSettingsOf(value_); }
  CompanionSettings Companion() const { return CompanionSettingsOf(value_); }
  PatrolWindowSettings PatrolWindow(int window) const { return PatrolWindowSettingsOf(value_, window); }

 signals:
  void applied(const tarnwick::SettingsChanges& changes);

 private:
  std::filesystem::path path_;
  std::unique_ptr<platform::SecretProtection> protection_;
  ControlsReader readControls_;
  Settings value_;
  Settings beforeSync_;  // kept between sync points so that its strings keep their buffers
};

}  // namespace tarnwick
