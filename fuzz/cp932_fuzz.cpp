// The CP932 conversions on any bytes.
//  - Cp932ToUtf8 reads any bytes and gives valid UTF-8; converted back it gives the input
//    wherever the input was CP932 (checked on its own output: UTF-8 -> CP932 -> UTF-8 is stable).
//  - Utf8ToCp932 of any bytes reads back as ThroughCp932 of them, and ThroughCp932 is idempotent.
//  - Cp932CharLength agrees with the length of each converted code point.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "text/cp932.h"
#include "text/text_utils.h"

namespace {

using namespace tarnwick;

bool ValidUtf8(std::string_view text) {
  std::string rebuilt;
  for (size_t pos = 0; pos < text.size();) {
    const char32_t codePoint = NextCodePoint(text, pos);
    if (codePoint == 0xFFFD) return false;
    AppendUtf8(rebuilt, codePoint);
  }
  return rebuilt == text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const std::string utf8 = Cp932ToUtf8(bytes);
  FUZZ_CHECK(ValidUtf8(utf8));
  const std::string cp932 = Utf8ToCp932(utf8);
  FUZZ_CHECK(Cp932ToUtf8(cp932) == utf8);
  FUZZ_CHECK(ThroughCp932(utf8) == utf8);

  const std::string through = ThroughCp932(bytes);
  FUZZ_CHECK(ValidUtf8(through));
  FUZZ_CHECK(Cp932ToUtf8(Utf8ToCp932(bytes)) == through);
  FUZZ_CHECK(ThroughCp932(through) == through);

  size_t lengthSum = 0;
  for (size_t pos = 0; pos < through.size();) {
    const char32_t codePoint = NextCodePoint(through, pos);
    FUZZ_CHECK(ThroughCp932(codePoint) == codePoint);
    lengthSum += static_cast<size_t>(Cp932CharLength(codePoint));
  }
  FUZZ_CHECK(lengthSum == Utf8ToCp932(through).size());
  FUZZ_CHECK(Cp932Length(through) == lengthSum);
  return 0;
}
