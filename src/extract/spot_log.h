#pragma once
// The log of wanted spots: LogLines, newest on top, as Memo_Log shows them. It lives once, here;
// the main window's five log memos, the telnet "D LOG", the transfer and the patrol lists read it.
// Plain data; the runtime wraps it with a change signal (SpotLogModel).
//
// A first start shows the welcome text in the log. The first spot a pass logs removes it (the
// pass says so in its result); until then the derived views are not rebuilt from it. The test is
// the same as the pass's: the first line is the welcome text's first line. (Comparing with the
// text the start routine found would go stale after a reload that restores the same log.)
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "extract/log_views.h"
#include "extract/spot_pass.h"

namespace tarnwick {

class SpotLog {
 public:
  // The log keeps at most this many lines after a cycle and after a restore.
  static constexpr size_t kLineLimit = 200;

  // The welcome text.
  SpotLog();
  explicit SpotLog(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  // Top line first.
  const std::vector<std::string>& Lines() const { return lines_; }
  // Replaces every line (a restored log, the user's edit of Memo_Log).
  void SetLines(std::vector<std::string> lines) { lines_ = std::move(lines); }
  // Lines joined by `lineBreak`: "\n" for a memo, "\r\n" for the settings file.
  std::string Text(std::string_view lineBreak) const;

  // Puts the pass's new lines on top, after removing the welcome text when the pass says so.
  // False when the log stayed as it was.
  bool Apply(const SpotPassResult& result);
  // Deletes lines from the end while more than kLineLimit remain; false when none went.
  bool Trim();
  // Clearing the log forgets what was seen too: the user asks to see the spots again.
  void Clear() {
    lines_.clear();
    flood_.Clear();
  }

  // The spots seen lately (flood control), kept beside the lines: the log forgets a spot after
  // kLineLimit newer ones, the gate only after its window.
  SpotFloodGate& Flood() { return flood_; }
  const SpotFloodGate& Flood() const { return flood_; }

  // The log still shows the welcome text: the derived views stay as they are.
  bool ShowsWelcomeText() const { return tarnwick::ShowsWelcomeText(lines_); }

  // The derived views of the first kLogViewRowLimit lines.
  LogViewTexts BuildViews(int alignedColumns) const;
  // What the aligned view Memo_Log2 shows: the welcome text as it stands, else the aligned lines.
  std::vector<std::string> AlignedLines(int alignedColumns) const;

 private:
  std::vector<std::string> lines_;
  SpotFloodGate flood_;
};

}  // namespace tarnwick
