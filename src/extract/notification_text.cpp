#include "extract/notification_text.h"

#include "text/text_utils.h"

namespace tarnwick {

namespace {

constexpr size_t kMarkerLength = 4;

// ReplaceAll on a text kept in place: every spot of a page takes these passes, and most of them
// find nothing to replace, which then costs no copy.
void ReplaceAllIn(std::string& text, std::string_view from, std::string_view to) {
  if (text.find(from) != std::string::npos) text = ReplaceAll(text, from, to);
}

}  // namespace

BodyTemplate::BodyTemplate(std::string_view text) {
  std::string literal;
  auto flushLiteral = [&] {
    if (!literal.empty()) pieces_.push_back({0, false, std::move(literal)});
    literal.clear();
  };
  size_t pos = 0;
  while (pos < text.size()) {
    int slot = text[pos] == '$' ? SlotMarkerAt(text.substr(pos)) : 0;
    if (slot == 0) {
      literal.push_back(text[pos++]);
      continue;
    }
    flushLiteral();
    std::string markerText(text.substr(pos, kMarkerLength));
    pos += kMarkerLength;
    bool marked = pos < text.size() && text[pos] == '!';
    if (marked) {
      ++pos;
      if (slot > highestMarkedSlot_) highestMarkedSlot_ = slot;
    }
    pieces_.push_back({slot, marked, std::move(markerText)});
  }
  flushLiteral();
}

NotificationText BuildNotificationText(const BodyTemplate& bodyTemplate, const SpotFields& fields) {
  NotificationText result;
  result.hasMarkedSlot = bodyTemplate.HasMarkedSlot();
  std::string display;
  std::string search;
  for (const BodyTemplate::Piece& piece : bodyTemplate.Pieces()) {
    if (piece.slot == 0) {
      display += piece.literal;
      search += piece.literal;
      continue;
    }
    const std::string& value = fields.Slot(piece.slot);
    display += value;
    if (!piece.marked) {
      // A plain slot's value is shown but not searched: the search text keeps its marker text.
      search += piece.literal;
      continue;
    }
    search.append(value).push_back(' ');
    if (piece.slot != bodyTemplate.HighestMarkedSlot()) display.push_back(' ');
  }

  // The order of these passes is part of the log's format: the new-spot test compares
  // DisplayLines with the lines already logged, so a different order would log old spots again.
  ReplaceAllIn(display, "  \\r\\n", "\\r\\n");
  ReplaceAllIn(display, " \\r\\n", "\\r\\n");
  ReplaceAllIn(display, "  ", " ");
  ReplaceAllIn(display, "\\r\\n ", "\\r\\n");
  result.DisplayLine = std::move(display);

  ReplaceAllIn(search, "\\r\\n", " ");
  ReplaceAllIn(search, "\\n\\r", " ");
  ReplaceAllIn(search, "\\r", " ");
  ReplaceAllIn(search, "\\n", " ");
  result.SearchText = std::string(Trim(search));
  return result;
}

std::string ListMarker(const std::array<bool, 3>& claimedByList) {
  return {claimedByList[0] ? '1' : '_', claimedByList[1] ? '2' : '_', claimedByList[2] ? '3' : '_', '_'};
}

std::string LogLine(std::string_view listMarker, std::string_view displayLine) {
  std::string line(listMarker);
  line += displayLine;
  return line;
}

std::string_view DisplayLineOf(std::string_view logLine) {
  return logLine.substr(LeftCharacters(logLine, 4).size());
}

}  // namespace tarnwick
