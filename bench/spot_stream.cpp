// A live stream of spots, each arriving on its own (as from a spot cluster), checked against one
// wanted list of 1,000, 10,000 or 100,000 entries: call signs, prefixes, prefix plus mode and
// keywords. Reported per spot.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/bench_workload.h"
#include "extract/page_split.h"
#include "extract/spot_pass.h"
#include "extract/unworked_lists.h"

namespace {

using namespace tarnwick::bench;

constexpr int kSpots = 500;

std::vector<std::string> StreamList(std::mt19937& random, int entries) {
  static const std::vector<std::string> keywords = {"qrp", "移動", "jcc", "記念局", "/p", "dx"};
  std::vector<std::string> list;
  for (int i = 0; i < entries; ++i) {
    switch (i % 4) {
      case 0:
        list.push_back(Lower(Pick(random, kPrefixes) + Letters(random, 3)));  // a call sign
        break;
      case 1:
        list.push_back(Lower(Pick(random, kPrefixes) + Letters(random, 1)));  // a prefix
        break;
      case 2:
        list.push_back(Lower(Pick(random, kPrefixes) + Letters(random, 1)) + " " + Lower(Pick(random, kModes)));
        break;
      default:
        list.push_back(Pick(random, keywords) + " " + Pick(random, kPlaces));
    }
  }
  return list;
}

void BM_SpotStream(benchmark::State& state) {
  std::mt19937 random(500);
  const std::string page = PageOf(random, kSpots);
  tarnwick::SpotPassInput input;
  const std::vector<std::string> spots =
      tarnwick::SplitPage(tarnwick::DecodeEntities(page), "<LineStart>", "</LineEnd>").SpotLines;
  input.lists[0] = StreamList(random, static_cast<int>(state.range(0)));
  // The index is kept with the lists, as the program keeps it, and built outside the timed loop.
  tarnwick::UnworkedListMatcher index;
  for (const auto& list : input.lists) index.AddList(list);
  input.listIndex = &index;
  size_t logged = 0;
  for (auto _ : state) {
    for (const std::string& spot : spots) {
      input.SpotLines.assign(1, spot);
      logged += tarnwick::ProcessSpotLines(input).newLogLines.size();
    }
  }
  benchmark::DoNotOptimize(logged);
  state.counters["per_spot"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSpots,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpotStream)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
