/*
 * Pins down the string helpers: ASCII case folding, trimming, replacing, UTF-8 decoding and
 * splitting into lines. The decoding tests drive NextCodePoint, which moves the caller's position
 * past what it read, so a loop on that position walks the whole text. CharacterCount and
 * LeftCharacters are held to the same division into characters, ill-formed input included.
 */
#include "text/text_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

TEST(TextUtils, CaseFoldingTouchesAsciiLettersOnly) {
  EXPECT_EQ(AsciiUpper("ja1abc/ｱａ"), "JA1ABC/ｱａ");
  EXPECT_EQ(AsciiLower("/TELNET=ON"), "/telnet=on");
  EXPECT_TRUE(EqualsIgnoreAsciiCase("First_1", "FIRST_1"));
  EXPECT_FALSE(EqualsIgnoreAsciiCase("ａ", "Ａ"));
}

TEST(TextUtils, TrimDropsControlsAndBlanksButNotFullWidthSpace) {
  EXPECT_EQ(Trim(" \t\r\nabc \x01"), "abc");
  EXPECT_EQ(Trim("　abc　"), "　abc　");
  EXPECT_EQ(Trim("   "), "");
}

TEST(TextUtils, ReplaceAllNeverRescansWhatItWrote) {
  EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
  // The text is two backslashes and an r: the match starts at the second backslash, so the first
  // one stays before the X.
  EXPECT_EQ(ReplaceAll("\\\\r", "\\r", "X"), "\\X");
  EXPECT_EQ(ReplaceAll("abc", "", "X"), "abc");
}

TEST(TextUtils, DecodesAndCountsCodePoints) {
  std::string s = "a\xC3(\xE6\x9D\xB1";
  size_t pos = 0;
  EXPECT_EQ(NextCodePoint(s, pos), U'a');
  // C3 opens a two-byte character that "(" cannot continue, so C3 alone becomes U+FFFD and the
  // position stops at "(", which the next call reads.
  EXPECT_EQ(NextCodePoint(s, pos), 0xFFFDu);
  EXPECT_EQ(NextCodePoint(s, pos), U'(');
  EXPECT_EQ(NextCodePoint(s, pos), U'東');
  EXPECT_EQ(pos, s.size());
  EXPECT_EQ(CharacterCount("東京ab"), 4u);
  EXPECT_EQ(LeftCharacters("東京ab", 3), "東京a");
}

struct Decoded {
  char32_t codePoint;
  size_t bytes;
};

struct DecodeCase {
  std::string utf8;
  std::vector<Decoded> decoded;
};

// Each maximal ill-formed subpart is one U+FFFD; the byte that broke a sequence off starts the
// next. The first case is the example of the Unicode Standard, chapter 3, table 3-8.
TEST(TextUtils, NextCodePointReplacesEachMaximalSubpart) {
  const char32_t bad = 0xFFFD;
  const DecodeCase cases[] = {
      {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
       {{U'a', 1}, {bad, 3}, {bad, 2}, {bad, 1}, {U'b', 1}, {bad, 1}, {U'c', 1}, {bad, 1}, {bad, 1}, {U'd', 1}}},
      {"\xE3\x81\x41", {{bad, 2}, {U'A', 1}}},
      {"\xF0\x9F\x98", {{bad, 3}}},
      {"\xE6\x9D\xB1\xE6", {{U'東', 3}, {bad, 1}}},
      // The first continuation byte is narrower after E0, ED, F0 and F4.
      {"\xE0\x9F\xBF\xE0\xA0\x80", {{bad, 1}, {bad, 1}, {bad, 1}, {0x800, 3}}},
      {"\xED\xA0\x80\xED\x9F\xBF", {{bad, 1}, {bad, 1}, {bad, 1}, {0xD7FF, 3}}},
      {"\xF0\x8F\xBF\xBF\xF0\x90\x80\x80", {{bad, 1}, {bad, 1}, {bad, 1}, {bad, 1}, {0x10000, 4}}},
      {"\xF4\x90\x80\x80\xF4\x8F\xBF\xBF", {{bad, 1}, {bad, 1}, {bad, 1}, {bad, 1}, {0x10FFFF, 4}}},
      {"\xC0\xAF\xC1\xBF\xC2\x80", {{bad, 1}, {bad, 1}, {bad, 1}, {bad, 1}, {0x80, 2}}},
      {"\xF5\x80\xFF\xEF\xBF\xBD", {{bad, 1}, {bad, 1}, {bad, 1}, {bad, 3}}},
  };
  for (const DecodeCase& c : cases) {
    std::vector<Decoded> decoded;
    // The loop has no step of its own: it ends only because NextCodePoint moves pos forward on
    // ill-formed bytes too.
    for (size_t pos = 0; pos < c.utf8.size();) {
      const size_t start = pos;
      const char32_t codePoint = NextCodePoint(c.utf8, pos);
      decoded.push_back({codePoint, pos - start});
    }
    // Stops the test here on a mismatch, since the loop below indexes both lists by the decoded
    // size.
    ASSERT_EQ(decoded.size(), c.decoded.size()) << ::testing::PrintToString(c.utf8);
    for (size_t i = 0; i < decoded.size(); ++i) {
      EXPECT_EQ(decoded[i].codePoint, c.decoded[i].codePoint) << ::testing::PrintToString(c.utf8) << " #" << i;
      EXPECT_EQ(decoded[i].bytes, c.decoded[i].bytes) << ::testing::PrintToString(c.utf8) << " #" << i;
    }
    EXPECT_EQ(CharacterCount(c.utf8), c.decoded.size());
    // Ill-formed bytes are kept, not rewritten as U+FFFD: for C0 AF the first character is 1 byte
    // long, not the 3 of an encoded U+FFFD.
    EXPECT_EQ(LeftCharacters(c.utf8, 1).size(), c.decoded.front().bytes);
  }
}

TEST(MemoLines, CutAtEveryKindOfLineBreak) {
  using Lines = std::vector<std::string>;
  // A break closes a line instead of opening another: "a\r\n" is one line and "\r\n" one empty
  // line, while empty text has none.
  EXPECT_EQ(MemoLines(""), Lines{});
  EXPECT_EQ(MemoLines("a\r\nb"), (Lines{"a", "b"}));
  EXPECT_EQ(MemoLines("a\r\n"), (Lines{"a"}));
  EXPECT_EQ(MemoLines("a\n\nb\rc"), (Lines{"a", "", "b", "c"}));
  EXPECT_EQ(MemoLines("\r\n"), (Lines{""}));
}

}  // namespace
}  // namespace tarnwick
