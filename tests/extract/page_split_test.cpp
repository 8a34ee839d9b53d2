#include "extract/page_split.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/text_utils.h"

namespace tarnwick {
namespace {

using Lines = std::vector<std::string>;

TEST(DecodeEntities, DecodesFiveEntitiesInTheirOrder) {
  struct Case {
    const char* page;
    const char* decoded;
  };
  const Case cases[] = {
      {"&quot;a&quot; &amp; &lt;b&gt;&nbsp;c", "\"a\" & <b> c"},
      // "&amp;" goes before "&lt;", "&gt;" and "&nbsp;" but after "&quot;".
      {"&amp;lt;td&amp;gt;", "<td>"},
      {"x&amp;nbsp;y", "x y"},
      {"&amp;quot;", "&quot;"},
      // Upper case, numeric references and other named entities stay.
      {"&AMP; &#39; &copy; &LT;", "&AMP; &#39; &copy; &LT;"},
      {"&amp;amp;", "&amp;"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeEntities(c.page), c.decoded) << c.page;
}

// The documented rule is five replace passes, each over the result of the one before; the page is
// decoded in one pass, which must give the same text for any mix of entity pieces.
TEST(DecodeEntities, GivesWhatTheFivePassesInTheirOrderGive) {
  auto fivePasses = [](const std::string& page) {
    std::string text = ReplaceAll(page, "&quot;", "\"");
    text = ReplaceAll(text, "&amp;", "&");
    text = ReplaceAll(text, "&lt;", "<");
    text = ReplaceAll(text, "&gt;", ">");
    return ReplaceAll(text, "&nbsp;", " ");
  };
  const std::vector<std::string> pieces = {"&",     "amp;", "quot;", "lt;", "gt;",   "nbsp;",
                                           "&amp;", "&lt;", ";",     "x",   "&AMP;", "東"};
  std::mt19937 random(3);
  for (int round = 0; round < 50'000; ++round) {
    std::string page;
    const int count = std::uniform_int_distribution<int>(0, 10)(random);
    for (int i = 0; i < count; ++i) page += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(random)];
    ASSERT_EQ(DecodeEntities(page), fivePasses(page)) << page;
  }
}

TEST(SplitPage, KeepsTheSpotsBetweenStartAndEndWords) {
  SplitPageResult result =
      SplitPage("head<LineStart>x</LineEnd>between<LineStart>y</LineEnd>tail", "<LineStart>", "</LineEnd>",
                KeepPageLines::Yes);
  EXPECT_EQ(result.PageLines, (Lines{"head", "<LineStart>x</LineEnd>", "between", "<LineStart>y</LineEnd>", "tail"}));
  EXPECT_EQ(result.SpotLines, (Lines{"<LineStart>x</LineEnd>", "<LineStart>y</LineEnd>"}));
}

TEST(SplitPage, EdgeCases) {
  struct Case {
    const char* name;
    std::string page;
    std::string start;
    std::string end;
    Lines pageLines;
    Lines spotLines;
  };
  const Case cases[] = {
      {"line breaks are removed without a space",
       "<S>JA1\r\nABC\nCW\rx</E>",
       "<S>",
       "</E>",
       {"", "<S>JA1ABCCWx</E>"},
       {"<S>JA1ABCCWx</E>"}},
      {"two start words without an end word between",
       "<S>a<S>b</E>",
       "<S>",
       "</E>",
       {"", "<S>a", "<S>b</E>"},
       {"<S>a", "<S>b</E>"}},
      {"the last spot runs to the end of the page",
       "<S>a</E>x<S>b tail",
       "<S>",
       "</E>",
       {"", "<S>a</E>", "x", "<S>b tail"},
       {"<S>a</E>", "<S>b tail"}},
      {"an empty piece between end and start is an empty line",
       "<S>a</E><S>b</E>",
       "<S>",
       "</E>",
       {"", "<S>a</E>", "", "<S>b</E>"},
       {"<S>a</E>", "<S>b</E>"}},
      {"a start word inside a comment starts a spot too",
       "<!-- <S> -->x</E>",
       "<S>",
       "</E>",
       {"<!-- ", "<S> -->x</E>"},
       {"<S> -->x</E>"}},
      {"words are case-sensitive", "<s>a</E>", "<S>", "</E>", {"<s>a</E>"}, {}},
      {"empty page", "", "<S>", "</E>", {}, {}},
      {"a page of line breaks only", "\r\n\r\n", "<S>", "</E>", {}, {}},
      {"no start word", "<html>nothing</E>here", "<S>", "</E>", {"<html>nothing</E>", "here"}, {}},
      {"empty start word: no spot line at all", "<S>a</E>", "", "</E>", {"<S>a</E>"}, {}},
      {"empty end word: spots run to the next start word",
       "<S>a</E>b<S>c",
       "<S>",
       "",
       {"", "<S>a</E>b", "<S>c"},
       {"<S>a</E>b", "<S>c"}},
      {"words are found by characters", "札幌<S>東京</E>", "<S>", "</E>", {"札幌", "<S>東京</E>"}, {"<S>東京</E>"}},
  };
  for (const Case& c : cases) {
    SplitPageResult result = SplitPage(c.page, c.start, c.end, KeepPageLines::Yes);
    EXPECT_EQ(result.PageLines, c.pageLines) << c.name;
    EXPECT_EQ(result.SpotLines, c.spotLines) << c.name;
    // Without the page lines, the same spot lines.
    EXPECT_EQ(SplitPage(c.page, c.start, c.end).SpotLines, c.spotLines) << c.name;
  }
}

// The documented steps: remove CR, then LF, put CR LF before every start word, then after every
// end word, cut at CR LF. The page is split without building those texts; it must give the same
// lines, also where the words overlap each other or themselves.
TEST(SplitPage, GivesTheLinesOfTheDocumentedReplacePasses) {
  auto documented = [](const std::string& page, const std::string& start, const std::string& end) {
    std::string text = ReplaceAll(ReplaceAll(page, "\r", ""), "\n", "");
    text = ReplaceAll(text, start, "\r\n" + start);
    text = ReplaceAll(text, end, end + "\r\n");
    Lines lines;
    std::string_view rest = text;
    while (!rest.empty()) {
      const size_t lineEnd = rest.find("\r\n");
      lines.emplace_back(rest.substr(0, lineEnd));
      if (lineEnd == std::string_view::npos) break;
      rest.remove_prefix(lineEnd + 2);
    }
    return lines;
  };
  const std::vector<std::pair<std::string, std::string>> words = {
      {"<S>", "</E>"},
      {"aa", "a"},
      {"ab", "ba"},
      {"a", "ab"},
      {"ab", "b"},
      {"aba", "ab"},
      {"b", ""},
      {"", "a"},
      // An end word with a line break can meet the break put before a start word.
      {"b", "\nb"},
      {"b", "a\r"}};
  const std::string alphabet = "ab\r\n<S>/E";
  std::mt19937 random(5);
  for (int round = 0; round < 20'000; ++round) {
    std::string page;
    const int length = std::uniform_int_distribution<int>(0, 14)(random);
    for (int i = 0; i < length; ++i)
      page += alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
    for (const auto& [start, end] : words) {
      ASSERT_EQ(SplitPage(page, start, end, KeepPageLines::Yes).PageLines, documented(page, start, end))
          << "page \"" << page << "\", words \"" << start << "\" \"" << end << "\"";
    }
  }
}

TEST(SplitPage, PageOfSeveralMegabytes) {
  std::string page = "head";
  const std::string spot = "<S>JA1ABC 7025.0 CW 札幌市 " + std::string(200, 'x') + "</E>\r\n";
  while (page.size() < 6'000'000) page += spot;
  page += "<S>unterminated " + std::string(1'000'000, 'y');
  SplitPageResult result = SplitPage(page, "<S>", "</E>");
  size_t spots = (page.size() - 4 - 1'000'016) / spot.size();
  // The unterminated spot of a megabyte runs to the end of the page and is left out for its length.
  ASSERT_EQ(result.SpotLines.size(), spots);
  EXPECT_EQ(result.SpotLines.front(), spot.substr(0, spot.size() - 2));
  EXPECT_EQ(result.SpotLines.back(), spot.substr(0, spot.size() - 2));
  EXPECT_EQ(result.skippedSpotLines, 1u);

  std::string noStartWord(5'000'000, 'z');
  EXPECT_TRUE(SplitPage(noStartWord, "<S>", "</E>").SpotLines.empty());
}

TEST(SplitPage, ASpotLineOver64KilobytesIsLeftOut) {
  // Line breaks inside a spot are removed before the length counts; only spot lines are limited.
  const std::string fits = "<S>" + std::string(kSpotLineByteLimit - 7, 'a') + "\r\n</E>";
  const std::string tooLong = "<S>" + std::string(kSpotLineByteLimit - 6, 'b') + "</E>";
  const std::string longHead(kSpotLineByteLimit * 2, 'h');
  const std::string page = longHead + "<S>JA1ABC</E>" + fits + "between" + tooLong + "<S>JA2DEF</E>tail";
  const SplitPageResult result = SplitPage(page, "<S>", "</E>", KeepPageLines::Yes);
  ASSERT_EQ(result.SpotLines.size(), 3u);
  EXPECT_EQ(result.SpotLines[0], "<S>JA1ABC</E>");
  EXPECT_EQ(result.SpotLines[1].size(), kSpotLineByteLimit);
  EXPECT_EQ(result.SpotLines[2], "<S>JA2DEF</E>");
  EXPECT_EQ(result.skippedSpotLines, 1u);
  EXPECT_EQ(result.PageLines.size(), 9u);  // with the empty lines between an end and a start word

  EXPECT_EQ(SplitPage("<S>a</E>", "<S>", "</E>").skippedSpotLines, 0u);
}

}  // namespace
}  // namespace tarnwick
