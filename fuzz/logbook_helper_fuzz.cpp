// A line the logbook helper reads from its input, or the program from the helper (any bytes).
//  - A line read as a question is asked again in the same words: encoding what was read and reading
//    that back gives the same question, on one line.
//  - A field escape read back and escaped again reads back the same; an answer is one of three.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "logbook/logbook_helper_protocol.h"

using namespace tarnwick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  if (const std::optional<OwnedFirstQsoQuery> query = DecodeCheckRequest(line)) {
    const std::string again = EncodeCheckRequest(query->View());
    FUZZ_CHECK(again.ends_with('\n') && std::count(again.begin(), again.end(), '\n') == 1);
    const std::optional<OwnedFirstQsoQuery> reread = DecodeCheckRequest(std::string_view(again).substr(0, again.size() - 1));
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(reread->list == query->list && reread->remarksSelection == query->remarksSelection);
    FUZZ_CHECK(reread->spot.call == query->spot.call && reread->spot.code == query->spot.code);
    FUZZ_CHECK(reread->spot.frequency == query->spot.frequency && reread->spot.mode == query->spot.mode);
    FUZZ_CHECK(reread->settings == query->settings);
  }
  if (const std::optional<std::string> plain = UnescapeHelperField(line)) {
    FUZZ_CHECK(plain->size() <= line.size());
    FUZZ_CHECK(UnescapeHelperField(EscapeHelperField(*plain)) == plain);
  }
  if (const std::optional<FirstQsoAnswer> answer = DecodeAnswer(line)) FUZZ_CHECK(EncodeAnswer(*answer).size() <= 8);
  return 0;
}
