// The list matcher gives the same answer as the plain word-by-word search: an entry matches when
// each of its words (ASCII letters folded) occurs in the folded search text. Lists and texts are
// taken in the form they have in the program, after the pass through CP932 (valid UTF-8).
// Input: three list texts and up to eight search texts, each a length-prefixed string.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "extract/unworked_lists.h"
#include "fuzz_check.h"
#include "text/cp932.h"
#include "text/text_utils.h"

namespace {

using namespace tarnwick;

std::string FoldAscii(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return folded;
}

// The rule of the lists written as plainly as it reads.
bool PlainSearch(const UnworkedList& list, std::string_view searchText) {
  const std::string folded(Trim(FoldAscii(searchText)));
  if (folded.empty()) return false;
  for (const std::string& line : list) {
    const std::string_view entry = Trim(line);
    if (entry.empty() || entry.front() == '*') continue;
    bool all = true;
    for (size_t start = 0; start <= entry.size() && all;) {
      const size_t end = std::min(entry.find(' ', start), entry.size());
      const std::string word = FoldAscii(Trim(entry.substr(start, end - start)));
      all = word.empty() || folded.find(word) != std::string::npos;
      start = end + 1;
    }
    if (all) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  std::array<UnworkedList, 3> lists;
  UnworkedListMatcher matcher;
  for (UnworkedList& list : lists) {
    list = MemoLines(ThroughCp932(provider.ConsumeRandomLengthString(256)));
    matcher.AddList(list);
  }
  // One matcher answers for several spots in a row, as in a pass.
  for (int spot = 0; spot < 8 && provider.remaining_bytes() > 0; ++spot) {
    const std::string searchText = ThroughCp932(provider.ConsumeRandomLengthString(256));
    const std::vector<bool> answers = matcher.Matches(searchText);
    FUZZ_CHECK(answers.size() == lists.size());
    for (size_t k = 0; k < lists.size(); ++k) {
      FUZZ_CHECK(answers[k] == PlainSearch(lists[k], searchText));
      if (spot == 0) FUZZ_CHECK(MatchList(lists[k], searchText) == answers[k]);
    }
  }
  return 0;
}
