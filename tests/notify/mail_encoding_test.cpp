#include "notify/mail_encoding.h"

#include <gtest/gtest.h>

#include "text/base64.h"
#include "text/cp932.h"

namespace tarnwick {
namespace {

struct JisCase {
  const char* name;
  std::string cp932;
  std::string jis;
};

// Reference values: Python's iso2022_jp codec (RFC 1468) for the characters JIS X 0208 holds;
// the NEC row 13 by the same arithmetic Windows uses (ISO-2022-JP-MS).
TEST(ConvertToJis, ReferenceValues) {
  const JisCase cases[] = {
      {"ASCII passes", "JA1ABC 7.012 CW", "JA1ABC 7.012 CW"},
      {"kanji", Utf8ToCp932("日本語"), "\x1B$BF|K\\8l\x1B(B"},
      {"trail below 0x80", Utf8ToCp932("ア"), "\x1B$B%\"\x1B(B"},
      {"trail 0x80..0x9E", Utf8ToCp932("ム"), "\x1B$B%`\x1B(B"},
      {"trail 0x9F and above: the even row", Utf8ToCp932("漢弌"), "\x1B$B4AP!\x1B(B"},
      {"lead 0xE0 and above", Utf8ToCp932("熙"), "\x1B$Bt&\x1B(B"},
      {"wave dash of CP932", Utf8ToCp932("～"), "\x1B$B!A\x1B(B"},
      {"NEC special row", Utf8ToCp932("①"), "\x1B$B-!\x1B(B"},
      {"switching back and forth", Utf8ToCp932("A日B本"), "A\x1B$BF|\x1B(BB\x1B$BK\\\x1B(B"},
      {"a trail byte that looks like an escape", Utf8ToCp932("ソ\\r"), "\x1B$B%=\x1B(B\\r"},
      {"half-width katakana with a separate voiced mark", Utf8ToCp932("ｶﾞ"), "\x1B$B%+!+\x1B(B"},
      {"half-width and full-width in one run", Utf8ToCp932("ﾃｽト"), "\x1B$B%F%9%H\x1B(B"},
      {"dangling lead byte ends the text", "A\x93", "A\x1B$B\x1B(B"},
      {"dangling lead byte after kanji", Utf8ToCp932("日") + "\x93", "\x1B$BF|\x1B(B"},
      {"IBM extension becomes the geta mark", Utf8ToCp932("髙橋"), "\x1B$B\".66\x1B(B"},
      {"user-defined area becomes the geta mark",
       "\xF0\x40"
       "A",
       "\x1B$B\".\x1B(BA"},
      {"lead byte without a trail: geta, then the byte", "\x93\x0D\x0A", "\x1B$B\".\x1B(B\r\n"},
      {"stray single high bytes", "\x80\xA0\xFD", "???"},
      // Only the escapes the conversion writes itself: one from a page would switch the reader.
      {"an ESC from a page is dropped", "A\x1B$BF|\x1B(B", "A$BF|(B"},
      {"an ESC inside a kanji run is dropped", Utf8ToCp932("日\x1B(J本"), "\x1B$BF|\x1B(B(J\x1B$BK\\\x1B(B"},
      {"C0 controls are dropped but TAB, CR and LF", std::string("a\0b\x0E\x0F\x07\tc\r\n", 10), "ab\tc\r\n"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertToJis(c.cp932), c.jis) << c.name;
}

// Every half-width katakana 0xA1..0xDF against the ISO-2022-JP form of its full-width
// counterpart "。「」、・ヲァィゥェォャュョッーアイ...ワン゛゜" (Python iso2022_jp).
TEST(ConvertToJis, AllHalfWidthKatakana) {
  std::string halfWidth;
  for (int byte = 0xA1; byte <= 0xDF; ++byte) halfWidth += static_cast<char>(byte);
  EXPECT_EQ(ConvertToJis(halfWidth),
            "\x1B$B!#!V!W!\"!&%r%!%#%%%'%)%c%e%g%C!<%\"%$%&%(%*%+%-%/%1%3%5%7%9%;%=%?%A%D%F%H%J%K%L%M%N%O%R%U%X%"
            "[%^%_%`%a%b%d%f%h%i%j%k%l%m%o%s!+!,\x1B(B");
}

// 7-bit, and every ESC is one of the two the conversion writes; no control but TAB, CR, LF.
TEST(ConvertToJis, ResultIsSevenBitWithOnlyItsOwnEscapesForAnyInput) {
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  std::string reversed(everyByte.rbegin(), everyByte.rend());
  for (const std::string& input : {everyByte, everyByte + everyByte.substr(0x81), reversed}) {
    const std::string jis = ConvertToJis(input);
    for (size_t i = 0; i < jis.size(); ++i) {
      const auto byte = static_cast<unsigned char>(jis[i]);
      ASSERT_LT(byte, 0x80);
      if (byte == 0x1B) {
        const std::string escape = jis.substr(i, 3);
        ASSERT_TRUE(escape == "\x1B$B" || escape == "\x1B(B") << i;
        i += 2;
      } else if (byte < 0x20) {
        ASSERT_TRUE(byte == '\t' || byte == '\r' || byte == '\n') << i;
      }
    }
  }
}

// RFC 2047 encoded words; reference values from Python's email.header with iso-2022-jp.
TEST(EncodeHeaderWord, ReferenceValues) {
  const std::pair<const char*, const char*> cases[] = {
      {"TARNWICK V2 (3)", "TARNWICK V2 (3)"},
      {"", ""},
      {"日本語", "=?iso-2022-jp?B?GyRCRnxLXDhsGyhC?="},
      {"ｶﾞ", "=?iso-2022-jp?B?GyRCJSshKxsoQg==?="},
      {"アラート テスト", "=?iso-2022-jp?B?GyRCJSIlaSE8JUgbKEIgGyRCJUYlOSVIGyhC?="},
      // Outside CP932 there is only "?", which is 7-bit: the CP932 form is returned.
      {"alert \xF0\x9F\x93\xBB", "alert ?"},
      // An ESC or other control never passes, encoded or not.
      {"alert\x1B$B\x01", "alert$B"},
      {"\x1B$B日", "=?iso-2022-jp?B?JEIbJEJGfBsoQg==?="},
  };
  for (const auto& [text, encoded] : cases) EXPECT_EQ(EncodeHeaderWord(text), encoded) << text;
}

TEST(EncodeHeaderWord, LongTextStaysOneWord) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "日";
  const std::string word = EncodeHeaderWord(text);
  EXPECT_TRUE(word.starts_with("=?iso-2022-jp?B?")) << word;
  EXPECT_TRUE(word.ends_with("?=")) << word;
  EXPECT_EQ(word.find("?=", 16), word.size() - 2);
  EXPECT_EQ(word.find_first_of(" \r\n"), std::string::npos);
}

// A converted subject or sender name longer than 4095 bytes is cut after a whole character and
// still ends in ASCII.
TEST(EncodeHeaderWord, LongTextIsCutAtAWholeCharacterInTheLimit) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "日";
  const std::string word = EncodeHeaderWord(text);
  ASSERT_TRUE(word.starts_with("=?iso-2022-jp?B?") && word.ends_with("?=")) << word;
  const std::string jis = Base64Decode(word.substr(16, word.size() - 18));
  // 3 + 2 * 2044 + 3 = 4094 bytes; one more kanji would need 4096.
  std::string expected = "\x1B$B";
  for (int i = 0; i < 2044; ++i) expected += "F|";
  EXPECT_EQ(jis, expected + "\x1B(B");

  // With an ASCII character at the end, all 4095 bytes are used.
  const std::string mixed = EncodeHeaderWord(text.substr(0, 3 * 2044) + "ABCDEFGH");
  EXPECT_EQ(Base64Decode(mixed.substr(16, mixed.size() - 18)), expected + "\x1B(BA");
}

// The words of a long header text: each at most 75 characters and standing on its own, together
// the text EncodeHeaderWord would give in one word; short and 7-bit texts as EncodeHeaderWord.
TEST(EncodeHeaderWords, ShortWordsOfTheSameText) {
  EXPECT_EQ(EncodeHeaderWords("日本語", 75), EncodeHeaderWord("日本語"));
  EXPECT_EQ(EncodeHeaderWords("TARNWICK V2  (3)", 75), "TARNWICK V2  (3)");

  std::string kanji;
  for (int i = 0; i < 600; ++i) kanji += i % 7 == 0 ? "A" : "日";
  const std::string one = EncodeHeaderWord(kanji);
  const std::string whole = Base64Decode(one.substr(16, one.size() - 18));
  const std::string longAscii(200, 'x');
  for (const std::string& text : {kanji, "prefix " + longAscii}) {
    const std::string words = EncodeHeaderWords(text, 75);
    std::string joined;
    size_t count = 0;
    for (size_t start = 0; start < words.size(); ++count) {
      size_t end = words.find(' ', start);
      if (end == std::string::npos) end = words.size();
      const std::string word = words.substr(start, end - start);
      ASSERT_LE(word.size(), 75u) << word;
      ASSERT_TRUE(word.starts_with("=?iso-2022-jp?B?") && word.ends_with("?=")) << word;
      const std::string jis = Base64Decode(word.substr(16, word.size() - 18));
      EXPECT_LE(jis.rfind("\x1B$B") + 1, jis.rfind("\x1B(B") + 1) << "ends in ASCII: " << word;
      joined += jis;
      start = end + 1;
    }
    EXPECT_GT(count, 1u);
    const auto plain = [](std::string jis) {
      for (const char* escape : {"\x1B$B", "\x1B(B"}) {
        for (size_t at; (at = jis.find(escape)) != std::string::npos;) jis.erase(at, 3);
      }
      return jis;
    };
    EXPECT_EQ(plain(joined), plain(text == kanji ? whole : ConvertToJis(text)));
  }
}

TEST(FoldHeaderField, BreaksBeforeBlanksWithinTheWidth) {
  const struct {
    std::string field;
    size_t width;
    std::string folded;
  } cases[] = {
      {"Subject: short", 20, "Subject: short"},
      {"Subject: aaaa bbbb cccc dddd", 20, "Subject: aaaa bbbb\r\n cccc dddd"},
      // Blanks are kept where they stood: unfolding gives the field back.
      {"Subject: aaaa  bbbb    cccc", 14, "Subject: aaaa \r\n bbbb    cccc"},
      // A run longer than the width stays whole; no break right after the colon.
      {"Subject: " + std::string(30, 'x') + " y", 20, "Subject: " + std::string(30, 'x') + "\r\n y"},
      {"To: a@example.jp, b@example.jp, c@example.jp", 20, "To: a@example.jp,\r\n b@example.jp,\r\n c@example.jp"},
      {"Subject:      ", 10, "Subject:      "},
      {"Subject: aaaa bbbb      ", 14, "Subject: aaaa\r\n bbbb      "},
  };
  for (const auto& c : cases) EXPECT_EQ(FoldHeaderField(c.field, c.width), c.folded) << c.field;
}

TEST(CutJisText, WholeCharactersEndingInAscii) {
  const std::string nihongo = "\x1B$BF|K\\8l\x1B(B";  // "日本語", 12 bytes
  const std::string aNichiB = "A\x1B$BF|\x1B(BB";     // "A日B", 10 bytes
  const struct {
    std::string jis;
    size_t maxBytes;
    std::string cut;
  } cases[] = {
      {"ABCDEF", 6, "ABCDEF"},
      {"ABCDEF", 4, "ABCD"},
      {nihongo, 12, nihongo},
      {nihongo, 11, "\x1B$BF|K\\\x1B(B"},
      {nihongo, 10, "\x1B$BF|K\\\x1B(B"},
      {nihongo, 9, "\x1B$BF|\x1B(B"},   // never half a pair
      {nihongo, 7, ""},                 // no room for one kanji with its two escapes
      {aNichiB, 9, "A\x1B$BF|\x1B(B"},  // cut just after the text's own ESC ( B
      {aNichiB, 8, "A"},                // no ESC $ B left dangling
      {"", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CutJisText(c.jis, c.maxBytes), c.cut) << c.jis << " " << c.maxBytes;
}

TEST(FoldJisLines, BreaksBetweenCharactersClosingAndReopeningTwoByteRuns) {
  const std::string nihongo = "\x1B$BF|K\\8l\x1B(B";  // "日本語"
  const std::pair<std::string, std::string> cases[] = {
      {"ABC\r\n0123456789\r\n", "ABC\r\n0123456789\r\n"},  // lines that fit pass
      {"ABCDEFGHIJKLM", "ABCDEFGHIJ\r\nKLM"},
      {"ABCDEFGHIJKL\r\nAB", "ABCDEFGHIJ\r\nKL\r\nAB"},  // each line on its own
      {"AB" + nihongo, "AB\x1B$BF|\x1B(B\r\n\x1B$BK\\8l\x1B(B"},
      // Room is kept for the closing ESC ( B, also where the run goes on to ASCII.
      {"AB" + nihongo + "C", "AB\x1B$BF|\x1B(B\r\n\x1B$BK\\8l\x1B(B\r\nC"},
      {"\x1B$BF|K\\8lF|K\\8l\x1B(B", "\x1B$BF|K\\\x1B(B\r\n\x1B$B8lF|\x1B(B\r\n\x1B$BK\\8l\x1B(B"},
      // A two-byte run with no room left on the line starts the next one.
      {"ABCD\x1B$BF|K\\\x1B(B", "ABCD\r\n\x1B$BF|K\\\x1B(B"},
      {"0123456" + nihongo + "\r\n", "0123456\r\n\x1B$BF|K\\\x1B(B\r\n\x1B$B8l\x1B(B\r\n"},
  };
  for (const auto& [text, folded] : cases) EXPECT_EQ(FoldJisLines(text, 10), folded) << text;
}

}  // namespace
}  // namespace tarnwick
