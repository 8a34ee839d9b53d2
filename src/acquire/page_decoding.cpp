#include "acquire/page_decoding.h"

#include "text/cp932.h"
#include "text/text_utils.h"

namespace tarnwick {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Appends the UTF-8 text of `body` with line breaks as CR LF and each maximal ill-formed subpart
// as U+FFFD, as NextCodePoint delimits them.
void DecodeUtf8Lines(std::string_view body, std::string& out) {
  size_t pos = 0;
  while (pos < body.size()) {
    if (body[pos] == '\r' || body[pos] == '\n') {
      out += "\r\n";
      pos += (body[pos] == '\r' && pos + 1 < body.size() && body[pos + 1] == '\n') ? 2 : 1;
      continue;
    }
    const size_t start = pos;
    if (NextCodePoint(body, pos) == 0xFFFD) {
      AppendUtf8(out, 0xFFFD);
    } else {
      out.append(body.substr(start, pos - start));
    }
  }
}

}  // namespace

std::string DecodePageBody(std::string_view body) {
  if (body.starts_with(kByteOrderMark)) body.remove_prefix(kByteOrderMark.size());
  std::string text;
  text.reserve(body.size() + body.size() / 16);
  DecodeUtf8Lines(body, text);
  return Cp932ToUtf8(Utf8ToCp932(text));
}

}  // namespace tarnwick
