#pragma once
// Patrol lists: logged spots queued in up to three patrol windows, each serving one logbook
// folder, and stepped one after the other into the logging program. Everything here is plain data
// and plain functions over it; the windows (TForm4) show a PatrolList and call these functions,
// and carry out the transfers they return.
//
// An entry is a log line taken verbatim: its first four characters are the list marker (position
// k is "k" for list k, else "_"; position 4 is "*" when the entry is marked for skipping), and its
// identity is the text from the fifth character on.
#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

struct PatrolRow {
  std::string text;
  bool ticked = false;
};

// One window's list and where it stands.
struct PatrolList {
  std::vector<PatrolRow> rows;
  int currentIndex = 0;           // CurrentIndex; -1 none
  int lastTransferredIndex = -1;  // LastTransferredIndex
  int selected = -1;              // the selected row; -1 none
  std::array<bool, 3> listFilters = {true, true, true};  // "1", "2", "3"
  bool patrolling = false;        // "巡回"
  int watchIndex = 2;             // the watch time in seconds is watchIndex + 1
  int progress = 0;               // position towards the next step
  std::string folder;             // WindowFolder
  int placementCount = 0;         // lines inserted by the current placement

  int ProgressMaximum() const { return (watchIndex + 1) * 10; }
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

  bool operator==(const PatrolWindowSettings&) const = default;
};

// Each patrol window's saved place, size and options, and its watch interval item (the list's
// Interval key).
struct PatrolWindowStates {
  std::array<PatrolWindowSettings, 3> windows;
  std::array<int, 3> watch = {2, 2, 2};
};

// What the eligibility test and the placement read from the settings.
struct PatrolSettings {
  std::string dateColumn = "2";       // COL_DATE
  std::string timeColumn = "3";       // COL_TIME
  std::string frequencyColumn = "5";  // COL_FREQ
  bool timeLimitOn = true;            // TIMEOVER_CHK
  int timeLimitMinutes = 180;         // TIMEOVER_MIN
  int newStations = 10;               // NEW_STNS
  std::array<int32_t, 3> bandMasks = {0x7FFF, 0x7FFF, 0x7FFF};  // RigFreq of lists 1..3
  std::array<std::string, 3> folders;                           // the lists' logbook folders

  bool operator==(const PatrolSettings&) const = default;
};

// The identity of an entry: its text from the fifth character on (empty for a shorter entry).
std::string_view PatrolIdentity(std::string_view entry);

// The words of an entry: trimmed, cut at runs of half-width blanks, at most 51 (the 51st runs to
// the end), each trimmed again.
std::vector<std::string> PatrolWords(std::string_view entry);

// IsPatrolEligible: a frequency word whose band list `n`'s band mask allows, and (with the time
// limit on) a date and time not older than `referenceTime` less the limit, compared as
// "yy/mm/ddhh:nn" texts.
bool IsPatrolEligible(std::string_view entry, int n, const PatrolSettings& settings, const std::tm& referenceTime);

// IsSteppable: the row is ticked and belongs to a list whose filter is on.
bool IsSteppable(const PatrolList& list, int row);

// The window (0..2) that receives the lines of each list, by the three folders. When folder 1
// equals folder 2 and folder 3 differs, List3's lines go to window 3, the one that serves folder 3.
std::array<int, 3> PatrolRouting(const std::array<std::string, 3>& folders);

// The lines of a view that a placement takes: the view's lines, and the selection as character
// positions in the view's text (lines joined by one line break). First and last line, or nothing.
std::optional<std::pair<int, int>> SelectedLineRange(const std::vector<std::string>& viewLines, int selectionStart,
                                                     int selectionLength);

// A transfer a patrol operation asks for: the entry of `window` (0..2) to hand to the logbook.
struct PatrolTransfer {
  int window = 0;
  std::string entry;
  bool operator==(const PatrolTransfer&) const = default;
};

struct PlacementResult {
  // The windows that received lines, shown and brought to the front in the order 3, 2, 1.
  std::array<bool, 3> shown = {};
  // The entries SettlePatrolWindows hands over, in the order it does.
  std::vector<PatrolTransfer> transfers;
  // The window to record as ReturnWindow (the last one shown), or -1.
  int returnWindow = -1;
};

// PlacePatrolLines with SettlePatrolWindows: `lines` are the view's lines to place, top first.
// `autoNew` is AutoNewPlacement (the placement of SelectNewestLines). The folders of `settings`
// become the windows' folders.
PlacementResult PlacePatrolLines(std::array<PatrolList, 3>& windows, const std::vector<std::string>& lines,
                                 bool append, bool autoNew, const PatrolSettings& settings, const std::tm& now);

// SelectNewestLines: how many of the aligned view's lines (newest on top) the automatic
// placement takes: all of them up to NEW_STNS, else the first NEW_STNS. 0 for an empty view.
int NewestLineCount(const std::vector<std::string>& viewLines, int newStations);

// The step timer's tick (every 100 ms while patrolling). `backgroundTicks` is the window's own
// count of ticks spent out of the foreground.
struct PatrolTickResult {
  std::optional<int> transferRow;  // the row to hand over now
  bool stopped = false;            // patrolling ended by the foreground rule
  bool stepped = false;            // a new current row was chosen (repaint)
};
PatrolTickResult PatrolTick(PatrolList& list, bool foreground, int& backgroundTicks, bool menuPause,
                            bool watchDropDownOpen);

// Manual stepping: the row to hand over at once, if any ("▼" and "▲").
std::optional<int> StepDown(PatrolList& list);
std::optional<int> StepUp(PatrolList& list);

// Reset of window `window` (0..2): every row ticked exactly when eligible for list window+1 and not
// marked; when there is no current row, the first steppable row becomes current and is returned.
std::optional<int> ResetPatrolList(PatrolList& list, int window, const PatrolSettings& settings, const std::tm& now);

// The Delete key on the selected row: the row to hand over afterwards, if any.
std::optional<int> DeleteSelectedRow(PatrolList& list);

// "ﾏｰｸ && ｽｷｯﾌﾟ" on the selected row of window `window` (0..2).
void MarkAndSkip(PatrolList& list, int window, const PatrolSettings& settings, const std::tm& now);

// TransferPatrolEntry's line: the folder selector of the window's folder ("1__", "_2_", "__3",
// the first of the three folders equal to it) and the entry from its fourth character on. Empty
// when no folder equals the window's, or the entry is shorter than four characters.
std::string PatrolTransferLine(std::string_view windowFolder, std::string_view entry,
                               const std::array<std::string, 3>& folders);

}  // namespace tarnwick
