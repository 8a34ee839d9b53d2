#include "acquire/page_decoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tarnwick {
namespace {

struct DecodeCase {
  const char* name;
  std::string body;
  std::string text;
};

void PrintTo(const DecodeCase& c, std::ostream* out) {
  *out << c.name;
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
        DecodeCase{"ShiftJisBodyIsNotDecodedAsShiftJis", "\x93\x8C\x8B\x9E", "????"}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnwick
