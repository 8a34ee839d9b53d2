#pragma once
// Pouring the slot texts into the user's BodyTemplate. One template gives two texts: the
// DisplayLine that is logged and mailed, and the SearchText in which the words of the unworked
// lists are looked for. Only marked slots ("$#04!") put their values into the SearchText; plain
// slots appear there as their literal marker text.
//
// "\r\n" in the template is typed text, a backslash and a letter, kept as such in both texts.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "extract/template_extraction.h"

namespace tarnwick {

// A BodyTemplate cut once into literal text and slot markers, left to right.
class BodyTemplate {
 public:
  explicit BodyTemplate(std::string_view text);

  // A template without a marked slot never matches a list, so its spots are never logged.
  bool HasMarkedSlot() const { return highestMarkedSlot_ != 0; }

  struct Piece {
    int slot = 0;         // 0 for literal text
    bool marked = false;  // the marker was followed by "!"
    std::string literal;  // the literal text, or the marker text "$#NN" of a slot
  };
  const std::vector<Piece>& Pieces() const { return pieces_; }
  int HighestMarkedSlot() const { return highestMarkedSlot_; }

 private:
  std::vector<Piece> pieces_;
  int highestMarkedSlot_ = 0;
};

struct NotificationText {
  bool hasMarkedSlot = false;
  std::string DisplayLine;
  std::string SearchText;
};

// Every marker occurrence of the template is replaced once by its slot's value: a value that
// itself holds marker text (a comment reading "$#11") stays as it is and never pulls another
// field into the line.
//
// DisplayLine: each marked slot except the highest-numbered one is followed by one extra
// space, then the spaces are tidied in a fixed order:
//   "  \r\n" -> "\r\n", " \r\n" -> "\r\n", "  " -> " " (one pass: three spaces become two),
//   "\r\n " -> "\r\n".
// With "$#04! $#05!" and the values A and B that gives "A B"; with "$#04!,$#05!" it gives "A ,B".
//
// SearchText: every marked slot is followed by one space; "\r\n", "\n\r", "\r" and "\n" each
// become a space, and blanks and controls are trimmed from both ends only ("A  B", "A ,B").
NotificationText BuildNotificationText(const BodyTemplate& bodyTemplate, const SpotFields& fields);

// The four-character list marker: "1" or "_", "2" or "_", "3" or "_", then "_".
std::string ListMarker(const std::array<bool, 3>& claimedByList);

// A line of Memo_Log: the list marker immediately followed by the DisplayLine, so that
// characters 5 onward are the DisplayLine.
std::string LogLine(std::string_view listMarker, std::string_view displayLine);

// The DisplayLine part of a log line: the text from its fifth character on (empty when the line
// is shorter).
std::string_view DisplayLineOf(std::string_view logLine);

}  // namespace tarnwick
