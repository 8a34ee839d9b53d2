#pragma once
// What the operating system provides for code page 932, and nothing more: the rules for what it
// cannot convert ("?" in its place, how much to skip) belong to the caller (text/cp932.cpp).
// Implemented once per platform (posix/cp932_iconv.cpp, win32/cp932_codepage.cpp). Thread-safe.
#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwick::platform {

// Converts the longest start of the input that converts, appends it to `out` and returns how many
// input bytes it took. It stops before the first sequence it cannot convert: a character the
// other side lacks, bytes that are not valid input, or a character cut off at the end. So
// "A😀B" gives "A" and 1, and "\xE6\x9D" (half of "東") gives nothing and 0.
size_t ConvertUtf8ToCp932(std::string_view utf8, std::string& out);
size_t ConvertCp932ToUtf8(std::string_view cp932, std::string& out);

}  // namespace tarnwick::platform
