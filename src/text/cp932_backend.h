#pragma once
// What the operating system provides for code page 932; implemented once per platform
// (platform/posix/cp932_iconv.cpp, platform/win32/cp932_codepage.cpp).
#include <string>
#include <string_view>

namespace tarnwick::platform {

// Converts; unmappable characters and invalid input become "?".
std::string ConvertUtf8ToCp932(std::string_view utf8);
std::string ConvertCp932ToUtf8(std::string_view cp932);

// True when the code page holds this BMP code point as a double-byte character.
bool IsCp932DoubleByte(char32_t codePoint);

}  // namespace tarnwick::platform
