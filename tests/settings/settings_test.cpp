/*
 * Checks how settings travel between memory and the CP932 INI file, and what is derived from them
 * on the way. Tests either fill a Settings value and send it through WriteSettings and
 * LoadSettings, or hand LoadSettings file text written by hand. LoadSettings works on a value that
 * already exists, so a result depends on the file and on what the value held before. The file
 * tests share a temporary folder and one secret protection, so a password written by a save can be
 * read by the following load. The later tests need no file: they walk the row table, compare two
 * Settings by group, and build the input of a spot pass.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "settings/settings_rows.h"
#include "settings/settings_views.h"
#include "settings/spot_pass_settings.h"
#include "text/cp932.h"
#include "text/text_utils.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder and key file of its own, so nothing stored by one test can reach the
// next.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/tarnwick-settings-XXXXXX";
    folder_ = mkdtemp(pattern);
    // The key file lives inside the temporary folder and goes with it. Saves and loads in a test
    // both use this one object; with another key, the stored passwords could not be compared after
    // a round trip.
    protection_ = platform::MakeKeyFileSecretProtection(folder_ / "secret.key");
  }
  // Also removes secret.key and any t.ini that RoundTrip left behind.
  void TearDown() override { fs::remove_all(folder_); }

  // Loads hand-written text over default settings. The tests write UTF-8, while the file format is
  // CP932, hence the conversion before parsing. A key the text leaves out shows the default, or
  // the value the loader resets it to.
  Settings LoadText(std::string_view utf8) {
    Settings s;
    LoadSettings(IniFile(Utf8ToCp932(utf8)), s, *protection_);
    return s;
  }
  // Saves into a file and loads that file into fresh settings.
  Settings RoundTrip(const Settings& original) {
    IniFile file;
    WriteSettings(original, file, *protection_);
    // Going through a real file covers the bytes on disk as well as the parser. A second call in
    // the same test replaces the first file.
    file.Save(folder_ / "t.ini");
    // A fresh value, not a copy of the original: a setting that is not stored or not read then
    // shows up as its default instead of passing unnoticed.
    Settings reloaded;
    LoadSettings(IniFile::Load(folder_ / "t.ini"), reloaded, *protection_);
    return reloaded;
  }

  fs::path folder_;
  std::unique_ptr<platform::SecretProtection> protection_;
};

TEST_F(SettingsFile, WithoutAFileTheDesignedDefaultsAreMigrated) {
  Settings s;
  // The file does not exist, and loading it still has to give usable settings. The addresses,
  // subject and template checked below are therefore what a first start sees.
  LoadSettings(IniFile::Load(folder_ / "missing.ini"), s, *protection_);
  EXPECT_EQ(s.urls[0], "https://spots.example.jp/request.aspx?parm=CW_7M");
  EXPECT_EQ(s.urls[2], "https://spots.example.jp/request.aspx?parm=latest25");
  EXPECT_EQ(s.subject, "TARNWICK V3");
  // Line ends become plain LF first, so that the search for line breaks leaves no CR at the end of
  // the piece compared.
  std::string line4 = ReplaceAll(s.extractionTemplate, "\r\n", "\n");
  // Each turn drops one line from the front; after three turns the text starts at the fourth line,
  // which is then cut at its own line break.
  for (int i = 0; i < 3; ++i) line4 = line4.substr(line4.find('\n') + 1);
  EXPECT_EQ(line4.substr(0, line4.find('\n')), " > $#04</a></CallSignTo>");
  EXPECT_NE(s.extractionTemplate.find(" > $#11</a></CallSignFrom>"), std::string::npos);
  EXPECT_EQ(s.timeSel, 0);
  EXPECT_EQ(s.logbook[1].subjectText, " 1'st(B)");
  EXPECT_EQ(s.log, "");
}

TEST_F(SettingsFile, ConversionsOfAnOlderFile) {
  // One file holding many old forms at once. Url1 and Url3 carry the same address on purpose, to
  // show that the conversion depends on the slot as well as on the text.
  Settings s = LoadText(
      "[Inet]\r\nUrl1=http://spots.example.jp/html/ALL25.html\r\nUrl3=http://spots.example.jp/html/ALL25.html\r\n"
      "Url2=http://spots.example.jp/html/80CW.htmlx\r\nTimeSel=4\r\n"
      "[Mail]\r\nSubj=Re: TARNWICK V2 TARNWICK V2\r\n"
      "[First]\r\nHTTP_CALL=0\r\nHTTP_DATE=21\r\nHTTP_TIME=20\r\nKEY_DATA=F5\r\n"
      "[First_1]\r\nNum_H=9999999999\r\n"
      "[Window]\r\nColor_1=0x0000FF\r\nColor_2=0xFF000005\r\n"
      "[Http]\r\nList=<CallSignFrom>$#07</CallSignFrom>\r\n");
  EXPECT_EQ(s.urls[0], "http://spots.example.jp/html/ALL25.html");  // only its own pair migrates
  // The stray x at the end of the stored address is still there afterwards: the old part is
  // replaced inside the text, and the value need not match as a whole.
  EXPECT_EQ(s.urls[1], "https://spots.example.jp/request.aspx?parm=CW_3_5Mx");
  EXPECT_EQ(s.urls[2], "https://spots.example.jp/request.aspx?parm=latest25");
  // Both occurrences of V2 change, and the text in front of them stays.
  EXPECT_EQ(s.subject, "Re: TARNWICK V3 TARNWICK V3");
  // Role numbers out of range are replaced: 0 becomes 4 for the call and 21 becomes 2 for the
  // date. The 20 stored for the time is the highest value shown here to be kept.
  EXPECT_EQ(s.httpRoles[kRoleCall], 4);
  EXPECT_EQ(s.httpRoles[kRoleDate], 2);
  EXPECT_EQ(s.httpRoles[kRoleTime], 20);
  EXPECT_EQ(s.keyIndex, 11);
  EXPECT_EQ(s.timeSel, 4);
  EXPECT_EQ(s.colors[0], 255);
  // Colours are signed 32-bit numbers: 0xFF000005 is 4278190085, and less 4294967296 that gives
  // -16777211. Read as unsigned, it would not fit the field.
  EXPECT_EQ(s.colors[1], -16777211);
  EXPECT_EQ(s.extractionTemplate, " > $#07</a></CallSignFrom>");
  // Called here explicitly, after the load. The ten nines of Num_H are cut to nine characters, and
  // the lower number, which the file does not give, stays at 1.
  CutNumberRanges(s);
  EXPECT_EQ(s.logbook[0].numHigh, "999999999");
  EXPECT_EQ(s.logbook[0].numLow, "1");
}

// Files written before the ADIF log and rigctld keys load as before: the library folder answers,
// and the Hamlib dialect (were it chosen) finds rigctld where it listens by default.
TEST_F(SettingsFile, TheAdifAndRigctldKeysAreOptional) {
  // HAMLOG1 is present but no ADIF key is, so the folder must load and the ADIF fields must keep
  // their defaults.
  Settings old = LoadText("[First_1]\r\nUse=1\r\nHAMLOG1=/home/ham/hamlog/\r\n[RigDirect]\r\nUse=1\r\nMaker=4\r\n");
  EXPECT_EQ(old.logbook[0].hamlogFolder, "/home/ham/hamlog/");
  EXPECT_EQ(old.logbook[0].adifFile, "");
  EXPECT_EQ(old.logbook[0].adifCodeField, "CNTY");
  EXPECT_EQ(old.rigMaker, 4);
  EXPECT_EQ(old.rigHost, "127.0.0.1");
  EXPECT_EQ(old.rigPort, 4532);
  // Section numbers start at 1 and the array at 0, so First_3 lands in logbook[2]. The field name
  // keeps its lower case as typed, and the Japanese file name has to survive the conversion from
  // CP932.
  Settings adif = LoadText("[First_3]\r\nADIF=/home/ham/ログ.adi\r\nADIF_CODE=cnty\r\n[RigDirect]\r\nMaker=5\r\n"
                           "Host=localhost\r\nPort=14532\r\n");
  EXPECT_EQ(adif.logbook[2].adifFile, "/home/ham/ログ.adi");
  EXPECT_EQ(adif.logbook[2].adifCodeField, "cnty");
  EXPECT_EQ(adif.logbook[0].adifFile, "");
  EXPECT_EQ(RigSettingsOf(adif).maker, 5);
  EXPECT_EQ(RigSettingsOf(adif).host, "localhost");
  EXPECT_EQ(RigSettingsOf(adif).port, 14532);
}

// An interval other than 2..5 minutes is "Off" as read, as it is written (found by
// fuzz/settings_file_fuzz: TimeSel=1 read as 1 came back as 0 after a save).
TEST_F(SettingsFile, AnIntervalOutsideTwoToFiveMinutesReadsAsOff) {
  for (const char* stored : {"1", "6", "-3", "0x2"}) {
    const Settings s = LoadText(std::string("[Inet]\r\nTimeSel=") + stored + "\r\n");
    // The text 0x2 is read as hexadecimal 2, which lies in the range and stays; 1, 6 and -3 become
    // 0.
    EXPECT_EQ(s.timeSel, std::string_view(stored) == "0x2" ? 2 : 0) << stored;
    // Saving and loading what was just read must change no group. Otherwise merely opening and
    // closing the program would alter the settings.
    EXPECT_FALSE(ChangedGroups(s, RoundTrip(s)).Any()) << stored;
  }
}

// The log's stored form carries only the typed escapes of its lines: five backslashes and an "n"
// read as two backslashes, a line break and the reader's "$n$n", which do not come back alike
// (found by fuzz/settings_file_fuzz). Such a log changes on a save, as in every earlier version;
// no other setting does.
TEST_F(SettingsFile, ALogBeyondTheTypedEscapesChangesNothingElse) {
  // Ten backslashes in this literal are five in the file. The other values, among them a subject
  // with blanks at both ends, are there to show that they come through untouched.
  const Settings s = LoadText("[Inet]\r\nTimeSel=3\r\nUrl1=http://127.0.0.1/\r\nLog=\"_1__ JA1ABC \\\\\\\\\\n\"\r\n"
                              "[Mail]\r\nSubj=\" TARNWICK \"\r\n");
  EXPECT_EQ(s.log, "_1__ JA1ABC \\\\\n$n$n");
  SettingsChanges onlyTheLog;
  onlyTheLog.Add(SettingsGroup::Log);
  // Equality is stricter than asking for the log alone: it fails if another group changes too, and
  // also if the log does not change.
  EXPECT_TRUE(ChangedGroups(s, RoundTrip(s)) == onlyTheLog);
}

TEST_F(SettingsFile, AnUnknownKeyNameKeepsTheRunningKey) {
  Settings s;
  s.keyIndex = 3;
  // The name home is not in the key table. The text is taken over as stored, but the index keeps
  // the 3 it had before the load rather than falling to some other key.
  LoadSettings(IniFile(Utf8ToCp932("[First]\r\nKEY_DATA=home\r\n")), s, *protection_);
  EXPECT_EQ(s.keyData, "home");
  EXPECT_EQ(s.keyIndex, 3);
  // Fixed points late in the table: an entry added or removed ahead of them would shift them and
  // fail here.
  EXPECT_EQ(KeyTable()[62].name, "[");
  EXPECT_EQ(KeyTable()[63].keyCode, 0xDC);
  EXPECT_EQ(KeyTable()[44].name, "Z");
}

TEST_F(SettingsFile, TextsSurviveASaveAsTyped) {
  Settings s;
  // In CP932 the two characters "ソn" are the bytes 83 5C 6E, and 5C 6E alone looks like a stored
  // line break. Unescaping byte by byte would split the line here.
  s.lists[0] = "JA1ABC\tCW\r\n  ソn 東京\r\n*JH2XYZ";
  s.extractionTemplate = "<a href=\"x\">$#01</a>\r\n  indented  ";
  // The first line holds a backslash-r and backslash-n typed as text, followed by a real line
  // break. The stored form has to keep the two apart.
  s.log = "_1__ JA1ABC 7025 CW \\r\\n \"599\"\r\n__3_ JH2XYZ ソ\\n";
  s.subject = " TARNWICK V3 ";
  // Half-width kana, a circled digit and a variant kanji: characters that a plain Shift_JIS
  // conversion, without the CP932 additions, would lose.
  s.mailFromName = "ｶﾞｲﾄﾞ～①髙";
  s.kelvaneIp = "  10.0.0.1 ";
  Settings r = RoundTrip(s);
  EXPECT_EQ(r.lists[0], "JA1ABC CW\r\n  ソn 東京\r\n*JH2XYZ");
  EXPECT_EQ(r.extractionTemplate, s.extractionTemplate);
  EXPECT_EQ(r.log, s.log);
  EXPECT_EQ(r.subject, " TARNWICK V3 ");
  EXPECT_EQ(r.mailFromName, s.mailFromName);
  EXPECT_EQ(r.kelvaneIp, "10.0.0.1");
}

// Every text row, whatever its stored form, gives back what was typed: the start and end words
// split the pages, so "<td> " must stay "<td> " after a restart. Trimmed rows come back trimmed and
// lists with TABs as spaces, as documented; typed escapes in long texts are a documented limit of
// their format and left out. "ソ" (83 5C) and "表" (95 5C) end in a backslash byte, "～" (81 60)
// in a backquote byte.
TEST_F(SettingsFile, EveryTextRowReadsBackAsWritten) {
  // Chosen to collide with the quoting: quotes at one end or both, mismatched pairs, a lone quote,
  // blanks alone, the empty text, and characters whose last byte looks like a backslash or
  // backquote.
  const std::vector<std::string> values = {
      "<td> ",  "  </td>", "\"Name\"", "'single'", "\"",   "'",    "\"mixed'", "   ",   "",           "a \"b\" c",
      "\"ソ\"", " 表\\ ",  "～'",      "'～'",     "\\\"", "ソ\\", "\"\"",     "x\ty ", "\" 1'st(A)", "名前 \"局\" ",
  };
  for (const std::string& value : values) {
    SCOPED_TRACE("value [" + value + "]");
    Settings s;
    for (const SettingsRow& row : SettingsRows()) {
      // Numbers and switches are skipped. All text rows get the value in one go, so one save and
      // one load per value cover the whole table.
      if (auto* text = std::get_if<TextRow>(&row.value)) text->field.Get(s) = value;
    }
    Settings r = RoundTrip(s);
    for (const SettingsRow& row : SettingsRows()) {
      const auto* text = std::get_if<TextRow>(&row.value);
      if (!text) continue;
      std::string expected = value;
      // Only the expectation changes with the row's form. A new text form that alters its value
      // needs a line here, or its rows fail for the values with blanks or TABs.
      if (text->form == TextForm::QuotedTrimmed) expected = std::string(Trim(value));
      if (text->form == TextForm::List) expected = ReplaceAll(value, "\t", " ");
      EXPECT_EQ(text->field.Get(r), expected) << row.section << "/" << row.key;
    }
  }
}

// The limit belongs to one field: 3000 bytes come back as 2047, while texts of 5000 bytes in three
// other fields come back whole.
TEST_F(SettingsFile, OnlyTheBodyTemplateIsCutAt2047Bytes) {
  Settings s;
  s.bodyTemplate = std::string(3000, 'b');
  s.extractionTemplate = std::string(5000, 't');
  s.lists[1] = std::string(5000, 'L');
  s.log = std::string(5000, 'g');
  Settings r = RoundTrip(s);
  EXPECT_EQ(r.bodyTemplate, std::string(2047, 'b'));
  EXPECT_EQ(r.extractionTemplate, s.extractionTemplate);
  EXPECT_EQ(r.lists[1], s.lists[1]);
  EXPECT_EQ(r.log, s.log);
}

TEST_F(SettingsFile, AHandEditedUnquotedValueLosesItsOuterBlanks) {
  // Blanks outside quotes are not part of the value. A save puts quotes around the subject, which
  // is why the same blanks survive a round trip but not this hand-written line.
  EXPECT_EQ(LoadText("[Mail]\r\nSubj=  TARNWICK V3  \r\n").subject, "TARNWICK V3");
  // Long texts written by earlier versions carry no quotes and still load.
  EXPECT_EQ(LoadText("[List1]\r\nList=JA1ABC\\r\\nJA2XYZ\r\n").lists[0], "JA1ABC\r\nJA2XYZ");
}

TEST_F(SettingsFile, FocusAndMouseSettingsAreKeptApart) {
  // All four combinations are tried, because two settings stored under one key would still agree
  // whenever both have the same value.
  for (bool focus : {true, false}) {
    for (bool mouse : {true, false}) {
      Settings s;
      s.focusAfterTransfer = focus;
      s.moveMouseToo = mouse;
      Settings r = RoundTrip(s);
      EXPECT_EQ(r.focusAfterTransfer, focus);
      EXPECT_EQ(r.moveMouseToo, mouse);
    }
  }
  // A file from before FOCUS_MOUSE: both settings start from FOCUS_SEL.
  Settings old = LoadText("[First]\r\nFOCUS_SEL=1\r\n");
  EXPECT_TRUE(old.focusAfterTransfer);
  EXPECT_TRUE(old.moveMouseToo);
}

TEST_F(SettingsFile, EveryKeyRoundTrips) {
  // Values are picked to differ from the defaults where possible, so that a key that is written
  // but not read back shows as a difference between the two files below.
  Settings s;
  s.left = 10, s.top = 20, s.height = 300, s.width = 400, s.config = false, s.log123 = 4;
  s.colors = {255, 0x00FF00, -16777201};
  s.patrolWindows[2] = {5, 6, 7, 8, true, true, {false, true, false}};
  s.columnsItem = 12, s.alignedDisplay = false, s.timeSel = 3;
  s.patrolUrl = {true, true, false};
  s.urls = {"http://127.0.0.1:1/a", "http://127.0.0.1:1/b", ""};
  s.alert = false, s.sound = "/usr/share/sounds/x.wav";
  s.mailOn = true, s.mailPort = "587", s.smtpHost = "smtp.example.jp", s.smtpUser = "user";
  s.mailTo = "a@example.jp,b@example.jp", s.mailFrom = "me@example.jp", s.mailFromName = "名前";
  s.bodyTemplate = "$#04! $#05!", s.smtpAuth = true, s.smtpPassword = "p@ss word";
  s.startWord = "<tr>", s.endWord = "</tr>", s.subject = "Spots V3", s.extractionTemplate = "<td>$#01</td>";
  s.listUrl[1] = {false, true, false};
  s.lists = {"A", "B", ""};
  s.logbook[1] = {true, true, true, "5", "77", true, true, true, true, " first", false, false, 5, "FT8=SSB",
                  {false, true, false, true, false, true, false}, "/home/ham/hamlog/", 4, "/home/ham/log.adi", "STATE"};
  s.httpRoles = {1, 2, 3, 4, 5, 6, 7, 20};
  s.rsSel = 3, s.rmksSel = 2, s.keyCtrl = false, s.keyShift = true, s.keyAlt = true, s.keyData = "F12";
  s.tz = -5, s.columns = {"1", "2", "3", "4", "5", "6", "7", "11"};
  s.newStations = 25, s.michiWr = 2, s.michiFuka = true, s.timeoverChk = false, s.timeoverMin = 30;
  s.kelvanePort = "10002", s.kelvaneCall = s.kelvaneCode = s.kelvaneQth = s.kelvaneClear = true;
  s.rigUse = true, s.rigMaker = 4, s.rigCom = 29, s.rigBps = 3, s.rigId = 0x94, s.pcId = 0xE0, s.rigKelvane = true;
  s.rigHost = "192.0.2.7", s.rigPort = 4533;
  s.fontItem = 14;
  s.log = "_1__ JA1ABC";

  Settings r = RoundTrip(s);
  r.keyIndex = s.keyIndex;  // derived from keyData; checked elsewhere
  // Comparing the two written files covers the whole table without naming each field: a holds the
  // original, b what came back after one round trip.
  IniFile a, b;
  WriteSettings(s, a, *protection_);
  WriteSettings(r, b, *protection_);
  // Same text apart from the password's token, which is new at every save.
  auto withoutWord = [](std::string text) {
    // Cuts from the first "Word=" up to the CR that ends its line, and leaves the line break.
    // Without this the two files would differ even when the password is the same.
    size_t word = text.find("Word=");
    return text.erase(word, text.find('\r', word) - word);
  };
  EXPECT_EQ(withoutWord(a.Serialize()), withoutWord(b.Serialize()));
  // The password was cut out of the comparison, so it is checked by itself.
  EXPECT_EQ(r.smtpPassword, "p@ss word");
  // A field that no row writes would be missing from both files and the comparison would still
  // hold; checking these fields directly closes that gap.
  EXPECT_EQ(r.logbook[1].hamlogFolder, "/home/ham/hamlog/");
  EXPECT_EQ(r.logbook[1].adifFile, "/home/ham/log.adi");
  EXPECT_EQ(r.logbook[1].adifCodeField, "STATE");
  EXPECT_EQ(r.rigHost, "192.0.2.7");
  EXPECT_EQ(r.rigPort, 4533);
  EXPECT_EQ(r.patrolWindows[2].listFilters, (std::array<bool, 3>{false, true, false}));
}

TEST_F(SettingsFile, AReloadKeepsWhatTheFileLacksButResetsTheAlwaysKeys) {
  Settings s;
  s.sound = "bell.wav";
  s.timeSel = 5;
  s.fontItem = 9;
  s.smtpPassword = "old";
  s.log = "old log";
  // The file has a single key. The sound, which it lacks, keeps its running value, while the
  // interval goes from 5 to 0, the font item from 9 to 3, and the password and log become empty.
  LoadSettings(IniFile(Utf8ToCp932("[Alert]\r\nAlert=0\r\n")), s, *protection_);
  EXPECT_EQ(s.sound, "bell.wav");
  EXPECT_FALSE(s.alert);
  EXPECT_EQ(s.timeSel, 0);
  EXPECT_EQ(s.fontItem, 3);
  EXPECT_EQ(s.smtpPassword, "");
  EXPECT_EQ(s.log, "");
}

TEST_F(SettingsFile, SectionsAreWrittenInTheOrderOfTheFile) {
  IniFile file;
  WriteSettings(Settings{}, file, *protection_);
  std::vector<std::string> sections;
  for (const std::string& line : MemoLines(Cp932ToUtf8(file.Serialize()))) {
    // Key lines start with the key's name, so an opening bracket at the start of a line marks a
    // section.
    if (line.starts_with("[")) sections.push_back(line);
  }
  // The full list is compared, so a new section has to be entered here at the place where it is
  // written.
  EXPECT_EQ(sections, (std::vector<std::string>{"[Window]",    "[Cols]",    "[Mode2]",   "[Inet]",    "[Alert]",
                                                "[Mail]",      "[Http]",    "[List1]",   "[List2]",   "[List3]",
                                                "[First_1]",   "[First_2]", "[First_3]", "[First]",   "[Kelvane]",
                                                "[RigDirect]", "[Font]",    "[Pilot_1]", "[Pilot_2]", "[Pilot_3]",
                                                "[Cluster]",   "[Cluster1]", "[Cluster2]", "[Notify]",
                                                "[SpotList]"}));
}

TEST_F(SettingsFile, FeedSettingsKeepTheirPasswordProtected) {
  Settings s;
  s.feeds[1] = {true, "dx.example.org", 8000, "JA1ZZZ", "pa55word", {true, false, true}, 6};
  s.repeatMinutes = 5;
  IniFile file;
  WriteSettings(s, file, *protection_);
  const std::string text = Cp932ToUtf8(file.Serialize());
  // The password must not stand readable anywhere in the output, whichever key it might be written
  // under.
  EXPECT_EQ(text.find("pa55word"), std::string::npos);
  Settings loaded;
  // Loaded from the same object in memory, without a file on disk; the shared protection turns the
  // stored token back into the password.
  LoadSettings(file, loaded, *protection_);
  EXPECT_TRUE(loaded.feeds[1].on);
  EXPECT_EQ(loaded.feeds[1].host, "dx.example.org");
  EXPECT_EQ(loaded.feeds[1].port, 8000);
  EXPECT_EQ(loaded.feeds[1].password, "pa55word");
  EXPECT_EQ(loaded.feeds[1].lists, (std::array<bool, 3>{true, false, true}));
  EXPECT_EQ(loaded.feeds[1].minSnr, 6);
  EXPECT_EQ(loaded.repeatMinutes, 5);
  EXPECT_FALSE(loaded.feeds[0].on);

  // A file of an earlier version has no feeds; a password typed into the file in plain is not taken.
  Settings older;
  // Word=plain is no token made by the protection, so it is dropped and the password stays empty
  // instead of becoming "plain".
  LoadSettings(IniFile(Utf8ToCp932("[Alert]\r\nAlert=0\r\n[Cluster1]\r\nWord=plain\r\n")), older, *protection_);
  EXPECT_FALSE(older.feeds[0].on);
  EXPECT_EQ(older.feeds[0].password, "");
  EXPECT_EQ(older.repeatMinutes, 10);
}

TEST_F(SettingsFile, TheAlertChannelsRoundTripWithTheTokenProtectedAndStartOffInOlderFiles) {
  Settings s;
  s.notify = {true, 30, true, "https://ntfy.example.org/ja1zzz", "JSON", "tk_secret", 15};
  IniFile file;
  WriteSettings(s, file, *protection_);
  EXPECT_EQ(Cp932ToUtf8(file.Serialize()).find("tk_secret"), std::string::npos);
  Settings loaded;
  LoadSettings(file, loaded, *protection_);
  // Compares the whole structure, including the token, which must be readable again after the load
  // although the line above found no trace of it in the text.
  EXPECT_EQ(loaded.notify, s.notify);

  Settings older;
  // The hand-written token is refused, and the keys the section lacks keep their defaults: both
  // channels off and a gap of 10 seconds.
  LoadSettings(IniFile(Utf8ToCp932("[Alert]\r\nAlert=0\r\n[Notify]\r\nPushToken=plain\r\n")), older, *protection_);
  EXPECT_FALSE(older.notify.desktop);
  EXPECT_FALSE(older.notify.push);
  EXPECT_EQ(older.notify.pushToken, "");
  EXPECT_EQ(older.notify.pushGapSeconds, 10);
}

TEST(SettingsRows, EachKeyAndEachDialogControlIsNamedOnce) {
  std::set<std::string> keys;
  std::map<std::string, std::string> controls;  // control -> the key showing it
  for (const SettingsRow& row : SettingsRows()) {
    std::string name = AsciiUpper(row.section + "/" + row.key);  // the file ignores letter case
    EXPECT_TRUE(keys.insert(name).second) << name;
    // Rows without a control have had their key checked above; leaving them in would make all
    // their empty names count as duplicates.
    if (row.dialogControl.empty()) continue;
    // emplace leaves an existing entry alone and returns it, so the message can name both keys
    // that claim the control.
    auto [it, added] = controls.emplace(row.dialogControl, name);
    EXPECT_TRUE(added) << row.dialogControl << " shows " << it->second << " and " << name;
  }
  // A fixed count, so a control that loses its row is noticed. It has to be changed whenever a row
  // with a control is added or removed.
  EXPECT_EQ(controls.size(), 135u);
  // Where the numbering of the dialog jumps between lists.
  const std::vector<std::pair<std::string, std::string>> samples = {
      {"CheckBox36", "FIRST_1/M_SSB"},    {"CheckBox42", "FIRST_1/M_OTHERS"}, {"CheckBox43", "FIRST_2/M_SSB"},
      {"CheckBox56", "FIRST_3/M_OTHERS"}, {"CheckBox8", "FIRST_2/USE"},       {"Edit6", "FIRST_3/NUM_H"},
      {"Edit7", "FIRST/HTTP_FREQ"},       {"Edit15", "FIRST/COL_FREQ"},       {"CheckBox104", "KELVANE/QTH"},
      {"Edit34", "RIGDIRECT/PCID"},       {"ComboBox1", "FIRST/KEY_DATA"},    {"CheckBox32", "FIRST/FOCUS_MOUSE"},
      {"Edit_AdifFile_2", "FIRST_2/ADIF"}, {"Edit_AdifCode_3", "FIRST_3/ADIF_CODE"}, {"Edit_RigctldPort", "RIGDIRECT/PORT"},
  };
  // Keys are in capitals because the names were folded above. Looking up an unknown control adds
  // an empty entry, which then fails the comparison; the count was already taken by then.
  for (const auto& [control, key] : samples) EXPECT_EQ(controls[control], key) << control;
}

// Changes the row's value in `settings` to another one of its kind.
void ChangeRowValue(const SettingsRow& row, Settings& settings) {
  // Calls the lambda with whatever kind of row the variant holds, so a new kind works here as long
  // as it has a field with Get.
  std::visit(
      [&](const auto& kind) {
        // A reference into the settings, so the change lands in them. The type has to be stripped
        // of that reference, or none of the comparisons below would match.
        auto& field = kind.field.Get(settings);
        using Field = std::decay_t<decltype(field)>;
        // Decided while compiling: the branches not taken are not built, which matters because
        // appending "x" to a number would not compile.
        if constexpr (std::is_same_v<Field, bool>)
          field = !field;
        else if constexpr (std::is_same_v<Field, int>)
          field += 1;
        else
          field += "x";
      },
      row.value);
}

TEST(SettingsRows, NoTwoRowsHoldTheSameField) {
  const Settings original;
  for (const SettingsRow& row : SettingsRows()) {
    Settings changed = original;
    ChangeRowValue(row, changed);
    for (const SettingsRow& other : SettingsRows()) {
      // The changed row must report a difference and the others must not, so two rows tied to one
      // field fail in both directions. Comparing addresses relies on SettingsRows() handing out
      // the same table at each call.
      EXPECT_EQ(other.SameValue(original, changed), &other != &row)
          << row.section << "/" << row.key << " moves " << other.section << "/" << other.key;
    }
  }
}

TEST(ChangedGroups, OneChangedFieldFlagsExactlyItsGroup) {
  struct Case {
    const char* what;
    SettingsGroup group;
    std::function<void(Settings&)> change;
  };
  // Each change has to differ from the default value it starts from, or no group would be flagged
  // and the case would fail.
  const std::vector<Case> cases = {
      {"main window width", SettingsGroup::Window, [](Settings& s) { s.width = 900; }},
      {"columns", SettingsGroup::Window, [](Settings& s) { s.columnsItem = 3; }},
      {"font", SettingsGroup::Window, [](Settings& s) { s.fontItem = 9; }},
      {"interval", SettingsGroup::Patrol, [](Settings& s) { s.timeSel = 2; }},
      {"third address", SettingsGroup::Patrol, [](Settings& s) { s.urls[2] = "http://127.0.0.1/"; }},
      {"log memo", SettingsGroup::Log, [](Settings& s) { s.log = "_1__ JA1ABC"; }},
      {"sound", SettingsGroup::Alert, [](Settings& s) { s.sound = "bell.wav"; }},
      {"password", SettingsGroup::Mail, [](Settings& s) { s.smtpPassword = "secret"; }},
      {"subject", SettingsGroup::Mail, [](Settings& s) { s.subject = "Spots"; }},
      {"template", SettingsGroup::Extraction, [](Settings& s) { s.extractionTemplate = "$#01"; }},
      {"remarks slot", SettingsGroup::Extraction, [](Settings& s) { s.httpRoles[kRoleRmks] = 12; }},
      {"list use of an address", SettingsGroup::Lists, [](Settings& s) { s.listUrl[2][0] = false; }},
      {"first list use", SettingsGroup::Logbook1, [](Settings& s) { s.logbook[0].use = true; }},
      {"second list folder", SettingsGroup::Logbook2, [](Settings& s) { s.logbook[1].hamlogFolder = "/h/"; }},
      {"third list mode filter", SettingsGroup::Logbook3, [](Settings& s) { s.logbook[2].modeFilters[6] = false; }},
      {"transfer key", SettingsGroup::Transfer, [](Settings& s) { s.keyData = "F5"; }},
      {"remarks column", SettingsGroup::Transfer, [](Settings& s) { s.columns[kRoleRmks] = "12"; }},
      {"new box", SettingsGroup::Transfer, [](Settings& s) { s.newAuto = true; }},
      {"companion port", SettingsGroup::Companion, [](Settings& s) { s.kelvanePort = "10002"; }},
      {"rig address", SettingsGroup::Rig, [](Settings& s) { s.rigId = 0x94; }},
      {"patrol window place", SettingsGroup::PatrolWindows, [](Settings& s) { s.patrolWindows[1].top = 5; }},
      {"patrol window filter", SettingsGroup::PatrolWindows,
       [](Settings& s) { s.patrolWindows[2].listFilters[0] = false; }},
      {"feed host", SettingsGroup::Feeds, [](Settings& s) { s.feeds[1].host = "dx.example.org"; }},
      {"repeat window", SettingsGroup::Feeds, [](Settings& s) { s.repeatMinutes = 3; }},
      {"push token", SettingsGroup::Notify, [](Settings& s) { s.notify.pushToken = "tk_1"; }},
  };
  std::set<SettingsGroup> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings before;
    Settings after = before;
    c.change(after);
    SettingsChanges changes = ChangedGroups(before, after);
    // Runs through the numbers from 0 up to the count, so the groups must be numbered without
    // gaps. It checks that the right group is set and also that the others are not.
    for (int g = 0; g < kSettingsGroupCount; ++g) {
      auto group = static_cast<SettingsGroup>(g);
      EXPECT_EQ(changes.Has(group), group == c.group) << "group " << g;
    }
    covered.insert(c.group);
  }
  // Fails when a group is added without a case for it above.
  EXPECT_EQ(covered.size(), static_cast<size_t>(kSettingsGroupCount));
}

TEST(ChangedGroups, EqualValuesChangeNothingAndChangesAddUp) {
  Settings before;
  Settings after = before;
  after.keyIndex = 5;  // follows keyData, which is the stored setting
  // Only stored settings count: the index differs, but it has no row of its own and so flags
  // nothing.
  EXPECT_FALSE(ChangedGroups(before, after).Any());
  after.rigCom = 3;
  after.logbook[2].use = true;
  SettingsChanges expected;
  expected.Add(SettingsGroup::Rig);
  expected.Add(SettingsGroup::Logbook3);
  // The groups add up: the rig and the third list are both set, and equality rules out a further
  // one.
  EXPECT_TRUE(ChangedGroups(before, after) == expected);
}

TEST(SpotPassSettings, ListsTemplatesRolesAndEnablesComeFromTheSettings) {
  Settings s;
  s.lists = {"JA1 CW\r\n*JH2", "", "沖縄県"};
  s.listUrl[1] = {false, true, false};
  s.httpRoles[kRoleCall] = 11;
  s.logbook[2].subj = true;
  // The log is passed in by the caller and not taken from s.log, which is left at its default
  // here.
  SpotPassInput input = SpotPassInputFromSettings(s, 2, {"_1__ x"});
  EXPECT_EQ(input.url, 2);
  // The list is split at its line breaks, and the star in front of the second entry is kept. The
  // empty list below gives no entries at all, not one empty entry.
  EXPECT_EQ(input.lists[0], (std::vector<std::string>{"JA1 CW", "*JH2"}));
  EXPECT_TRUE(input.lists[1].empty());
  EXPECT_EQ(input.listEnabled[1], (std::array<bool, 3>{false, true, false}));
  EXPECT_EQ(input.roles.call, 11);
  // The default template, since the test sets none, split into its 13 lines.
  EXPECT_EQ(input.extractionTemplate.size(), 13u);
  // The switch comes from the third list's subj, while the suffix text is that list's own default.
  EXPECT_TRUE(input.subjectSuffixes[2].enabled);
  EXPECT_EQ(input.subjectSuffixes[2].text, " 1'st(C)");
  EXPECT_EQ(input.log, std::vector<std::string>{"_1__ x"});
}

}  // namespace
}  // namespace tarnwick
