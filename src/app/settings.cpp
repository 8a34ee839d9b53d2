/*
 * Binds the fields of a Settings value to the section and key names of the ini file, and moves
 * them both ways through that one table. Rows() builds the table for the value it is given;
 * LoadSettings and WriteSettings walk it and switch on the kind of each row, handing Special rows
 * to LoadSpecial and WriteSpecial. Loading ends with text migrations that run after the rows, so
 * they also reach defaults the file did not override. That is how the old page addresses set by
 * the constructor turn into the new ones.
 */
#include "app/settings.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "app/ini_escapes.h"
#include "app/smtp_password.h"
#include "extract/default_templates.h"
#include "text/text_utils.h"

namespace tarnwick {

// The position is the URL slot: the constructor takes oldAddress n as the default of urls[n], and
// LoadSettings replaces only that address in urls[n]. An old address that the user moved to
// another slot therefore stays as it is.
const std::array<PageAddressMigration, 3> kPageAddressMigrations = {{
    {"http://spots.example.jp/html/40CW.html", "https://spots.example.jp/request.aspx?parm=CW_7M"},
    {"http://spots.example.jp/html/80CW.html", "https://spots.example.jp/request.aspx?parm=CW_3_5M"},
    {"http://spots.example.jp/html/ALL25.html", "https://spots.example.jp/request.aspx?parm=latest25"},
}};

namespace {

// The leading blank belongs to the text. The row that stores it is of kind Quoted, which keeps the
// blank inside the quotes.
constexpr std::array<std::string_view, 3> kSubjectSuffixes = {" 1'st(A)", " 1'st(B)", " 1'st(C)"};

// Default of the third list, held with "\r\n" between lines as the settings keep memo texts, and
// without a break after the last line.
constexpr std::string_view kExampleList3 =
    "100101 千代田区\r\n北海道\r\n那覇市\r\nJA1ZZA\r\nJH1ZZB\r\nJR2ZZC\r\nJE3ZZD\r\nJF6ZZE\r\n7K1ZZF\r\nJD1ZZG";

// Puts the break in front of a line, so {"a", "b"} gives "a\r\nb" with nothing after the last one.
// The test is on the text built so far: empty lines at the very start add nothing, while an empty
// line further on is kept.
std::string JoinLines(const auto& lines) {
  std::string text;
  for (std::string_view line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

// Special rows carry a conversion of their own (LoadSpecial / WriteSpecial below).
constexpr std::array<std::string_view, kRoleCount> kRoleKeys = {"HTTP_DATE", "HTTP_TIME", "HTTP_CALL", "HTTP_FREQ",
                                                                 "HTTP_MODE", "HTTP_CODE", "HTTP_QTH",  "HTTP_RMKS"};
// Replacement slots for stored values outside 1..20, indexed by FieldRole like kRoleKeys. They
// repeat the initial values of Settings::httpRoles, so a change belongs in both places.
constexpr std::array<int, kRoleCount> kRoleDefaults = {2, 3, 4, 5, 6, 7, 8, 10};

// The kind fixes the type behind Row::field: int for Int, bool for Bool, std::string for the text
// kinds from Text to List. Special fields differ in type and are told apart by key. The field is
// cast from void*, so the compiler does not notice a row whose kind and field disagree.
enum class Kind { Int, Bool, Text, Quoted, QuotedTrimmed, Template, List, Special };

// Holds a pointer into the Settings value passed to Rows(), so a row is valid only while that
// value lives and stays where it is.
struct Row {
  std::string section;
  std::string key;
  Kind kind;
  void* field;
};

// Appends a single digit, so n must be 0..9: ("Trans", 2) gives "Trans2", whereas 10 would append
// ':'.
std::string Numbered(std::string_view base, int n) {
  std::string name(base);
  name += static_cast<char>('0' + n);
  return name;
}

// Every key in the order of the file, bound to the fields of one Settings value.
std::vector<Row> Rows(Settings& s) {
  std::vector<Row> rows = {
      {"Window", "Left", Kind::Int, &s.left},
      {"Window", "Top", Kind::Int, &s.top},
      {"Window", "Height", Kind::Int, &s.height},
      {"Window", "Width", Kind::Int, &s.width},
      {"Window", "Config", Kind::Bool, &s.config},
      {"Window", "Log123", Kind::Int, &s.log123},
      {"Window", "Color_1", Kind::Int, &s.colors[0]},
      {"Window", "Color_2", Kind::Int, &s.colors[1]},
      {"Window", "Color_3", Kind::Int, &s.colors[2]},
  };
  // Key names count from 1, arrays from 0: Trans2_Left is patrolWindows[1].left. The other options
  // of the same windows sit in the Pilot_N sections, bound at the end of this function.
  for (int n = 1; n <= 3; ++n) {
    PatrolWindowSettings& w = s.patrolWindows[n - 1];
    std::string prefix = Numbered("Trans", n);
    rows.push_back({"Window", prefix + "_Left", Kind::Int, &w.left});
    rows.push_back({"Window", prefix + "_Top", Kind::Int, &w.top});
    rows.push_back({"Window", prefix + "_Height", Kind::Int, &w.height});
    rows.push_back({"Window", prefix + "_Width", Kind::Int, &w.width});
  }
  rows.push_back({"Cols", "LogMode", Kind::Int, &s.columnsItem});
  rows.push_back({"Mode2", "LogMode", Kind::Bool, &s.alignedDisplay});
  rows.push_back({"Inet", "TimeSel", Kind::Special, &s.timeSel});
  rows.push_back({"Inet", "Log", Kind::Special, &s.log});
  for (int n = 1; n <= 3; ++n) rows.push_back({"Inet", Numbered("ChkURL", n), Kind::Bool, &s.patrolUrl[n - 1]});
  for (int n = 1; n <= 3; ++n) rows.push_back({"Inet", Numbered("Url", n), Kind::Text, &s.urls[n - 1]});
  rows.insert(rows.end(), {
                              {"Alert", "Alert", Kind::Bool, &s.alert},
                              {"Alert", "Sound", Kind::Text, &s.sound},
                              {"Mail", "On", Kind::Bool, &s.mailOn},
                              {"Mail", "Port", Kind::Text, &s.mailPort},
                              {"Mail", "Smtp", Kind::Text, &s.smtpHost},
                              {"Mail", "ID", Kind::Text, &s.smtpUser},
                              {"Mail", "To", Kind::Text, &s.mailTo},
                              {"Mail", "From", Kind::Text, &s.mailFrom},
                              {"Mail", "Name", Kind::Text, &s.mailFromName},
                              {"Mail", "Subj", Kind::Quoted, &s.subject},
                              {"Mail", "Body", Kind::Text, &s.bodyTemplate},
                              {"Mail", "Auth", Kind::Bool, &s.smtpAuth},
                              {"Mail", "Word", Kind::Special, &s.smtpPassword},
                              {"Http", "Start", Kind::Text, &s.startWord},
                              {"Http", "End", Kind::Text, &s.endWord},
                              {"Http", "List", Kind::Template, &s.extractionTemplate},
                          });
  // The section number is the list and the key number is the URL: Url3 in section List2 is
  // listUrl[1][2].
  for (int k = 1; k <= 3; ++k) {
    std::string section = Numbered("List", k);
    for (int n = 1; n <= 3; ++n) rows.push_back({section, Numbered("Url", n), Kind::Bool, &s.listUrl[k - 1][n - 1]});
    rows.push_back({section, "List", Kind::List, &s.lists[k - 1]});
  }
  for (int n = 1; n <= 3; ++n) {
    ListLogbookSettings& b = s.logbook[n - 1];
    std::string section = Numbered("First_", n);
    // The folder key repeats the number of its section, as HAMLOG2 in First_2; the remaining keys
    // have the same names in all three sections.
    rows.insert(rows.end(), {
                                {section, "Use", Kind::Bool, &b.use},
                                {section, "Any", Kind::Bool, &b.any},
                                {section, "Num", Kind::Bool, &b.num},
                                {section, "Num_L", Kind::Text, &b.numLow},
                                {section, "Num_H", Kind::Text, &b.numHigh},
                                {section, "Band", Kind::Bool, &b.band},
                                {section, "Mode", Kind::Bool, &b.mode},
                                {section, "Code", Kind::Bool, &b.code},
                                {section, "Subj", Kind::Bool, &b.subj},
                                {section, "Text", Kind::Quoted, &b.subjectText},
                                {section, "Trans", Kind::Bool, &b.trans},
                                {section, "Rig", Kind::Bool, &b.rig},
                                {section, "RigFreq", Kind::Int, &b.rigFreq},
                                {section, "ModeConv", Kind::Text, &b.modeConv},
                                {section, "M_SSB", Kind::Bool, &b.modeFilters[0]},
                                {section, "M_CW", Kind::Bool, &b.modeFilters[1]},
                                {section, "M_FM", Kind::Bool, &b.modeFilters[2]},
                                {section, "M_AM", Kind::Bool, &b.modeFilters[3]},
                                {section, "M_PSK", Kind::Bool, &b.modeFilters[4]},
                                {section, "M_RTTY", Kind::Bool, &b.modeFilters[5]},
                                {section, "M_OTHERS", Kind::Bool, &b.modeFilters[6]},
                                {section, Numbered("HAMLOG", n), Kind::Text, &b.hamlogFolder},
                                {section, "Interval", Kind::Int, &b.interval},
                            });
  }
  // The pointer must lead into s.httpRoles itself, because LoadSpecial works out the role from its
  // distance to the start of that array.
  for (int role = 0; role < kRoleCount; ++role) {
    rows.push_back({"First", std::string(kRoleKeys[role]), Kind::Special, &s.httpRoles[role]});
  }
  rows.insert(rows.end(), {
                              {"First", "RS_SEL", Kind::Int, &s.rsSel},
                              {"First", "RMKS_SEL", Kind::Int, &s.rmksSel},
                              {"First", "KEY_CTRL", Kind::Bool, &s.keyCtrl},
                              {"First", "KEY_SHIFT", Kind::Bool, &s.keyShift},
                              {"First", "KEY_ALT", Kind::Bool, &s.keyAlt},
                              {"First", "KEY_DATA", Kind::Special, &s.keyData},
                              {"First", "TZ", Kind::Int, &s.tz},
                              {"First", "COL_DATE", Kind::Text, &s.columns[kRoleDate]},
                              {"First", "COL_TIME", Kind::Text, &s.columns[kRoleTime]},
                              {"First", "COL_CALL", Kind::Text, &s.columns[kRoleCall]},
                              {"First", "COL_FREQ", Kind::Text, &s.columns[kRoleFreq]},
                              {"First", "COL_MODE", Kind::Text, &s.columns[kRoleMode]},
                              {"First", "COL_CODE", Kind::Text, &s.columns[kRoleCode]},
                              {"First", "COL_QTH", Kind::Text, &s.columns[kRoleQth]},
                              {"First", "COL_RMKS", Kind::Text, &s.columns[kRoleRmks]},
                              {"First", "FOCUS_SEL", Kind::Special, &s.focusAfterTransfer},
                              {"First", "FOCUS_MOUSE", Kind::Special, &s.moveMouseToo},
                              {"First", "NEW_AUTO", Kind::Special, &s.newAuto},
                              {"First", "NEW_STNS", Kind::Int, &s.newStations},
                              {"First", "MICHI_WR", Kind::Int, &s.michiWr},
                              {"First", "MICHI_FUKA", Kind::Bool, &s.michiFuka},
                              {"First", "TIMEOVER_CHK", Kind::Bool, &s.timeoverChk},
                              {"First", "TIMEOVER_MIN", Kind::Int, &s.timeoverMin},
                              {"Kelvane", "IP", Kind::QuotedTrimmed, &s.kelvaneIp},
                              {"Kelvane", "PORT", Kind::QuotedTrimmed, &s.kelvanePort},
                              {"Kelvane", "CALL", Kind::Bool, &s.kelvaneCall},
                              {"Kelvane", "CODE", Kind::Bool, &s.kelvaneCode},
                              {"Kelvane", "QTH", Kind::Bool, &s.kelvaneQth},
                              {"Kelvane", "CLEAR", Kind::Bool, &s.kelvaneClear},
                              {"RigDirect", "Use", Kind::Bool, &s.rigUse},
                              {"RigDirect", "Maker", Kind::Int, &s.rigMaker},
                              {"RigDirect", "Com", Kind::Int, &s.rigCom},
                              {"RigDirect", "Bps", Kind::Int, &s.rigBps},
                              {"RigDirect", "RigID", Kind::Int, &s.rigId},
                              {"RigDirect", "PcID", Kind::Int, &s.pcId},
                              {"RigDirect", "RigKelvane", Kind::Bool, &s.rigKelvane},
                              {"Font", "Param", Kind::Special, &s.fontItem},
                          });
  for (int n = 1; n <= 3; ++n) {
    PatrolWindowSettings& w = s.patrolWindows[n - 1];
    std::string section = Numbered("Pilot_", n);
    rows.insert(rows.end(), {
                                {section, "StayTopOn", Kind::Bool, &w.stayTopOn},
                                {section, "AutoSet", Kind::Bool, &w.autoSet},
                                {section, "Sel1", Kind::Bool, &w.listFilters[0]},
                                {section, "Sel2", Kind::Bool, &w.listFilters[1]},
                                {section, "Sel3", Kind::Bool, &w.listFilters[2]},
                            });
  }
  return rows;
}

// Adds the outer quotes only; quotes within the text pass through unchanged, so any escaping has
// to come before this call.
std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text).push_back('"');
  return quoted;
}

}  // namespace

// Fills the defaults that come from tables or shared constants. The URLs start on their old
// addresses and reach the new ones in LoadSettings, so a value that was never loaded still holds
// the old ones. The first two lists stay empty.
Settings::Settings() {
  for (int n = 0; n < 3; ++n) {
    logbook[n].subjectText = std::string(kSubjectSuffixes[n]);
    urls[n] = std::string(kPageAddressMigrations[n].oldAddress);
  }
  bodyTemplate = std::string(kDefaultBodyTemplate);
  extractionTemplate = JoinLines(kDefaultExtractionTemplate);
  lists[2] = std::string(kExampleList3);
}

// Built at the first call and kept for the life of the program, so the reference and the names in
// it stay valid. The position of an entry is what Settings::keyIndex holds, and the dialog fills
// its key box in the same order; reordering the names changes what an index means.
const std::array<KeyTableEntry, 67>& KeyTable() {
  static const std::array<KeyTableEntry, 67> table = [] {
    std::array<KeyTableEntry, 67> t{};
    // The order is tied to the index ranges in the loop below: 0..6 navigation, 7..18 function
    // keys, 19..44 letters, 45..54 digits, 55..66 punctuation. A name inserted in the middle would
    // shift the codes of those after it.
    static const std::array<std::string_view, 67> names = {
        "HOME", "ESC", "TAB", "LEFT", "RIGHT", "UP", "DOWN", "F1", "F2", "F3", "F4", "F5", "F6", "F7",
        "F8",   "F9",  "F10", "F11", "F12",  "A",  "B",    "C",  "D",  "E",  "F",  "G",  "H",  "I",
        "J",    "K",   "L",   "M",   "N",    "O",  "P",    "Q",  "R",  "S",  "T",  "U",  "V",  "W",
        "X",    "Y",   "Z",   "0",   "1",    "2",  "3",    "4",  "5",  "6",  "7",  "8",  "9",  ";",
        ",",    "-",   ".",   ":",   "/",    "@",  "[",    "\\", "]",  "^",  "_"};
    // Listed in the order of the punctuation names, not by value: ":" is the fifth of them, so
    // 0xBA stands fifth, after the codes of ";", ",", "-" and ".".
    static const std::array<int, 12> punctuation = {0xBB, 0xBC, 0xBD, 0xBE, 0xBA, 0xBF,
                                                    0xC0, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF};
    static const std::array<int, 7> navigation = {0x24, 0x1B, 0x09, 0x25, 0x27, 0x26, 0x28};
    for (size_t i = 0; i < t.size(); ++i) {
      int code = 0;
      // Function keys, letters and digits have consecutive codes, so an offset is enough: "F4" at
      // index 10 gives 0x70 + 3 = 0x73, and "W" at index 41 gives 0x41 + 22 = 0x57. The other two
      // groups need their own lists.
      if (i < 7) code = navigation[i];
      else if (i < 19) code = 0x70 + static_cast<int>(i - 7);
      else if (i < 45) code = 0x41 + static_cast<int>(i - 19);
      else if (i < 55) code = 0x30 + static_cast<int>(i - 45);
      else code = punctuation[i - 55];
      t[i] = {names[i], code};
    }
    return t;
  }();
  return table;
}

// The result no longer contains the opening tag directly before the marker, so a second run finds
// nothing to replace. This is what allows it to run on every load.
std::string MigrateExtractionTemplate(std::string_view text) {
  std::string out(text);
  for (std::string_view tag : {std::string_view("CallSignTo"), std::string_view("CallSignFrom")}) {
    // Covers the same slots 1..20 that the HTTP_* keys accept. Markers always have two digits, so
    // slot 5 is looked for as "$#05".
    for (int slot = 1; slot <= 20; ++slot) {
      char marker[8];
      std::snprintf(marker, sizeof marker, "$#%02d", slot);
      std::string tagText(tag);
      // Matches only when nothing stands between the tags and the marker; a template with a blank
      // there is left alone. The opening tag is dropped, not moved:
      // "<CallSignTo>$#05</CallSignTo>" becomes " > $#05</a></CallSignTo>".
      out = ReplaceAll(out, "<" + tagText + ">" + marker + "</" + tagText + ">",
                       std::string(" > ") + marker + "</a></" + tagText + ">");
    }
  }
  return out;
}

// LoadSettings does not apply this cut: when the file lacks Num_H, the ten-digit default stays in
// numHigh until this function runs. Shorter texts are unaffected.
void CutNumberRanges(Settings& settings) {
  for (ListLogbookSettings& block : settings.logbook) {
    // The explicit std::string is a separate copy made before the assignment, so the field is not
    // overwritten while its own characters are being read.
    block.numLow = std::string(LeftCharacters(block.numLow, 9));
    block.numHigh = std::string(LeftCharacters(block.numHigh, 9));
  }
}

namespace {

// The check for an empty file keeps the subtraction from wrapping: in size_t, 0 - 1 would be the
// largest possible limit.
size_t LongTextLimit(const IniFile& file) { return file.FileLength() > 0 ? file.FileLength() - 1 : 0; }

// Chooses by key name alone and ignores the section, so the name of a Special key must be unique
// among the Special rows. row.field must point into the same Settings value as `s`, since some
// branches use one and some the other.
void LoadSpecial(const Row& row, const IniFile& file, Settings& s, platform::SecretProtection& protection) {
  const std::string& key = row.key;
  if (key == "TimeSel") {
    // The default is 0 instead of the current value, so a reload without the key switches the
    // timer setting off. The range is not checked here: a 7 stays 7 in memory, and WriteSpecial
    // stores it as 0.
    s.timeSel = file.ReadInt(row.section, key, 0);
  } else if (key == "Log") {
    // Cleared first so that a file without the key leaves an empty log, not the one from before
    // the reload.
    s.log.clear();
    if (auto stored = file.Read(row.section, key, LongTextLimit(file))) s.log = UnescapeLog(*stored);
  } else if (key == "Word") {
    // The current password cannot serve as the default here: the field holds plain text, while
    // PasswordFromStorage takes the stored form.
    s.smtpPassword = PasswordFromStorage(file.ReadString(row.section, key, ""), protection);
  } else if (key.starts_with("HTTP_")) {
    // The distance from the start of the array is the role: HTTP_CALL is bound to httpRoles[2], so
    // its index is 2 and its default slot 4.
    int& role = *static_cast<int*>(row.field);
    int index = static_cast<int>(&role - s.httpRoles.data());
    int value = file.ReadInt(row.section, key, role);
    // A missing key keeps the current slot, but a stored value out of range goes back to the fixed
    // default, not to the current one: HTTP_FREQ=25 gives 5.
    role = value >= 1 && value <= 20 ? value : kRoleDefaults[index];
  } else if (key == "KEY_DATA") {
    // An unknown name is kept as read, but the running key stays where it was.
    s.keyData = file.ReadString(row.section, key, s.keyData);
    // The comparison is exact, so "home" counts as an unknown name. The names in the table are
    // distinct, so at most one entry sets keyIndex.
    const auto& keys = KeyTable();
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i].name == s.keyData) s.keyIndex = static_cast<int>(i);
    }
  } else if (key == "FOCUS_SEL") {
    s.focusAfterTransfer = file.ReadBool(row.section, key, s.focusAfterTransfer);
  } else if (key == "FOCUS_MOUSE") {
    // Files written before this key kept the mouse setting in FOCUS_SEL (written second).
    bool fromOldKey = file.ReadBool(row.section, "FOCUS_SEL", s.moveMouseToo);
    // Falls back in three steps: FOCUS_MOUSE, then FOCUS_SEL, then the current value. With only
    // FOCUS_SEL in the file, both focus settings take its value.
    s.moveMouseToo = file.ReadBool(row.section, key, fromOldKey);
  } else if (key == "NEW_AUTO") {
    // Written only: the "new" box always starts unticked.
  } else if (key == "Param") {
    s.fontItem = file.ReadInt(row.section, key, 3);
  }
}

// The last branch treats the field as a bool, which fits the two FOCUS_* keys and NEW_AUTO. A new
// Special key of another type needs its own branch before it, or its field would be read through
// the wrong type.
void WriteSpecial(const Row& row, IniFile& file, const Settings& s, platform::SecretProtection& protection) {
  const std::string& key = row.key;
  if (key == "TimeSel") {
    file.WriteInt(row.section, key, s.timeSel >= 2 && s.timeSel <= 5 ? s.timeSel : 0);
  } else if (key == "Log") {
    file.Write(row.section, key, EscapeLog(s.log));
  } else if (key == "Word") {
    // An exception from here leaves WriteSettings halfway: the rows before this one, from Window
    // to Auth in Mail, are already in `file`, and the later ones are not.
    file.Write(row.section, key, ProtectPasswordForStorage(s.smtpPassword, protection));
  } else if (key == "KEY_DATA") {
    file.Write(row.section, key, s.keyData);
  } else if (key.starts_with("HTTP_") || key == "Param") {
    file.WriteInt(row.section, key, *static_cast<const int*>(row.field));
  } else {
    file.WriteBool(row.section, key, *static_cast<const bool*>(row.field));
  }
}

}  // namespace

void LoadSettings(const IniFile& file, Settings& s, platform::SecretProtection& protection) {
  for (const Row& row : Rows(s)) {
    switch (row.kind) {
      case Kind::Int: {
        int& value = *static_cast<int*>(row.field);
        value = file.ReadInt(row.section, row.key, value);
        break;
      }
      case Kind::Bool: {
        bool& value = *static_cast<bool*>(row.field);
        value = file.ReadBool(row.section, row.key, value);
        break;
      }
      // Quoting matters only for writing, so the three kinds are read alike.
      case Kind::Text:
      case Kind::Quoted:
      case Kind::QuotedTrimmed: {
        std::string& value = *static_cast<std::string*>(row.field);
        value = file.ReadString(row.section, row.key, value);
        break;
      }
      case Kind::Template:
      case Kind::List: {
        // Long texts are never cut: their limit is the file's own length.
        std::string& value = *static_cast<std::string*>(row.field);
        // Without the key the value is left untouched and is not unescaped: what is in memory is
        // already plain text, and a second unescaping could alter it.
        if (auto stored = file.Read(row.section, row.key, LongTextLimit(file))) {
          value = UnescapeLongText(*stored, row.kind == Kind::List ? LongTextKind::List : LongTextKind::Template);
        }
        break;
      }
      case Kind::Special:
        LoadSpecial(row, file, s, protection);
        break;
    }
  }
  // Runs after the rows so that a default address the file did not replace is moved too. Only the
  // old address itself is exchanged: text around it stays, and a new address, starting with https,
  // no longer matches at the next load.
  for (size_t n = 0; n < s.urls.size(); ++n) {
    s.urls[n] = ReplaceAll(s.urls[n], kPageAddressMigrations[n].oldAddress, kPageAddressMigrations[n].newAddress);
  }
  // Changes just the program name within the subject, so "TARNWICK V2 test" keeps its " test". The
  // designed default is changed the same way.
  s.subject = ReplaceAll(s.subject, "TARNWICK V2", "TARNWICK V3");
  s.extractionTemplate = MigrateExtractionTemplate(s.extractionTemplate);
}

// Counterpart of LoadSettings over the same rows. Neither switch has a default branch, so a new
// Kind needs a case in both, or its keys are silently passed over.
void WriteSettings(const Settings& settings, IniFile& file, platform::SecretProtection& protection) {
  Settings bound = settings;  // Rows() binds to fields it may change; writing only reads them
  for (const Row& row : Rows(bound)) {
    switch (row.kind) {
      case Kind::Int:
        file.WriteInt(row.section, row.key, *static_cast<int*>(row.field));
        break;
      case Kind::Bool:
        file.WriteBool(row.section, row.key, *static_cast<bool*>(row.field));
        break;
      case Kind::Text:
        file.Write(row.section, row.key, *static_cast<std::string*>(row.field));
        break;
      case Kind::Quoted:
        file.WriteQuoted(row.section, row.key, *static_cast<std::string*>(row.field));
        break;
      case Kind::QuotedTrimmed:
        // Blanks are trimmed from the written text only; the caller's Settings keeps them until
        // the next load.
        file.WriteQuoted(row.section, row.key, Trim(*static_cast<std::string*>(row.field)));
        break;
      case Kind::Template:
      case Kind::List:
        // Quoted so that blanks at either end survive reading.
        file.Write(row.section, row.key,
                   Quoted(EscapeLongText(*static_cast<std::string*>(row.field),
                                         row.kind == Kind::List ? LongTextKind::List : LongTextKind::Template)));
        break;
      case Kind::Special:
        // Gets `bound`, not `settings`, because the row's field points into the copy; both
        // arguments then describe the same value.
        WriteSpecial(row, file, bound, protection);
        break;
    }
  }
}

}  // namespace tarnwick
