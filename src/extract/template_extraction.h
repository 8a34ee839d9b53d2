#pragma once
// Pulling the twenty slot texts out of one spot line with the user's ExtractionTemplate.
//
// A template line names one slot by its marker "$#01".."$#20" and gives the literal text that
// stands before it (prefix) and after it (suffix) in a spot line. The field closes at the first
// occurrence of the suffix and opens at the occurrence of the prefix nearest before it:
//   template line  "<td>$#04</td>"
//   spot line      "<tr><td>JA1ABC</td><td>7025.0</td></tr>"
//   slot 4         "JA1ABC"
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "spot/current_spot.h"

namespace tarnwick {

inline constexpr int kSlotCount = 20;

// A slot holds at most this many characters; the rest of a longer value is cut off. A field of a
// spot is a word or a short comment, and a slot of megabytes would be carried into every
// notification text, log line, view, mail and telnet reply of the spot.
inline constexpr size_t kSlotCharacterLimit = 4000;

// The twenty slot texts of one spot, all empty before its extraction.
struct SpotFields {
  std::array<std::string, kSlotCount> slotTexts;  // not "slots": Qt defines that word as a macro

  // The text of slot "$#NN" for NN = number; empty for a number outside 1..20, so that a role
  // pointing nowhere reads as an empty field instead of failing.
  const std::string& Slot(int number) const;
  std::string& Slot(int number);  // number must be 1..20
};

// Which slot holds which field of a spot (settings HTTP_DATE .. HTTP_RMKS).
struct FieldRoles {
  int date = 2;
  int time = 3;
  int call = 4;
  int frequency = 5;
  int mode = 6;
  int code = 7;
  int qth = 8;
  int remarks = 10;

  bool operator==(const FieldRoles&) const = default;
};

// A spot whose fields are known by name (a live feed's), not cut from a page line.
struct NamedSpotFields {
  std::string date;  // "yy/mm/dd"
  std::string time;  // "hh:mm"
  std::string call;
  std::string frequency;  // kHz as pages show it ("14,025.0")
  std::string mode;
  std::string code;  // may be empty: then its slot is left as it is
  std::string qth;   // likewise
  std::string remarks;
  std::string reporter;  // slot 11, the reporter's slot of the default template
};

// The slots of a named spot by the roles: the reporter first, so that a role pointing at slot 11
// wins; then date, time, call, frequency, mode and remarks (empty or not), code and QTH when
// given. A role that points outside 1..20 gets nothing.
SpotFields PlaceByRoles(const NamedSpotFields& spot, const FieldRoles& roles);

// One usable template line: the slot it fills and the literal texts around its marker.
struct ExtractionRule {
  int slot = 0;
  std::string prefix;
  std::string suffix;
};

// The slot number of a marker "$#NN" at the start of `text`, or 0 when none stands there.
int SlotMarkerAt(std::string_view text);

// The usable lines of an ExtractionTemplate, in template order. A line contributes when it
// holds the marker of exactly one slot number (the first occurrence counts when it repeats) with
// text on both sides of it. A marker at either end of the line never finds anything, and a line
// with two different markers extracts nothing for either, whatever the page holds.
std::vector<ExtractionRule> ParseExtractionTemplate(const std::vector<std::string>& templateLines);

// Fills the slots from one spot line. Two rules for the same slot give both values joined by
// one space, in template order. A rule whose prefix is missing, or whose suffix first occurs
// before its prefix, leaves the slot as it is. A slot stops at kSlotCharacterLimit characters
// (the joining space counts), never inside a character.
SpotFields ExtractSlots(std::string_view spotLine, const std::vector<ExtractionRule>& rules);

// Once the date is known, an empty time, call, frequency, mode, code or QTH slot is shown as
// "?" rather than left blank. The rule is switched on when the slots are visited in ascending
// number and the date slot is reached, so it only reaches role slots numbered above the date
// slot (all of them with the default roles).
void ApplyQuestionMarks(SpotFields& fields, const FieldRoles& roles);

CurrentSpotFields CurrentSpot(const SpotFields& fields, const FieldRoles& roles);

}  // namespace tarnwick
