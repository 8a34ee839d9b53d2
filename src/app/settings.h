#pragma once
// The running settings of the program as plain data, and how they are loaded from and saved to
// the settings file. One row per key in settings.cpp (section, key, kind, field) is read and
// written by one loop; the few keys with conversions are handled beside it.
//
// Loading uses the current value of a field as the default of its key, so a reload keeps what
// the file lacks; the keys marked "always" below start from a fixed default instead.
// The main window owns one Settings value and copies it into and out of its controls.
#include <array>
#include <string>
#include <string_view>

#include "app/ini_file.h"
#include "platform/secret_protection.h"

namespace tarnwick {

// First-QSO, transfer and rig settings of one unworked list (sections First_1..First_3).
struct ListLogbookSettings {
  bool use = false;
  bool any = false;
  bool num = false;
  std::string numLow = "1";
  std::string numHigh = "9999999999";
  bool band = false;
  bool mode = false;
  bool code = false;
  bool subj = false;
  std::string subjectText;  // " 1'st(A)" / " 1'st(B)" / " 1'st(C)"
  bool trans = true;
  bool rig = true;
  int rigFreq = 32767;
  std::string modeConv = "PSK=SSB,RTTY=SSB,SSTV=SSB";
  // SSB, CW, FM, AM, PSK, RTTY, others.
  std::array<bool, 7> modeFilters = {true, true, true, true, true, true, true};
  std::string hamlogFolder;  // ends with a path separator once chosen
  int interval = 2;          // item of the patrol list window's interval list
};

// Geometry and options of one patrol list window (Window/TransN_*, Pilot_N).
struct PatrolWindowSettings {
  int left = 0;
  int top = 0;
  int height = 0;
  int width = 0;
  bool stayTopOn = false;
  bool autoSet = false;
  std::array<bool, 3> listFilters = {true, true, true};
};

// Slot-role order of HTTP_* and COL_* keys.
enum FieldRole { kRoleDate, kRoleTime, kRoleCall, kRoleFreq, kRoleMode, kRoleCode, kRoleQth, kRoleRmks, kRoleCount };

struct Settings {
  Settings();

  // Window
  int left = 73;
  int top = 59;
  int height = 588;
  int width = 820;
  bool config = true;
  int log123 = 0;
  std::array<int, 3> colors = {-16777211, -16777211, -16777211};
  std::array<PatrolWindowSettings, 3> patrolWindows;
  // Cols / Mode2
  int columnsItem = 7;  // item of ComboBox1 ("9")
  bool alignedDisplay = true;
  // Inet
  int timeSel = 0;  // 2..5 minutes, anything else "Off"; default 0 always
  std::array<bool, 3> patrolUrl = {false, false, true};
  std::array<std::string, 3> urls;
  std::string log;  // Memo_Log text; empty always
  // Alert
  bool alert = true;
  std::string sound = "chimes.wav";
  // Mail
  bool mailOn = false;
  std::string mailPort = "25";
  std::string smtpHost;
  std::string smtpUser;
  std::string mailTo;
  std::string mailFrom;
  std::string mailFromName;
  std::string subject = "TARNWICK V2";  // the designed text, migrated on load
  std::string bodyTemplate;
  bool smtpAuth = false;
  std::string smtpPassword;  // plain in memory only; stored protected; empty always
  // Http
  std::string startWord = "<LineStart>";
  std::string endWord = "</LineEnd>";
  std::string extractionTemplate;
  // List1..List3: listUrl[k][n] = list k takes part when URL n is patrolled
  std::array<std::array<bool, 3>, 3> listUrl = {{{true, true, true}, {true, true, true}, {true, true, true}}};
  std::array<std::string, 3> lists;
  // First_1..First_3
  std::array<ListLogbookSettings, 3> logbook;
  // First
  std::array<int, kRoleCount> httpRoles = {2, 3, 4, 5, 6, 7, 8, 10};
  int rsSel = 2;
  int rmksSel = 0;
  bool keyCtrl = true;
  bool keyShift = false;
  bool keyAlt = false;
  std::string keyData = "HOME";
  int keyIndex = 0;  // position of keyData in the key table
  int tz = 9;
  std::array<std::string, kRoleCount> columns = {"2", "3", "4", "5", "6", "7", "8", "10"};
  bool focusAfterTransfer = true;
  bool moveMouseToo = false;
  bool newAuto = false;  // written only: the "new" box always starts unticked
  int newStations = 10;
  int michiWr = 0;
  bool michiFuka = false;
  bool timeoverChk = true;
  int timeoverMin = 180;
  // Kelvane
  std::string kelvaneIp = "127.0.0.1";
  std::string kelvanePort = "10001";
  bool kelvaneCall = false;
  bool kelvaneCode = false;
  bool kelvaneQth = false;
  bool kelvaneClear = false;
  // RigDirect
  bool rigUse = false;
  int rigMaker = 0;
  int rigCom = 0;
  int rigBps = 1;
  int rigId = 110;
  int pcId = 80;
  bool rigKelvane = false;
  // Font
  int fontItem = 3;  // default 3 always
};

// The spot site's addresses as designed (plain http) and as they are now (https).
struct PageAddressMigration {
  std::string_view oldAddress;
  std::string_view newAddress;
};
extern const std::array<PageAddressMigration, 3> kPageAddressMigrations;

// The 67 names of the rig-frequency key of the logbook program, and their virtual-key codes.
struct KeyTableEntry {
  std::string_view name;
  int keyCode;
};
const std::array<KeyTableEntry, 67>& KeyTable();

// Reads every key of `file` into `settings`, with the conversions of an older file applied.
// `protection` recovers the stored SMTP password.
void LoadSettings(const IniFile& file, Settings& settings, platform::SecretProtection& protection);

// Writes every key into `file` (which holds the file as read, so unknown keys stay).
// Throws when the password cannot be protected.
void WriteSettings(const Settings& settings, IniFile& file, platform::SecretProtection& protection);

// Older templates wrote the call signs without their link: "<CallSignTo>$#NN</CallSignTo>" becomes
// " > $#NN</a></CallSignTo>", likewise for CallSignFrom. Run on every load.
std::string MigrateExtractionTemplate(std::string_view text);

// The record number range texts are at most 9 characters long ("9999999999" -> "999999999").
void CutNumberRanges(Settings& settings);

}  // namespace tarnwick
