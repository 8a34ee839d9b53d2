#include "extract/spot_pass.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "extract/notification_text.h"
#include "extract/unworked_lists.h"
#include "text/text_utils.h"

namespace tarnwick {

namespace {

// The DisplayLines the log holds. A page of thousands of claimed spots would otherwise compare
// each of them with every line logged before it.
using DisplayLineSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

}  // namespace

SpotPassResult ProcessSpotLines(const SpotPassInput& input, FirstQsoCheck& firstQso) {
  SpotPassResult result;
  const BodyTemplate body(input.bodyTemplate);
  const bool validUrl = input.url >= 1 && input.url <= 3;
  std::array<bool, 3> takesPart = {};
  for (size_t k = 0; k < 3; ++k) takesPart[k] = validUrl && input.listEnabled[k][static_cast<size_t>(input.url - 1)];
  if (input.listsTakingPart) takesPart = *input.listsTakingPart;

  // Without a marked slot no spot can be claimed, and without a list nothing asks for a spot.
  if (body.HasMarkedSlot() && std::any_of(takesPart.begin(), takesPart.end(), [](bool t) { return t; })) {
    // answerOf[k]: where list k's answer stands among the matcher's answers.
    std::array<size_t, 3> answerOf = {0, 1, 2};
    UnworkedListMatcher ownIndex;
    if (input.listIndex == nullptr) {
      for (size_t k = 0, added = 0; k < 3; ++k) {
        if (!takesPart[k]) continue;
        ownIndex.AddList(input.lists[k]);
        answerOf[k] = added++;
      }
    }
    UnworkedListMatcher& matcher = input.listIndex != nullptr ? *input.listIndex : ownIndex;
    const std::vector<ExtractionRule> rules = ParseExtractionTemplate(input.extractionTemplate);
    DisplayLineSet logged;
    // Flood keys sighted by this pass, with where each stands in floodSightings: they count as
    // seen for the rest of the page.
    std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> seen;
    for (const std::string& line : input.log) logged.emplace(DisplayLineOf(line));
    const bool welcomeShown = ShowsWelcomeText(input.log);

    const auto offer = [&](SpotFields& fields) {
      ApplyQuestionMarks(fields, input.roles);
      const NotificationText text = BuildNotificationText(body, fields);
      const CurrentSpotFields spot = CurrentSpot(fields, input.roles);
      std::string floodKey;
      double kilohertz = 0;
      if (input.flood != nullptr) {
        floodKey = FloodKeyOf(spot);
        kilohertz = FloodKilohertzOf(spot);
      }
      // A spot the log holds, or one seen moments ago (also earlier on this page, whose sighting
      // is the later one) at about the same frequency, cannot be new: no word search for it.
      bool repeated = logged.contains(std::string_view(text.DisplayLine));
      if (!repeated && input.flood != nullptr) {
        const auto inPass = seen.find(floodKey);
        repeated = inPass != seen.end() ? SameFloodFrequency(kilohertz, result.floodSightings[inPass->second].kilohertz)
                                        : input.flood->SeenRecently(floodKey, kilohertz, input.nowSeconds);
      }
      std::optional<std::vector<bool>> wordMatches;
      std::array<bool, 3> claimed = {};
      for (size_t k = 0; k < 3; ++k) {
        if (!takesPart[k]) continue;
        if (firstQso.IsFirstQso({static_cast<int>(k + 1), spot, input.logbooks[k], input.remarksSelection})) {
          claimed[k] = true;
          result.firstQsoHits[k] = true;
          continue;
        }
        if (repeated) continue;
        if (!wordMatches) wordMatches = matcher.Matches(text.SearchText);
        claimed[k] = (*wordMatches)[answerOf[k]];
      }
      const auto sighted = [&] {
        if (input.flood == nullptr || input.flood->Minutes() <= 0) return;
        const auto [entry, added] = seen.try_emplace(floodKey, result.floodSightings.size());
        if (added) {
          result.floodSightings.push_back({floodKey, kilohertz});
        } else {
          result.floodSightings[entry->second].kilohertz = kilohertz;
        }
      };
      if (repeated) {
        sighted();
        return;
      }
      if (std::none_of(claimed.begin(), claimed.end(), [](bool c) { return c; })) return;
      sighted();

      // Only the first new line can meet the welcome text on top; after it a log line is there.
      if (welcomeShown && result.newLogLines.empty()) {
        result.welcomeRemoved = true;
        logged.clear();
      }
      logged.insert(text.DisplayLine);
      result.newLogLines.push_back(LogLine(ListMarker(claimed), text.DisplayLine));
      result.markers.log = true;
      for (size_t k = 0; k < 3; ++k) result.markers.lists[k] = result.markers.lists[k] || claimed[k];
    };
    for (const std::string& spotLine : input.SpotLines) {
      SpotFields fields = ExtractSlots(spotLine, rules);
      offer(fields);
    }
    for (SpotFields fields : input.spotFields) offer(fields);
  }
  result.SubjectAddition = BuildSubjectAddition(result.firstQsoHits, input.subjectSuffixes);
  return result;
}

SpotPassResult ProcessSpotLines(const SpotPassInput& input) {
  NoFirstQsoCheck noLogbook;
  return ProcessSpotLines(input, noLogbook);
}

bool ShowsWelcomeText(const std::vector<std::string>& log) {
  return !log.empty() && log.front() == kWelcomeLines[0];
}

std::string BuildSubjectAddition(const std::array<bool, 3>& firstQsoHits,
                                 const std::array<SubjectSuffix, 3>& subjectSuffixes) {
  std::string addition;
  for (size_t k = 0; k < 3; ++k) {
    if (firstQsoHits[k] && subjectSuffixes[k].enabled) addition += subjectSuffixes[k].text;
  }
  return addition;
}

}  // namespace tarnwick
