// The settings file as lines: any bytes are read, and what is written reads back.
//  - A file is kept byte for byte when nothing is written to it.
//  - A value written with WriteText reads back as written (its CR and LF as blanks, its text as
//    CP932 holds it), and the written file parses to the same bytes again.
// Input: section, key and value (each a length-prefixed string), then the file.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <limits>
#include <string>

#include "settings/ini_file.h"
#include "fuzz_check.h"
#include "text/cp932.h"
#include "text/text_utils.h"

namespace {

using namespace tarnwick;

// A section or key name that a written line carries unchanged: trimmed, and without the
// characters that end a name or make the line a section header.
bool PlainName(std::string_view name, bool isKey) {
  if (name.empty() || Trim(name) != name) return false;
  if (name.find_first_of("\r\n=]") != std::string_view::npos) return false;
  return !(isKey && name.front() == '[');
}

void CheckWriteReadsBack(const std::string& content, std::string section, std::string key, std::string value) {
  section = ThroughCp932(section);
  key = ThroughCp932(key);
  if (!PlainName(section, false) || !PlainName(key, true)) return;
  value = ThroughCp932(value);
  std::string expected = value;
  for (char& c : expected) {
    if (c == '\r' || c == '\n') c = ' ';
  }

  IniFile file(content);
  file.WriteText(section, key, value);
  const std::string written = file.Serialize();
  const IniFile reread(written);
  FUZZ_CHECK(reread.Serialize() == written);
  const std::optional<std::string> readBack = reread.Read(section, key, std::numeric_limits<size_t>::max());
  FUZZ_CHECK(readBack.has_value());
  FUZZ_CHECK(*readBack == expected);

  if (const std::optional<int> number = ParseIniInt(expected)) {
    FUZZ_CHECK(ParseIniInt(std::to_string(*number)) == number);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  FUZZ_CHECK(IniFile(content).Serialize() == content);

  FuzzedDataProvider provider(data, size);
  std::string section = provider.ConsumeRandomLengthString(24);
  std::string key = provider.ConsumeRandomLengthString(24);
  std::string value = provider.ConsumeRandomLengthString(4096);
  CheckWriteReadsBack(provider.ConsumeRemainingBytesAsString(), section, key, value);
  return 0;
}
