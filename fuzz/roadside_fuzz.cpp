// The roadside-station table, a file of the logbook folder read as bytes, looked up by a spot's
// location code (from a spot page).
//  - Any table and any code give a record whose texts are valid UTF-8 and whose fields stay within
//    their 255 characters of the table; without a record the station text is the code itself.
// Input: the code, then the table. The table is written to a file of a private folder, as the
// lookup reads it from the logbook folder.
#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_check.h"
#include "logbook/roadside_table.h"
#include "text/cp932.h"
#include "text/text_utils.h"

namespace {

using namespace tarnwick;

// The folder lives as long as the process; the table file and the folder go at its exit. In
// memory where the machine has /dev/shm: on a disk file system every truncation of the table
// waits for a write-back, which made that most of the time of a run.
char folderPath[] = "/dev/shm/tarnwick-roadside-XXXXXX";
char tablePath[sizeof folderPath + 16];

void RemoveFolder() {
  std::remove(tablePath);
  rmdir(folderPath);
}

const std::string& Folder() {
  static const std::string folder = [] {
    if (mkdtemp(folderPath) == nullptr) {
      std::snprintf(folderPath, sizeof folderPath, "/tmp/tarnwick-road-XXXXXX");
      if (mkdtemp(folderPath) == nullptr) std::abort();
    }
    std::snprintf(tablePath, sizeof tablePath, "%s/michinoeki.txt", folderPath);
    std::atexit(RemoveFolder);
    return std::string(folderPath) + "/";
  }();
  return folder;
}

bool ValidUtf8(std::string_view text) {
  std::string rebuilt;
  for (size_t pos = 0; pos < text.size();) {
    const char32_t codePoint = NextCodePoint(text, pos);
    if (codePoint == 0xFFFD) return false;
    AppendUtf8(rebuilt, codePoint);
  }
  return rebuilt == text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  const std::string code = ThroughCp932(provider.ConsumeRandomLengthString(24));
  const std::string table = provider.ConsumeRemainingBytesAsString();
  {
    std::ofstream file(Folder() + "michinoeki.txt", std::ios::binary | std::ios::trunc);
    file.write(table.data(), static_cast<std::streamsize>(table.size()));
  }
  RoadsideTables tables;
  tables.Load({Folder(), "", ""});
  FUZZ_CHECK(tables.HasTable(1) && !tables.HasTable(2));

  const RoadsideStation station = tables.Lookup(code, 1);
  for (const std::string* text : {&station.stationText, &station.hamlogCode, &station.fourth}) {
    FUZZ_CHECK(ValidUtf8(*text));
  }
  // A field stops after 255 characters of CP932 as the table's lead bytes cut it; a lead byte with
  // no trail byte after it reads back as two characters ("?" and the byte after it).
  constexpr size_t kMostCharacters = 2 * 255;
  FUZZ_CHECK(CharacterCount(station.hamlogCode) <= kMostCharacters);
  FUZZ_CHECK(CharacterCount(station.fourth) <= kMostCharacters);
  FUZZ_CHECK(CharacterCount(station.stationText) <= std::max(2 * kMostCharacters + 1, CharacterCount(code)));
  if (Trim(code).empty()) FUZZ_CHECK(station.stationText.empty() && station.hamlogCode.empty());
  FUZZ_CHECK(tables.Lookup(code, 2).stationText == Trim(code));
  return 0;
}
