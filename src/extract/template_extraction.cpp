#include "extract/template_extraction.h"

#include <algorithm>
#include <array>

#include "text/text_utils.h"

namespace tarnwick {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Scanning for markers byte by byte is safe in UTF-8: "$" and "#" never occur inside a
// multibyte character.
constexpr size_t kMarkerLength = 4;

}  // namespace

const std::string& SpotFields::Slot(int number) const {
  static const std::string kNoSlot;
  if (number < 1 || number > kSlotCount) return kNoSlot;
  return slotTexts[static_cast<size_t>(number - 1)];
}

std::string& SpotFields::Slot(int number) {
  return slotTexts.at(static_cast<size_t>(number - 1));
}

int SlotMarkerAt(std::string_view text) {
  if (text.size() < kMarkerLength || text[0] != '$' || text[1] != '#' || !IsDigit(text[2]) || !IsDigit(text[3])) {
    return 0;
  }
  int number = (text[2] - '0') * 10 + (text[3] - '0');
  return number >= 1 && number <= kSlotCount ? number : 0;
}

std::vector<ExtractionRule> ParseExtractionTemplate(const std::vector<std::string>& templateLines) {
  std::vector<ExtractionRule> rules;
  for (const std::string& line : templateLines) {
    int slot = 0;
    size_t markerPos = 0;
    bool twoSlots = false;
    for (size_t pos = line.find('$'); pos != std::string::npos; pos = line.find('$', pos + 1)) {
      int number = SlotMarkerAt(std::string_view(line).substr(pos));
      if (number == 0) continue;
      if (slot == 0) {
        slot = number;
        markerPos = pos;
      } else if (number != slot) {
        twoSlots = true;
        break;
      }
    }
    if (slot == 0 || twoSlots) continue;
    ExtractionRule rule{slot, line.substr(0, markerPos), line.substr(markerPos + kMarkerLength)};
    // An empty prefix or suffix is never found in a spot line.
    if (rule.prefix.empty() || rule.suffix.empty()) continue;
    rules.push_back(std::move(rule));
  }
  return rules;
}

namespace {

// Where the words of the rules may begin in one spot line. A line of HTML holds a "<" for every
// tag and the words of a template mostly begin with one, so looking for each word from the start
// of the line would stop at every tag some thirty times over; instead the line is walked once for
// the bytes that begin a word, and each word is compared only there.
class WordStarts {
 public:
  WordStarts(std::string_view line, const std::vector<ExtractionRule>& rules) : line_(line) {
    std::array<bool, 256> begins{};
    for (const ExtractionRule& rule : rules) {
      if (!rule.prefix.empty()) begins[static_cast<unsigned char>(rule.prefix.front())] = true;
      if (!rule.suffix.empty()) begins[static_cast<unsigned char>(rule.suffix.front())] = true;
    }
    for (size_t at = 0; at < line.size(); ++at) {
      if (begins[static_cast<unsigned char>(line[at])]) starts_.push_back(at);
    }
  }

  // Where `word` first occurs wholly within [from, end) of the line; npos when it does not.
  size_t Find(std::string_view word, size_t from, size_t end) const {
    if (word.empty()) return from <= end ? from : std::string_view::npos;
    for (auto at = std::lower_bound(starts_.begin(), starts_.end(), from);
         at != starts_.end() && *at + word.size() <= end; ++at) {
      // The second byte first: most words begin with "<", and so does every candidate place.
      if (line_[*at] != word.front() || (word.size() > 1 && line_[*at + 1] != word[1])) continue;
      if (line_.compare(*at, word.size(), word) == 0) return *at;
    }
    return std::string_view::npos;
  }

 private:
  std::string_view line_;
  std::vector<size_t> starts_;
};

}  // namespace

SpotFields ExtractSlots(std::string_view spotLine, const std::vector<ExtractionRule>& rules) {
  SpotFields fields;
  const WordStarts words(spotLine, rules);
  for (const ExtractionRule& rule : rules) {
    size_t prefixPos = words.Find(rule.prefix, 0, spotLine.size());
    size_t suffixPos = words.Find(rule.suffix, 0, spotLine.size());
    if (prefixPos == std::string_view::npos || suffixPos == std::string_view::npos || prefixPos >= suffixPos) continue;
    // Walk the prefix forward, one occurrence after the other, while another one lies wholly
    // between the end of the current one and the suffix: "<td>a<td>b</td>" with the line
    // "<td>$#04</td>" gives "b", not "a<td>b".
    size_t valueStart = prefixPos + rule.prefix.size();
    while (valueStart < suffixPos) {
      size_t next = words.Find(rule.prefix, valueStart, suffixPos);
      if (next == std::string_view::npos) break;
      valueStart = next + rule.prefix.size();
    }
    std::string& slot = fields.Slot(rule.slot);
    size_t room = kSlotCharacterLimit - std::min(CharacterCount(slot), kSlotCharacterLimit);
    if (!slot.empty()) {
      if (room == 0) continue;
      slot.push_back(' ');
      --room;
    }
    // The prefix may overlap the suffix ("<a>" before "a>"); the value is then empty.
    if (valueStart < suffixPos) slot.append(LeftCharacters(spotLine.substr(valueStart, suffixPos - valueStart), room));
  }
  return fields;
}

void ApplyQuestionMarks(SpotFields& fields, const FieldRoles& roles) {
  const std::array<int, 6> questionable = {roles.time, roles.call, roles.frequency, roles.mode, roles.code, roles.qth};
  bool dateSeen = false;
  for (int number = 1; number <= kSlotCount; ++number) {
    if (number == roles.date && !fields.Slot(number).empty()) dateSeen = true;
    if (!dateSeen || !fields.Slot(number).empty()) continue;
    if (std::find(questionable.begin(), questionable.end(), number) != questionable.end()) fields.Slot(number) = "?";
  }
}

CurrentSpotFields CurrentSpot(const SpotFields& fields, const FieldRoles& roles) {
  return {fields.Slot(roles.call), fields.Slot(roles.frequency), fields.Slot(roles.mode), fields.Slot(roles.code)};
}

SpotFields PlaceByRoles(const NamedSpotFields& spot, const FieldRoles& roles) {
  SpotFields fields;
  const auto put = [&fields](int slot, const std::string& text) {
    if (slot >= 1 && slot <= kSlotCount) fields.Slot(slot) = text;
  };
  put(11, spot.reporter);
  put(roles.date, spot.date);
  put(roles.time, spot.time);
  put(roles.call, spot.call);
  put(roles.frequency, spot.frequency);
  put(roles.mode, spot.mode);
  put(roles.remarks, spot.remarks);
  if (!spot.code.empty()) put(roles.code, spot.code);
  if (!spot.qth.empty()) put(roles.qth, spot.qth);
  return fields;
}

}  // namespace tarnwick
