// A push made of hostile spot fields (a page or a feed fills them): in both formats no header name
// or value holds a control character or a byte above ASCII (HTTP allows neither), the ntfy body
// has exactly one line per spot, and the JSON document is well-formed UTF-8 whose strings hold no
// raw control character.
// Input: the format, the number of spots, then the fields' bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "notify/push_message.h"

namespace {

using namespace tarnwick;

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsUtf8(const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size() || (length == 2 && lead < 0xC2)) return false;
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[at + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (length == 4 && (code < 0x10000 || code > 0x10FFFF))) {
      return false;
    }
    at += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const PushFormat format = input.ConsumeBool() ? PushFormat::Json : PushFormat::Ntfy;
  const size_t count = input.ConsumeIntegralInRange<size_t>(1, 4);
  std::vector<AlertedSpot> spots(count);
  for (AlertedSpot& spot : spots) {
    for (std::string* field : {&spot.date, &spot.time, &spot.call, &spot.frequency, &spot.mode, &spot.code,
                               &spot.remarks, &spot.source}) {
      *field = input.ConsumeRandomLengthString(64);
    }
    spot.claimedBy = {input.ConsumeRandomLengthString(16)};
  }
  const std::string click = input.ConsumeRandomLengthString(64);

  const PushMessage message = BuildPushMessage(format, spots, click);
  for (const auto& [name, value] : message.headers) {
    for (const std::string* text : {&name, &value}) {
      for (unsigned char c : *text) FUZZ_CHECK(c >= 0x20 && c < 0x7F);
    }
  }
  if (format == PushFormat::Ntfy) {
    size_t lines = 1;
    for (char c : message.body) lines += c == '\n' ? 1 : 0;
    FUZZ_CHECK(lines == count);
  } else {
    FUZZ_CHECK(IsUtf8(message.body));
    for (unsigned char c : message.body) FUZZ_CHECK(c >= 0x20);
    FUZZ_CHECK(message.body.front() == '{' && message.body.back() == '}');
  }
  return 0;
}
