#pragma once
// Small text rules shared by every subsystem. Text is UTF-8 inside the program; rules stated in
// bytes are counted on the CP932 form (see cp932.h), and rules stated in characters on code points.
#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwick {

// Decodes the code point at `pos` and advances `pos` past it. A byte that starts no valid UTF-8
// sequence is returned as U+FFFD and skipped on its own.
char32_t NextCodePoint(std::string_view utf8, size_t& pos);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t codePoint);

// Number of code points.
size_t CharacterCount(std::string_view utf8);

// Bytes the text takes in CP932; this is also its display width in a fixed-pitch Japanese font
// (half-width characters one column, full-width two).
size_t Cp932Length(std::string_view utf8);
inline size_t DisplayWidth(std::string_view utf8) { return Cp932Length(utf8); }

// The longest start of `utf8` whose CP932 form fits in `maxBytes`; never ends inside a character.
std::string_view CutToCp932Bytes(std::string_view utf8, size_t maxBytes);

// The same cut on text that is already CP932. Character boundaries are found by scanning from
// the start, so a trail byte is never taken for a character of its own.
std::string_view CutCp932BytesAt(std::string_view cp932, size_t maxBytes);

// The first `count` code points (all of them when there are fewer).
std::string_view LeftCharacters(std::string_view utf8, size_t count);

// Letter case folding of ASCII letters only: "ｱ" and full-width "Ａ" stay as they are.
std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreAsciiCase(std::string_view text, std::string_view prefix);

// Removes characters at or below the space (controls, TAB, CR, LF, blank) from both ends;
// a full-width space is a character like any other and stays.
std::string_view Trim(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);

// Replaces every occurrence of `from` (not empty) by `to`, left to right, never rescanning
// replaced text. Text transformations of this program are fixed sequences of such passes.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace tarnwick
