#pragma once
// Conversion between the program's inner text (UTF-8) and Shift_JIS as Windows writes it
// (code page 932). Used at every boundary: the settings file, the telnet wire, UDP datagrams,
// the logbook library, the mail conversion.
//
// The conversion itself is an operating-system service (platform/cp932_backend.h: glibc iconv
// on POSIX, the code-page API on Windows) that stops at what it cannot convert; what is written
// in its place and how much is skipped is decided here, so that every platform agrees. Thread-safe.
#include <string>
#include <string_view>

namespace tarnwick {

// UTF-8 to CP932. A character the code page cannot hold becomes "?"; so does each ill-formed part
// of invalid UTF-8, delimited as NextCodePoint does (text_utils.h): the bytes E3 81 41 (a cut-off
// "ぁ" before "A") give "?A".
std::string Utf8ToCp932(std::string_view utf8);

// CP932 to UTF-8. A byte sequence that is not CP932 becomes "?", so any file can be read: an
// unassigned double-byte code (lead byte, then a byte 0x40-0xFC but 0x7F) is one "?", any other
// stray byte (a lone lead byte, a single byte the code page lacks) one "?" of its own.
std::string Cp932ToUtf8(std::string_view cp932);

// The text as it comes back from CP932: characters the code page lacks become "?", and those it
// holds under another code point take that one ("〜" U+301C becomes "～" U+FF5E, likewise ¢ £ ¬ ‖ −).
// Text that meets text from a CP932 boundary (a list entry meeting a page) is compared in this form.
std::string ThroughCp932(std::string_view utf8);
// The same for one code point: "?" for what the code page lacks and for everything outside the
// BMP. The first call learns the whole BMP from the platform (some milliseconds); then it is a
// table lookup, thread-safe.
char32_t ThroughCp932(char32_t codePoint);

// Bytes one code point takes in CP932: 1 for ASCII, half-width katakana and characters the
// code page lacks (they become "?"), 2 for the rest.
int Cp932CharLength(char32_t codePoint);

// True for the first byte of a double-byte CP932 character (0x81-0x9F, 0xE0-0xFC).
constexpr bool IsCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

}  // namespace tarnwick
