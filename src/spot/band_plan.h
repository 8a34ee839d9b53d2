#pragma once
// The amateur bands a list may allow the rig to be set to, and the rule that decides whether a
// spot's frequency is kept from the rig. Plain data; thread-safe.
#include <array>
#include <cstdint>
#include <string_view>

namespace tarnwick {

// One band: its label as the lists' band choice shows it and its edges in MHz, both in the band.
struct BandRow {
  std::string_view label;
  double lower;
  double upper;
};

// The fourteen bands; row i is bit i of a list's band mask.
const std::array<BandRow, 14>& BandPlan();

inline constexpr int kOtherBandsBit = 14;         // every frequency outside the fourteen bands
inline constexpr int32_t kAllBandsMask = 0x7FFF;  // the default mask

// The leading decimal number of a frequency text, as every rig rule reads it: blanks before it
// skipped, an optional sign, digits with at most one point (always ".", whatever the locale), no
// exponent. No number reads as 0; a number too large for a double reads as infinity (with its
// sign), one too small as 0.
double LeadingMegahertz(std::string_view megahertz);

// Whether the rig must not be set to `megahertz` for a list with `bandMask`. A value on a band
// whose bit is set is allowed; one on any other band is blocked; one outside every band is
// allowed when bit 14 is set. Bits above 14 are ignored.
bool IsRigBandBlocked(double megahertz, int32_t bandMask);

}  // namespace tarnwick
