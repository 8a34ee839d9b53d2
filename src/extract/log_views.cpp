/*
 * Aligning takes two passes over the log: one cuts the lines into cells and measures each column,
 * the next pads the rows, since even the last row may widen the first column. BuildLogViews runs
 * both and copies a line into each list view whose digit it carries. Nothing is kept between
 * calls, so each rebuild starts from the raw lines.
 */
#include "extract/log_views.h"

#include <algorithm>

#include "text/text_utils.h"

namespace tarnwick {

std::vector<std::string> SplitLogLine(std::string_view logLine) {
  // The order of the passes matters: the typed escapes become blanks before the blank runs
  // are shortened, so " \r\n " shrinks like any other run.
  std::string text = ReplaceAll(logLine, "\\r\\n", " ");
  text = ReplaceAll(text, "  ", " ");
  text = ReplaceAll(text, "  ", " ");
  std::string rest(Trim(text));
  // The added blank closes the last word, so the loop finds a space after each cell. A blank line
  // becomes just " " and yields no cells.
  rest.push_back(' ');

  std::vector<std::string> cells;
  std::string_view remaining = rest;
  while (remaining != " " && cells.size() < kLogViewColumnLimit) {
    size_t space = remaining.find(' ');
    if (space == std::string_view::npos) break;
    cells.emplace_back(remaining.substr(0, space));
    remaining.remove_prefix(space + 1);
  }
  return cells;
}

LogCellGrid SplitLog(const std::vector<std::string>& logLines) {
  LogCellGrid grid;
  // Rows past the limit are not measured either, so they cannot widen a column.
  size_t rowCount = std::min(logLines.size(), kLogViewRowLimit);
  grid.rows.reserve(rowCount);
  for (size_t row = 0; row < rowCount; ++row) {
    std::vector<std::string> cells = SplitLogLine(logLines[row]);
    if (grid.columnWidths.size() < cells.size()) grid.columnWidths.resize(cells.size(), 0);
    for (size_t column = 0; column < cells.size(); ++column) {
      grid.columnWidths[column] = std::max(grid.columnWidths[column], DisplayWidth(cells[column]));
    }
    grid.rows.push_back(std::move(cells));
  }
  return grid;
}

// `columnWidths` must come from a grid that holds this row: a wider cell would wrap the unsigned
// padding count.
std::string AlignRow(const std::vector<std::string>& cells, const std::vector<size_t>& columnWidths,
                     int alignedColumns) {
  std::string text;
  for (size_t column = 0; column < columnWidths.size() && column < kLogViewColumnLimit; ++column) {
    size_t width = columnWidths[column];
    if (width == 0) continue;
    std::string_view cell = column < cells.size() ? std::string_view(cells[column]) : std::string_view();
    text.append(cell);
    // With alignedColumns 3, columns 0 and 1 are padded; with 1 or less, none. A skipped empty
    // column still counts.
    if (static_cast<long>(column) < static_cast<long>(alignedColumns) - 1) {
      // A cell is never wider than its column, which is the widest cell of that column.
      text.append(width + 1 - DisplayWidth(cell), ' ');
    } else {
      text.push_back(' ');
    }
  }
  return std::string(TrimRight(text));
}

bool LineBelongsToList(std::string_view line, int list) {
  if (list < 1 || list > 3) return false;
  size_t pos = 0;
  char32_t character = 0;
  for (int index = 1; index <= list; ++index) {
    if (pos >= line.size()) return false;
    character = NextCodePoint(line, pos);
  }
  return character == static_cast<char32_t>('0' + list);
}

LogViewTexts BuildLogViews(const std::vector<std::string>& logLines, int alignedColumns) {
  LogCellGrid grid = SplitLog(logLines);
  LogViewTexts views;
  views.all.reserve(grid.rows.size());
  for (const std::vector<std::string>& cells : grid.rows) {
    std::string aligned = AlignRow(cells, grid.columnWidths, alignedColumns);
    for (int list = 1; list <= 3; ++list) {
      if (LineBelongsToList(aligned, list)) views.lists[list - 1].push_back(aligned);
    }
    // The move comes last because the lists copy `aligned` first.
    views.all.push_back(std::move(aligned));
  }
  return views;
}

}  // namespace tarnwick
