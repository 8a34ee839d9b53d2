#include "notify/mail_encoding.h"

#include <gtest/gtest.h>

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

TEST(ConvertToJis, ResultIsSevenBitForAnyInput) {
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  for (const std::string& input : {everyByte, everyByte + everyByte.substr(0x81)}) {
    for (char c : ConvertToJis(input)) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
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

}  // namespace
}  // namespace tarnwick
