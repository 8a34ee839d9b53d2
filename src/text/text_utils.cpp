/*
 * Walks text from its start in whole characters, so that counts and cuts never split one. The
 * UTF-8 counts and cuts step with NextCodePoint, and those limited in bytes add up Cp932CharLength
 * for what it returns. The case, trim, replace and line rules work on single bytes instead, which
 * is sound because every byte of a multibyte UTF-8 character is 0x80 or above. Cuts and trims
 * return views into the caller's text, valid only as long as that text is.
 */
#include "text/text_utils.h"

#include "text/cp932.h"

namespace tarnwick {

char32_t NextCodePoint(std::string_view s, size_t& pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(pos);
  // Advanced before any return, so each call consumes at least one byte and the loops over a text
  // end.
  ++pos;
  if (lead < 0x80) return lead;
  // Continuation bytes after the lead, and the range of the first one: narrower after E0, ED,
  // F0 and F4, which is what rules out overlong forms, surrogates and code points past U+10FFFF.
  size_t continuations = 0;
  char32_t cp = 0;
  unsigned char firstLow = 0x80, firstHigh = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuations = 1, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuations = 2, cp = lead & 0x0F;
    if (lead == 0xE0) firstLow = 0xA0;
    if (lead == 0xED) firstHigh = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuations = 3, cp = lead & 0x07;
    if (lead == 0xF0) firstLow = 0x90;
    if (lead == 0xF4) firstHigh = 0x8F;
  }
  // Leads 80 to C1 and F5 to FF matched no branch: one byte is consumed.
  if (continuations == 0) return 0xFFFD;
  for (size_t k = 0; k < continuations; ++k, ++pos) {
    const unsigned char low = k == 0 ? firstLow : 0x80;
    const unsigned char high = k == 0 ? firstHigh : 0xBF;
    // What was read so far could still have begun a character: it is a maximal subpart and
    // becomes one U+FFFD, and the byte that broke it off is read again as the next start.
    if (pos >= s.size() || byte(pos) < low || byte(pos) > high) return 0xFFFD;
    // Each continuation adds six bits: E3 81 82 goes 3, C1, 3042, which is U+3042.
    cp = (cp << 6) | (byte(pos) & 0x3F);
  }
  return cp;
}

// The ranges choose the shortest form: U+20AC is below 0x10000 and becomes E2 82 AC. Surrogates
// are not filtered, so a caller that must avoid them skips them first.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

size_t CharacterCount(std::string_view utf8) {
  size_t count = 0;
  for (size_t pos = 0; pos < utf8.size(); ++count) NextCodePoint(utf8, pos);
  return count;
}

// An ill-formed part arrives as U+FFFD, which the code page lacks, and so counts as the one byte
// of its "?".
size_t Cp932Length(std::string_view utf8) {
  size_t bytes = 0;
  for (size_t pos = 0; pos < utf8.size();) bytes += static_cast<size_t>(Cp932CharLength(NextCodePoint(utf8, pos)));
  return bytes;
}

std::string_view CutToCp932Bytes(std::string_view utf8, size_t maxBytes) {
  size_t bytes = 0;
  size_t pos = 0;
  while (pos < utf8.size()) {
    // Decoding moves a copy, so that pos stays before a character that does not fit. "aあb" cut to
    // 2 bytes gives "a": the cut ends there, though "b" alone would fit.
    size_t next = pos;
    size_t width = static_cast<size_t>(Cp932CharLength(NextCodePoint(utf8, next)));
    if (bytes + width > maxBytes) break;
    bytes += width;
    pos = next;
  }
  return utf8.substr(0, pos);
}

std::string_view CutCp932BytesAt(std::string_view cp932, size_t maxBytes) {
  size_t pos = 0;
  while (pos < cp932.size()) {
    // A lead byte takes whatever follows as its trail; at the very end it counts as one byte. 93
    // FA 96 7B cut to 3 gives 93 FA.
    size_t width = IsCp932LeadByte(static_cast<unsigned char>(cp932[pos])) && pos + 1 < cp932.size() ? 2 : 1;
    if (pos + width > maxBytes) break;
    pos += width;
  }
  return cp932.substr(0, pos);
}

std::string_view LeftCharacters(std::string_view utf8, size_t count) {
  size_t pos = 0;
  for (size_t i = 0; i < count && pos < utf8.size(); ++i) NextCodePoint(utf8, pos);
  return utf8.substr(0, pos);
}

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  // Folding ASCII letters never changes the length, so different sizes cannot be equal.
  if (a.size() != b.size()) return false;
  // Character by character: asked for every key of every settings read, so no copies.
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

bool StartsWithIgnoreAsciiCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreAsciiCase(text.substr(0, prefix.size()), prefix);
}

// The comparison is unsigned because a signed char from 0x80 up is negative, and the bytes of
// Japanese text would be trimmed as controls.
std::string_view TrimLeft(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size() && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  return text.substr(begin);
}

std::string_view TrimRight(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(0, end);
}

std::string_view Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  // An empty `from` would be found at pos again and again without moving it, and the loop would
  // not end.
  if (from.empty()) return std::string(text);
  out.reserve(text.size());
  size_t pos = 0;
  // The search resumes after the match in the source, so inserted text is never searched: "aa" to
  // "b" in "aaa" gives "ba".
  for (size_t hit; (hit = text.find(from, pos)) != std::string_view::npos; pos = hit + from.size()) {
    out.append(text, pos, hit - pos);
    out.append(to);
  }
  out.append(text, pos);
  return out;
}

// Empty text gives no lines, while a break straight after another gives an empty one: "a\n\nb" is
// "a", "", "b".
std::vector<std::string> MemoLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    // CR LF is skipped as one break; LF CR counts as two and leaves an empty line between.
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

}  // namespace tarnwick
