#pragma once
// The transfer of one logged spot into the logging program's input window (and to the companion
// program): the line is cut into columns, and for each list the line belongs to, the fields go to
// that list's logging program, its rig key is pressed and the focus is settled.
//
// The core plans the transfer: PlanTransfer turns the line, the settings and what the last
// transfer left behind into the steps to carry out, in order. Carrying them out needs the desktop
// (windows, messages, keys, the mouse), waits around the rig key and the companion's UDP sender:
// that is the runtime's TransferRunner. Texts in the steps are UTF-8; they become CP932 where they
// leave the program.
#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "logbook/logbook_settings.h"
#include "logbook/roadside_table.h"

namespace tarnwick {

// At most this many columns of a line are told apart.
inline constexpr size_t kTransferColumnLimit = 51;

// Field codes of the copy-data messages: 0x20000 plus the field number, and the announcement of a
// call sign. Bit 0x20000 is cleared while a patrol list window is visible.
inline constexpr uint32_t kFieldCodeBase = 0x20000;
inline constexpr uint32_t kCallAnnouncementCode = 0xB0000;

struct TransferSettings {
  // COL_CALL, COL_FREQ, COL_MODE, COL_CODE, COL_QTH, COL_RMKS as typed (column numbers).
  std::string callColumn = "4";
  std::string frequencyColumn = "5";
  std::string modeColumn = "6";
  std::string codeColumn = "7";
  std::string qthColumn = "8";
  std::string remarksColumn = "10";
  std::array<ListLogbookSettings, 3> lists;
  int remarksField = 0;   // RMKS_SEL: 0 none, 1 Remarks1, 2 Remarks2
  int roadsideField = 0;  // MICHI_WR: 0 none, 1 Remarks1, 2 Remarks2
  bool roadsidePrefix = false;  // MICHI_FUKA: "道の駅 " before the station's text
  int rigKeyCode = 0x24;
  bool rigKeyCtrl = true;
  bool rigKeyShift = false;
  bool rigKeyAlt = false;
  bool focusToLogbook = true;  // FOCUS_SEL
  bool moveMouse = false;
  bool directRig = false;      // RigDirect Use: the rig is set over its own port instead
  // Kelvane: what the companion is sent.
  bool companionCall = false;
  bool companionCode = false;
  bool companionQth = false;
  bool companionClear = false;
};

// What one transfer leaves for the next one and for the rig control.
struct TransferMemory {
  std::string rigFrequencyText;  // MHz, as sent in field 6
  double rigMegahertz = 0;       // the number that text shows (infinite: none), for the band check and the rig
  std::string rigModeText;       // the mode before conversion
  bool rigBandBlocked = false;
  std::string companionRemarks;  // "RMK1 " or "RMK2 " and the remarks last sent
};

// FindLogbookWindows: the logging program's windows of the three lists' folders.
struct FindWindowsStep {
  std::array<std::string, 3> folders;
};
// SendLogbookField: one copy-data message to list `list`'s window.
struct FieldStep {
  int list = 0;
  uint32_t code = 0;
  std::string text;
};
// FinishListTransfer of one list.
struct FinishListStep {
  int list = 0;
  bool directRig = false;
  double rigMegahertz = 0;
  std::string rigMode;
  bool pressRigKey = false;  // the list's rig switch is on, the band allowed and no direct rig
  int keyCode = 0;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  bool focusToLogbook = false;
  bool moveMouse = false;
  bool patrolWindowVisible = false;
};
// SendToCompanion.
struct CompanionStep {
  std::string text;
};
// FocusCompanion.
struct FocusCompanionStep {
  bool focusToLogbook = false;
  bool moveMouse = false;
  bool patrolWindowVisible = false;
};
// After the logging program took a line that is no CW spot while the companion is cleared: the
// focus goes back to the program's own window or to the logging program that took the line.
struct SettleAfterClearStep {
  bool focusToLogbook = false;
  bool moveMouse = false;
};

using TransferStep =
    std::variant<FindWindowsStep, FieldStep, FinishListStep, CompanionStep, FocusCompanionStep, SettleAfterClearStep>;

struct TransferInput {
  std::string_view line;
  const TransferSettings& settings;
  const RoadsideTables& roadside;
  bool patrolWindowVisible = false;
  std::tm now{};  // local time, for the time stamp fields
};

// TransferLogLine as a plan. An empty line gives no step. `memory` is updated as the steps will
// leave it.
std::vector<TransferStep> PlanTransfer(const TransferInput& input, TransferMemory& memory);

// The columns of a line: each run of half-width blanks ends a column; at most
// kTransferColumnLimit. `start` and `end` are byte offsets of the column's text in the line.
struct TransferColumn {
  std::string text;  // trimmed
  size_t start = 0;
  size_t end = 0;
};
std::vector<TransferColumn> SplitTransferColumns(std::string_view line);

// The column number a setting names when it lies in 1..20 and the line has that column.
std::optional<size_t> UsableColumn(std::string_view setting, size_t columnCount);

// Field 6's text: the kHz column as MHz with 6..0 decimals by its size ("7025.0" -> "7.02500").
std::string TransferFrequencyText(std::string_view kilohertz);
// The frequency column read once: the text of field 6 (as TransferFrequencyText) and the number
// it shows, which the band check and the rig are given. A column too long to read as a finite
// number ("inf") gives infinity, never NaN: no band, and no frequency command for the rig.
struct TransferFrequency {
  std::string text;
  double megahertz = 0;
};
TransferFrequency ReadTransferFrequency(std::string_view kilohertz);

// The mode as the list's conversion sends it: the replacement of the first entry "MODE=REPLACEMENT"
// whose MODE is the mode (entries separated by commas, blanks or TABs, in any mix); the mode
// itself when none.
std::string ConvertMode(std::string_view mode, std::string_view conversion);

// Field 12's text: a QTH in kanji naming a prefecture or city, else empty.
std::string TransferQth(std::string_view qth);

// Whether a location code is a roadside station's ("岡山県-01").
bool IsRoadsideCode(std::string_view code);

}  // namespace tarnwick
