#pragma once
// The items of the main window's status line: one per source and part (URL1..URL3, the live
// feeds, the mail, the rig, each list's first-QSO source), each a name, a few words that are shown
// whole, the full text for its tooltip, and whether it reports a failure the user should look at.
// Built here from plain data of each part, so the words are tested without a window; the window's
// StatusLine draws them. The words are in the user's language (shown_text.h); the name is a key
// the window orders and clicks by, the same in every language.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "acquire/cycle_report.h"
#include "logbook/adif_log.h"
#include "logbook/logbook_folder.h"

namespace tarnwick {

struct StatusItem {
  std::string name;       // "URL1", "F1", "mail", "rig", "List1": the key, never translated
  std::string label;      // the name as shown ("メール", "リグ", "リスト1"); empty: the name itself
  std::string shortText;  // shown after the label, never cut
  std::string fullText;   // the tooltip
  bool failed = false;

  bool operator==(const StatusItem&) const = default;
  const std::string& ShownName() const { return label.empty() ? name : label; }
};

// "URL1 14:02 OK 12 (新規 3)"; before the first check "URL1 未確認". The full text names the
// address and holds the cycle report's line with its details.
StatusItem UrlStatusItem(int url, const std::string& address, const std::optional<CycleReport>& report,
                         const std::tm& reportedAt);

// How the last mail ended.
struct MailAttempt {
  bool sent = false;
  std::string reason;  // why not, as the mail sender tells it (in the user's language)
  std::tm at{};
};
// "メール 送信 14:02", "メール 送信失敗 14:02: Couldn't connect to server", "メール 未送信".
StatusItem MailStatusItem(const std::optional<MailAttempt>& last);

// How the last push ended: "push sent 14:02", "push failed 14:03: HTTP 500", "push none sent yet".
StatusItem PushStatusItem(const std::optional<MailAttempt>& last);

// The desktop notification cannot be shown: "notifications: no notification service".
StatusItem DesktopUnavailableItem(const std::string& why);

// What the rig control is set to and how its way to the radio stands.
struct RigStatus {
  enum class Way { Off, Companion, SerialPort, Rigctld, UnknownDialect };
  Way way = Way::Off;
  std::string where;        // the port ("COM3", "/dev/ttyUSB0") or rigctld's address
  bool portOpen = false;    // the serial port
  std::string failure;      // a few words of the last failure ("開けません", "応答なし"), or empty
  std::string failureText;  // its message in full
};
// "リグ COM3 オープン", "リグ rigctld: 応答なし", "リグ オフ".
StatusItem RigStatusItem(const RigStatus& status);

// Where a list's first-QSO check gets its answers, and how that source stands.
struct FirstQsoSourceStatus {
  bool adif = false;  // an ADIF log; else the logging program's folder
  std::string where;  // the log's path or the folder
  // The ADIF log's last reading; not `readEnded` while the first is still running.
  bool readEnded = false;
  std::uint64_t contacts = 0;
  std::tm readAt{};
  AdifUnreadable why = AdifUnreadable::None;
  // The folder's files.
  LogbookFolderFiles folderFiles;
};
// "リスト1 ADIF 12,345 QSO、14:00", "リスト1 ADIF: ファイルがありません",
// "リスト2 HAMLOGフォルダ: Hamlog.mst がありません".
StatusItem FirstQsoStatusItem(int list, const FirstQsoSourceStatus& status);

// The first few words of a failure's message: up to its first ": " (libcurl's "Couldn't connect to
// server: Failed to connect to ..." gives "Couldn't connect to server"), at most `maxCharacters`
// characters, cut with "…" (never inside a character).
std::string FirstWords(const std::string& text, size_t maxCharacters = 40);

// 12345 as "12,345", whatever the user's locale.
std::string GroupedNumber(std::uint64_t number);

}  // namespace tarnwick
