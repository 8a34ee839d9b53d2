#include "acquire/page_decoding.h"

#include <algorithm>
#include <optional>

#include "text/cp932.h"
#include "text/text_utils.h"

namespace tarnwick {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// C0 controls but TAB, CR and LF, and DEL: a page that holds them would carry a terminal's
// escape sequences (ESC [ 2 J clears the screen) or a NUL into the log, the mail and the telnet
// client. A spot page has no use for them.
bool IsDroppedControl(unsigned char byte) {
  return (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F;
}

}  // namespace

// One walk over the body that writes the final text: line breaks as CR LF, dropped controls left
// out, and every other character as it comes back from CP932 (a table lookup), each maximal
// ill-formed subpart (as NextCodePoint delimits them) as the "?" that its U+FFFD would become.
std::string DecodePageBody(std::string_view body) {
  if (body.starts_with(kByteOrderMark)) body.remove_prefix(kByteOrderMark.size());
  std::string text;
  text.reserve(body.size() + body.size() / 16);
  size_t pos = 0;
  while (pos < body.size()) {
    const auto byte = static_cast<unsigned char>(body[pos]);
    if (byte == '\r' || byte == '\n') {
      text += "\r\n";
      pos += (byte == '\r' && pos + 1 < body.size() && body[pos + 1] == '\n') ? 2 : 1;
    } else if (byte < 0x80) {
      // A run of plain ASCII, most of a page, goes over in one piece.
      const size_t start = pos;
      while (pos < body.size() && static_cast<unsigned char>(body[pos]) < 0x80 && body[pos] != '\r' &&
             body[pos] != '\n' && !IsDroppedControl(static_cast<unsigned char>(body[pos]))) {
        ++pos;
      }
      if (pos == start) {
        ++pos;  // a dropped control
      } else {
        text.append(body.substr(start, pos - start));
      }
    } else {
      const size_t start = pos;
      const char32_t codePoint = NextCodePoint(body, pos);
      const char32_t through = ThroughCp932(codePoint);
      if (through == codePoint) {
        text.append(body.substr(start, pos - start));
      } else {
        AppendUtf8(text, through);
      }
    }
  }
  return text;
}

namespace {

bool IsValidUtf8(std::string_view bytes) {
  for (size_t pos = 0; pos < bytes.size();) {
    const size_t begin = pos;
    if (NextCodePoint(bytes, pos) == 0xFFFD && bytes.substr(begin, pos - begin) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

// Every byte a character of CP932: a "?" the decoder wrote that the bytes did not hold means
// they are not CP932.
std::optional<std::string> Cp932Text(std::string_view bytes) {
  std::string text = Cp932ToUtf8(bytes);
  if (std::count(text.begin(), text.end(), '?') != std::count(bytes.begin(), bytes.end(), '?')) return std::nullopt;
  return text;
}

}  // namespace

std::string DecodeFeedLine(std::string_view raw) {
  // One line stays one line: a CR or LF inside it (no trail byte of CP932 is one) would become a
  // line break of the page rules and split a logged line in two.
  std::string line(raw);
  std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  const std::string_view bytes = line;
  if (IsValidUtf8(bytes)) return DecodePageBody(bytes);
  if (std::optional<std::string> text = Cp932Text(bytes)) return DecodePageBody(*text);
  std::string latin1;
  latin1.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) AppendUtf8(latin1, byte);
  return DecodePageBody(latin1);
}

}  // namespace tarnwick
