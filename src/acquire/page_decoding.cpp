#include "acquire/page_decoding.h"

#include "text/cp932.h"
#include "text/text_utils.h"

namespace tarnwick {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text goes through CP932 in pieces of about this size, so that a page of many megabytes is
// held twice (body and text), not four times.
constexpr size_t kConversionPiece = 64 * 1024;

// C0 controls but TAB, CR and LF, and DEL: a page that holds them would carry a terminal's
// escape sequences (ESC [ 2 J clears the screen) or a NUL into the log, the mail and the telnet
// client. A spot page has no use for them.
bool IsDroppedControl(unsigned char byte) {
  return (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F;
}

void PassThroughCp932(std::string& piece, std::string& out) {
  out += Cp932ToUtf8(Utf8ToCp932(piece));
  piece.clear();
}

}  // namespace

// One walk over the body: line breaks written as CR LF, dropped controls left out, each maximal
// ill-formed subpart (as NextCodePoint delimits them) as U+FFFD, and every finished piece, which
// always ends after a whole character, passed through CP932 at once.
std::string DecodePageBody(std::string_view body) {
  if (body.starts_with(kByteOrderMark)) body.remove_prefix(kByteOrderMark.size());
  std::string text;
  text.reserve(body.size() + body.size() / 16);
  std::string piece;
  piece.reserve(kConversionPiece + 8);
  size_t pos = 0;
  while (pos < body.size()) {
    const auto byte = static_cast<unsigned char>(body[pos]);
    if (byte == '\r' || byte == '\n') {
      piece += "\r\n";
      pos += (byte == '\r' && pos + 1 < body.size() && body[pos + 1] == '\n') ? 2 : 1;
    } else if (byte < 0x80) {
      if (!IsDroppedControl(byte)) piece.push_back(static_cast<char>(byte));
      ++pos;
    } else {
      const size_t start = pos;
      if (NextCodePoint(body, pos) == 0xFFFD) {
        AppendUtf8(piece, 0xFFFD);
      } else {
        piece.append(body.substr(start, pos - start));
      }
    }
    if (piece.size() >= kConversionPiece) PassThroughCp932(piece, text);
  }
  PassThroughCp932(piece, text);
  return text;
}

}  // namespace tarnwick
