/*
 * Builds the table that ties each section and key of the settings file to a field of Settings, and
 * carries single rows between the two. The Add functions append rows for their part of the file;
 * Row derives the kind of a row from the field's type, and Path supplies the accessor that reaches
 * the field. SettingsRow::Load and Save use the row's own function when it has one, and otherwise
 * choose the IniFile call by kind and text form. The table is built once, on the first call of
 * SettingsRows, and shared as a constant from then on.
 */
#include "settings/settings_rows.h"

#include <array>
#include <string_view>
#include <type_traits>
#include <utility>

#include "settings/ini_escapes.h"
#include "settings/smtp_password.h"
#include "text/text_utils.h"

namespace tarnwick {

namespace {

using G = SettingsGroup;

// Long texts are never cut: their limit is the file's own length.
size_t LongTextLimit(const IniFile& file) {
  // A value in the file is shorter than the file by at least its "=", so this limit can't cut it.
  // The test for zero keeps the unsigned subtraction from wrapping around for an empty file.
  return file.FileLength() > 0 ? file.FileLength() - 1 : 0;
}

// Meant for the two long forms. Any form but List comes out as Template, so callers test the form
// first, as Load and Save do.
LongTextKind LongTextKindOf(TextForm form) {
  return form == TextForm::List ? LongTextKind::List : LongTextKind::Template;
}

// Appends a single character, so n must be 0 to 9: Numbered("Color_", 2) is "Color_2", but 10
// would append ":" instead of two digits.
std::string Numbered(std::string_view base, int n) {
  std::string name(base);
  name += static_cast<char>('0' + n);
  return name;
}

// One step into a value: a member, or an element of an array.
template <class Object, class Member>
requires std::is_member_object_pointer_v<Member>
auto& Step(Object& object, Member member) {
  // Returning auto& carries constness along: from a const Settings the member comes out const, so
  // one accessor serves both loading and saving.
  return object.*member;
}
template <class Object>
auto& Step(Object& object, size_t index) {
  // Chosen for integer steps, which don't satisfy the member pointer constraint above. The index
  // is zero-based and not checked, so callers subtract 1 from the numbers used in key names.
  return object[index];
}

template <class Object, class First, class... Rest>
auto& Walk(Object& object, First first, Rest... rest) {
  // Takes one step and hands the resulting reference on until a single step is left. No stage
  // copies, so the final reference points into the caller's Settings and can be assigned through.
  if constexpr (sizeof...(Rest) == 0) {
    return Step(object, first);
  } else {
    return Walk(Step(object, first), rest...);
  }
}

// An accessor of the field reached from Settings by `steps`, for a Settings& and a const
// Settings& alike: Path(&Settings::logbook, 1, &ListLogbookSettings::use) is logbook[1].use.
template <class... Steps>
auto Path(Steps... steps) {
  // The steps are captured by value, because the accessor stays in the table long after the loop
  // variables it was made from are gone. The explicit auto& return type is needed too: plain auto
  // would return a copy, and loading would then change the copy.
  return [=](auto& settings) -> auto& {
    return Walk(settings, steps...);
  };
}

// A row whose kind follows from the type of the field `access` reaches; texts are plain.
template <class Access>
SettingsRow Row(std::string section, std::string key, SettingsGroup group, Access access,
                std::string dialogControl = {}) {
  using Field = std::remove_cvref_t<decltype(access(std::declval<Settings&>()))>;
  SettingValue value;
  // The accessor returns a reference, so Field has its reference and const removed first; int&
  // would match neither test. Whatever is neither int nor bool is treated as text.
  if constexpr (std::is_same_v<Field, int>) {
    value = IntRow{SettingField<int>::Of(access)};
  } else if constexpr (std::is_same_v<Field, bool>) {
    value = BoolRow{SettingField<bool>::Of(access)};
  } else {
    value = TextRow{SettingField<std::string>::Of(access), TextForm::Plain};
  }
  // The row starts without load or save functions of its own. Add functions that need a conversion
  // set them on rows.back() straight after the push, before another row is appended.
  return {std::move(section), std::move(key), std::move(value), group, std::move(dialogControl), {}, {}};
}

template <class Access>
SettingsRow Text(std::string section, std::string key, SettingsGroup group, TextForm form, Access access,
                 std::string dialogControl = {}) {
  SettingsRow row = Row(std::move(section), std::move(key), group, access, std::move(dialogControl));
  // Works for string fields only. For an int or bool field, Row makes another kind and std::get
  // throws std::bad_variant_access while the table is being built.
  std::get<TextRow>(row.value).form = form;
  return row;
}

// This array and the four after it are indexed by FieldRole, so their entries must stay in the
// order of that enum: position 2 is kRoleCall and gives "HTTP_CALL".
constexpr std::array<std::string_view, kRoleCount> kRoleKeys = {"HTTP_DATE", "HTTP_TIME", "HTTP_CALL", "HTTP_FREQ",
                                                                "HTTP_MODE", "HTTP_CODE", "HTTP_QTH",  "HTTP_RMKS"};
// The same numbers as the initial value of Settings::httpRoles; a change to one needs the other.
// They stand here as well because a load may run on a Settings whose current values are no longer
// the initial ones.
constexpr std::array<int, kRoleCount> kRoleDefaults = {2, 3, 4, 5, 6, 7, 8, 10};
constexpr std::array<std::string_view, kRoleCount> kRoleControls = {"Edit30", "Edit31", "Edit13", "Edit7",
                                                                    "Edit8",  "Edit12", "Edit14", "Edit33"};
constexpr std::array<std::string_view, kRoleCount> kColumnKeys = {"COL_DATE", "COL_TIME", "COL_CALL", "COL_FREQ",
                                                                  "COL_MODE", "COL_CODE", "COL_QTH",  "COL_RMKS"};
constexpr std::array<std::string_view, kRoleCount> kColumnControls = {"Edit28", "Edit29", "Edit19", "Edit15",
                                                                      "Edit16", "Edit17", "Edit20", "Edit32"};

// The position in this list is also the index into modeFilters and the offset of the check box, so
// reordering it would tie keys to the wrong filters.
constexpr std::array<std::string_view, 7> kModeFilterKeys = {"M_SSB", "M_CW",   "M_FM",    "M_AM",
                                                             "M_PSK", "M_RTTY", "M_OTHERS"};

// TForm2 controls of the First_n sections, one per list.
struct LogbookControls {
  std::string_view use, any, num, numLow, numHigh, band, mode, code, subj, text, hamlog, trans, rig, modeConv;
  int firstModeFilter;  // M_SSB..M_OTHERS are this CheckBox and the six after it
};
// One entry per list, read at n - 1 for section First_n. The last numbers lie seven apart, so the
// mode filter boxes run 36 to 42, 43 to 49 and 50 to 56 without overlap.
constexpr std::array<LogbookControls, 3> kLogbookControls = {{
    {"CheckBox4", "CheckBox19", "CheckBox1", "Edit1", "Edit2", "CheckBox2", "CheckBox3", "CheckBox16", "CheckBox13",
     "Edit9", "Edit_HamlogFolder_1", "CheckBox23", "CheckBox24", "Edit23", 36},
    {"CheckBox8", "CheckBox20", "CheckBox7", "Edit3", "Edit4", "CheckBox5", "CheckBox6", "CheckBox17", "CheckBox14",
     "Edit10", "Edit_HamlogFolder_2", "CheckBox25", "CheckBox26", "Edit24", 43},
    {"CheckBox12", "CheckBox21", "CheckBox11", "Edit5", "Edit6", "CheckBox9", "CheckBox10", "CheckBox18", "CheckBox15",
     "Edit11", "Edit_HamlogFolder_3", "CheckBox27", "CheckBox28", "Edit25", 50},
}};

// A group for each logbook lets a change in First_2 be reported without touching the state of the
// other two.
constexpr std::array<SettingsGroup, 3> kLogbookGroups = {G::Logbook1, G::Logbook2, G::Logbook3};

void AddWindowRows(std::vector<SettingsRow>& rows) {
  rows.push_back(Row("Window", "Left", G::Window, Path(&Settings::left)));
  rows.push_back(Row("Window", "Top", G::Window, Path(&Settings::top)));
  rows.push_back(Row("Window", "Height", G::Window, Path(&Settings::height)));
  rows.push_back(Row("Window", "Width", G::Window, Path(&Settings::width)));
  rows.push_back(Row("Window", "Config", G::Window, Path(&Settings::config)));
  rows.push_back(Row("Window", "Log123", G::Window, Path(&Settings::log123)));
  rows.push_back(Row("Window", "Language", G::Window, Path(&Settings::language)));
  for (int n = 1; n <= 3; ++n) {
    // Keys count from 1 and the array from 0, so Color_1 is colors[0].
    rows.push_back(Row("Window", Numbered("Color_", n), G::Window, Path(&Settings::colors, n - 1)));
  }
  for (int n = 1; n <= 3; ++n) {
    // The inner lambda fixes the window number and leaves the member open; the accessor it returns
    // holds both by value.
    auto window = [n](auto member) { return Path(&Settings::patrolWindows, n - 1, member); };
    std::string prefix = Numbered("Trans", n);
    // These keys share the Window section with the main window but belong to another group, so
    // moving a patrol window is not reported as a change of the main one.
    rows.push_back(Row("Window", prefix + "_Left", G::PatrolWindows, window(&PatrolWindowSettings::left)));
    rows.push_back(Row("Window", prefix + "_Top", G::PatrolWindows, window(&PatrolWindowSettings::top)));
    rows.push_back(Row("Window", prefix + "_Height", G::PatrolWindows, window(&PatrolWindowSettings::height)));
    rows.push_back(Row("Window", prefix + "_Width", G::PatrolWindows, window(&PatrolWindowSettings::width)));
  }
  // Cols and Mode2 use the same key name, and the section alone tells them apart: the first is an
  // item number, the second a yes or no.
  rows.push_back(Row("Cols", "LogMode", G::Window, Path(&Settings::columnsItem)));
  rows.push_back(Row("Mode2", "LogMode", G::Window, Path(&Settings::alignedDisplay)));
}

void AddInetRows(std::vector<SettingsRow>& rows) {
  // The interval always starts from "Off" when the file lacks it, and any stored value but 2..5
  // minutes is "Off": read as 0 too, so that a save and a reload do not count as a change.
  rows.push_back(Row("Inet", "TimeSel", G::Patrol, Path(&Settings::timeSel)));
  // The default passed is a fixed 0, not the current value, so a reload from a file without the
  // key switches the interval off. A stored 7 also becomes 0.
  rows.back().load = [](const SettingsRow& row, const IniFile& file, Settings& s, platform::SecretProtection&) {
    const int minutes = file.ReadInt(row.section, row.key, 0);
    s.timeSel = minutes >= 2 && minutes <= 5 ? minutes : 0;
  };
  rows.back().save = [](const SettingsRow& row, const Settings& s, IniFile& file, platform::SecretProtection&) {
    // Applies the same range as the load, so a 1 held in memory is written as 0.
    file.WriteInt(row.section, row.key, s.timeSel >= 2 && s.timeSel <= 5 ? s.timeSel : 0);
  };

  // The log memo has escapes of its own and is never cut; a file without it gives an empty log.
  rows.push_back(Row("Inet", "Log", G::Log, Path(&Settings::log)));
  rows.back().load = [](const SettingsRow& row, const IniFile& file, Settings& s, platform::SecretProtection&) {
    // Cleared first, because Read returns nothing for a missing key and the previous log would
    // otherwise survive a reload. The explicit limit replaces the ordinary 2047 bytes, which would
    // cut a long log.
    s.log.clear();
    if (auto stored = file.Read(row.section, row.key, LongTextLimit(file))) s.log = UnescapeLog(*stored);
  };
  rows.back().save = [](const SettingsRow& row, const Settings& s, IniFile& file, platform::SecretProtection&) {
    file.Write(row.section, row.key, EscapeLog(s.log));
  };

  for (int n = 1; n <= 3; ++n) {
    rows.push_back(Row("Inet", Numbered("ChkURL", n), G::Patrol, Path(&Settings::patrolUrl, n - 1)));
  }
  for (int n = 1; n <= 3; ++n) {
    rows.push_back(Row("Inet", Numbered("Url", n), G::Patrol, Path(&Settings::urls, n - 1)));
  }
}

void AddAlertAndMailRows(std::vector<SettingsRow>& rows) {
  rows.push_back(Row("Alert", "Alert", G::Alert, Path(&Settings::alert)));
  rows.push_back(Row("Alert", "Sound", G::Alert, Path(&Settings::sound)));
  rows.push_back(Row("Mail", "On", G::Mail, Path(&Settings::mailOn)));
  // The port is a text field here, so what was typed is kept even if it's not a number.
  rows.push_back(Row("Mail", "Port", G::Mail, Path(&Settings::mailPort)));
  rows.push_back(Row("Mail", "Smtp", G::Mail, Path(&Settings::smtpHost)));
  rows.push_back(Row("Mail", "ID", G::Mail, Path(&Settings::smtpUser)));
  rows.push_back(Row("Mail", "To", G::Mail, Path(&Settings::mailTo)));
  rows.push_back(Row("Mail", "From", G::Mail, Path(&Settings::mailFrom)));
  rows.push_back(Row("Mail", "Name", G::Mail, Path(&Settings::mailFromName)));
  // Quoted on each save, so that blanks at the ends of the subject survive; the plain rows around
  // it get quotes only where reading would change them.
  rows.push_back(Text("Mail", "Subj", G::Mail, TextForm::Quoted, Path(&Settings::subject)));
  rows.push_back(Row("Mail", "Body", G::Mail, Path(&Settings::bodyTemplate)));
  rows.push_back(Row("Mail", "Auth", G::Mail, Path(&Settings::smtpAuth)));

  // Stored protected for this user; a file without it, or one made elsewhere, gives no password.
  rows.push_back(Row("Mail", "Word", G::Mail, Path(&Settings::smtpPassword)));
  rows.back().load = [](const SettingsRow& row, const IniFile& file, Settings& s,
                        platform::SecretProtection& protection) {
    // The default is an empty text rather than the current password, so a file without the key
    // replaces the password in memory. There is no test for the prefix here: whatever is stored
    // goes to PasswordFromStorage.
    s.smtpPassword = PasswordFromStorage(file.ReadString(row.section, row.key, ""), protection);
  };
  rows.back().save = [](const SettingsRow& row, const Settings& s, IniFile& file,
                        platform::SecretProtection& protection) {
    // An empty password takes this path too, unlike the feed passwords and the push token. If
    // protecting it throws, the rows saved before this one are already changed in the IniFile, but
    // the file on disk is untouched until Save.
    file.Write(row.section, row.key, ProtectPasswordForStorage(s.smtpPassword, protection));
  };
}

void AddExtractionAndListRows(std::vector<SettingsRow>& rows) {
  rows.push_back(Row("Http", "Start", G::Extraction, Path(&Settings::startWord)));
  rows.push_back(Row("Http", "End", G::Extraction, Path(&Settings::endWord)));
  rows.push_back(Text("Http", "List", G::Extraction, TextForm::Template, Path(&Settings::extractionTemplate)));
  for (int k = 1; k <= 3; ++k) {
    std::string section = Numbered("List", k);
    for (int n = 1; n <= 3; ++n) {
      // The section gives the list and the key gives the URL: List2/Url3 is listUrl[1][2].
      rows.push_back(Row(section, Numbered("Url", n), G::Lists, Path(&Settings::listUrl, k - 1, n - 1)));
    }
    // The key has the same name as Http/List, but its form is List, so EscapeLongText and
    // UnescapeLongText are told to use the other kind of escaping.
    rows.push_back(Text(section, "List", G::Lists, TextForm::List, Path(&Settings::lists, k - 1)));
  }
}

void AddLogbookRows(std::vector<SettingsRow>& rows) {
  for (int n = 1; n <= 3; ++n) {
    // Binds the list number, so the rows below differ only in their member. Section, group and
    // controls come from the same n, which keeps all of them on the same logbook.
    auto book = [n](auto member) { return Path(&Settings::logbook, n - 1, member); };
    const LogbookControls& c = kLogbookControls[n - 1];
    const SettingsGroup g = kLogbookGroups[n - 1];
    std::string section = Numbered("First_", n);
    using B = ListLogbookSettings;
    rows.push_back(Row(section, "Use", g, book(&B::use), std::string(c.use)));
    rows.push_back(Row(section, "Any", g, book(&B::any), std::string(c.any)));
    rows.push_back(Row(section, "Num", g, book(&B::num), std::string(c.num)));
    rows.push_back(Row(section, "Num_L", g, book(&B::numLow), std::string(c.numLow)));
    rows.push_back(Row(section, "Num_H", g, book(&B::numHigh), std::string(c.numHigh)));
    rows.push_back(Row(section, "Band", g, book(&B::band), std::string(c.band)));
    rows.push_back(Row(section, "Mode", g, book(&B::mode), std::string(c.mode)));
    rows.push_back(Row(section, "Code", g, book(&B::code), std::string(c.code)));
    rows.push_back(Row(section, "Subj", g, book(&B::subj), std::string(c.subj)));
    rows.push_back(Text(section, "Text", g, TextForm::Quoted, book(&B::subjectText), std::string(c.text)));
    rows.push_back(Row(section, "Trans", g, book(&B::trans), std::string(c.trans)));
    rows.push_back(Row(section, "Rig", g, book(&B::rig), std::string(c.rig)));
    rows.push_back(Row(section, "RigFreq", g, book(&B::rigFreq)));  // band mask of several boxes
    rows.push_back(Row(section, "ModeConv", g, book(&B::modeConv), std::string(c.modeConv)));
    for (int i = 0; i < 7; ++i) {
      // For list 2 and i = 3 this gives First_2/M_AM, the field logbook[1].modeFilters[3] and the
      // control CheckBox46 (43 + 3).
      rows.push_back(Row(section, std::string(kModeFilterKeys[i]), g,
                         Path(&Settings::logbook, n - 1, &ListLogbookSettings::modeFilters, i),
                         "CheckBox" + std::to_string(c.firstModeFilter + i)));
    }
    // This key repeats the list number that its section already has, as in First_2/HAMLOG2. The
    // ADIF keys below have no number, though their control names do.
    rows.push_back(Row(section, Numbered("HAMLOG", n), g, book(&B::hamlogFolder), std::string(c.hamlog)));
    rows.push_back(Row(section, "ADIF", g, book(&B::adifFile), Numbered("Edit_AdifFile_", n)));
    rows.push_back(Row(section, "ADIF_CODE", g, book(&B::adifCodeField), Numbered("Edit_AdifCode_", n)));
    rows.push_back(Row(section, "Interval", g, book(&B::interval)));
  }
}

void AddFirstRows(std::vector<SettingsRow>& rows) {
  // Slot numbers run 1..20; anything else, as a damaged file may hold, gives the role's default.
  for (int role = 0; role < kRoleCount; ++role) {
    // Although they stand in the section First, these rows count as Extraction, while the other
    // keys of that section count as Transfer.
    rows.push_back(Row("First", std::string(kRoleKeys[role]), G::Extraction, Path(&Settings::httpRoles, role),
                       std::string(kRoleControls[role])));
    rows.back().load = [role](const SettingsRow& row, const IniFile& file, Settings& s, platform::SecretProtection&) {
      // Two fallbacks apply. A missing or unreadable number keeps the current slot, and the result
      // is then checked: HTTP_FREQ=25 is outside the range and gives kRoleDefaults[3], which is 5.
      // The role is captured by value because the loop has ended by the time this runs.
      int value = file.ReadInt(row.section, row.key, s.httpRoles[role]);
      s.httpRoles[role] = value >= 1 && value <= 20 ? value : kRoleDefaults[role];
    };
  }
  rows.push_back(Row("First", "RS_SEL", G::Transfer, Path(&Settings::rsSel)));
  rows.push_back(Row("First", "RMKS_SEL", G::Transfer, Path(&Settings::rmksSel)));
  rows.push_back(Row("First", "KEY_CTRL", G::Transfer, Path(&Settings::keyCtrl), "CheckBox29"));
  rows.push_back(Row("First", "KEY_SHIFT", G::Transfer, Path(&Settings::keyShift), "CheckBox30"));
  rows.push_back(Row("First", "KEY_ALT", G::Transfer, Path(&Settings::keyAlt), "CheckBox31"));

  // An unknown name is kept as read, but the running key stays where it was.
  rows.push_back(Row("First", "KEY_DATA", G::Transfer, Path(&Settings::keyData), "ComboBox1"));
  rows.back().load = [](const SettingsRow& row, const IniFile& file, Settings& s, platform::SecretProtection&) {
    // The name has to be read before the search, which compares against it. A match needs the
    // exact spelling, letter case included; without one keyIndex is left alone, so keyData and
    // keyIndex can then name different keys.
    s.keyData = file.ReadString(row.section, row.key, s.keyData);
    const auto& keys = KeyTable();
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i].name == s.keyData) s.keyIndex = static_cast<int>(i);
    }
  };

  rows.push_back(Row("First", "TZ", G::Transfer, Path(&Settings::tz)));
  for (int role = 0; role < kRoleCount; ++role) {
    // Columns are kept as texts, so these rows have no range check such as the HTTP_* rows have.
    rows.push_back(Row("First", std::string(kColumnKeys[role]), G::Transfer, Path(&Settings::columns, role),
                       std::string(kColumnControls[role])));
  }
  rows.push_back(Row("First", "FOCUS_SEL", G::Transfer, Path(&Settings::focusAfterTransfer), "CheckBox22"));

  // Files written before this key kept the mouse setting in FOCUS_SEL (written second).
  rows.push_back(Row("First", "FOCUS_MOUSE", G::Transfer, Path(&Settings::moveMouseToo), "CheckBox32"));
  rows.back().load = [](const SettingsRow& row, const IniFile& file, Settings& s, platform::SecretProtection&) {
    // The order of preference is FOCUS_MOUSE, then FOCUS_SEL, then the current value. With
    // FOCUS_SEL=1 alone the result is true; with FOCUS_MOUSE=0 beside it, false. The old key is
    // read straight from the file, so the position of its own row in the table doesn't matter.
    bool fromOldKey = file.ReadBool(row.section, "FOCUS_SEL", s.moveMouseToo);
    s.moveMouseToo = file.ReadBool(row.section, row.key, fromOldKey);
  };

  // Written only: the "new" box always starts unticked.
  rows.push_back(Row("First", "NEW_AUTO", G::Transfer, Path(&Settings::newAuto)));
  // The function does nothing but must be set: with an empty load member, SettingsRow::Load would
  // fall back to the generic path and read the key.
  rows.back().load = [](const SettingsRow&, const IniFile&, Settings&, platform::SecretProtection&) {};

  rows.push_back(Row("First", "NEW_STNS", G::Transfer, Path(&Settings::newStations), "Edit26"));
  rows.push_back(Row("First", "MICHI_WR", G::Transfer, Path(&Settings::michiWr)));
  rows.push_back(Row("First", "MICHI_FUKA", G::Transfer, Path(&Settings::michiFuka), "CheckBox102"));
  rows.push_back(Row("First", "TIMEOVER_CHK", G::Transfer, Path(&Settings::timeoverChk), "CheckBox103"));
  rows.push_back(Row("First", "TIMEOVER_MIN", G::Transfer, Path(&Settings::timeoverMin), "Edit27"));
}

void AddCompanionAndRigRows(std::vector<SettingsRow>& rows) {
  // Trimmed when saved, so an address typed with a blank at either end is stored without it. The
  // value in memory keeps the blank until the next load.
  rows.push_back(Text("Kelvane", "IP", G::Companion, TextForm::QuotedTrimmed, Path(&Settings::kelvaneIp), "Edit21"));
  rows.push_back(
      Text("Kelvane", "PORT", G::Companion, TextForm::QuotedTrimmed, Path(&Settings::kelvanePort), "Edit22"));
  rows.push_back(Row("Kelvane", "CALL", G::Companion, Path(&Settings::kelvaneCall), "CheckBox33"));
  rows.push_back(Row("Kelvane", "CODE", G::Companion, Path(&Settings::kelvaneCode), "CheckBox34"));
  rows.push_back(Row("Kelvane", "QTH", G::Companion, Path(&Settings::kelvaneQth), "CheckBox104"));
  rows.push_back(Row("Kelvane", "CLEAR", G::Companion, Path(&Settings::kelvaneClear), "CheckBox35"));
  rows.push_back(Row("RigDirect", "Use", G::Rig, Path(&Settings::rigUse), "CheckBox105"));
  rows.push_back(Row("RigDirect", "Maker", G::Rig, Path(&Settings::rigMaker), "ComboBox2"));
  rows.push_back(Row("RigDirect", "Com", G::Rig, Path(&Settings::rigCom), "ComboBox3"));
  rows.push_back(Row("RigDirect", "Bps", G::Rig, Path(&Settings::rigBps), "ComboBox4"));
  rows.push_back(Row("RigDirect", "RigID", G::Rig, Path(&Settings::rigId), "Edit18"));
  rows.push_back(Row("RigDirect", "PcID", G::Rig, Path(&Settings::pcId), "Edit34"));
  rows.push_back(Row("RigDirect", "RigKelvane", G::Rig, Path(&Settings::rigKelvane), "CheckBox106"));
  rows.push_back(Row("RigDirect", "Device", G::Rig, Path(&Settings::rigDevice)));
  rows.push_back(Row("RigDirect", "Host", G::Rig, Path(&Settings::rigHost), "Edit_RigctldHost"));
  // An int, unlike the Kelvane port above: a stored text that is not a number leaves the current
  // port in place.
  rows.push_back(Row("RigDirect", "Port", G::Rig, Path(&Settings::rigPort), "Edit_RigctldPort"));
}

void AddFontAndPatrolWindowRows(std::vector<SettingsRow>& rows) {
  // The font size always starts from its default item when the file lacks it.
  rows.push_back(Row("Font", "Param", G::Window, Path(&Settings::fontItem)));
  rows.back().load = [](const SettingsRow& row, const IniFile& file, Settings& s, platform::SecretProtection&) {
    // The literal 3 repeats the initial value of Settings::fontItem and must change with it. The
    // generic path would keep the current item instead when the key is missing.
    s.fontItem = file.ReadInt(row.section, row.key, 3);
  };
  for (int n = 1; n <= 3; ++n) {
    auto window = [n](auto member) { return Path(&Settings::patrolWindows, n - 1, member); };
    // The rest of the patrol window settings; their positions and sizes are the Trans rows of the
    // section Window. Both share one group, so either kind of change is reported alike.
    std::string section = Numbered("Pilot_", n);
    rows.push_back(Row(section, "StayTopOn", G::PatrolWindows, window(&PatrolWindowSettings::stayTopOn)));
    rows.push_back(Row(section, "AutoSet", G::PatrolWindows, window(&PatrolWindowSettings::autoSet)));
    for (int k = 1; k <= 3; ++k) {
      rows.push_back(Row(section, Numbered("Sel", k), G::PatrolWindows,
                         Path(&Settings::patrolWindows, n - 1, &PatrolWindowSettings::listFilters, k - 1)));
    }
  }
}

// The live feeds; files of earlier versions lack these sections and load the defaults.
void AddFeedRows(std::vector<SettingsRow>& rows) {
  rows.push_back(Row("Cluster", "RepeatMinutes", G::Feeds, Path(&Settings::repeatMinutes), "edtRepeatMinutes"));
  for (int n = 1; n <= 2; ++n) {
    const std::string section = Numbered("Cluster", n);
    // The control names are put together from this part: for feed 2 the rows name "chkFeed2On",
    // "edtFeed2Host" and "chkFeed2List3". The section uses another base word, Cluster2.
    const std::string control = Numbered("Feed", n);
    auto feed = [n](auto member) { return Path(&Settings::feeds, n - 1, member); };
    rows.push_back(Row(section, "On", G::Feeds, feed(&FeedSettings::on), "chk" + control + "On"));
    rows.push_back(Text(section, "Host", G::Feeds, TextForm::QuotedTrimmed, feed(&FeedSettings::host),
                        "edt" + control + "Host"));
    rows.push_back(Row(section, "Port", G::Feeds, feed(&FeedSettings::port), "edt" + control + "Port"));
    rows.push_back(Text(section, "Call", G::Feeds, TextForm::QuotedTrimmed, feed(&FeedSettings::call),
                        "edt" + control + "Call"));
    for (int k = 1; k <= 3; ++k) {
      rows.push_back(Row(section, Numbered("List", k), G::Feeds,
                         Path(&Settings::feeds, n - 1, &FeedSettings::lists, k - 1),
                         "chk" + control + Numbered("List", k)));
    }
    rows.push_back(Row(section, "MinSnr", G::Feeds, feed(&FeedSettings::minSnr), "edt" + control + "MinSnr"));
    // Stored protected, like the SMTP password.
    rows.push_back(Row(section, "Word", G::Feeds, feed(&FeedSettings::password), "edt" + control + "Word"));
    // The feed number is captured by value, since the function runs long after the loop. A missing
    // key and a value without the prefix both end in an empty password, replacing the one in
    // memory.
    rows.back().load = [n](const SettingsRow& row, const IniFile& file, Settings& s,
                           platform::SecretProtection& protection) {
      // Only the protected form: this key never had a plain one.
      const std::string stored = file.ReadString(row.section, row.key, "");
      s.feeds[static_cast<size_t>(n - 1)].password =
          stored.starts_with(kProtectedPasswordPrefix) ? PasswordFromStorage(stored, protection) : std::string();
    };
    rows.back().save = [n](const SettingsRow& row, const Settings& s, IniFile& file,
                           platform::SecretProtection& protection) {
      const std::string& password = s.feeds[static_cast<size_t>(n - 1)].password;
      // An empty password is written as an empty value and never reaches the protection call.
      // Clearing it in the program therefore clears the stored one as well, instead of leaving the
      // old text in the file.
      file.Write(row.section, row.key, password.empty() ? "" : ProtectPasswordForStorage(password, protection));
    };
  }
}

// The alert channels beside sound and mail; earlier files lack the section: both off.
void AddNotifyRows(std::vector<SettingsRow>& rows) {
  // Binds the first step, so each row below names just a member of NotifySettings.
  auto notify = [](auto member) { return Path(&Settings::notify, member); };
  using N = NotifySettings;
  rows.push_back(Row("Notify", "Desktop", G::Notify, notify(&N::desktop), "chkDesktopNotify"));
  rows.push_back(Row("Notify", "DesktopGap", G::Notify, notify(&N::desktopGapSeconds), "edtDesktopGap"));
  rows.push_back(Row("Notify", "Push", G::Notify, notify(&N::push), "chkPush"));
  rows.push_back(Text("Notify", "PushUrl", G::Notify, TextForm::QuotedTrimmed, notify(&N::pushUrl), "edtPushUrl"));
  rows.push_back(Row("Notify", "PushFormat", G::Notify, notify(&N::pushFormat)));
  rows.push_back(Row("Notify", "PushGap", G::Notify, notify(&N::pushGapSeconds), "edtPushGap"));
  // Stored protected, like the SMTP password; a plain value in the file is not taken.
  rows.push_back(Row("Notify", "PushToken", G::Notify, notify(&N::pushToken), "edtPushToken"));
  rows.back().load = [](const SettingsRow& row, const IniFile& file, Settings& s,
                        platform::SecretProtection& protection) {
    // The empty default means that a reload from a file without the key drops the token held in
    // memory, where the ordinary rows of this section keep their values.
    const std::string stored = file.ReadString(row.section, row.key, "");
    s.notify.pushToken =
        stored.starts_with(kProtectedPasswordPrefix) ? PasswordFromStorage(stored, protection) : std::string();
  };
  rows.back().save = [](const SettingsRow& row, const Settings& s, IniFile& file,
                        platform::SecretProtection& protection) {
    const std::string& token = s.notify.pushToken;
    // The key is written even without a token, so that an earlier stored one is overwritten.
    file.Write(row.section, row.key, token.empty() ? "" : ProtectPasswordForStorage(token, protection));
  };
}

// The spot window; earlier files lack the section and load the defaults.
void AddSpotListRows(std::vector<SettingsRow>& rows) {
  auto list = [](auto member) { return Path(&Settings::spotList, member); };
  using W = SpotListWindowState;
  // The spot window's rows count as part of the group Window, so moving it or changing its filter
  // is reported together with main window changes.
  rows.push_back(Row("SpotList", "Left", G::Window, list(&W::left)));
  rows.push_back(Row("SpotList", "Top", G::Window, list(&W::top)));
  rows.push_back(Row("SpotList", "Width", G::Window, list(&W::width)));
  rows.push_back(Row("SpotList", "Height", G::Window, list(&W::height)));
  rows.push_back(Row("SpotList", "Columns", G::Window, list(&W::columns)));
  // Quoted, so that a filter text with a blank at either end reads back with it.
  rows.push_back(Text("SpotList", "Filter", G::Window, TextForm::Quoted, list(&W::filter)));
  rows.push_back(Row("SpotList", "Band", G::Window, list(&W::band)));
  rows.push_back(Row("SpotList", "Mode", G::Window, list(&W::mode)));
  rows.push_back(Row("SpotList", "Source", G::Window, list(&W::source)));
  rows.push_back(Row("SpotList", "LoggedOnly", G::Window, list(&W::loggedOnly)));
}

std::vector<SettingsRow> BuildRows() {
  std::vector<SettingsRow> rows;
  // Saved in this order into an empty file, the rows also fix the order of its sections (Window,
  // Cols, Mode2, Inet and so on), because IniFile::Write appends an unknown section at the end.
  AddWindowRows(rows);
  AddInetRows(rows);
  AddAlertAndMailRows(rows);
  AddExtractionAndListRows(rows);
  AddLogbookRows(rows);
  AddFirstRows(rows);
  AddCompanionAndRigRows(rows);
  AddFontAndPatrolWindowRows(rows);
  AddFeedRows(rows);
  AddNotifyRows(rows);
  AddSpotListRows(rows);
  return rows;
}

}  // namespace

const std::vector<SettingsRow>& SettingsRows() {
  // A local static is initialised once, even when several threads make the first call together.
  // The reference stays valid afterwards, and the rows are not changed again.
  static const std::vector<SettingsRow> rows = BuildRows();
  return rows;
}

void SettingsRow::Load(const IniFile& file, Settings& settings, platform::SecretProtection& protection) const {
  // A function of the row's own replaces the generic path completely, including the rule that a
  // missing key keeps the current value, so it has to handle that case itself.
  if (load) {
    load(*this, file, settings, protection);
    return;
  }
  std::visit(
      [&](const auto& row) {
        using Kind = std::decay_t<decltype(row)>;
        auto& field = row.field.Get(settings);
        // Chosen while compiling, because an IntRow or BoolRow need not have the form member that
        // the later branches look at. The current value goes in as the default, so a missing key
        // or an unreadable number leaves the field as it was.
        if constexpr (std::is_same_v<Kind, IntRow>) {
          field = file.ReadInt(section, key, field);
        } else if constexpr (std::is_same_v<Kind, BoolRow>) {
          field = file.ReadBool(section, key, field);
        } else if (row.form == TextForm::Template || row.form == TextForm::List) {
          // Reads with the long limit instead of the ordinary one. With no stored text the field
          // isn't assigned, so it keeps its current value without being run through the
          // unescaping.
          if (auto stored = file.Read(section, key, LongTextLimit(file))) {
            field = UnescapeLongText(*stored, LongTextKindOf(row.form));
          }
        } else {
          // Plain, Quoted and QuotedTrimmed are read alike, since Read removes a pair of quotes
          // wherever it finds one; these forms differ only in how they are written.
          field = file.ReadString(section, key, field);
        }
      },
      value);
}

void SettingsRow::Save(const Settings& settings, IniFile& file, platform::SecretProtection& protection) const {
  // Independent of load: a row may replace one direction only, as KEY_DATA does for loading, and
  // use the generic path for the other.
  if (save) {
    save(*this, settings, file, protection);
    return;
  }
  std::visit(
      [&](const auto& row) {
        using Kind = std::decay_t<decltype(row)>;
        const auto& field = row.field.Get(settings);
        if constexpr (std::is_same_v<Kind, IntRow>) {
          file.WriteInt(section, key, field);
        } else if constexpr (std::is_same_v<Kind, BoolRow>) {
          file.WriteBool(section, key, field);
        } else {
          switch (row.form) {
            case TextForm::Plain:
              // WriteText adds quotes only where reading would change the value, so a row can gain
              // or lose its quotes between saves as the text changes.
              file.WriteText(section, key, field);
              break;
            case TextForm::Quoted:
              file.WriteQuoted(section, key, field);
              break;
            case TextForm::QuotedTrimmed:
              file.WriteQuoted(section, key, Trim(field));
              break;
            // Both long forms are escaped first and quoted second. Load undoes this in reverse, as
            // Read takes off the quotes before UnescapeLongText sees the text.
            case TextForm::Template:
            case TextForm::List:
              // Quoted so that blanks at either end survive reading.
              file.WriteQuoted(section, key, EscapeLongText(field, LongTextKindOf(row.form)));
              break;
          }
        }
      },
      value);
}

bool SettingsRow::SameValue(const Settings& a, const Settings& b) const {
  // Compares the fields in memory and ignores the row's load and save functions. Two texts that
  // differ only in outer blanks therefore count as different, even in a QuotedTrimmed row that
  // would store them alike.
  return std::visit([&](const auto& row) { return row.field.Get(a) == row.field.Get(b); }, value);
}

}  // namespace tarnwick
