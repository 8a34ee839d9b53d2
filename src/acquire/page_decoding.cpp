#include "acquire/page_decoding.h"

#include "text/cp932.h"
#include "text/text_utils.h"

namespace tarnwick {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Appends the UTF-8 text of `body` with line breaks as CR LF and ill-formed bytes as U+FFFD.
void DecodeUtf8Lines(std::string_view body, std::string& out) {
  auto byteAt = [&](size_t i) { return static_cast<unsigned char>(body[i]); };
  size_t pos = 0;
  while (pos < body.size()) {
    const unsigned char lead = byteAt(pos);
    if (lead < 0x80) {
      if (lead == '\r' || lead == '\n') {
        out += "\r\n";
        pos += (lead == '\r' && pos + 1 < body.size() && body[pos + 1] == '\n') ? 2 : 1;
      } else {
        out.push_back(static_cast<char>(lead));
        ++pos;
      }
      continue;
    }
    // Continuation bytes after the lead, and the range of the first one: narrower after E0, ED,
    // F0 and F4, which is what rules out overlong forms, surrogates and code points past U+10FFFF.
    size_t continuations = 0;
    unsigned char firstLow = 0x80, firstHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      continuations = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      continuations = 2;
      if (lead == 0xE0) firstLow = 0xA0;
      if (lead == 0xED) firstHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      continuations = 3;
      if (lead == 0xF0) firstLow = 0x90;
      if (lead == 0xF4) firstHigh = 0x8F;
    }
    size_t end = pos + 1;
    bool complete = continuations > 0;
    for (size_t k = 0; k < continuations; ++k, ++end) {
      const unsigned char low = k == 0 ? firstLow : 0x80;
      const unsigned char high = k == 0 ? firstHigh : 0xBF;
      if (end >= body.size() || byteAt(end) < low || byteAt(end) > high) {
        complete = false;
        break;
      }
    }
    if (complete) {
      out.append(body.substr(pos, end - pos));
    } else {
      AppendUtf8(out, 0xFFFD);
    }
    pos = end;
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
