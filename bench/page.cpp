// From a fetched page body to its spot lines: decoding (UTF-8, the CP932 "?" rule, line breaks),
// entity decoding and the split at the start and end words, for pages of 100 and 2,000 spots.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "acquire/page_decoding.h"
#include "bench/bench_workload.h"
#include "extract/page_split.h"

namespace {

void BM_PageToSpotLines(benchmark::State& state) {
  std::mt19937 random(2000);
  const std::string body = tarnwick::bench::PageOf(random, static_cast<int>(state.range(0)));
  size_t spots = 0;
  for (auto _ : state) {
    const std::string text = tarnwick::DecodePageBody(body);
    spots = tarnwick::SplitPage(tarnwick::DecodeEntities(text), "<LineStart>", "</LineEnd>").SpotLines.size();
    benchmark::DoNotOptimize(spots);
  }
  state.counters["spots"] = static_cast<double>(spots);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_PageToSpotLines)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
