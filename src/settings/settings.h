#pragma once
// The running settings of the program as plain data, how they are loaded from and saved to the
// settings file, and which groups of them differ between two values. Every key is one typed row
// of settings_rows.h, read and written by one loop; the rows with a conversion carry it.
//
// Loading uses the current value of a field as the default of its key, so a reload keeps what
// the file lacks; the keys marked "always" below start from a fixed default instead.
// The main window owns one Settings value and copies it into and out of its controls.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/ini_file.h"
#include "acquire/feed_settings.h"
#include "logbook/logbook_settings.h"
#include "notify/notify_settings.h"
#include "intake/spot_list_state.h"
#include "patrol/patrol_list.h"
#include "platform/secret_protection.h"

namespace tarnwick {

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
  // The windows' language: "auto" (the system's), "ja" or "en"; read once at start.
  std::string language = "auto";
  std::array<int, 3> colors = {-16777211, -16777211, -16777211};
  std::array<PatrolWindowSettings, 3> patrolWindows;
  SpotListWindowState spotList;  // the spot window's place, columns and filters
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
  // A device path for the rig's port ("/dev/ttyUSB0"); empty: the port numbered by rigCom.
  std::string rigDevice;
  // For a dialect reached through rigctld (rig/rig_dialects.h): where rigctld listens.
  std::string rigHost = "127.0.0.1";
  int rigPort = 4532;
  // Font
  int fontItem = 3;  // default 3 always
  // Cluster, Cluster1, Cluster2: the live spot feeds, and the flood window of every spot source
  // (minutes; 0 switches flood control off).
  std::array<FeedSettings, 2> feeds;
  // Notify: the desktop notification and the push
  NotifySettings notify;
  int repeatMinutes = 10;
};

// The spot site's addresses as designed (plain http) and as they are now (https).
struct PageAddressMigration {
  std::string_view oldAddress;
  std::string_view newAddress;
};
extern const std::array<PageAddressMigration, 3> kPageAddressMigrations;

// Reads every key of `file` into `settings`, with the conversions of an older file applied.
// `protection` recovers the stored SMTP password.
void LoadSettings(const IniFile& file, Settings& settings, platform::SecretProtection& protection);

// Writes every key into `file` (which holds the file as read, so unknown keys stay).
// Throws when the password cannot be protected.
void WriteSettings(const Settings& settings, IniFile& file, platform::SecretProtection& protection);

// The parts of the program a setting belongs to, so that a change reaches only the parts that
// must react to it (reopen the rig port, forget one logbook folder's state).
enum class SettingsGroup : std::uint8_t {
  Window,         // main window geometry, Config, Log123, colours, Cols/Mode2, Font
  Patrol,         // TimeSel, ChkURLn, Urln
  Log,            // the log memo (Inet/Log)
  Alert,          // Alert section
  Mail,           // Mail section
  Extraction,     // Http section and the slot roles First/HTTP_*
  Lists,          // List1..List3
  Logbook1,       // First_1
  Logbook2,       // First_2
  Logbook3,       // First_3
  Transfer,       // the other keys of First
  Companion,      // Kelvane
  Rig,            // RigDirect
  PatrolWindows,  // Window/TransN_*, Pilot_1..Pilot_3
  Feeds,          // Cluster, Cluster1, Cluster2
  Notify,         // Notify
};
inline constexpr int kSettingsGroupCount = static_cast<int>(SettingsGroup::Notify) + 1;

// Which groups changed.
class SettingsChanges {
 public:
  static SettingsChanges All() {
    SettingsChanges all;
    all.groups_ = (std::uint32_t{1} << kSettingsGroupCount) - 1;
    return all;
  }
  void Add(SettingsGroup group) { groups_ |= Bit(group); }
  bool Has(SettingsGroup group) const { return (groups_ & Bit(group)) != 0; }
  bool Any() const { return groups_ != 0; }
  bool operator==(const SettingsChanges&) const = default;

 private:
  static std::uint32_t Bit(SettingsGroup group) { return std::uint32_t{1} << static_cast<int>(group); }
  std::uint32_t groups_ = 0;
};

// The groups with a row whose value differs between the two (the SMTP password compares its
// plain text; keyIndex follows keyData and is no row of its own).
SettingsChanges ChangedGroups(const Settings& before, const Settings& after);

// Older templates wrote the call signs without their link: "<CallSignTo>$#NN</CallSignTo>" becomes
// " > $#NN</a></CallSignTo>", likewise for CallSignFrom. Run on every load.
std::string MigrateExtractionTemplate(std::string_view text);

// The record number range texts are at most 9 characters long ("9999999999" -> "999999999").
void CutNumberRanges(Settings& settings);

}  // namespace tarnwick
