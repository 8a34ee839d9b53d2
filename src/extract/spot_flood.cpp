/*
 * Reduces a spot to a key and a comparable frequency, and remembers for a window of minutes when,
 * at what frequency and from which origin each key was last seen. SeenRecently and OriginOf leave
 * the table as it is; Record renews or adds an entry and also ages the table, by time and by size.
 * Both sides must use FloodKeyOf and FloodKilohertzOf, or repeats go unnoticed.
 */
#include "extract/spot_flood.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "spot/band_plan.h"
#include "spot/frequency.h"

namespace tarnwick {

namespace {

std::string BandOf(std::string_view kilohertzText) {
  // Only a text that begins with a number has a band; "-", "+" or a word is no frequency at all.
  size_t first = 0;
  while (first < kilohertzText.size() &&
         (kilohertzText[first] == ',' || static_cast<unsigned char>(kilohertzText[first]) <= ' ')) {
    ++first;
  }
  if (first == kilohertzText.size() ||
      !((kilohertzText[first] >= '0' && kilohertzText[first] <= '9') || kilohertzText[first] == '.')) {
    return "?";
  }
  const double megahertz = ReadKilohertz(kilohertzText) / 1000.0;
  const auto& plan = BandPlan();
  for (size_t row = 0; row < plan.size(); ++row) {
    // Both edges belong to the band, and the first matching row wins.
    if (megahertz >= plan[row].lower && megahertz <= plan[row].upper) return std::string(plan[row].label);
  }
  // Tested before the cast below, since converting an infinite value to an integer is undefined.
  if (!std::isfinite(megahertz)) return "?";
  return "o" + std::to_string(static_cast<long long>(std::floor(megahertz)));
}

}  // namespace

std::string FloodKeyOf(const CurrentSpotFields& spot) {
  return AsciiUpper(Trim(spot.call)) + '|' + BandOf(spot.frequency) + '|' + AsciiUpper(Trim(spot.mode));
}

double FloodKilohertzOf(const CurrentSpotFields& spot) {
  const double kilohertz = ReadKilohertz(spot.frequency);
  // Two infinite values differ by NaN, which is never within the limit; as 0 such spots can match
  // each other.
  return std::isfinite(kilohertz) ? kilohertz : 0;
}

bool SameFloodFrequency(double kilohertz, double lastKilohertz) {
  return std::abs(kilohertz - lastKilohertz) <= kMovedKilohertz;
}

void SpotFloodGate::SetMinutes(int minutes) {
  minutes_ = minutes;
  if (minutes_ <= 0) lastSeen_.clear();
}

bool SpotFloodGate::SeenRecently(std::string_view key, double kilohertz, std::int64_t nowSeconds) const {
  if (minutes_ <= 0) return false;
  const auto found = lastSeen_.find(key);
  // With 10 minutes, a sighting at second 1000 counts up to 1599 and not at 1600, even if no sweep
  // has dropped it yet.
  return found != lastSeen_.end() && nowSeconds - found->second.seconds < std::int64_t{minutes_} * 60 &&
         SameFloodFrequency(kilohertz, found->second.kilohertz);
}

std::string SpotFloodGate::OriginOf(std::string_view key) const {
  const auto found = lastSeen_.find(key);
  return found != lastSeen_.end() ? found->second.origin : std::string();
}

void SpotFloodGate::Record(const FloodSighting& sighting, std::int64_t nowSeconds) {
  if (minutes_ <= 0) return;
  const std::int64_t window = std::int64_t{minutes_} * 60;
  // Expired entries go once a minute, in one sweep, rather than on every sighting.
  if (nowSeconds - lastSweep_ >= 60) {
    DropOlderThan(nowSeconds - window);
    lastSweep_ = nowSeconds;
  }
  const LastSighting last{nowSeconds, sighting.kilohertz, sighting.origin};
  const auto found = lastSeen_.find(sighting.key);
  if (found != lastSeen_.end()) {
    found->second = last;
    return;
  }
  if (lastSeen_.size() >= kEntryLimit) {
    // A flood beyond the limit: the older half goes at once, so this is not paid per sighting.
    std::vector<std::int64_t> times;
    times.reserve(lastSeen_.size());
    for (const auto& entry : lastSeen_) times.push_back(entry.second.seconds);
    auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    // The + 1 drops the median second too: times 1, 2, 3, 4 have the middle 3 and leave only 4.
    // Without it a table filled within one second would lose nothing and grow past the limit.
    DropOlderThan(*middle + 1);
  }
  lastSeen_.emplace(sighting.key, last);
}

void SpotFloodGate::DropOlderThan(std::int64_t oldestKept) {
  std::erase_if(lastSeen_, [oldestKept](const auto& entry) { return entry.second.seconds < oldestKept; });
}

}  // namespace tarnwick
