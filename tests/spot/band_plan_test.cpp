#include "spot/band_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tarnwick {
namespace {

constexpr int32_t Bit(int band) { return int32_t{1} << band; }

// Band indexes in the plan, by label.
constexpr int k135K = 0, k1_9 = 1, k3_5 = 2, k7 = 3, k10 = 4, k14 = 5, k1_2G = 13;

TEST(BandPlan, RowsInMaskOrder) {
  const auto& plan = BandPlan();
  EXPECT_EQ(plan[k135K].label, "135K");
  EXPECT_EQ(plan[k7].label, "7");
  EXPECT_EQ(plan[k7].upper, 7.9);
  EXPECT_EQ(plan[k1_2G].label, "1.2G");
  EXPECT_EQ(plan[k1_2G].lower, 1200.0);
  for (size_t i = 1; i < plan.size(); ++i) EXPECT_LT(plan[i - 1].upper, plan[i].lower) << plan[i].label;
}

struct BlockCase {
  std::string megahertz;
  int32_t mask;
  bool blocked;
};

TEST(BandPlan, DecidesByTheBandTheLeadingNumberFallsIn) {
  const int32_t other = Bit(kOtherBandsBit);
  const std::string longNumber = "1" + std::string(400, '0');
  const BlockCase cases[] = {
      // Both edges belong to the band.
      {"7.9", Bit(k7), false},
      {"7.0", Bit(k7), false},
      {"2.0", Bit(k1_9), false},
      {"3.0", Bit(k3_5), false},
      {"0.1", Bit(k135K), false},
      {"0.2", Bit(k135K), false},
      {"0.09", Bit(k135K), true},
      {"0.21", Bit(k135K), true},
      // Just past an edge is outside every band: bit 14 decides.
      {"7.95", Bit(k7), true},
      {"7.95", Bit(k7) | other, false},
      {"2.5", Bit(k1_9) | Bit(k3_5), true},
      {"2.5", other, false},
      // A band whose bit is clear is blocked even with bit 14 set.
      {"14.025", other, true},
      {"5.3", other, false},
      {"14.025", Bit(k7), true},
      {"14.025", Bit(k14), false},
      // The default mask allows everything.
      {"0.15", kAllBandsMask, false},
      {"7.025", kAllBandsMask, false},
      {"1295", kAllBandsMask, false},
      {"5.3", kAllBandsMask, false},
      {"-7", kAllBandsMask, false},
      // No number reads as 0, which lies in no band.
      {"abc", other, false},
      {"abc", Bit(k135K), true},
      {"", other, false},
      {"", kAllBandsMask & ~other, true},
      {"-", other, false},
      {".", Bit(k135K), true},
      // Only the leading number counts; blanks before it are skipped, the point is always ".".
      {"7.025xyz", Bit(k7), false},
      {"  14.074", Bit(k14), false},
      {"+14.074", Bit(k14), false},
      {"14,074", Bit(k14), false},
      {"7.0.25", Bit(k7), false},
      {".15", Bit(k135K), false},
      {"14.", Bit(k14), false},
      // No exponent: "1e400" reads 1, outside every band; long numbers are far above every band.
      {"1e400", other, false},
      {"1e400", kAllBandsMask & ~other, true},
      {"1e1", Bit(k10), true},
      {"99999999999", other, false},
      {"99999999999", kAllBandsMask & ~other, true},
      {longNumber, other, false},
      {longNumber, kAllBandsMask & ~other, true},
      {"-7.025", Bit(k7), true},
      // Bits above 14 are ignored.
      {"14.025", ~int32_t{0x7FFF}, true},
      {"5.3", ~int32_t{0x7FFF}, true},
      {"5.3", int32_t(0xFFFF8000u) | other, false},
      {"14.025", -1, false},
  };
  for (const BlockCase& c : cases) {
    EXPECT_EQ(IsRigBandBlocked(LeadingMegahertz(c.megahertz), c.mask), c.blocked)
        << '"' << c.megahertz.substr(0, 20) << "\" mask 0x" << std::hex << c.mask;
  }
}

// The frequency text of a transfer as the rig is handed it: the leading number only, never a
// locale's comma, no exponent, and no text that passes for a number (nan, inf).
TEST(BandPlan, LeadingMegahertzOfAFrequencyText) {
  const double infinity = std::numeric_limits<double>::infinity();
  const std::string longNumber = "1" + std::string(400, '0');
  const struct {
    std::string text;
    double megahertz;
  } cases[] = {
      {"7.02500", 7.025},
      {"1295.123456", 1295.123456},
      {"  14.074 MHz", 14.074},
      {"+14.074", 14.074},
      {"14,074", 14.0},
      {"1e3", 1.0},
      {"-7.025", -7.025},
      {longNumber, infinity},
      {"-" + longNumber, -infinity},
      {"0." + std::string(400, '0') + "1", 0.0},
      {"abc", 0.0},
      {"", 0.0},
      {"nan", 0.0},
      {"NaN", 0.0},
      {"inf", 0.0},
      {"-", 0.0},
      {".", 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeadingMegahertz(c.text), c.megahertz) << '"' << c.text.substr(0, 20) << '"';
  }
  // "-0" keeps its sign; the frame builders write it as zero.
  EXPECT_TRUE(std::signbit(LeadingMegahertz("-0")));
}

}  // namespace
}  // namespace tarnwick
