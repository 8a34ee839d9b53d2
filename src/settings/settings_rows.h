#pragma once
// Every key of the settings file as one typed row: where it is stored (section, key), which
// field of Settings holds it, the group it belongs to and the settings-dialog control that
// shows it. The table is built once and holds no Settings value; each row is handed the value it
// reads or writes. Rows come in the order of the file, so a save writes the keys in that order.
//
// A key whose stored form is not the plain one of its kind (a protected password, an escaped
// log, a range checked on load, a key kept from older files) carries its own load and save.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "settings/ini_file.h"
#include "settings/settings.h"
#include "platform/secret_protection.h"

namespace tarnwick {

// One field of a Settings value. Built from one accessor that takes both a Settings& and a
// const Settings& (a generic lambda returning auto&), so reading never needs a cast.
template <class T>
struct SettingField {
  std::function<T&(Settings&)> at;
  std::function<const T&(const Settings&)> view;

  template <class Access>
  static SettingField Of(Access access) {
    return {access, access};
  }
  T& Get(Settings& settings) const { return at(settings); }
  const T& Get(const Settings& settings) const { return view(settings); }
};

struct IntRow {
  SettingField<int> field;
};

struct BoolRow {
  SettingField<bool> field;
};

// How a text is stored.
enum class TextForm {
  Plain,          // as it is, or quoted where reading the plain form would change it
  Quoted,         // in double quotes, so its outer blanks survive
  QuotedTrimmed,  // trimmed, then quoted
  Template,       // a multi-line extraction template, escaped and quoted, never cut on reading
  List,           // a multi-line unworked list, escaped and quoted, never cut on reading
};

struct TextRow {
  SettingField<std::string> field;
  TextForm form = TextForm::Plain;
};

using SettingValue = std::variant<IntRow, BoolRow, TextRow>;

struct SettingsRow;
// Conversions that replace the plain read or write of a row's kind.
using SettingsRowLoad = std::function<void(const SettingsRow& row, const IniFile& file, Settings& settings,
                                           platform::SecretProtection& protection)>;
using SettingsRowSave = std::function<void(const SettingsRow& row, const Settings& settings, IniFile& file,
                                           platform::SecretProtection& protection)>;

struct SettingsRow {
  std::string section;
  std::string key;
  SettingValue value;
  SettingsGroup group;
  // Object name of the TForm2 control showing the value as it is; empty when no control does
  // or when a conversion stands between the two.
  std::string dialogControl;
  SettingsRowLoad load;  // empty: the plain read of the kind, the field's value as default
  SettingsRowSave save;  // empty: the plain write of the kind

  void Load(const IniFile& file, Settings& settings, platform::SecretProtection& protection) const;
  void Save(const Settings& settings, IniFile& file, platform::SecretProtection& protection) const;
  bool SameValue(const Settings& a, const Settings& b) const;
};

// Every key, in the order of the file.
const std::vector<SettingsRow>& SettingsRows();

}  // namespace tarnwick
