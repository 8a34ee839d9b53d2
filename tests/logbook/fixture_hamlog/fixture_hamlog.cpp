// A stand-in for the logbook program's library, for the tests of the first-QSO check. It exports
// the 57 entry points the caller binds, and the seven it calls serve a small database read from a
// text file of our own ("<logbook folder>/HAMLOG.hdb"):
//   one record per line (LF or CRLF), empty lines and lines starting with '#' skipped; a first
//   line of exactly "#fail-open" makes the open fail. Fields are TAB-separated:
//     call, code, frequency, mode, remarks1, remarks2, number
//   missing trailing fields are empty, the number is decimal (empty: 0). A call or code of
//   "<full>" fills its whole room with 'X' and no terminator; a frequency, mode or remarks of
//   "<null>" is written as address 0. The bytes are copied as they are (CP932 in the tests).
// Index 16 orders the records by call, 17 by code; ties keep the file's order.
//
// Built three times: as it is; with TARNWICK_HAMLOG_VERSION=0x502FF (too old for the caller);
// with TARNWICK_HAMLOG_WITHOUT_IS_PORTABLE (an export missing).
//
// TARNWICK_TEST_HAMLOG_TRACE, when set, names a file that gets one line per call of the seven.
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/calling_convention.h"

#ifndef TARNWICK_HAMLOG_VERSION
#define TARNWICK_HAMLOG_VERSION 0x50300
#endif

#if defined(_WIN32)
#define HAMLOG_EXPORT extern "C" __declspec(dllexport)
#else
#define HAMLOG_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// The entry points the caller binds but never calls.
#define HAMLOG_UNUSED_ENTRY(name) \
  HAMLOG_EXPORT int32_t TARNWICK_WINAPI name(void) { return 0; }

namespace {

// The record area's layout, as the caller reads it.
constexpr std::size_t kCallOffset = 0;
constexpr std::size_t kCallRoom = 37;
constexpr std::size_t kCodeOffset = 37;
constexpr std::size_t kCodeRoom = 788;
constexpr std::size_t kFrequencyOffset = 825;
constexpr std::size_t kModeOffset = 829;
constexpr std::size_t kRemarks1Offset = 841;
constexpr std::size_t kRemarks2Offset = 845;
constexpr std::size_t kNumberOffset = 1753;

constexpr int32_t kIndexByCall = 16;
constexpr int32_t kIndexByCode = 17;

constexpr std::string_view kFull = "<full>";
constexpr std::string_view kNull = "<null>";

// One text of a record: its place in the text region, or none for "<null>".
struct Text {
  bool null = false;
  std::size_t offset = 0;
};

struct Record {
  std::string call;  // "<full>" kept as the 37 X's it writes, so that it sorts as written
  bool callFull = false;
  std::string code;
  bool codeFull = false;
  Text texts[4];  // frequency, mode, remarks1, remarks2
  int32_t number = 0;
};

struct Position {
  int32_t index = 0;
  std::size_t at = 0;
};

struct Database {
  bool open = false;
  std::vector<Record> records;
  std::vector<std::size_t> byCall;
  std::vector<std::size_t> byCode;
  char* region = nullptr;  // the texts, at addresses that fit in 32 bits
  std::size_t regionSize = 0;
  std::map<const void*, Position> positions;
};

std::mutex gMutex;
Database gDatabase;

void Trace(const std::string& line) {
  const char* file = std::getenv("TARNWICK_TEST_HAMLOG_TRACE");
  if (file == nullptr || *file == '\0') return;
  if (std::FILE* out = std::fopen(file, "ab")) {
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    std::fclose(out);
  }
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return content.str();
}

// "<folder>/HAMLOG" → "<folder>/HAMLOG.hdb", or the same with the file name lower-cased.
std::optional<std::string> ReadDatabaseFile(const std::string& name) {
  if (auto content = ReadFile(name + ".hdb")) return content;
  const std::size_t slash = name.find_last_of("/\\");
  std::string lower = name;
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  for (std::size_t i = start; i < lower.size(); ++i) {
    if (lower[i] >= 'A' && lower[i] <= 'Z') lower[i] = static_cast<char>(lower[i] - 'A' + 'a');
  }
  return ReadFile(lower + ".hdb");
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

int32_t ParseNumber(std::string_view field) {
  int32_t number = 0;
  std::from_chars(field.data(), field.data() + field.size(), number);
  return number;
}

// The record texts live where a 32-bit address reaches them: the low 4 GB of the process (every
// address of a 32-bit one).
void* AllocateLow(std::size_t size) {
#ifdef _WIN32
  if (sizeof(void*) == 4) return VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  for (std::uintptr_t at = 0x10000000; at < 0xF0000000; at += 0x10000) {
    if (void* region = VirtualAlloc(reinterpret_cast<void*>(at), size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE)) {
      return region;
    }
  }
  return nullptr;
#else
  int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#ifdef MAP_32BIT
  flags |= MAP_32BIT;
#endif
  void* region = mmap(nullptr, size, PROT_READ | PROT_WRITE, flags, -1, 0);
  return region == MAP_FAILED ? nullptr : region;
#endif
}

void FreeLow(void* region, std::size_t size) {
#ifdef _WIN32
  (void)size;
  VirtualFree(region, 0, MEM_RELEASE);
#else
  munmap(region, size);
#endif
}

void Unmap(Database& db) {
  if (db.region != nullptr) FreeLow(db.region, db.regionSize);
  db.region = nullptr;
  db.regionSize = 0;
}

// Parses the file into `db`, with the texts copied into a fresh region. False when it cannot.
bool Load(const std::string& content, Database& db) {
  std::vector<std::string_view> lines = Split(content, '\n');
  for (auto& line : lines) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  }
  if (!lines.empty() && lines.front() == "#fail-open") return false;

  std::vector<std::vector<std::string_view>> rows;
  std::size_t textBytes = 0;
  for (const auto line : lines) {
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string_view> fields = Split(line, '\t');
    fields.resize(7);
    for (std::size_t i = 2; i < 6; ++i) textBytes += fields[i].size() + 1;
    rows.push_back(std::move(fields));
  }

  db.regionSize = std::max<std::size_t>(textBytes, 1);
  void* region = AllocateLow(db.regionSize);
  if (region == nullptr) {
    db.regionSize = 0;
    return false;
  }
  db.region = static_cast<char*>(region);

  std::size_t used = 0;
  for (const auto& fields : rows) {
    Record record;
    record.callFull = fields[0] == kFull;
    record.call = record.callFull ? std::string(kCallRoom, 'X') : std::string(fields[0]);
    record.codeFull = fields[1] == kFull;
    record.code = record.codeFull ? std::string(kCodeRoom, 'X') : std::string(fields[1]);
    for (std::size_t i = 0; i < 4; ++i) {
      const std::string_view text = fields[2 + i];
      if (text == kNull) {
        record.texts[i].null = true;
        continue;
      }
      record.texts[i].offset = used;
      if (!text.empty()) std::memcpy(db.region + used, text.data(), text.size());
      db.region[used + text.size()] = '\0';
      used += text.size() + 1;
    }
    record.number = ParseNumber(fields[6]);
    db.records.push_back(std::move(record));
  }

  const auto order = [&db](auto key) {
    std::vector<std::size_t> positions(db.records.size());
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
    std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
      return key(db.records[a]) < key(db.records[b]);
    });
    return positions;
  };
  db.byCall = order([](const Record& r) -> const std::string& { return r.call; });
  db.byCode = order([](const Record& r) -> const std::string& { return r.code; });
  db.open = true;
  return true;
}

void Close(Database& db) {
  Unmap(db);
  db = Database{};
}

const std::vector<std::size_t>* Order(const Database& db, int32_t index) {
  if (index == kIndexByCall) return &db.byCall;
  if (index == kIndexByCode) return &db.byCode;
  return nullptr;
}

// Copies `text` into a room of `room` bytes, zero-terminated, or fills the room when `full`.
void WriteText(unsigned char* area, std::size_t offset, std::size_t room, const std::string& text, bool full) {
  if (full) {
    std::memset(area + offset, 'X', room);
    return;
  }
  std::memcpy(area + offset, text.data(), std::min(text.size(), room - 1));
}

void WriteAddress(unsigned char* area, std::size_t offset, const char* text) {
  const auto address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(text));
  std::memcpy(area + offset, &address, sizeof address);
}

void WriteRecord(const Database& db, const Record& record, void* areaPointer) {
  auto* area = static_cast<unsigned char*>(areaPointer);
  std::memset(area, 0, kCodeOffset + kCodeRoom);
  WriteText(area, kCallOffset, kCallRoom, record.call, record.callFull);
  WriteText(area, kCodeOffset, kCodeRoom, record.code, record.codeFull);
  const std::size_t offsets[4] = {kFrequencyOffset, kModeOffset, kRemarks1Offset, kRemarks2Offset};
  for (std::size_t i = 0; i < 4; ++i) {
    const Text& text = record.texts[i];
    WriteAddress(area, offsets[i], text.null ? nullptr : db.region + text.offset);
  }
  std::memcpy(area + kNumberOffset, &record.number, sizeof record.number);
}

int32_t Seek(void* area, const char* key, int32_t index) {
  std::lock_guard lock(gMutex);
  Database& db = gDatabase;
  const std::vector<std::size_t>* order = Order(db, index);
  if (!db.open || order == nullptr || area == nullptr) return 1;
  const std::string wanted = key == nullptr ? std::string() : std::string(key);
  const auto keyOf = [&](std::size_t record) -> const std::string& {
    return index == kIndexByCall ? db.records[record].call : db.records[record].code;
  };
  const auto found = std::find_if(order->begin(), order->end(),
      [&](std::size_t record) { return keyOf(record).compare(wanted) >= 0; });
  if (found == order->end()) return 1;
  WriteRecord(db, db.records[*found], area);
  db.positions[area] = Position{index, static_cast<std::size_t>(found - order->begin())};
  return 0;
}

int32_t Skip(void* area, int32_t count, int32_t index) {
  std::lock_guard lock(gMutex);
  Database& db = gDatabase;
  const std::vector<std::size_t>* order = Order(db, index);
  if (!db.open || order == nullptr) return 1;
  const auto remembered = db.positions.find(area);
  if (remembered == db.positions.end()) return 1;
  std::size_t at = remembered->second.at;
  if (remembered->second.index != index) {
    // Moving in the other index starts from the same record's place there.
    const std::size_t record = (*Order(db, remembered->second.index))[at];
    at = static_cast<std::size_t>(std::find(order->begin(), order->end(), record) - order->begin());
  }
  const auto target = static_cast<long long>(at) + count;
  if (target < 0 || target >= static_cast<long long>(order->size())) return 1;
  WriteRecord(db, db.records[(*order)[static_cast<std::size_t>(target)]], area);
  remembered->second = Position{index, static_cast<std::size_t>(target)};
  return 0;
}

int32_t Band(const char* mhz) {
  if (mhz == nullptr) return 0;
  std::string_view text(mhz);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  double value = 0;
  // from_chars, not strtod: the caller's process may have set a locale whose decimal point is ','.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return 0;
  struct Range {
    double low, high;
    int32_t band;
  };
  static constexpr Range kBands[] = {
      {1.8, 2.0, 1},       {3.5, 3.8, 2},     {7.0, 7.3, 3},     {10.1, 10.15, 4}, {14.0, 14.35, 5},
      {18.068, 18.168, 6}, {21.0, 21.45, 7},  {24.89, 24.99, 8}, {28.0, 29.7, 9},  {50, 54, 10},
      {144, 146, 11},      {430, 440, 12},    {1200, 1300, 13},
  };
  for (const Range& range : kBands) {
    if (value >= range.low && value <= range.high) return range.band;
  }
  return 0;
}

}  // namespace

HAMLOG_EXPORT int32_t TARNWICK_WINAPI GetThdllVersion(void) {
  Trace("version");
  return TARNWICK_HAMLOG_VERSION;
}

HAMLOG_EXPORT int32_t TARNWICK_WINAPI SetDbsShare(int32_t share) {
  Trace("share " + std::to_string(share));
  return 0;
}

HAMLOG_EXPORT int32_t TARNWICK_WINAPI HamlogOpen(int32_t mode, void* area, const char* name, int32_t flag) {
  (void)mode;
  (void)area;
  (void)flag;
  const std::string path = name == nullptr ? std::string() : std::string(name);
  int32_t result = 1;
  {
    std::lock_guard lock(gMutex);
    Close(gDatabase);
    if (const auto content = ReadDatabaseFile(path)) {
      if (Load(*content, gDatabase)) {
        result = 0;
      } else {
        Close(gDatabase);
      }
    }
  }
  Trace("open " + path + " -> " + std::to_string(result));
  return result;
}

HAMLOG_EXPORT int32_t TARNWICK_WINAPI THW_seek(void* area, const char* key, int32_t index) {
  const int32_t result = Seek(area, key, index);
  Trace("seek " + std::string(key == nullptr ? "" : key) + " " + std::to_string(index) + " -> " +
        std::to_string(result));
  return result;
}

HAMLOG_EXPORT int32_t TARNWICK_WINAPI THW_skip(void* area, int32_t count, int32_t index) {
  const int32_t result = Skip(area, count, index);
  Trace("skip " + std::to_string(index) + " -> " + std::to_string(result));
  return result;
}

HAMLOG_EXPORT int32_t TARNWICK_WINAPI FreqPCheck(const char* mhz) {
  const int32_t band = Band(mhz);
  Trace("freq " + std::string(mhz == nullptr ? "" : mhz) + " -> " + std::to_string(band));
  return band;
}

HAMLOG_EXPORT int32_t TARNWICK_WINAPI HamlogClose(void* area, int32_t flag) {
  (void)area;
  (void)flag;
  {
    std::lock_guard lock(gMutex);
    Close(gDatabase);
  }
  Trace("close");
  return 0;
}

HAMLOG_UNUSED_ENTRY(THW_idxrmv)
HAMLOG_UNUSED_ENTRY(Wget_bit)
HAMLOG_UNUSED_ENTRY(Wput_bit)
HAMLOG_UNUSED_ENTRY(ChosonCheck)
HAMLOG_UNUSED_ENTRY(Get_lupdate)
HAMLOG_UNUSED_ENTRY(THW_zap)
HAMLOG_UNUSED_ENTRY(T_Open)
HAMLOG_UNUSED_ENTRY(T_Puts)
HAMLOG_UNUSED_ENTRY(T_GetDbs)
HAMLOG_UNUSED_ENTRY(T_Gets)
HAMLOG_UNUSED_ENTRY(JStrStr)
HAMLOG_UNUSED_ENTRY(DateTimeSort)
HAMLOG_UNUSED_ENTRY(MasterSort)
HAMLOG_UNUSED_ENTRY(CopyFromMAS)
HAMLOG_UNUSED_ENTRY(dbf_rcount)
HAMLOG_UNUSED_ENTRY(dbf_recno)
HAMLOG_UNUSED_ENTRY(dbf_write2)
HAMLOG_UNUSED_ENTRY(DB_append)
HAMLOG_UNUSED_ENTRY(dbf_write)
HAMLOG_UNUSED_ENTRY(dbf_packwk)
HAMLOG_UNUSED_ENTRY(dbf_create)
HAMLOG_UNUSED_ENTRY(dbf_open)
HAMLOG_UNUSED_ENTRY(dbf_close)
HAMLOG_UNUSED_ENTRY(dbf_read)
HAMLOG_UNUSED_ENTRY(dbf_delete)
HAMLOG_UNUSED_ENTRY(dbf_rsize)
HAMLOG_UNUSED_ENTRY(THW_read)
HAMLOG_UNUSED_ENTRY(THW_readv)
HAMLOG_UNUSED_ENTRY(THW_top)
HAMLOG_UNUSED_ENTRY(THW_btm)
HAMLOG_UNUSED_ENTRY(THW_update)
HAMLOG_UNUSED_ENTRY(THW_append)
HAMLOG_UNUSED_ENTRY(THW_flush)
HAMLOG_UNUSED_ENTRY(Idx_ReadKey)
HAMLOG_UNUSED_ENTRY(idx_open)
HAMLOG_UNUSED_ENTRY(idx_close)
HAMLOG_UNUSED_ENTRY(idx_search)
HAMLOG_UNUSED_ENTRY(idx_next)
HAMLOG_UNUSED_ENTRY(idx_back)
HAMLOG_UNUSED_ENTRY(idx_top)
HAMLOG_UNUSED_ENTRY(idx_bottom)
HAMLOG_UNUSED_ENTRY(MakeIndex)
HAMLOG_UNUSED_ENTRY(QSL_Rcv)
HAMLOG_UNUSED_ENTRY(QSL_Send)
HAMLOG_UNUSED_ENTRY(StrToLong)
HAMLOG_UNUSED_ENTRY(Han2ZenStr)
#ifndef TARNWICK_HAMLOG_WITHOUT_IS_PORTABLE
HAMLOG_UNUSED_ENTRY(isPortable)
#endif
HAMLOG_UNUSED_ENTRY(DbsDbrOpen)
HAMLOG_UNUSED_ENTRY(DbsDbrClose)
HAMLOG_UNUSED_ENTRY(DbsDbrRead)
