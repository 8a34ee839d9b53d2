/*
 * Words the front spot in full and folds the others into a count, so the caller's order decides
 * which one is named.
 */
#include "notify/alerted_spot.h"

#include <algorithm>

#include "text/shown_text.h"

namespace tarnwick {

std::string AlertedSpotWords(const AlertedSpot& spot) {
  std::string words = spot.call;
  for (const std::string* part : {&spot.frequency, &spot.mode}) {
    // Skipping an empty field with its blank avoids a double space.
    if (!part->empty()) words += " " + *part;
  }
  for (const std::string& claim : spot.claimedBy) words += " " + claim;
  return words;
}

std::string AlertedSpotsSummary(const std::vector<AlertedSpot>& spots, size_t total) {
  if (spots.empty()) return {};
  const std::string first = AlertedSpotWords(spots.front());
  // A total below the list's size gives way to it: 3 spots with total 0 make 3, shown as one and 2
  // more.
  const size_t all = std::max(total, spots.size());
  if (all == 1) return first;
  return UiFill(UiText("AlertedSpot", "%1 … ほか %2 件"), {first, std::to_string(all - 1)});
}

}  // namespace tarnwick
