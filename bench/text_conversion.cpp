// Cost of the CP932 boundary conversions on a page-sized text.
#include <benchmark/benchmark.h>

#include <string>

#include "text/cp932.h"
#include "text/text_utils.h"

namespace {

// Each line mixes ASCII, kanji and half-width katakana, which take one, three and three bytes in
// UTF-8 but one, two and one in CP932.
std::string SamplePage() {
  std::string page;
  for (int i = 0; i < 2000; ++i) page += "<LineStart>JA1ABC 7025.0 CW 東京都千代田区 ｶﾞｲﾄﾞ～ 599</LineEnd>\r\n";
  return page;
}

void BM_Utf8ToCp932(benchmark::State& state) {
  std::string page = SamplePage();
  for (auto _ : state) benchmark::DoNotOptimize(tarnwick::Utf8ToCp932(page));
  // The rate counts UTF-8 input bytes, not the shorter CP932 result.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_Utf8ToCp932);

void BM_Cp932Length(benchmark::State& state) {
  std::string page = SamplePage();
  // The length is otherwise unused; DoNotOptimize keeps its computation from being dropped.
  for (auto _ : state) benchmark::DoNotOptimize(tarnwick::Cp932Length(page));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_Cp932Length);

}  // namespace
