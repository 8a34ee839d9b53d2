#pragma once
// Why a spot was or was not logged: the answer a user looks for after a day of use ("why did I get
// this alert, and not that one?"). The spot pass writes one verdict for every spot it is offered,
// the sources add those they passed over themselves (a skimmer spot below the SNR floor, a line too
// long to take); the intake keeps the last few thousand per source (intake/spot_journal.h).
//
// Plain data, UTF-8.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwick {

// Where a spot came from: the three pages and the two live feeds.
enum class SpotSource : uint8_t { Url1, Url2, Url3, Feed1, Feed2 };
inline constexpr size_t kSpotSourceCount = 5;
// "URL1".."URL3", "F1", "F2".
std::string_view SpotSourceLabel(SpotSource source);
inline SpotSource UrlSource(int url) { return static_cast<SpotSource>(url - 1); }    // 1..3
inline SpotSource FeedSource(int feed) { return static_cast<SpotSource>(feed + 2); }  // 1..2

enum class SpotOutcome : uint8_t {
  Logged,           // new, and claimed by at least one list
  NotWanted,        // no list taking part claimed it
  InLog,            // claimed, but the log already holds the line
  Repeat,           // claimed, but seen moments ago at about the same frequency
  WorkedBefore,     // only a first-QSO check could claim it, and it says the station was worked
  BelowSnrFloor,    // a skimmer spot weaker than the feed's floor
  NoListTakesPart,  // no list is ticked for this source
  LineTooLong,      // a spot line over the size limit, not read
  NoMarkedSlot,     // the notification template marks no slot, so nothing can be logged
};

enum class ListClaim : uint8_t { None, Words, FirstQso };

// One list's part in a verdict.
struct ListVerdict {
  bool takesPart = false;
  ListClaim claim = ListClaim::None;
  // The entry whose words matched, as the list holds it; also for a list that does not take
  // part (it would have claimed the spot) and for a repeat that was searched.
  std::string entry;
  // The list's first-QSO check was asked and answered that the station was worked.
  bool workedBefore = false;
  // Where the first-QSO check looked: "ADIF <file>" or "HAMLOG <folder>"; empty when not asked.
  std::string firstQsoLog;

  bool operator==(const ListVerdict&) const = default;
};

// The spot's fields as the spot window shows them.
struct SpotRecord {
  std::string date;  // as the source gave it; may be empty
  std::string time;
  std::string call;
  std::string frequency;  // kHz as the source gave it
  std::string band;       // "40m"-style label of the band plan; empty outside every band
  std::string mode;
  std::string spotter;
  std::string comment;
  std::string code;  // the location code; may be empty
  // The log line the spot has (or would have had): what a transfer is handed.
  std::string logLine;

  bool operator==(const SpotRecord&) const = default;
};

struct SpotVerdict {
  SpotRecord spot;
  SpotOutcome outcome = SpotOutcome::NotWanted;
  std::array<ListVerdict, 3> lists;
  // A repeat: where and when the spot was seen before ("09:41 URL1"); empty when the log held it.
  std::string seenBefore;
  // BelowSnrFloor: the spot's ratio and the floor, in dB.
  int snr = 0;
  int snrFloor = 0;

  bool operator==(const SpotVerdict&) const = default;
  bool Logged() const { return outcome == SpotOutcome::Logged; }
};

// One short line for the table ("リスト1: 語句「JA6 CW」", "重複 (09:41 URL1)", ...), in the user's
// language (shown_text.h).
std::string VerdictSummary(const SpotVerdict& verdict);
// The whole story, one line per list, for the tooltip.
std::string VerdictExplanation(const SpotVerdict& verdict);

// A band plan row as the spot window names it: "7M", "1.9M"; "135K" and "1.2G" carry their unit.
std::string BandLabel(std::string_view bandPlanLabel);
// The band label of a frequency text in kHz ("7,025.0" -> "7M"); empty outside every band.
std::string BandLabelOfKilohertz(std::string_view kilohertz);

}  // namespace tarnwick
