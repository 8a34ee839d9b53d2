#include "logbook/roadside_table.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>

#include "text/cp932.h"
#include "text/text_utils.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTableFile = "道の駅.mcsv";
constexpr std::string_view kFallbackTableFile = "michinoeki.txt";

// The record begins this many bytes before its code.
constexpr std::size_t kRecordLead = 4;
constexpr std::size_t kFieldCount = 4;
constexpr std::size_t kFieldCharacterLimit = 255;

fs::path PathOfUtf8(const std::string& utf8) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

// The file the folder's table is read from, or an empty path.
fs::path ChooseTablePath(const std::string& folder) {
  if (folder.empty()) return {};
  for (const std::string_view name : {kTableFile, kFallbackTableFile}) {
    fs::path candidate = PathOfUtf8(folder + std::string(name));
    std::error_code failed;
    if (fs::exists(candidate, failed)) return candidate;
  }
  return {};
}

// The whole file, or nothing when it cannot be read or is over the limit. Read in pieces up to the
// limit, so a file that grows after its size was taken is refused as well.
std::optional<std::string> ReadTableFile(const fs::path& path) {
  std::error_code failed;
  const std::uintmax_t size = fs::file_size(path, failed);
  if (failed || size > kRoadsideTableByteLimit) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(size));
  char piece[64 * 1024];
  while (file.read(piece, sizeof piece) || file.gcount() > 0) {
    bytes.append(piece, static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > kRoadsideTableByteLimit) return std::nullopt;
  }
  if (file.bad()) return std::nullopt;
  return bytes;
}

std::size_t CharacterBytes(unsigned char byte) { return IsCp932LeadByte(byte) ? 2 : 1; }

bool EndsField(char byte) { return byte == ',' || byte == '\r' || byte == '\n'; }

// The first place `code` stands as a whole code: on a character boundary (found by walking from
// the table's first byte, so a trail byte is never taken for a character) and followed by a field
// or line end. A code may be the tail of a longer one; only its end is checked.
std::optional<std::size_t> FindCode(std::string_view table, std::string_view code) {
  std::size_t boundary = 0;
  for (std::size_t from = 0;;) {
    const std::size_t at = table.find(code, from);
    if (at == std::string_view::npos) return std::nullopt;
    while (boundary < at) boundary += CharacterBytes(static_cast<unsigned char>(table[boundary]));
    const std::size_t end = at + code.size();
    if (boundary == at && (end == table.size() || EndsField(table[end]))) return at;
    from = at + 1;
  }
}

// The first character boundary at or after `offset`.
std::size_t BoundaryFrom(std::string_view table, std::size_t offset) {
  std::size_t boundary = 0;
  while (boundary < offset) boundary += CharacterBytes(static_cast<unsigned char>(table[boundary]));
  return boundary;
}

// Reads the record's fields from `start`. A field ends at a field or line end or after its
// character limit; only a comma is passed over, so the fields after a line end stay empty.
std::array<std::string_view, kFieldCount> ReadFields(std::string_view table, std::size_t start) {
  std::array<std::string_view, kFieldCount> fields;
  std::size_t at = start;
  for (std::string_view& field : fields) {
    const std::size_t begin = at;
    for (std::size_t characters = 0; at < table.size() && characters < kFieldCharacterLimit && !EndsField(table[at]);
         ++characters) {
      at = std::min(table.size(), at + CharacterBytes(static_cast<unsigned char>(table[at])));
    }
    field = table.substr(begin, at - begin);
    if (at < table.size() && table[at] == ',') ++at;
  }
  return fields;
}

std::string ToText(std::string_view cp932) { return Cp932ToUtf8(Trim(cp932)); }

}  // namespace

void RoadsideTables::Load(const std::array<std::string, 3>& folders) {
  for (std::size_t index = 0; index < tables_.size(); ++index) {
    Table& table = tables_[index];
    try {
      const fs::path path = ChooseTablePath(folders[index]);
      if (path == table.path) continue;
      table = Table{};
      if (path.empty()) continue;
      if (std::optional<std::string> bytes = ReadTableFile(path)) {
        table.bytes = std::move(*bytes);
        table.path = path;
      }
    } catch (...) {
      // A table that could not be read is no table; the spot pass goes on without it.
      table = Table{};
    }
  }
}

void RoadsideTables::Release() {
  for (Table& table : tables_) table = Table{};
}

const RoadsideTables::Table* RoadsideTables::TableOf(int list) const {
  if (list < 1 || list > static_cast<int>(tables_.size())) return nullptr;
  const Table& table = tables_[static_cast<std::size_t>(list - 1)];
  return table.path.empty() ? nullptr : &table;
}

bool RoadsideTables::HasTable(int list) const { return TableOf(list) != nullptr; }

fs::path RoadsideTables::TablePath(int list) const {
  const Table* table = TableOf(list);
  return table ? table->path : fs::path();
}

RoadsideStation RoadsideTables::Lookup(std::string_view codeUtf8, int list) const {
  RoadsideStation station;
  try {
    const std::string_view code = Trim(codeUtf8);
    std::array<std::string_view, kFieldCount> fields;
    const Table* table = TableOf(list);
    if (table && !code.empty()) {
      const std::string codeCp932 = Utf8ToCp932(code);
      const std::string_view bytes = table->bytes;
      const std::optional<std::size_t> at = FindCode(bytes, codeCp932);
      if (at && *at >= kRecordLead) fields = ReadFields(bytes, BoundaryFrom(bytes, *at - kRecordLead));
    }
    station.stationText = fields[0].empty() ? std::string(code)
                                            : ToText(std::string(fields[0]) + "," + std::string(fields[1]));
    station.hamlogCode = ToText(fields[2]);
    station.fourth = ToText(fields[3]);
  } catch (...) {
    // Only memory can run out here; the spot then goes on with its code as the text.
    station = RoadsideStation{};
    try {
      station.stationText = std::string(Trim(codeUtf8));
    } catch (...) {
    }
  }
  return station;
}

}  // namespace tarnwick
