#include "extract/page_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(SplitPage, KeepsTheSpotsBetweenStartAndEndWords) {
  SplitPageResult result =
      SplitPage("head<LineStart>x</LineEnd>between<LineStart>y</LineEnd>tail", "<LineStart>", "</LineEnd>");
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
    SplitPageResult result = SplitPage(c.page, c.start, c.end);
    EXPECT_EQ(result.PageLines, c.pageLines) << c.name;
    EXPECT_EQ(result.SpotLines, c.spotLines) << c.name;
  }
}

TEST(SplitPage, PageOfSeveralMegabytes) {
  std::string page = "head";
  const std::string spot = "<S>JA1ABC 7025.0 CW 札幌市 " + std::string(200, 'x') + "</E>\r\n";
  while (page.size() < 6'000'000) page += spot;
  page += "<S>unterminated " + std::string(1'000'000, 'y');
  SplitPageResult result = SplitPage(page, "<S>", "</E>");
  size_t spots = (page.size() - 4 - 1'000'016) / spot.size();
  ASSERT_EQ(result.SpotLines.size(), spots + 1);
  EXPECT_EQ(result.SpotLines.front(), spot.substr(0, spot.size() - 2));
  EXPECT_EQ(result.SpotLines.back().size(), 1'000'016u);

  std::string noStartWord(5'000'000, 'z');
  EXPECT_TRUE(SplitPage(noStartWord, "<S>", "</E>").SpotLines.empty());
}

}  // namespace
}  // namespace tarnwick
