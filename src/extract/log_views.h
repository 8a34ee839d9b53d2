#pragma once
// The derived log views of the main window, built from the raw log (Memo_Log, one LogLine per
// line): Memo_Log2 shows every line with its words aligned in columns, Memo_Log3..Memo_Log5 show
// the aligned lines claimed by List1..List3. Plain text in and out; the window puts the result
// into its memos.
//
// A log line is cut into cells at single spaces, after the typed "\r\n" escapes of the
// notification template have become spaces:
//   "1___12 24/05/01 \r\n 12:34 JA1ABC!" -> "1___12", "24/05/01", "12:34", "JA1ABC!"
// Column widths count display columns (a full-width character takes two), because the views
// use a fixed-pitch font in which it does.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// Lines of the log and words of a line that the aligned views show; the raw log keeps the rest.
inline constexpr size_t kLogViewRowLimit = 220;
inline constexpr size_t kLogViewColumnLimit = 100;

// The cells of one log line, at most kLogViewColumnLimit. Blank runs are halved twice (four
// blanks become one), so a longer run left by empty template slots still yields an empty cell
// between its two neighbours: "a        b" -> "a", "", "b".
std::vector<std::string> SplitLogLine(std::string_view logLine);

// The cells of the first kLogViewRowLimit lines and, per column, the widest cell.
struct LogCellGrid {
  std::vector<std::vector<std::string>> rows;
  std::vector<size_t> columnWidths;  // display columns; one entry per column of the widest row
};
LogCellGrid SplitLog(const std::vector<std::string>& logLines);

// One row as aligned text. The first `alignedColumns` columns start at aligned positions: the
// cells of the columns before the last of them are padded to their column's width plus one;
// every later cell is followed by one space. Trailing blanks are removed.
// Columns that are empty in every row take no room at all: without this a line would lose
// every word right of such a column.
std::string AlignRow(const std::vector<std::string>& cells, const std::vector<size_t>& columnWidths,
                     int alignedColumns);

// True when the aligned (or raw) line is claimed by list 1..3: its character at position
// `list` is that digit. These are the first three characters of the ListMarker.
bool LineBelongsToList(std::string_view line, int list);

struct LogViewTexts {
  std::vector<std::string> all;                   // Memo_Log2
  std::array<std::vector<std::string>, 3> lists;  // Memo_Log3, Memo_Log4, Memo_Log5
};

// Every view of a rebuild over `logLines` (top line first) with `alignedColumns` aligned columns.
LogViewTexts BuildLogViews(const std::vector<std::string>& logLines, int alignedColumns);

}  // namespace tarnwick
