#pragma once
// Small text rules shared by every subsystem. Text is UTF-8 inside the program; rules stated in
// bytes are counted on the CP932 form (see cp932.h), and rules stated in characters on code points.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// Decodes the code point at `pos` (before the end) and advances `pos` past it. This is the
// program's one UTF-8 decoder. Ill-formed input is returned as U+FFFD, one for each maximal
// subpart as Unicode recommends (chapter 3, "U+FFFD Substitution of Maximal Subparts") and the
// WHATWG decoder does: the longest start of a well-formed sequence is one U+FFFD, a byte that
// starts none is one U+FFFD, and decoding goes on at the byte that broke the sequence off.
//   E3 81 41     "ぁ" cut off before "A"   -> U+FFFD (2 bytes), "A"
//   ED A0 80     an encoded surrogate      -> U+FFFD, U+FFFD, U+FFFD (ED never takes A0)
//   C0 AF        an overlong "/"           -> U+FFFD, U+FFFD (C0 starts nothing)
//   F0 9F 98     "😀" cut off at the end   -> U+FFFD (3 bytes)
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

// Memo text cut into lines at CR LF, lone CR or lone LF. A final line break ends the last line
// and does not start an empty one, as a memo counts its lines.
std::vector<std::string> MemoLines(std::string_view text);

// Hash of string keys that finds them by std::string_view too (with std::equal_to<>), so that a
// lookup of a piece of a line needs no copy of it.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace tarnwick
