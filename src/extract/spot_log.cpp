/*
 * Holds the log as a plain vector with the newest line first. Apply can push it past kLineLimit
 * until the caller brings it back with Trim, and the views are built from a copy of the top lines.
 */
#include "extract/spot_log.h"

#include <algorithm>

namespace tarnwick {

SpotLog::SpotLog() : lines_(kWelcomeLines.begin(), kWelcomeLines.end()) {}

std::string SpotLog::Text(std::string_view lineBreak) const {
  std::string text;
  for (size_t row = 0; row < lines_.size(); ++row) {
    if (row > 0) text += lineBreak;
    text += lines_[row];
  }
  return text;
}

bool SpotLog::Apply(const SpotPassResult& result) {
  if (!result.welcomeRemoved && result.newLogLines.empty()) return false;
  // Must come before the insert, or the clearing would take the new lines too.
  if (result.welcomeRemoved) lines_.clear();
  lines_.insert(lines_.begin(), result.newLogLines.begin(), result.newLogLines.end());
  return true;
}

bool SpotLog::Trim() {
  if (lines_.size() <= kLineLimit) return false;
  lines_.resize(kLineLimit);
  return true;
}

LogViewTexts SpotLog::BuildViews(int alignedColumns) const {
  // The limit alone would read past the end of a short log.
  const size_t rows = std::min(lines_.size(), kLogViewRowLimit);
  return BuildLogViews(std::vector<std::string>(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(rows)),
                       alignedColumns);
}

std::vector<std::string> SpotLog::AlignedLines(int alignedColumns) const {
  if (ShowsWelcomeText()) return lines_;
  return BuildViews(alignedColumns).all;
}

}  // namespace tarnwick
