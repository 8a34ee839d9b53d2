// A live feed's stream path, spot by spot as the program runs it: the line decoded and parsed, its
// slots made, and the spot pass with the flood gate and a full 200-line log, against a wanted list
// of 10,000 entries (call signs, prefixes, prefix plus mode, keywords). Half the lines repeat a
// spot seen a moment before (other spotters, skimmers), as feeds do. Reported per spot.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "acquire/cluster_line.h"
#include "acquire/page_decoding.h"
#include "bench/bench_workload.h"
#include "extract/spot_flood.h"
#include "extract/spot_pass.h"
#include "extract/unworked_lists.h"

namespace {

using namespace tarnwick::bench;

constexpr int kSpots = 500;

std::vector<std::string> FeedLines(std::mt19937& random) {
  static const char* const kinds[] = {"CQ", "up 2", "599 TU", "QRP 5W", "tnx QSO"};
  std::vector<std::string> lines;
  std::string last;
  for (int n = 0; n < kSpots; ++n) {
    if (n % 2 == 1) {
      lines.push_back(last);  // the same signal from another spotter
      continue;
    }
    const double kilohertz = 7000.0 + 7000.0 * (n % 3) + (n % 50);
    char line[160];
    std::snprintf(line, sizeof line, "DX de W3LPL:    %8.1f  %-12s %-28s %02d%02dZ", kilohertz,
                  (Pick(random, kPrefixes) + Letters(random, 2 + n % 2)).c_str(), kinds[n % 5], n % 24, n % 60);
    last = line;
    lines.push_back(last);
  }
  return lines;
}

void BM_FeedStream(benchmark::State& state) {
  std::mt19937 random(19);
  const std::vector<std::string> lines = FeedLines(random);
  tarnwick::SpotPassInput input;
  std::vector<std::string> list;
  for (const std::string& entry : ListOf(random, static_cast<int>(state.range(0)))) list.push_back(entry);
  input.lists[0] = list;
  tarnwick::UnworkedListMatcher index;
  for (const auto& l : input.lists) index.AddList(l);
  input.listIndex = &index;
  input.listsTakingPart = std::array<bool, 3>{true, true, true};
  for (int n = 0; n < 200; ++n) input.log.push_back("1___" + std::to_string(n) + " 26/12/14\\r\\n12:00 JA1OLD");
  tarnwick::SpotFloodGate gate(10);
  input.flood = &gate;
  size_t logged = 0;
  std::int64_t now = 0;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      const std::optional<tarnwick::ClusterSpot> spot = tarnwick::ParseClusterLine(tarnwick::DecodeFeedLine(line));
      if (!spot) continue;
      input.spotFields.assign(1, tarnwick::ClusterSpotFields(*spot, input.roles, 1797206400 + now, 9 * 3600));
      input.nowSeconds = ++now;  // a second apart, so the gate keeps (and sweeps) what it saw
      logged += tarnwick::ProcessSpotLines(input).newLogLines.size();
    }
  }
  benchmark::DoNotOptimize(logged);
  state.counters["per_spot"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSpots,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FeedStream)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
