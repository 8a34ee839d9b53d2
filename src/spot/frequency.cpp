/*
 * Commas go wherever they stand, before LeadingMegahertz parses: it would stop at one, reading
 * "14,025.0" as 14.
 */
#include "spot/frequency.h"

#include <string>

#include "spot/band_plan.h"

namespace tarnwick {

double ReadKilohertz(std::string_view text) {
  std::string digits;
  digits.reserve(text.size());
  for (const char c : text) {
    if (c != ',') digits.push_back(c);
  }
  return LeadingMegahertz(digits);
}

}  // namespace tarnwick
