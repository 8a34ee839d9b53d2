#include "text/cp932.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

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

// Each ill-formed part of the input is one "?", delimited as NextCodePoint delimits it, so the
// length and the cuts reckoned on the UTF-8 text agree with the bytes the conversion writes.
TEST(Cp932, IllFormedUtf8IsOneQuestionMarkPerMaximalSubpart) {
  const RoundTrip cases[] = {
      {"\xE3\x81\x41", "?A"},                 // "ぁ" cut off before "A"
      {"\xED\xA0\x80", "???"},                // an encoded surrogate
      {"\xC0\xAF", "??"},                     // an overlong "/"
      {"\xF4\x90\x80\x80", "????"},           // past U+10FFFF
      {"x\xF5\x80", "x??"},                   // F5 starts nothing
      {"a\x80\xFF\x62", "a??b"},              // a stray continuation byte, then FF
      {"東\xE3\x81京", "\x93\x8C?\x8B\x9E"},  // cut off between two characters
      {"ok\xF0\x9F\x98", "ok?"},              // cut off at the end
  };
  for (const auto& c : cases) {
    const std::string_view cp932 = c.cp932;
    EXPECT_EQ(Utf8ToCp932(c.utf8), cp932) << cp932;
    EXPECT_EQ(Cp932Length(c.utf8), cp932.size()) << cp932;
    for (size_t limit = 0; limit <= cp932.size(); ++limit) {
      std::string cut = Utf8ToCp932(CutToCp932Bytes(c.utf8, limit));
      EXPECT_LE(cut.size(), limit) << cp932;
      EXPECT_EQ(cut, cp932.substr(0, cut.size())) << cp932 << " cut at " << limit;
    }
    EXPECT_EQ(CutToCp932Bytes(c.utf8, cp932.size()), c.utf8) << cp932;
  }
}

// The conversion goes on after each stop, through texts longer than any buffer on the way.
TEST(Cp932, LongTextsKeepEverythingAroundWhatCannotBeConverted) {
  std::string headUtf8, headCp932, tailUtf8, tailCp932;
  for (int i = 0; i < 3000; ++i) {
    headUtf8 += "東";
    headCp932 += "\x93\x8C";
    tailUtf8 += "京A";
    tailCp932 += "\x8B\x9E\x41";
  }
  EXPECT_EQ(Utf8ToCp932(headUtf8 + "😀é" + tailUtf8), headCp932 + "??" + tailCp932);
  // An unassigned double-byte code is one character; a lead byte before a space is one byte.
  EXPECT_EQ(Cp932ToUtf8(headCp932 + "\x85\x40\x81 " + tailCp932), headUtf8 + "?? " + tailUtf8);
}

TEST(Cp932, CharLengthIsTheBytesTheCodePageWrites) {
  const std::pair<char32_t, int> cases[] = {
      {U'A', 1}, {U'ｱ', 1}, {U'東', 2}, {U'§', 2}, {U'〜', 2}, {U'é', 1}, {0xFFFD, 1}, {U'😀', 1}, {0xD800, 1},
  };
  for (const auto& [codePoint, length] : cases) {
    EXPECT_EQ(Cp932CharLength(codePoint), length) << static_cast<uint32_t>(codePoint);
  }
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

}  // namespace
}  // namespace tarnwick
