#include "text/cp932.h"

#include <array>
#include <mutex>

#include "platform/cp932_backend.h"
#include "text/text_utils.h"

namespace tarnwick {
namespace {

// Bytes of the CP932 sequence at `pos` that the code page cannot convert: a lead byte with a
// byte that may follow one is a double-byte code the code page leaves unassigned and stands for
// one character; anything else (a lone lead byte, a stray trail byte) is one byte.
size_t UnconvertibleCp932Length(std::string_view cp932, size_t pos) {
  bool trailFollows = pos + 1 < cp932.size() && static_cast<unsigned char>(cp932[pos + 1]) >= 0x40 &&
                      static_cast<unsigned char>(cp932[pos + 1]) <= 0xFC && cp932[pos + 1] != '\x7F';
  return IsCp932LeadByte(static_cast<unsigned char>(cp932[pos])) && trailFollows ? 2 : 1;
}

}  // namespace

// The platform converts up to the first thing it cannot; each such character, or each maximal
// ill-formed subpart as NextCodePoint delimits it, is written as one "?".
std::string Utf8ToCp932(std::string_view utf8) {
  std::string cp932;
  cp932.reserve(utf8.size());
  for (size_t pos = platform::ConvertUtf8ToCp932(utf8, cp932); pos < utf8.size();) {
    cp932.push_back('?');
    NextCodePoint(utf8, pos);
    pos += platform::ConvertUtf8ToCp932(utf8.substr(pos), cp932);
  }
  return cp932;
}

std::string Cp932ToUtf8(std::string_view cp932) {
  std::string utf8;
  utf8.reserve(cp932.size() + cp932.size() / 2);
  for (size_t pos = platform::ConvertCp932ToUtf8(cp932, utf8); pos < cp932.size();) {
    utf8.push_back('?');
    pos += UnconvertibleCp932Length(cp932, pos);
    pos += platform::ConvertCp932ToUtf8(cp932.substr(pos), utf8);
  }
  return utf8;
}

std::string ThroughCp932(std::string_view utf8) {
  return Cp932ToUtf8(Utf8ToCp932(utf8));
}

char32_t ThroughCp932(char32_t codePoint) {
  if (codePoint < 0x80) return codePoint;
  if (codePoint > 0xFFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return U'?';
  // Every BMP character is asked of the platform once, then kept: 128 KB for a page decoding
  // that needs no conversion call per character.
  static std::array<char16_t, 0x10000> through{};
  static std::once_flag once;
  std::call_once(once, [] {
    std::string utf8;
    for (char32_t cp = 0; cp <= 0xFFFF; ++cp) {
      if (cp < 0x80 || (cp >= 0xD800 && cp <= 0xDFFF)) {
        through[cp] = static_cast<char16_t>(cp < 0x80 ? cp : U'?');
        continue;
      }
      utf8.clear();
      AppendUtf8(utf8, cp);
      const std::string back = ThroughCp932(std::string_view(utf8));
      size_t pos = 0;
      const char32_t result = back.empty() ? U'?' : NextCodePoint(back, pos);
      through[cp] = static_cast<char16_t>(result <= 0xFFFF && pos == back.size() ? result : U'?');
    }
  });
  return through[codePoint];
}

int Cp932CharLength(char32_t codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint >= 0xFF61 && codePoint <= 0xFF9F) return 1;  // half-width katakana
  if (codePoint > 0xFFFF) return 1;                          // outside the code page: "?"
  // Which BMP characters the code page holds is asked of the platform once, then kept.
  static std::array<unsigned char, 0x10000 / 8> doubleByte{};
  static std::once_flag once;
  std::call_once(once, [] {
    std::string utf8;
    std::string cp932;
    for (char32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
      if (cp >= 0xD800 && cp <= 0xDFFF) continue;
      utf8.clear();
      cp932.clear();
      AppendUtf8(utf8, cp);
      if (platform::ConvertUtf8ToCp932(utf8, cp932) == utf8.size() && cp932.size() == 2) {
        doubleByte[cp / 8] |= static_cast<unsigned char>(1u << (cp % 8));
      }
    }
  });
  return (doubleByte[codePoint / 8] & (1u << (codePoint % 8))) ? 2 : 1;
}

}  // namespace tarnwick
