// Cost of one spot pass over a page of 100 spots with a log of 200 lines, beside its floor: what
// any pass must do, and nothing else — extract the slots, format the line, and look the search text
// up in a list index built outside the timed loop. The ratio of the two shows what the pass adds.
// Argument 0: three lists of 1,000 entries; argument 1: one list of 100,000 entries.
#include "extract/spot_pass.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_workload.h"
#include "extract/notification_text.h"
#include "extract/page_split.h"
#include "extract/template_extraction.h"
#include "extract/unworked_lists.h"

namespace {

using tarnwick::SpotPassInput;
using namespace tarnwick::bench;

const SpotPassInput& Workload(int lists) {
  static std::map<int, SpotPassInput> workloads;
  auto found = workloads.find(lists);
  if (found != workloads.end()) return found->second;
  SpotPassInput input;
  std::mt19937 random(20240501);
  const std::string page = PageOf(random, 100);
  input.SpotLines = tarnwick::SplitPage(tarnwick::DecodeEntities(page), "<LineStart>", "</LineEnd>").SpotLines;
  if (lists == 0) {
    for (auto& list : input.lists) list = ListOf(random, 1000);
  } else {
    input.lists[0] = ListOf(random, 100000);
  }

  // A log of 200 lines that already holds some of the page's spots, as after earlier cycles.
  SpotPassInput everything = input;
  everything.lists = {std::vector<std::string>{"$#01"}, {}, {}};
  std::vector<std::string> pageLines = tarnwick::ProcessSpotLines(everything).newLogLines;
  for (size_t i = 0; i < pageLines.size() && input.log.size() < 30; i += 3) input.log.push_back(pageLines[i]);
  std::mt19937 older(7);
  while (input.log.size() < 200) {
    input.log.push_back("1___" + std::to_string(input.log.size()) + " 24/04/30\\r\\n12:00 " + Pick(older, kPrefixes) +
                        Letters(older, 3) + "\\r\\n7025.0 CW\\r\\n1001 札幌市 10km 599\\r\\n");
  }
  return workloads.emplace(lists, std::move(input)).first->second;
}

// The pass as the program runs it: with the lists' index that is kept between passes, and (second
// argument 1) a verdict for every spot, as the spot window shows them.
void BM_SpotPass(benchmark::State& state) {
  SpotPassInput input = Workload(static_cast<int>(state.range(0)));
  input.recordVerdicts = state.range(1) != 0;
  tarnwick::UnworkedListMatcher index;
  for (const auto& list : input.lists) index.AddList(list);
  input.listIndex = &index;
  size_t logged = 0;
  for (auto _ : state) {
    tarnwick::SpotPassResult result = tarnwick::ProcessSpotLines(input);
    logged = result.newLogLines.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["spots"] = static_cast<double>(input.SpotLines.size());
  state.counters["new_lines"] = static_cast<double>(logged);
}
BENCHMARK(BM_SpotPass)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_SpotPassFloor(benchmark::State& state) {
  const SpotPassInput& input = Workload(static_cast<int>(state.range(0)));
  const tarnwick::BodyTemplate body(input.bodyTemplate);
  const auto rules = tarnwick::ParseExtractionTemplate(input.extractionTemplate);
  tarnwick::UnworkedListMatcher index;
  for (const auto& list : input.lists) index.AddList(list);
  for (auto _ : state) {
    size_t claimed = 0;
    for (const std::string& spotLine : input.SpotLines) {
      const tarnwick::NotificationText text =
          tarnwick::BuildNotificationText(body, tarnwick::ExtractSlots(spotLine, rules));
      for (bool match : index.Matches(text.SearchText)) claimed += match;
    }
    benchmark::DoNotOptimize(claimed);
  }
}
BENCHMARK(BM_SpotPassFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
