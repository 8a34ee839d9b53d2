#include "text/cp932.h"

#include <gtest/gtest.h>

#include "text/text_utils.h"

namespace tarnwick {
namespace {

struct RoundTrip {
  const char* utf8;
  const char* cp932;
};

// The Windows code page, not strict JIS: "～" is U+FF5E, the NEC and IBM extensions are there,
// and 0x5C / 0x7E stay backslash and tilde.
TEST(Cp932, RoundTripsTheWindowsCodePage) {
  const RoundTrip cases[] = {
      {"～", "\x81\x60"},       {"①", "\x87\x40"},   {"髙", "\xFB\xFC"}, {"ｶﾞ", "\xB6\xDE"},
      {"－", "\x81\x7C"},       {"∥", "\x81\x61"},   {"\\~", "\\~"},      {"ソ", "\x83\x5C"},
      {"JA1ABC 東京", "JA1ABC \x93\x8C\x8B\x9E"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932) << c.utf8;
    EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
  }
}

TEST(Cp932, WhatTheCodePageCannotHoldBecomesQuestionMarks) {
  EXPECT_EQ(Utf8ToCp932("a😀b"), "a?b");
  EXPECT_EQ(Utf8ToCp932("x\xFFy"), "x?y");  // not UTF-8
  EXPECT_EQ(Utf8ToCp932("\xE6\x9D"), "?");   // cut inside a character
  EXPECT_EQ(Cp932ToUtf8("ab\x81"), "ab?");   // lone lead byte at the end
  EXPECT_EQ(Cp932ToUtf8("\x85\x40z"), "?z");  // unassigned double-byte code is one character
  EXPECT_EQ(Utf8ToCp932("〜"), "\x81\x60");   // WAVE DASH is written as "～"
}

TEST(Cp932, LengthAndDisplayWidthCountBytesOfTheCodePage) {
  EXPECT_EQ(Cp932Length(""), 0u);
  EXPECT_EQ(Cp932Length("JA1"), 3u);
  EXPECT_EQ(Cp932Length("ｶﾞｲﾄﾞ"), 5u);
  EXPECT_EQ(Cp932Length("東京～"), 6u);
  EXPECT_EQ(Cp932Length("😀"), 1u);  // written as "?"
  EXPECT_EQ(DisplayWidth("A東ｱ"), 4u);
}

TEST(Cp932, CutsNeverSplitADoubleByteCharacter) {
  EXPECT_EQ(CutToCp932Bytes("AB東京", 3), "AB");
  EXPECT_EQ(CutToCp932Bytes("AB東京", 4), "AB東");
  EXPECT_EQ(CutToCp932Bytes("ｱｲｳ", 2), "ｱｲ");
  EXPECT_EQ(CutToCp932Bytes("abc", 10), "abc");
  // "ソ" is 83 5C: its trail byte is a backslash and must not count as a character of its own.
  EXPECT_EQ(CutCp932BytesAt("A\x83\x5C" "B", 2), "A");
  EXPECT_EQ(CutCp932BytesAt("A\x83\x5C" "B", 3), "A\x83\x5C");
  EXPECT_EQ(CutCp932BytesAt("\x83", 5), "\x83");
}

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
  EXPECT_EQ(ReplaceAll("\\\\r", "\\r", "X"), "\\X");
  EXPECT_EQ(ReplaceAll("abc", "", "X"), "abc");
}

TEST(TextUtils, DecodesMalformedUtf8ByteByByte) {
  std::string s = "a\xC3(\xE6\x9D\xB1";
  size_t pos = 0;
  EXPECT_EQ(NextCodePoint(s, pos), U'a');
  EXPECT_EQ(NextCodePoint(s, pos), 0xFFFDu);
  EXPECT_EQ(NextCodePoint(s, pos), U'(');
  EXPECT_EQ(NextCodePoint(s, pos), U'東');
  EXPECT_EQ(pos, s.size());
  EXPECT_EQ(CharacterCount("東京ab"), 4u);
  EXPECT_EQ(LeftCharacters("東京ab", 3), "東京a");
}

}  // namespace
}  // namespace tarnwick
