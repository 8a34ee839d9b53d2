#pragma once
// The items of the main window's status line: one per source and part (URL1..URL3, the live
// feeds, the mail, the rig, each list's first-QSO source), each a name, a few words that are shown
// whole, the full text for its tooltip, and whether it reports a failure the user should look at.
// Built here from plain data of each part, so the words are tested without a window; the window's
// StatusLine draws them.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "acquire/cycle_report.h"
#include "logbook/adif_log.h"
#include "logbook/logbook_folder.h"

namespace tarnwick {

struct StatusItem {
  std::string name;       // "URL1", "F1", "mail", "rig", "List1"
  std::string shortText;  // shown after the name, never cut
  std::string fullText;   // the tooltip
  bool failed = false;

  bool operator==(const StatusItem&) const = default;
};

// "URL1 14:02 OK 12 (3 new)"; before the first check "URL1 not checked". The full text names the
// address and holds the cycle report's line with its details.
StatusItem UrlStatusItem(int url, const std::string& address, const std::optional<CycleReport>& report,
                         const std::tm& reportedAt);

// How the last mail ended.
struct MailAttempt {
  bool sent = false;
  std::string reason;  // why not, as the mail sender tells it
  std::tm at{};
};
// "mail sent 14:02", "mail failed 14:02: Couldn't connect to server", "mail none sent yet".
StatusItem MailStatusItem(const std::optional<MailAttempt>& last);

// What the rig control is set to and how its way to the radio stands.
struct RigStatus {
  enum class Way { Off, Companion, SerialPort, Rigctld, UnknownDialect };
  Way way = Way::Off;
  std::string where;        // the port ("COM3", "/dev/ttyUSB0") or rigctld's address
  bool portOpen = false;    // the serial port
  std::string failure;      // a few words of the last failure ("cannot open", "no answer"), or empty
  std::string failureText;  // its message in full
};
// "rig COM3 open", "rig rigctld: no answer", "rig off".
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
// "List1 ADIF 12,345 QSOs, 14:00", "List1 ADIF: file not found",
// "List2 HAMLOG folder: Hamlog.mst missing".
StatusItem FirstQsoStatusItem(int list, const FirstQsoSourceStatus& status);

// The first few words of a failure's message: up to its first ": " (libcurl's "Couldn't connect to
// server: Failed to connect to ..." gives "Couldn't connect to server"), at most `maxCharacters`
// characters, cut with "…" (never inside a character).
std::string FirstWords(const std::string& text, size_t maxCharacters = 40);

// 12345 as "12,345", whatever the user's locale.
std::string GroupedNumber(std::uint64_t number);

}  // namespace tarnwick
