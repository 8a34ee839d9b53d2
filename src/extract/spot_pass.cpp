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

// The reporter's slot of the default template, as live feeds fill it too.
constexpr int kSpotterSlot = 11;

SpotRecord RecordOf(const SpotPassInput& input, const SpotFields& fields, const NotificationText& text,
                    const CurrentSpotFields& spot, const std::array<bool, 3>& lists) {
  SpotRecord record;
  record.date = std::string(Trim(fields.Slot(input.roles.date)));
  record.time = std::string(Trim(fields.Slot(input.roles.time)));
  record.call = std::string(Trim(spot.call));
  record.frequency = std::string(Trim(spot.frequency));
  record.band = BandLabelOfKilohertz(spot.frequency);
  record.mode = std::string(Trim(spot.mode));
  record.spotter = std::string(Trim(fields.Slot(kSpotterSlot)));
  record.comment = std::string(Trim(fields.Slot(input.roles.remarks)));
  record.code = std::string(Trim(fields.Slot(input.roles.code)));
  record.logLine = LogLine(ListMarker(lists), text.DisplayLine);
  return record;
}

std::string FirstQsoLogOf(const ListLogbookSettings& book) {
  const std::string_view adif = Trim(book.adifFile);
  return adif.empty() ? "HAMLOG " + book.hamlogFolder : "ADIF " + std::string(adif);
}

// A spot the lists judged. A spot claimed by no list keeps, as the line a transfer is handed, the
// marks of the lists that took part: the operator may still choose to work it.
SpotVerdict JudgedVerdict(const SpotPassInput& input, const SpotFields& fields, const NotificationText& text,
                          const CurrentSpotFields& spot, const std::array<bool, 3>& takesPart,
                          const std::array<bool, 3>& claimed, const std::array<FirstQsoReply, 3>& replies, bool repeated,
                          const std::optional<std::string>& seenBefore, const UnworkedListMatcher* matcher,
                          const std::array<size_t, 3>& answerOf, const std::optional<std::vector<bool>>& wordMatches) {
  SpotVerdict v;
  const bool anyClaimed = std::any_of(claimed.begin(), claimed.end(), [](bool c) { return c; });
  v.spot = RecordOf(input, fields, text, spot, anyClaimed ? claimed : takesPart);
  for (size_t k = 0; k < 3; ++k) {
    ListVerdict& list = v.lists[k];
    list.takesPart = takesPart[k];
    const bool indexed = input.listIndex != nullptr || takesPart[k];
    const bool words = wordMatches && indexed && answerOf[k] < wordMatches->size() && (*wordMatches)[answerOf[k]];
    if (words && matcher != nullptr) {
      if (const std::string* entry = matcher->MatchedEntry(answerOf[k])) list.entry = *entry;
    }
    if (claimed[k]) {
      list.claim = replies[k] == FirstQsoReply::FirstQso ? ListClaim::FirstQso : ListClaim::Words;
    } else {
      list.workedBefore = replies[k] == FirstQsoReply::Worked;
    }
    if (list.claim == ListClaim::FirstQso || list.workedBefore) list.firstQsoLog = FirstQsoLogOf(input.logbooks[k]);
  }
  if (repeated) {
    v.outcome = seenBefore ? SpotOutcome::Repeat : SpotOutcome::InLog;
    if (seenBefore) v.seenBefore = *seenBefore;
  } else if (anyClaimed) {
    v.outcome = SpotOutcome::Logged;
  } else if (std::any_of(v.lists.begin(), v.lists.end(), [](const ListVerdict& l) { return l.workedBefore; })) {
    v.outcome = SpotOutcome::WorkedBefore;
  } else {
    v.outcome = SpotOutcome::NotWanted;
  }
  return v;
}

// The spots of a pass that can claim nothing: the template marks no slot, or no list takes part.
void RecordUnjudgedVerdicts(const SpotPassInput& input, const BodyTemplate& body, const std::array<bool, 3>& takesPart,
                            SpotPassResult& result) {
  const std::vector<ExtractionRule> rules = ParseExtractionTemplate(input.extractionTemplate);
  const SpotOutcome outcome = body.HasMarkedSlot() ? SpotOutcome::NoListTakesPart : SpotOutcome::NoMarkedSlot;
  const auto judge = [&](SpotFields& fields) {
    ApplyQuestionMarks(fields, input.roles);
    const NotificationText text = BuildNotificationText(body, fields);
    const CurrentSpotFields spot = CurrentSpot(fields, input.roles);
    SpotVerdict v;
    v.spot = RecordOf(input, fields, text, spot, {true, true, true});
    v.outcome = outcome;
    if (input.listIndex != nullptr && outcome == SpotOutcome::NoListTakesPart) {
      const std::vector<bool> matches = input.listIndex->Matches(text.SearchText);
      for (size_t k = 0; k < 3 && k < matches.size(); ++k) {
        if (!matches[k]) continue;
        if (const std::string* entry = input.listIndex->MatchedEntry(k)) v.lists[k].entry = *entry;
      }
    }
    for (size_t k = 0; k < 3; ++k) v.lists[k].takesPart = takesPart[k];
    result.verdicts.push_back(std::move(v));
  };
  for (const std::string& spotLine : input.SpotLines) {
    SpotFields fields = ExtractSlots(spotLine, rules);
    judge(fields);
  }
  for (SpotFields fields : input.spotFields) judge(fields);
}

}  // namespace

SpotPassResult ProcessSpotLines(const SpotPassInput& input, FirstQsoCheck& firstQso) {
  SpotPassResult result;
  const BodyTemplate body(input.bodyTemplate);
  const bool validUrl = input.url >= 1 && input.url <= 3;
  std::array<bool, 3> takesPart = {};
  for (size_t k = 0; k < 3; ++k) takesPart[k] = validUrl && input.listEnabled[k][static_cast<size_t>(input.url - 1)];
  if (input.listsTakingPart) takesPart = *input.listsTakingPart;

  // Without a marked slot no spot can be claimed, and without a list nothing asks for a spot.
  const bool anyTakesPart = std::any_of(takesPart.begin(), takesPart.end(), [](bool t) { return t; });
  if (!body.HasMarkedSlot() || !anyTakesPart) {
    if (input.recordVerdicts) RecordUnjudgedVerdicts(input, body, takesPart, result);
  } else {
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
      const bool inLog = logged.contains(std::string_view(text.DisplayLine));
      bool seenInPass = false;
      bool repeated = inLog;
      if (!repeated && input.flood != nullptr) {
        const auto inPass = seen.find(floodKey);
        seenInPass = inPass != seen.end();
        repeated = seenInPass ? SameFloodFrequency(kilohertz, result.floodSightings[inPass->second].kilohertz)
                              : input.flood->SeenRecently(floodKey, kilohertz, input.nowSeconds);
      }
      std::optional<std::vector<bool>> wordMatches;
      std::array<bool, 3> claimed = {};
      // What each list's first-QSO check answered, for the verdict.
      std::array<FirstQsoReply, 3> replies = {FirstQsoReply::NoAnswer, FirstQsoReply::NoAnswer,
                                              FirstQsoReply::NoAnswer};
      for (size_t k = 0; k < 3; ++k) {
        if (!takesPart[k]) continue;
        replies[k] = firstQso.Reply({static_cast<int>(k + 1), spot, input.logbooks[k], input.remarksSelection});
        if (replies[k] == FirstQsoReply::FirstQso) {
          claimed[k] = true;
          result.firstQsoHits[k] = true;
          continue;
        }
        if (repeated) continue;
        if (!wordMatches) wordMatches = matcher.Matches(text.SearchText);
        claimed[k] = (*wordMatches)[answerOf[k]];
      }
      if (input.recordVerdicts) {
        std::optional<std::string> seenBefore;
        if (repeated && !inLog) seenBefore = seenInPass ? input.origin : input.flood->OriginOf(floodKey);
        // Lists that do not take part are asked too, to say when one of them would have claimed it.
        if (!repeated && !wordMatches && input.listIndex != nullptr &&
            std::any_of(takesPart.begin(), takesPart.end(), [](bool t) { return !t; })) {
          wordMatches = matcher.Matches(text.SearchText);
        }
        result.verdicts.push_back(JudgedVerdict(input, fields, text, spot, takesPart, claimed, replies, repeated,
                                                seenBefore, wordMatches ? &matcher : nullptr, answerOf, wordMatches));
      }
      const auto sighted = [&] {
        if (input.flood == nullptr || input.flood->Minutes() <= 0) return;
        const auto [entry, added] = seen.try_emplace(floodKey, result.floodSightings.size());
        if (added) {
          result.floodSightings.push_back({floodKey, kilohertz, input.origin});
        } else {
          result.floodSightings[entry->second].kilohertz = kilohertz;
          result.floodSightings[entry->second].origin = input.origin;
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
