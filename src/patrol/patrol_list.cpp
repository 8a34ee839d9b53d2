/*
 * Fills the patrol lists from log lines, decides which rows may be visited, and moves the current
 * row by timer or by hand. PlacePatrolLines routes each line to the windows by folder, merges it
 * with an existing row of the same identity and ticks new rows through IsPatrolEligible.
 * IsSteppable then combines that tick with the list filters, and the stepping functions search
 * only for rows that pass it. Nothing here performs a transfer: the functions change the
 * PatrolList and return the rows or entries the caller is to hand over.
 */
#include "patrol/patrol_list.h"

#include <algorithm>

#include "spot/band_plan.h"
#include "text/text_utils.h"

namespace tarnwick {

namespace {

constexpr size_t kMaxWords = 51;
constexpr int kMaxColumn = 20;

int RowCount(const PatrolList& list) { return static_cast<int>(list.rows.size()); }

// Whether an entry belongs to list k (0..2) for placement: a marker position other than "_",
// a missing one included (so lines without a marker, such as a welcome text, go everywhere).
bool InListForPlacement(std::string_view entry, size_t k) { return k >= entry.size() || entry[k] != '_'; }

// A column setting read as its leading decimal digits after leading blanks; 0 when none.
int ColumnNumber(std::string_view setting) {
  // Text after the digits is ignored, so " 5x" gives 5, while "21" gives 0 because it passes the
  // limit.
  setting = TrimLeft(setting);
  int value = 0;
  for (const char c : setting) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > kMaxColumn) return 0;  // out of range anyway; stop before it can overflow
  }
  return value;
}

// The word a column setting names, or empty when the setting is unusable for these words.
std::string WordOfColumn(const std::vector<std::string>& words, std::string_view setting) {
  const int column = ColumnNumber(setting);
  if (column < 1 || column > kMaxColumn || static_cast<size_t>(column) > words.size()) return {};
  return words[static_cast<size_t>(column - 1)];
}

// The text with its mark position neutralised, so that marking alone is not a new current row.
std::string WithoutMark(std::string text) {
  if (text.size() >= 4) text[3] = '_';
  return text;
}

// Compares the whole text, marker and skip mark included, unlike the identity match used in
// placement. The first match wins.
int FindRowWithText(const PatrolList& list, std::string_view text) {
  for (int i = 0; i < RowCount(list); ++i) {
    if (list.rows[static_cast<size_t>(i)].text == text) return i;
  }
  return -1;
}

int FirstSteppable(const PatrolList& list) {
  for (int i = 0; i < RowCount(list); ++i) {
    if (IsSteppable(list, i)) return i;
  }
  return -1;
}

// Searches rows first..last (either direction, both inclusive) for a steppable row; -1 if none.
int SearchSteppable(const PatrolList& list, int first, int last) {
  const int count = RowCount(list);
  if (count == 0) return -1;
  // Clamping moves an out-of-range start onto an end row, so callers must themselves rule out an
  // empty stretch such as "below the last row".
  first = std::clamp(first, 0, count - 1);
  last = std::clamp(last, 0, count - 1);
  const int step = first <= last ? 1 : -1;
  for (int i = first;; i += step) {
    if (IsSteppable(list, i)) return i;
    if (i == last) return -1;
  }
}

// The common end of both manual steps.
std::optional<int> FinishStep(PatrolList& list, int found) {
  // With nothing found the list has no current row (-1), but the selection stays where it was.
  // Clearing progress gives a newly chosen row a full watch interval.
  list.currentIndex = found;
  list.progress = 0;
  if (found < 0) return std::nullopt;
  list.selected = found;
  return found;
}

std::string TextAt(const PatrolList& list, int row) {
  if (row < 0 || row >= RowCount(list)) return {};
  return list.rows[static_cast<size_t>(row)].text;
}

}  // namespace

// Entries of up to four characters all have the empty identity, so placement treats them as the
// same entry.
std::string_view PatrolIdentity(std::string_view entry) {
  if (entry.size() <= 4) return {};
  return entry.substr(4);
}

std::vector<std::string> PatrolWords(std::string_view entry) {
  std::vector<std::string> words;
  std::string_view rest = Trim(entry);
  while (!rest.empty()) {
    // The last allowed word takes the whole remainder, blanks included, so no text is lost.
    if (words.size() + 1 == kMaxWords) {
      words.emplace_back(Trim(rest));
      break;
    }
    const size_t blank = rest.find(' ');
    words.emplace_back(Trim(rest.substr(0, blank)));
    if (blank == std::string_view::npos) break;
    const size_t next = rest.find_first_not_of(' ', blank);
    // Trimmed text never ends in a blank, so a blank run is always followed by a word.
    rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next);
  }
  return words;
}

bool IsPatrolEligible(std::string_view entry, int n, const PatrolSettings& settings, const std::tm& referenceTime) {
  if (n < 1 || n > 3) return false;
  if (Trim(entry).empty()) return false;
  const std::vector<std::string> words = PatrolWords(entry);
  const std::string frequency = WordOfColumn(words, settings.frequencyColumn);
  if (frequency.empty()) return false;
  // Masks are stored from 0 while lists count from 1, hence n - 1.
  if (IsRigBandBlocked(LeadingMegahertz(frequency), settings.bandMasks[static_cast<size_t>(n - 1)])) return false;
  if (settings.timeLimitOn) {
    std::tm threshold = referenceTime;
    // The minutes may go negative; mktime carries them into hours and days. With 24/05/01 01:00
    // and a limit of 180, the threshold becomes 24/04/30 22:00.
    threshold.tm_min -= settings.timeLimitMinutes;
    threshold.tm_isdst = -1;  // wall-clock arithmetic: let the library settle summer time
    std::mktime(&threshold);
    char formatted[64] = {};
    std::strftime(formatted, sizeof formatted, "%y/%m/%d%H:%M", &threshold);
    const std::string stamp = WordOfColumn(words, settings.dateColumn) + WordOfColumn(words, settings.timeColumn);
    // Both texts run from year to minute in fixed-width fields, so text order is time order:
    // "24/04/3021:59" is below "24/04/3022:00" and fails, an equal stamp passes. If neither column
    // yields a word the stamp is empty, sorts first and fails.
    if (stamp < std::string(formatted)) return false;
  }
  return true;
}

bool IsSteppable(const PatrolList& list, int row) {
  if (row < 0 || row >= RowCount(list)) return false;
  const PatrolRow& r = list.rows[static_cast<size_t>(row)];
  if (!r.ticked) return false;
  static constexpr char kMarks[] = {'1', '2', '3'};
  for (size_t k = 0; k < 3; ++k) {
    // The marker digit must really be there, which is stricter than placement: a line "Welcome" is
    // placed in every list but is never stepped to. With filter 1 off, "12__" still passes through
    // list 2.
    if (list.listFilters[k] && k < r.text.size() && r.text[k] == kMarks[k]) return true;
  }
  return false;
}

// Lists that share a folder share the lowest window serving it: folders A, B, A give {0, 1, 0}.
// Three empty folders compare equal and all go to window 0.
std::array<int, 3> PatrolRouting(const std::array<std::string, 3>& folders) {
  const bool same12 = folders[0] == folders[1];
  const bool same13 = folders[0] == folders[2];
  if (same12 && same13) return {0, 0, 0};
  if (same13) return {0, 1, 0};
  if (same12) return {0, 0, 2};
  // Folder 1 unlike both: lists 2 and 3 keep their own windows even when they share a folder.
  return {0, 1, 2};
}

std::optional<std::pair<int, int>> SelectedLineRange(const std::vector<std::string>& viewLines, int selectionStart,
                                                     int selectionLength) {
  if (viewLines.empty() || selectionStart < 0) return std::nullopt;
  // Where each line starts in the joined text; the line break after a line counts as its own.
  std::vector<long long> starts;
  starts.reserve(viewLines.size());
  long long position = 0;
  for (const std::string& line : viewLines) {
    starts.push_back(position);
    position += static_cast<long long>(line.size()) + 1;
  }
  // The last line has no break after it, so the one counted in the loop is taken off again. For
  // "ab" and "cde" the starts are 0 and 3 and the length is 6.
  const long long textLength = position - 1;
  const long long start = std::min<long long>(selectionStart, textLength);
  const long long length = std::max(selectionLength, 0);

  const auto lineOf = [&](long long pos) {
    pos = std::clamp<long long>(pos, 0, textLength);
    // The line holding a position is the one before the first start beyond it. The clamp keeps pos
    // at 0 or more, and the first start is 0, so the result is never -1.
    const auto after = std::upper_bound(starts.begin(), starts.end(), pos);
    return static_cast<int>(after - starts.begin()) - 1;
  };

  const int first = lineOf(start);
  if (length == 0) {
    // A caret at the start of a later line places nothing; only the very start of the text
    // stands for line 0.
    if (start > 0 && starts[static_cast<size_t>(first)] == start) return std::nullopt;
    return std::make_pair(first, first);
  }
  return std::make_pair(first, lineOf(start + length - 1));
}

PlacementResult PlacePatrolLines(std::array<PatrolList, 3>& windows, const std::vector<std::string>& lines,
                                 bool append, bool autoNew, const PatrolSettings& settings, const std::tm& now) {
  // The current and selected texts are saved before any row moves, because inserting at the top
  // makes the old indexes point at other rows.
  std::array<std::string, 3> rememberedCurrent;
  std::array<std::string, 3> rememberedSelected;
  for (size_t w = 0; w < 3; ++w) {
    windows[w].folder = settings.folders[w];
    windows[w].placementCount = 0;
    rememberedCurrent[w] = TextAt(windows[w], windows[w].currentIndex);
    rememberedSelected[w] = TextAt(windows[w], windows[w].selected);
  }
  const std::array<int, 3> routing = PatrolRouting(settings.folders);
  // Folders and counts have already been updated at this point, but the rows stay as they were.
  if (lines.empty()) return {};

  // Bottom-up, so that each window ends with the lines in the view's order, top first.
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    std::string working = *line;
    for (size_t k = 0; k < 3; ++k) {
      if (!InListForPlacement(working, k)) continue;
      PatrolList& window = windows[static_cast<size_t>(routing[k])];
      const std::string_view identity = PatrolIdentity(working);
      bool found = false;
      bool oldTick = false;
      bool oldMarked = false;
      // Taking the old row out before the new one goes in on top moves a known entry up instead of
      // listing it twice. The loop must stop after erase, which invalidates the iterator.
      for (auto row = window.rows.begin(); row != window.rows.end(); ++row) {
        if (PatrolIdentity(row->text) == identity) {
          found = true;
          oldTick = row->ticked;
          oldMarked = row->text.size() >= 4 && row->text[3] == '*';
          window.rows.erase(row);
          break;
        }
      }
      if (oldMarked && working.size() >= 4) working[3] = '*';
      // A known entry keeps its tick, so one that was unticked does not come back ticked when it
      // is placed again. Only new entries are tested.
      const bool tick = found ? oldTick : IsPatrolEligible(working, static_cast<int>(k) + 1, settings, now);
      window.rows.insert(window.rows.begin(), PatrolRow{working, tick});
      ++window.placementCount;
    }
  }

  if (!append) {
    for (PatrolList& window : windows) {
      // New rows are at the front, so shortening the list drops old ones from the end. A window
      // that received no line keeps 0 rows.
      const size_t keep = static_cast<size_t>(std::max(window.placementCount, 0));
      if (window.rows.size() > keep) window.rows.resize(keep);
    }
  }

  // SettlePatrolWindows: windows 3, 2, 1, so that window 1 comes to the front last.
  PlacementResult result;
  for (int w = 2; w >= 0; --w) {
    PatrolList& window = windows[static_cast<size_t>(w)];
    if (window.placementCount <= 0) continue;
    if (window.rows.empty()) {
      window.currentIndex = -1;
      window.selected = -1;
    } else {
      const std::string& oldCurrent = rememberedCurrent[static_cast<size_t>(w)];
      int current = -1;
      // Automatic placement tries to stay on the old current row at its new index; otherwise, or
      // if that row is gone, the first steppable row is taken.
      if (autoNew && !oldCurrent.empty()) current = FindRowWithText(window, oldCurrent);
      if (current < 0) current = FirstSteppable(window);
      window.currentIndex = current;
      if (current >= 0) {
        const std::string& text = window.rows[static_cast<size_t>(current)].text;
        // A patrolling window hands over its current entry even if it is unchanged. Otherwise the
        // entry must differ in more than its mark.
        if (window.patrolling || WithoutMark(text) != WithoutMark(oldCurrent)) {
          result.transfers.push_back(PatrolTransfer{w, text});
        }
      }
      const std::string& oldSelected = rememberedSelected[static_cast<size_t>(w)];
      int selected = 0;
      // A selection that cannot be found again falls back to the top row, as max turns -1 into 0.
      if (autoNew && !oldSelected.empty()) selected = std::max(FindRowWithText(window, oldSelected), 0);
      window.selected = selected;
    }
    result.shown[static_cast<size_t>(w)] = true;
    // The loop runs downwards, so the lowest-numbered window that received lines is the one left
    // here.
    result.returnWindow = w;
  }
  return result;
}

int NewestLineCount(const std::vector<std::string>& viewLines, int newStations) {
  if (viewLines.empty()) return 0;
  // A setting below 1 still takes one line: 25 lines give 10 for a setting of 10 and 1 for a
  // setting of 0.
  const int wanted = std::max(newStations, 1);
  return viewLines.size() <= static_cast<size_t>(wanted) ? static_cast<int>(viewLines.size()) : wanted;
}

PatrolTickResult PatrolTick(PatrolList& list, bool foreground, int& backgroundTicks, bool menuPause,
                            bool watchDropDownOpen) {
  PatrolTickResult result;
  // An open drop-down freezes everything, the background count included.
  if (watchDropDownOpen) return result;
  if (foreground) {
    // Only background ticks in a row count: the fourth one stops patrolling, and a single
    // foreground tick starts the count again.
    backgroundTicks = 0;
  } else if (++backgroundTicks > 3) {
    backgroundTicks = 0;
    list.patrolling = false;
    list.progress = 0;
    result.stopped = true;
    return result;
  }
  // Tested after the foreground rule, so a window in the background still stops while a menu holds
  // the stepping.
  if (menuPause) return result;

  // The hand-over comes one tick after the step that chose the row.
  const int count = RowCount(list);
  // Comparing with the last index handed over makes each change of row transfer once, not on every
  // tick. An index of -1 is recorded without a transfer.
  if (list.lastTransferredIndex != list.currentIndex && count > 0 && list.currentIndex < count) {
    if (list.currentIndex >= 0) result.transferRow = list.currentIndex;
    list.lastTransferredIndex = list.currentIndex;
  }
  if (count == 0) {
    list.progress = 0;
    list.currentIndex = 0;
    return result;
  }
  // With watchIndex 2 the maximum is 30: thirty ticks raise progress from 0 to 30, and the next
  // one steps.
  if (list.progress >= list.ProgressMaximum()) {
    int next = SearchSteppable(list, list.currentIndex + 1, count - 1);
    // From the last row the search start is clamped back onto that same row, which would then
    // count as its own successor.
    if (list.currentIndex + 1 > count - 1) next = -1;  // nothing below the current row
    // The wrap stops short of the current row. If no other row is steppable, the list stays put
    // and a new interval begins.
    if (next < 0 && list.currentIndex > 0) next = SearchSteppable(list, 0, list.currentIndex - 1);
    if (next >= 0) {
      list.currentIndex = next;
      result.stepped = true;
    }
    list.progress = 0;
  } else {
    ++list.progress;
  }
  return result;
}

std::optional<int> StepDown(PatrolList& list) {
  const int count = RowCount(list);
  if (count == 0) return std::nullopt;
  const int current = list.currentIndex;
  int found = -1;
  if (current < 0 || current >= count) {
    found = SearchSteppable(list, 0, count - 1);
  } else {
    if (current + 1 <= count - 1) found = SearchSteppable(list, current + 1, count - 1);
    // The wrap includes the current row, so a sole steppable row is returned again. In five rows
    // with current 3, row 4 is tried first, then 0 to 3.
    if (found < 0) found = SearchSteppable(list, 0, current);
  }
  return FinishStep(list, found);
}

std::optional<int> StepUp(PatrolList& list) {
  const int count = RowCount(list);
  if (count == 0) return std::nullopt;
  const int current = list.currentIndex;
  int found = -1;
  // Mirror of StepDown: with current 3 of five rows it tries 2 down to 0, then 4 down to 3.
  // Without a current row the second search covers the whole list from the bottom.
  if (current > 0) found = SearchSteppable(list, std::min(current - 1, count - 1), 0);
  if (found < 0) {
    const int lowest = std::max(current, 0);
    if (lowest <= count - 1) found = SearchSteppable(list, count - 1, lowest);
  }
  return FinishStep(list, found);
}

std::optional<int> ResetPatrolList(PatrolList& list, int window, const PatrolSettings& settings, const std::tm& now) {
  for (PatrolRow& row : list.rows) {
    // The fourth character must be "_", so marked entries and those shorter than four characters
    // lose their tick. Ticks set by hand are overwritten.
    row.ticked = row.text.size() >= 4 && row.text[3] == '_' && IsPatrolEligible(row.text, window + 1, settings, now);
  }
  // An existing current row is left alone, even if it has just lost its tick.
  if (list.rows.empty() || list.currentIndex != -1) return std::nullopt;
  const int first = FirstSteppable(list);
  if (first < 0) return std::nullopt;
  list.currentIndex = first;
  list.selected = first;
  return first;
}

std::optional<int> DeleteSelectedRow(PatrolList& list) {
  const int s = list.selected;
  if (s < 0 || s >= RowCount(list)) return std::nullopt;
  list.rows.erase(list.rows.begin() + s);
  const int count = RowCount(list);
  if (count == 0) {
    list.selected = -1;
    return std::nullopt;
  }
  std::optional<int> candidate;
  if (s < count) {
    // The same index now holds the row that followed the deleted one.
    list.selected = s;
    if (s < list.currentIndex && list.currentIndex > 0) {
      // The rows below the deleted one moved up, so the index follows its entry: deleting row 1
      // turns current 3 into 2.
      --list.currentIndex;
      candidate = list.currentIndex;
    } else if (s == list.currentIndex && list.currentIndex > 0) {
      candidate = s;  // the row that moved up into the current place
    }
  } else {
    list.selected = count - 1;
    list.currentIndex = count - 1;
    candidate = count - 1;
  }
  // During patrolling, or if the candidate is not ticked, no row is returned.
  if (!candidate || list.patrolling || !list.rows[static_cast<size_t>(*candidate)].ticked) return std::nullopt;
  return candidate;
}

void MarkAndSkip(PatrolList& list, int window, const PatrolSettings& settings, const std::tm& now) {
  const int s = list.selected;
  if (s < 0 || s >= RowCount(list)) return;
  PatrolRow& row = list.rows[static_cast<size_t>(s)];
  if (row.text.size() < 4) return;
  if (row.text[3] == '_') {
    row.text[3] = '*';
    row.ticked = false;
  } else {
    row.text[3] = '_';
    // Removing the mark tests the entry again at the present time, so one that has passed the time
    // limit meanwhile stays unticked.
    row.ticked = IsPatrolEligible(row.text, window + 1, settings, now);
  }
}

std::string PatrolTransferLine(std::string_view windowFolder, std::string_view entry,
                               const std::array<std::string, 3>& folders) {
  if (entry.size() < 4) return {};
  static constexpr std::string_view kSelectors[] = {"1__", "_2_", "__3"};
  for (size_t k = 0; k < 3; ++k) {
    // Only the first three characters are replaced; the skip mark goes along. For the second
    // folder "12_*X" becomes "_2_*X". If folders are equal, the lowest list number wins.
    if (folders[k] == windowFolder) return std::string(kSelectors[k]) + std::string(entry.substr(3));
  }
  return {};
}

}  // namespace tarnwick
