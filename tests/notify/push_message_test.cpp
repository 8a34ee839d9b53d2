/*
 * Turns lists of alerted spots into push messages and compares the content type, headers and body
 * with literal expectations, for the ntfy form and for the JSON document. Small factories build
 * the spots, BuildPushMessage formats them, and Header and DecodedWords take the result apart
 * again. The remaining tests call the helpers for JSON escapes, header values, frequencies and
 * format names directly. Nothing is sent and the tests share no state, so they can run in any
 * order.
 */
#include "notify/push_message.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "text/base64.h"
#include "text/text_utils.h"

namespace tarnwick {
namespace {

// The date is the same for every spot, and code and remarks stay empty unless a caller sets them.
// Five of the arguments are plain strings, with the time after the mode, so a swapped pair would
// still compile.
AlertedSpot Spot(std::string call, std::string frequency, std::string mode, std::string time, std::string source,
                 std::vector<std::string> claimedBy) {
  AlertedSpot spot;
  spot.date = "24/05/01";
  spot.time = std::move(time);
  spot.call = std::move(call);
  spot.frequency = std::move(frequency);
  spot.mode = std::move(mode);
  spot.source = std::move(source);
  spot.claimedBy = std::move(claimedBy);
  return spot;
}

// The ntfy text shows neither the code nor the remarks set here, while the JSON document carries
// both.
AlertedSpot Typical() {
  AlertedSpot spot = Spot("JA1ABC", "7,025.0", "CW", "09:41", "URL1", {"List1"});
  spot.code = "4101";
  spot.remarks = "599 TU";
  return spot;
}

// A call and remarks as a hostile page could give them: a header of its own, quotes, a
// backslash, a bell and a line break.
AlertedSpot Hostile() {
  AlertedSpot spot = Spot("JA1ABC\r\nX-Evil: 1", "7.0x", "CW", "09:39", "F1", {"1'st QSO"});
  spot.remarks = "say \"hi\"\\\a\nnext";
  return spot;
}

// The name must match in case. A missing header reads as "(none)", which keeps it apart from a
// header sent with an empty value.
std::string Header(const PushMessage& message, const std::string& name) {
  for (const auto& [headerName, value] : message.headers) {
    if (headerName == name) return value;
  }
  return "(none)";
}

// The encoded words of a header value read back as a server reads them, each checked to be at
// most 75 characters and whole UTF-8 on its own.
std::string DecodedWords(const std::string& value) {
  if (!value.starts_with("=?")) return value;
  std::string decoded;
  size_t start = 0;
  while (start < value.size()) {
    // For the last word find gives npos, which min cuts down to the size; start then becomes size
    // + 1 and ends the loop.
    const size_t end = std::min(value.find(' ', start), value.size());
    const std::string word = value.substr(start, end - start);
    EXPECT_LE(word.size(), 75u) << word;
    EXPECT_TRUE(word.starts_with("=?UTF-8?B?") && word.ends_with("?=")) << word;
    // The prefix "=?UTF-8?B?" is 10 characters and the closing "?=" is 2, hence 10 and 12. The
    // blank between two words is not part of the text and is left out of the result.
    const std::string bytes = Base64Decode(word.substr(10, word.size() - 12));
    // NextCodePoint moves pos forward itself. A character cut in two at a word's end would show up
    // here as U+FFFD, although the joined bytes would look right.
    for (size_t pos = 0; pos < bytes.size();) EXPECT_NE(NextCodePoint(bytes, pos), U'\uFFFD') << word;
    decoded += bytes;
    start = end + 1;
  }
  return decoded;
}

struct NtfyCase {
  const char* name;
  std::vector<AlertedSpot> spots;
  std::string click;
  std::string title;       // as sent
  std::string shownTitle;  // as a server decodes it
  std::string body;
};

TEST(BuildPushMessage, Ntfy) {
  AlertedSpot japanese = Spot("JA1ABC", "7,025.0", "デジタル", "09:41", "URL2", {"List1"});
  const std::vector<NtfyCase> cases = {
      {"one spot with a click address",
       {Typical()},
       "https://example.jp/spots",
       "JA1ABC 7,025.0 CW List1",
       "JA1ABC 7,025.0 CW List1",
       "JA1ABC 7,025.0 CW List1 09:41 URL1"},
      {"Japanese in the title",
       {japanese},
       "",
       "=?UTF-8?B?SkExQUJDIDcsMDI1LjAg44OH44K444K/44OrIExpc3Qx?=",
       "JA1ABC 7,025.0 デジタル List1",
       "JA1ABC 7,025.0 デジタル List1 09:41 URL2"},
      {"several spots, newest first",
       {Typical(), Spot("JH2XYZ", "14,074.0", "FT8", "09:40", "F1", {"1'st QSO"}),
        Spot("JO3DEF", "", "", "", "URL3", {"List2", "List3"})},
       "",
       "=?UTF-8?B?SkExQUJDIDcsMDI1LjAgQ1cgTGlzdDEg4oCmIOOBu+OBiyAyIOS7tg==?=",
       "JA1ABC 7,025.0 CW List1 … ほか 2 件",
       "JA1ABC 7,025.0 CW List1 09:41 URL1\n"
       "JH2XYZ 14,074.0 FT8 1'st QSO 09:40 F1\n"
       "JO3DEF List2 List3 URL3"},
      {"a header smuggled in a call",
       {Hostile()},
       "https://example.jp/\r\nX-Evil: 2",
       "JA1ABCX-Evil: 1 7.0x CW 1'st QSO",
       "JA1ABCX-Evil: 1 7.0x CW 1'st QSO",
       "JA1ABC  X-Evil: 1 7.0x CW 1'st QSO 09:39 F1"},
  };
  for (const NtfyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PushMessage message = BuildPushMessage(PushFormat::Ntfy, c.spots, c.click);
    EXPECT_EQ(message.contentType, "text/plain; charset=utf-8");
    // A line break is dropped from a header but becomes blanks in the body: "JA1ABC\r\nX-Evil"
    // gives "JA1ABCX-Evil" in the title and "JA1ABC  X-Evil", with one blank for each of the two
    // characters, in the body.
    EXPECT_EQ(Header(message, "Title"), c.title);
    EXPECT_EQ(DecodedWords(Header(message, "Title")), c.shownTitle);
    EXPECT_EQ(Header(message, "Priority"), "high");
    EXPECT_EQ(Header(message, "Tags"), "radio");
    // The expectation goes through HeaderValue as well, so the literal comparison after the loop
    // is what pins down the text that is sent.
    EXPECT_EQ(Header(message, "Click"), c.click.empty() ? "(none)" : HeaderValue(c.click));
    EXPECT_EQ(message.body, c.body);
    for (const auto& [name, value] : message.headers) {
      // Without the cast, a byte of 0x80 or more would be negative where char is signed and would
      // fail the check.
      for (char byte : name + value) EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << name << ": " << value;
    }
  }
  EXPECT_EQ(Header(BuildPushMessage(PushFormat::Ntfy, {Hostile()}, "https://example.jp/\r\nX-Evil: 2"), "Click"),
            "https://example.jp/X-Evil: 2");
}

struct JsonCase {
  const char* name;
  std::vector<AlertedSpot> spots;
  std::string json;
};

TEST(BuildPushMessage, Json) {
  AlertedSpot japanese = Spot("JA1ABC", "145,000", "FM", "09:41", "URL2", {"List1"});
  japanese.remarks = "東京都 ｶﾞｲﾄﾞ 😀";
  // The literal is split because "\x81ABC" would be read as one long hex escape. E3 81 starts a
  // three-byte character that never ends, and the two bytes together become a single U+FFFD.
  AlertedSpot illFormed = Spot(std::string("JA1\xE3\x81") + "ABC", "1,296,000.5", "CW", "09:41", "URL1", {});
  const std::vector<JsonCase> cases = {
      {"one spot",
       {Typical()},
       R"({"app":"Tarnwick","text":"JA1ABC 7,025.0 CW List1","count":1,"spots":[)"
       R"({"date":"24/05/01","time":"09:41","call":"JA1ABC","frequency_khz":7025,"mode":"CW","code":"4101",)"
       R"("remarks":"599 TU","source":"URL1","lists":["List1"]}]})"},
      {"quotes, backslash and control characters escaped; a frequency that is no number",
       {Hostile()},
       R"({"app":"Tarnwick","text":"JA1ABC\u000d\u000aX-Evil: 1 7.0x CW 1'st QSO","count":1,"spots":[)"
       R"({"date":"24/05/01","time":"09:39","call":"JA1ABC\u000d\u000aX-Evil: 1","frequency_khz":null,"mode":"CW",)"
       R"("code":"","remarks":"say \"hi\"\\\u0007\u000anext","source":"F1","lists":["1'st QSO"]}]})"},
      {"Japanese kept as it is, several spots with the summary, an ill-formed byte as U+FFFD",
       {japanese, illFormed},
       R"({"app":"Tarnwick","text":"JA1ABC 145,000 FM List1 … ほか 1 件","count":2,"spots":[)"
       R"({"date":"24/05/01","time":"09:41","call":"JA1ABC","frequency_khz":145000,"mode":"FM","code":"",)"
       R"("remarks":"東京都 ｶﾞｲﾄﾞ 😀","source":"URL2","lists":["List1"]},)"
       R"({"date":"24/05/01","time":"09:41","call":"JA1�ABC","frequency_khz":1296000.5,"mode":"CW","code":"",)"
       R"("remarks":"","source":"URL1","lists":[]}]})"},
      {"no spots", {}, R"({"app":"Tarnwick","text":"","count":0,"spots":[]})"},
  };
  for (const JsonCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The click address is passed but must leave no trace in the JSON form, neither as a header
    // nor in the body.
    const PushMessage message = BuildPushMessage(PushFormat::Json, c.spots, "https://example.jp/");
    EXPECT_EQ(message.contentType, "application/json");
    EXPECT_TRUE(message.headers.empty());
    EXPECT_EQ(message.body, c.json);
  }
}

// The JSON escapes are the ones RFC 8259 names; \u2028 and \u2029 for JavaScript's sake.
TEST(JsonEscaped, EveryControlCharacterAndTheTwoSeparators) {
  // The length is given because the leading NUL would otherwise end the string at once. 0x7F lies
  // outside the range JSON requires to be escaped and stays as it is.
  EXPECT_EQ(JsonEscaped(std::string("\0\x01\t\x1F\x7F", 5)), "\\u0000\\u0001\\u0009\\u001f\x7F");
  EXPECT_EQ(JsonEscaped("a\u2028b\u2029c/"), "a\\u2028b\\u2029c/");
}

TEST(HeaderValue, AsciiPlainElseEncodedWordsCutBetweenCharacters) {
  EXPECT_EQ(HeaderValue("  JA1ABC CW\t"), "JA1ABC CW");
  // Fifteen characters of three bytes fill the first word's 45 bytes.
  EXPECT_EQ(HeaderValue("東京都千代田区永田町一丁目七番一号"),
            "=?UTF-8?B?5p2x5Lqs6YO95Y2D5Luj55Sw5Yy65rC455Sw55S65LiA5LiB55uu5LiD55Wq?= =?UTF-8?B?5LiA5Y+3?=");
  // Text that a server would decode as an encoded word is encoded itself.
  EXPECT_EQ(HeaderValue("=?UTF-8?B?x?="), "=?UTF-8?B?PT9VVEYtOD9CP3g/PQ==?=");
  // A C1 control (NEL) would be a line end to some readers.
  EXPECT_EQ(DecodedWords(HeaderValue("ほか\u0085 1 件\r\n")), "ほか 1 件");
  // Characters of one, three and four bytes move the cut off the 45-byte mark: 18 ASCII bytes, 4
  // for the emoji and seven characters of 3 make 43, and an eighth would make 46.
  const std::string mixed = "JA1ABC 7,025.0 CW 😀ｶﾞｲﾄﾞ日本語のかなり長い備考とさらに長い説明がここに続きます";
  EXPECT_EQ(DecodedWords(HeaderValue(mixed)), mixed);
}

TEST(FrequencyKilohertz, DigitsWithOptionalGroupsAndFraction) {
  // With commas, the first group has one to three digits and each later one exactly three, so
  // "1234,567" and "70,25" are refused. A point needs digits on both sides. The fractions used are
  // exact in binary, which lets the doubles be compared with EXPECT_EQ.
  const std::vector<std::pair<const char*, std::optional<double>>> cases = {
      {"7,025.0", 7025.0},
      {" 7025.5 ", 7025.5},
      {"145,000", 145000.0},
      {"1,296,000.125", 1296000.125},
      {"7", 7.0},
      {"0.5", 0.5},
      {"", std::nullopt},
      {"7.0x", std::nullopt},
      {"7025,0", std::nullopt},
      {"70,25", std::nullopt},
      {"1234,567", std::nullopt},
      {",025", std::nullopt},
      {"7,025,", std::nullopt},
      {"7.", std::nullopt},
      {".5", std::nullopt},
      {"7.0.1", std::nullopt},
      {"-7025", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"7 025", std::nullopt},
      {"１４０", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(FrequencyKilohertz(text), expected) << text;
}

TEST(PushFormat, StoredTextIgnoresCaseAndFallsBackToNtfy) {
  for (const char* json : {"JSON", "json", " Json "}) EXPECT_EQ(ParsePushFormat(json), PushFormat::Json) << json;
  // The whole word has to match: "jsonp" begins like JSON and still gives ntfy.
  for (const char* ntfy : {"ntfy", "NTFY", "", "xml", "jsonp"})
    EXPECT_EQ(ParsePushFormat(ntfy), PushFormat::Ntfy) << ntfy;
  for (PushFormat format : {PushFormat::Ntfy, PushFormat::Json}) {
    EXPECT_EQ(ParsePushFormat(PushFormatText(format)), format);
  }
  EXPECT_EQ(PushFormatText(PushFormat::Json), "JSON");
  EXPECT_EQ(PushFormatText(PushFormat::Ntfy), "ntfy");
}

}  // namespace
}  // namespace tarnwick
