#include "text/cp932.h"

#include <array>
#include <mutex>

#include "text/cp932_backend.h"

namespace tarnwick {

std::string Utf8ToCp932(std::string_view utf8) { return platform::ConvertUtf8ToCp932(utf8); }

std::string Cp932ToUtf8(std::string_view cp932) { return platform::ConvertCp932ToUtf8(cp932); }

int Cp932CharLength(char32_t codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint >= 0xFF61 && codePoint <= 0xFF9F) return 1;  // half-width katakana
  if (codePoint > 0xFFFF) return 1;                          // outside the code page: "?"
  // Which BMP characters the code page holds is asked of the platform once, then kept.
  static std::array<unsigned char, 0x10000 / 8> doubleByte{};
  static std::once_flag once;
  std::call_once(once, [] {
    for (char32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
      if (cp >= 0xD800 && cp <= 0xDFFF) continue;
      if (platform::IsCp932DoubleByte(cp)) doubleByte[cp / 8] |= static_cast<unsigned char>(1u << (cp % 8));
    }
  });
  return (doubleByte[codePoint / 8] & (1u << (codePoint % 8))) ? 2 : 1;
}

}  // namespace tarnwick
