#pragma once
// Flood control: web pages show a spot for many minutes and live feeds repeat it every time
// another spotter or skimmer hears the station, so a spot of the same call on the same band and
// mode that was seen again within a few minutes is no new spot and raises nothing, whichever page
// or feed it came from. The spot pass asks the gate; only claimed spots are recorded, each
// sighting renewing its time and frequency, so a station that stays on the air alerts once. A
// station that moved more than kMovedKilohertz from its last sighting is a new spot: the log then
// holds, and a double-click tunes to, where it is now.
//
// Bounded: entries older than the window are dropped as time goes on, and beyond kEntryLimit the
// oldest go first. Plain data; the user-interface thread owns the one gate (beside the log).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "extract/template_extraction.h"
#include "text/text_utils.h"

namespace tarnwick {

// "CALL|band|MODE": the call upper-cased with blanks around it removed, the band-plan row of the
// frequency (kHz as pages show it, commas allowed; a frequency outside every band by its whole
// MHz, one without a number as "?"), the mode upper-cased and trimmed.
std::string FloodKeyOf(const CurrentSpotFields& spot);

// A sighting of a flood key at a frequency (kHz, ReadKilohertz of the spot's text; 0 for none).
struct FloodSighting {
  std::string key;
  double kilohertz = 0;
  std::string origin;  // when and where it was seen ("09:41 URL1"), for the spot window's verdicts
  bool operator==(const FloodSighting&) const = default;
};

// The frequency of a spot as the gate compares it: ReadKilohertz, a text that overflows as 0.
double FloodKilohertzOf(const CurrentSpotFields& spot);

// Within this distance of the last sighting a spot is the same one again.
constexpr double kMovedKilohertz = 1.0;
bool SameFloodFrequency(double kilohertz, double lastKilohertz);

class SpotFloodGate {
 public:
  static constexpr size_t kEntryLimit = 100000;

  explicit SpotFloodGate(int minutes = 10) : minutes_(minutes) {}

  // 0 (or less) switches flood control off: nothing is recorded and nothing counts as seen.
  void SetMinutes(int minutes);
  int Minutes() const { return minutes_; }

  // Seen within the window before `nowSeconds` (a monotonic clock), last at a frequency within
  // kMovedKilohertz of `kilohertz`.
  bool SeenRecently(std::string_view key, double kilohertz, std::int64_t nowSeconds) const;
  // A sighting of a claimed spot at `nowSeconds`.
  void Record(const FloodSighting& sighting, std::int64_t nowSeconds);
  // The origin of the last sighting of `key`; empty when none is kept.
  std::string OriginOf(std::string_view key) const;
  void Clear() { lastSeen_.clear(); }
  size_t Size() const { return lastSeen_.size(); }

 private:
  void DropOlderThan(std::int64_t oldestKept);

  struct LastSighting {
    std::int64_t seconds = 0;
    double kilohertz = 0;
    std::string origin;
  };

  int minutes_;
  std::unordered_map<std::string, LastSighting, TextHash, std::equal_to<>> lastSeen_;
  std::int64_t lastSweep_ = 0;
};

}  // namespace tarnwick
