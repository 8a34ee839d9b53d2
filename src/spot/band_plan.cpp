#include "spot/band_plan.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "text/text_utils.h"

namespace tarnwick {
namespace {

constexpr std::array<BandRow, 14> kBands = {{
    {"135K", 0.1, 0.2},
    {"1.9", 1.7, 2.0},
    {"3.5", 3.0, 4.0},
    {"7", 7.0, 7.9},
    {"10", 10.0, 11.0},
    {"14", 14.0, 15.0},
    {"18", 18.0, 20.0},
    {"21", 21.0, 22.0},
    {"24", 24.0, 25.0},
    {"28", 28.0, 30.0},
    {"50", 50.0, 60.0},
    {"144", 144.0, 150.0},
    {"430", 430.0, 450.0},
    {"1.2G", 1200.0, 1400.0},
}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool InBand(const BandRow& band, double value) { return band.lower <= value && value <= band.upper; }

}  // namespace

// std::from_chars rather than strtod: the decimal point is always ".", whatever the locale. The
// grammar is narrower than from_chars' own (no exponent, no "inf"), so the span is cut out first
// and handed over whole.
double LeadingMegahertz(std::string_view megahertz) {
  const std::string_view text = TrimLeft(megahertz);
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  const size_t start = pos;
  bool point = false;
  bool digits = false;
  bool wholeAboveZero = false;  // a non-zero digit before the point: the number is at least 1
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (IsDigit(c)) {
      digits = true;
      if (!point && c != '0') wholeAboveZero = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0.0;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + pos, value, std::chars_format::fixed);
  (void)end;
  // Out of range: a number of at least 1 can only be too large, any other only too small.
  if (error != std::errc()) value = wholeAboveZero ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -value : value;
}

const std::array<BandRow, 14>& BandPlan() { return kBands; }

bool IsRigBandBlocked(double value, int32_t bandMask) {
  for (size_t i = 0; i < kBands.size(); ++i) {
    if (((bandMask >> i) & 1) != 0 && InBand(kBands[i], value)) return false;
  }
  for (const BandRow& band : kBands) {
    if (InBand(band, value)) return true;
  }
  // Outside every band (infinity too).
  return ((bandMask >> kOtherBandsBit) & 1) == 0;
}

}  // namespace tarnwick
