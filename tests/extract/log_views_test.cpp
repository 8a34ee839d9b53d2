#include "extract/log_views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

using Lines = std::vector<std::string>;

TEST(LogViewSplitLine, CutsAtSingleSpacesAfterTheEscapesAndBlankRuns) {
  struct Case {
    const char* name;
    std::string line;
    Lines cells;
  };
  const Case cases[] = {
      {"typed escapes separate like blanks",
       R"(1___12 24/05/01 \r\n 12:34 JA1ABC! \r\n)",
       {"1___12", "24/05/01", "12:34", "JA1ABC!"}},
      {"ends trimmed, TAB inside a word stays", " \ta\tb c \t", {"a\tb", "c"}},
      {"two, three and four blanks are one separator", "a  b   c    d", {"a", "b", "c", "d"}},
      // Halving twice leaves two blanks of five and of eight: an empty cell stands between.
      {"five blanks leave an empty cell", "a     b", {"a", "", "b"}},
      {"eight blanks leave an empty cell", "a        b", {"a", "", "b"}},
      {"a full-width space is no separator", "ａ　ｂ c", {"ａ　ｂ", "c"}},
      {"an empty line has no cells", "", {}},
      {"a blank line has no cells", R"(  \r\n  )", {}},
      {"a lone backslash-r is text", R"(a\rb)", {R"(a\rb)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLogLine(c.line), c.cells) << c.name;
}

TEST(LogViewSplitLine, KeepsAtMostOneHundredCells) {
  std::string line;
  for (int i = 0; i < 130; ++i) line += "w" + std::to_string(i) + " ";
  Lines cells = SplitLogLine(line);
  ASSERT_EQ(cells.size(), kLogViewColumnLimit);
  EXPECT_EQ(cells.back(), "w99");
}

TEST(LogViewSplit, ColumnWidthsCountFullWidthCharactersTwice) {
  LogCellGrid grid = SplitLog({"1___ ab 札幌市 x", "_2__ abcde ｶﾞ"});
  // "札幌市" is three full-width characters, six columns; "ｶﾞ" is two half-width ones.
  EXPECT_EQ(grid.columnWidths, (std::vector<size_t>{4, 5, 6, 1}));
  EXPECT_EQ(grid.rows[1], (Lines{"_2__", "abcde", "ｶﾞ"}));
}

TEST(LogViewSplit, ReadsAtMostTwoHundredTwentyLines) {
  Lines log(300, "1___ a");
  log[220] = "1___ muchwiderword";
  LogCellGrid grid = SplitLog(log);
  EXPECT_EQ(grid.rows.size(), kLogViewRowLimit);
  EXPECT_EQ(grid.columnWidths[1], 1u);  // line 221 is not looked at
}

TEST(LogViewBuild, AlignsTheFirstColumnsAndJoinsTheRestWithOneSpace) {
  struct Case {
    const char* name;
    Lines log;
    int alignedColumns;
    Lines all;
  };
  const Case cases[] = {
      // The second word starts in column 7: five characters of the widest first word plus one.
      {"k = 2", {"abc x yy z", "abcde wwww y"}, 2, {"abc   x yy z", "abcde wwww y"}},
      {"k = 3 pads the second column too", {"abc x yy z", "abcde wwww y"}, 3, {"abc   x    yy z", "abcde wwww y"}},
      {"k = 1 aligns nothing", {"abc x", "abcde y"}, 1, {"abc x", "abcde y"}},
      {"full-width cells pad by display width", {"札幌 x", "ab y"}, 2, {"札幌 x", "ab   y"}},
      {"short rows lose their padding at the end", {"a b c", "a"}, 9, {"a b c", "a"}},
      {"an empty log line stays an empty row", {"a b", "", "c d"}, 2, {"a b", "", "c d"}},
      // A column that is empty in every row takes no room, so the words after it remain.
      {"all-empty column", {"a     b", "c     d"}, 9, {"a b", "c d"}},
      {"empty cell in one row only", {"a     b", "c x d"}, 9, {"a   b", "c x d"}},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildLogViews(c.log, c.alignedColumns).all, c.all) << c.name;
}

TEST(LogViewBuild, RoutesLinesByTheirListMarker) {
  const Lines log = {"1_3_ a", "_2__ b", "____ c", "123_ d", "2___ e", "x"};
  LogViewTexts views = BuildLogViews(log, 2);
  EXPECT_EQ(views.all.size(), log.size());
  EXPECT_EQ(views.lists[0], (Lines{"1_3_ a", "123_ d"}));
  EXPECT_EQ(views.lists[1], (Lines{"_2__ b", "123_ d"}));  // a "2" in the first place is not List2
  EXPECT_EQ(views.lists[2], (Lines{"1_3_ a", "123_ d"}));
}

TEST(LogViewRouting, CountsCharactersNotBytes) {
  EXPECT_TRUE(LineBelongsToList("ア2", 2));
  EXPECT_FALSE(LineBelongsToList("1", 2));
  EXPECT_FALSE(LineBelongsToList("", 1));
  EXPECT_FALSE(LineBelongsToList("123", 0));
  EXPECT_FALSE(LineBelongsToList("123", 4));
}

}  // namespace
}  // namespace tarnwick
