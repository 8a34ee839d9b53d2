/*
 * Holds one Settings value and brings it up to date from the window's controls, the settings file
 * or a dialog's edited copy. Load and Save both go through Synced first, so the controls' latest
 * state is in value_ before the file is read or written. value_ is complete before `applied` goes
 * out, so a receiver that reads it sees the new state.
 */
#include "settings/settings_store.h"

#include <exception>

#include "settings/ini_file.h"
#include "text/shown_text.h"

namespace tarnwick {

SettingsStore::SettingsStore(std::filesystem::path settingsPath,
                             std::unique_ptr<platform::SecretProtection> protection, QObject* parent)
    : QObject(parent), path_(std::move(settingsPath)), protection_(std::move(protection)) {}

SettingsStore::~SettingsStore() = default;

const Settings& SettingsStore::Synced() {
  if (!readControls_) return value_;
  // Copied before the reader runs, because the reader overwrites value_ in place and ChangedGroups
  // needs the old state.
  beforeSync_ = value_;
  readControls_(value_);
  const SettingsChanges changes = ChangedGroups(beforeSync_, value_);
  if (changes.Any()) emit applied(changes);
  return value_;
}

void SettingsStore::Load() {
  Synced();
  LoadSettings(IniFile::Load(path_), value_, *protection_);
  CutNumberRanges(value_);
  emit applied(SettingsChanges::All());
}

std::optional<std::string> SettingsStore::Save() {
  Synced();
  try {
    IniFile file = IniFile::Load(path_);
    WriteSettings(value_, file, *protection_);
    file.Save(path_);
    return std::nullopt;
  } catch (const IniWriteError& error) {
    return error.what();
  } catch (const std::exception& error) {
    // The password could not be protected: nothing was written.
    return UiFill(UiText("SettingsStore", "%1 に書き込めません"), {path_.string()}) + "\n" + error.what();
  }
}

void SettingsStore::Apply(const Settings& edited) {
  // Compared before the assignment; afterwards both sides would be equal and nothing would be
  // announced.
  const SettingsChanges changes = ChangedGroups(value_, edited);
  value_ = edited;
  if (changes.Any()) emit applied(changes);
}

}  // namespace tarnwick
