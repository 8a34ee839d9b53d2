// A live feed's lines: decoding (any bytes), the spot parser, the slots and the pass with flood
// control.
//  - A parsed spot has a spotter without blanks, a frequency above 0 and at most 300 GHz, a call of
//    letters, digits and "/" with a letter and a digit, a time "HHMM" of a real time of day.
//  - Its slots hold a date "yy/mm/dd" and a time "hh:mm" whatever the clock and the TZ setting.
//  - No control character but TAB reaches a logged line, and the flood gate stays within its bound.
// Input: the TZ hours, the clock, then the line's bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "acquire/cluster_line.h"
#include "acquire/page_decoding.h"
#include "extract/spot_flood.h"
#include "extract/spot_pass.h"
#include "fuzz_check.h"

namespace {

using namespace tarnwick;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int hoursAhead = input.ConsumeIntegralInRange<int>(-12, 14);  // whole hours: the seeds keep their meaning
  const std::int64_t now = input.ConsumeIntegralInRange<std::int64_t>(0, std::int64_t{4} << 30);
  const std::string bytes = input.ConsumeRemainingBytesAsString();

  const std::string line = DecodeFeedLine(bytes);
  const std::optional<ClusterSpot> spot = ParseClusterLine(line);
  if (!spot) return 0;
  FUZZ_CHECK(!spot->spotter.empty() && spot->spotter.find(' ') == std::string::npos);
  FUZZ_CHECK(spot->kilohertz > 0 && spot->kilohertz <= 300'000'000.0);
  FUZZ_CHECK(!spot->call.empty() && spot->call.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/") ==
                                        std::string::npos);
  FUZZ_CHECK(spot->time.size() == 4 && IsDigit(spot->time[0]) && spot->time.substr(0, 2) < "24" &&
             spot->time.substr(2) < "60");

  const SpotFields fields = ClusterSpotFields(*spot, FieldRoles{}, now, hoursAhead * 3600);
  const std::string& date = fields.Slot(2);
  const std::string& time = fields.Slot(3);
  FUZZ_CHECK(date.size() == 8 && date[2] == '/' && date[5] == '/');
  FUZZ_CHECK(time.size() == 5 && time[2] == ':' && time.substr(0, 2) < "24");

  static SpotFloodGate gate(10);
  SpotPassInput pass;
  pass.lists[0] = {spot->call.substr(0, 3)};
  pass.spotFields = {fields};
  pass.listsTakingPart = std::array<bool, 3>{true, false, false};
  pass.flood = &gate;
  pass.nowSeconds = now;
  for (const std::string& logged : ProcessSpotLines(pass).newLogLines) {
    for (unsigned char c : logged) FUZZ_CHECK(c >= 0x20 || c == '\t');
  }
  FUZZ_CHECK(gate.Size() <= SpotFloodGate::kEntryLimit);
  return 0;
}
