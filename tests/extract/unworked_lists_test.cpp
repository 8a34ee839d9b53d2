/*
 * Checks the matching of a spot's search text against lists of entries, where an entry matches if
 * all its words occur in the text and a list matches if one of its entries does. Fixed cases set
 * out the rules through the one-list call, and a randomized test holds a matcher loaded with
 * several lists against a plain word search. The last tests cover a long list and text split into
 * lines, with TABs replaced by spaces before the matching.
 */
#include "extract/unworked_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "text/text_utils.h"
#include "support/random_pieces.h"

namespace tarnwick {
namespace {

using Lines = std::vector<std::string>;

TEST(MatchList, AndSearchOfTheWordsOfAnEntry) {
  const std::string search = "$#01 JA1ABC  7025.0  CW  1001  札幌市  $#09 Ａｂ ok";
  struct Case {
    const char* name;
    Lines list;
    std::string searchText;
    bool matches;
  };
  // Words match as parts of the text: "札幌" is found inside "札幌市". In "ja1 \t cw" the lone TAB
  // stands between spaces and becomes an empty word, while in "ja1\tcw" it is inside a word that
  // the text does not contain. The entry "*ja1" would be found in "*JA1 CW" as plain text, so only
  // the switch-off rule makes that case fail.
  const Case cases[] = {
      {"lower-case prefix and mode, any order", {"cw ja1"}, search, true},
      {"a word missing fails the entry", {"ja1 ssb"}, search, false},
      {"a later entry may match", {"ja1 ssb", "jr6", "札幌"}, search, true},
      {"blanks before, between and after the words", {" \t ja1   cw \t"}, search, true},
      {"a TAB is not a separator", {"ja1\tcw"}, search, false},
      {"a word of blanks only asks for nothing", {"ja1 \t cw"}, search, true},
      {"full-width letters compare exactly", {"ａｂ"}, search, false},
      {"the same full-width letters match", {"Ａｂ"}, search, true},
      {"full-width text is not folded to ASCII", {"ab"}, "JA1XYZ Ａｂ", false},
      {"literal marker text of plain slots is searched too", {"$#09"}, search, true},
      {"a switched-off entry never matches", {"*ja1 cw"}, search, false},
      {"a switched-off entry never matches, even against its own word", {"*ja1"}, "*JA1 CW", false},
      {"switched off after leading blanks", {"  *ja1"}, search, false},
      {"lines of blanks and TABs only are no entries", {"", " ", "\t \t"}, search, false},
      {"an empty list", {}, search, false},
      {"an empty search text", {"ja1"}, "", false},
      {"a search text of blanks", {"ja1"}, "   ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchList(c.list, c.searchText), c.matches) << c.name;
}

// The matcher looks words up position by position instead of searching for each word; over
// random lists and texts it must answer as a plain search for every word of every entry would.
TEST(UnworkedListMatcher, AnswersAsAPlainWordSearch) {
  const std::vector<std::string> pieces = {"ja",   "JA", "1", "a", "cw", "CW", "ｃｗ",
                                           "東京", "都", "*", " ", "  ", "\t"};
  test::RandomPieces random(pieces, 12345);
  // The reference answer for one list, with the text and each word folded and trimmed in the same
  // way.
  auto plainSearch = [](const Lines& list, const std::string& searchText) {
    std::string folded;
    // Only A to Z are folded. The bytes of full-width letters in UTF-8 lie outside that range and
    // stay as they are.
    for (char c : searchText) folded.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    folded = std::string(Trim(folded));
    if (folded.empty()) return false;
    for (const std::string& line : list) {
      std::string_view entry = Trim(line);
      // The star is looked for after trimming, so an entry with blanks before it is switched off
      // too.
      if (entry.empty() || entry.front() == '*') continue;
      bool all = true;
      // Without a further space, the end is the size of the entry, and the next start lies one
      // past it and stops the loop. "ja1 cw" gives the ranges 0 to 3 and 4 to 6, then start 7.
      for (size_t start = 0; start <= entry.size() && all;) {
        size_t end = std::min(entry.find(' ', start), entry.size());
        std::string word(Trim(entry.substr(start, end - start)));
        for (char& c : word) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        // Two spaces in a row, or a TAB between spaces, give an empty word, which counts as found.
        all = word.empty() || folded.find(word) != std::string::npos;
        start = end + 1;
      }
      if (all) return true;
    }
    return false;
  };

  for (int round = 0; round < 200; ++round) {
    std::array<Lines, 3> lists;
    UnworkedListMatcher matcher;
    for (Lines& list : lists) {
      for (size_t i = 0, n = random.Next(6); i < n; ++i) list.push_back(random.Text(4));
      // An empty list is added as well, because the answers are read by the position of each list.
      matcher.AddList(list);
    }
    // One matcher answers for many spots in a row, as in a pass.
    for (int spot = 0; spot < 20; ++spot) {
      std::string searchText = random.Text(10);
      std::vector<bool> answers = matcher.Matches(searchText);
      for (size_t k = 0; k < 3; ++k) {
        ASSERT_EQ(answers[k], plainSearch(lists[k], searchText))
            << "list \"" << ::testing::PrintToString(lists[k]) << "\" search text \"" << searchText << "\"";
      }
    }
  }
}

TEST(MatchList, TenThousandEntries) {
  Lines list;
  for (int i = 0; i < 10'000; ++i) list.push_back("jh" + std::to_string(i) + " ft8 東京都");
  // Every entry shares "東京都" with this text, but none has its "ft8" there, so one common word must
  // not be enough.
  EXPECT_FALSE(MatchList(list, "JA1ABC 7025.0 CW 東京都"));
  EXPECT_TRUE(MatchList(list, "JH9999ZZ 7041.0 FT8 東京都"));
  list.push_back("ja1");
  EXPECT_TRUE(MatchList(list, "JA1ABC 7025.0 CW 東京都"));
}

// Text after the last line break is a line of its own, even when empty, so the result has one line
// more than there are breaks.
Lines SplitLines(const std::string& text) {
  Lines lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// A TAB separates no words: "ja1<TAB>cw" is one word until the window turns its TABs into spaces
// before a cycle.
TEST(UnworkedList, ATabIsNoWordSeparator) {
  // Only the first line can match: the second is blank and the words of the third are not in the
  // text. The two answers therefore differ by the TAB alone.
  const std::string typed = "ja1\tcw\n\t\t\njr6 ssb";
  EXPECT_FALSE(MatchList(SplitLines(typed), "JA1ABC 7025.0 CW"));
  EXPECT_TRUE(MatchList(SplitLines(ReplaceAll(typed, "\t", " ")), "JA1ABC 7025.0 CW"));
}

}  // namespace
}  // namespace tarnwick
