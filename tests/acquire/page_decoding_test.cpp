#include "acquire/page_decoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "text/cp932.h"
#include "text/text_utils.h"

namespace tarnwick {
namespace {

using namespace std::string_literals;

struct DecodeCase {
  const char* name;
  std::string body;
  std::string text;
};

void PrintTo(const DecodeCase& c, std::ostream* out) {
  *out << c.name;
}

std::string RepeatedJapanese(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += i % 7 == 0 ? "\r\n" : "東京～ｶﾞ";
  return text;
}

class DecodePageBodyTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodePageBodyTest, GivesThePageText) {
  EXPECT_EQ(DecodePageBody(GetParam().body), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodePageBodyTest,
    ::testing::Values(
        DecodeCase{"Empty", "", ""}, DecodeCase{"Ascii", "<b>JA1ABC</b>", "<b>JA1ABC</b>"},
        DecodeCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF<b>JA1ABC</b>", "<b>JA1ABC</b>"},
        DecodeCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF", ""},
        // Only a leading mark is a byte-order mark; elsewhere U+FEFF is a character CP932 lacks.
        DecodeCase{"LaterByteOrderMarkIsText",
                   "a\xEF\xBB\xBF"
                   "b",
                   "a?b"},
        DecodeCase{"EveryLineBreakBecomesCrLf", "a\nb\rc\r\nd\n\re\r\r\nf\n", "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n\r\nf\r\n"},
        DecodeCase{"ByteOrderMarkThenBreak", "\xEF\xBB\xBF\nx", "\r\nx"},
        DecodeCase{"JapaneseKept", "東京都練馬区 ｶﾞ ～ ① 髙 －", "東京都練馬区 ｶﾞ ～ ① 髙 －"},
        // CP932 stores the wave dash as 81 60 and gives it back as the full-width tilde.
        DecodeCase{"WaveDashComesBackAsFullWidthTilde",
                   "7\xE3\x80\x9C"
                   "14",
                   "7～14"},
        DecodeCase{"OutsideCp932BecomesQuestionMark", "JA1ABC 😀 北海道 ∀ é", "JA1ABC ? 北海道 ∀ ?"},
        // Ill-formed bytes: one "?" per maximal subpart.
        DecodeCase{"CutOffCharacterBeforeAscii",
                   "\xE3\x81"
                   "A",
                   "?A"},
        DecodeCase{"StrayContinuationAndInvalidBytes",
                   "a\x80\xFF"
                   "b",
                   "a??b"},
        DecodeCase{"OverlongSlash", "\xC0\xAF", "??"}, DecodeCase{"EncodedSurrogate", "\xED\xA0\x80", "???"},
        DecodeCase{"BeyondUnicode", "\xF4\x90\x80\x80", "????"}, DecodeCase{"CutOffAtTheEnd", "ok\xF0\x9F\x98", "ok?"},
        DecodeCase{"ShiftJisBodyIsNotDecodedAsShiftJis", "\x93\x8C\x8B\x9E", "????"},
        // Controls would reach the log, the mail and the telnet client: a terminal clears its
        // screen, takes a new title, beeps or backs over the text before.
        DecodeCase{"TerminalSequencesLoseTheirEscape",
                   "JA1ABC\x1B[2J\x1B]0;owned\x07 CW\x1B"
                   "c",
                   "JA1ABC[2J]0;owned CWc"},
        DecodeCase{"NulBellBackspaceAndDeleteDropped",
                   "a\0b\x07"
                   "c\x08"
                   "d\x7F"
                   "e"s,
                   "abcde"},
        DecodeCase{"EveryC0ControlButTabCrLfDropped",
                   "<"s + std::string("\0\x01\x02\x03\x04\x05\x06\x07\x08\t\n\x0B\x0C\r\x0E\x0F", 16) +
                       "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x7F>",
                   "<\t\r\n\r\n>"},
        DecodeCase{"TabKept", "<td>\tJA1ABC\t</td>", "<td>\tJA1ABC\t</td>"},
        // CP932 holds no C1 control, so the single-byte CSI of a UTF-8 terminal becomes "?".
        DecodeCase{"C1ControlsBecomeQuestionMarks",
                   "a\xC2\x9B"
                   "2Jb\xC2\x85",
                   "a?2Jb?"},
        DecodeCase{"LongPageKeepsEveryCharacter", std::string(70'000, 'x') + RepeatedJapanese(30'000),
                   std::string(70'000, 'x') + RepeatedJapanese(30'000)}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

// The decoding writes each character as CP932 gives it back, in one walk: the same text as decoding
// first (ill-formed subparts as U+FFFD) and passing the whole through CP932 after, for every BMP
// character and for random bytes.
TEST(DecodePageBody, EqualsDecodingThenPassingThroughCp932) {
  auto reference = [](std::string_view body) {
    std::string decoded;
    for (size_t pos = 0; pos < body.size();) {
      const size_t start = pos;
      const char32_t codePoint = NextCodePoint(body, pos);
      if (codePoint == 0xFFFD) {
        AppendUtf8(decoded, 0xFFFD);
      } else {
        decoded.append(body.substr(start, pos - start));
      }
    }
    return ThroughCp932(std::string_view(decoded));
  };
  for (char32_t cp = 0x20; cp <= 0x10FFFF; cp += (cp < 0x10000 ? 1 : 0x1011)) {
    if (cp == 0x7F || (cp >= 0xD800 && cp <= 0xDFFF)) continue;
    std::string character = "x";  // a U+FEFF at the very start would be the byte-order mark
    AppendUtf8(character, cp);
    ASSERT_EQ(DecodePageBody(character), reference(character)) << std::hex << static_cast<uint32_t>(cp);
  }

  uint32_t seed = 20261214;
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    for (int i = 0; i < 24; ++i) {
      seed = seed * 1103515245u + 12345u;
      auto byte = static_cast<unsigned char>(seed >> 16);
      if (byte < 0x20 || byte == 0x7F) byte = 'x';  // controls and line breaks have rules of their own
      bytes.push_back(static_cast<char>(byte));
    }
    ASSERT_EQ(DecodePageBody(bytes), reference(bytes)) << round;
  }
}

}  // namespace
}  // namespace tarnwick
