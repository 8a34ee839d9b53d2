#pragma once
// Roadside-station tables: a file in a list's logbook folder that maps the location code a
// roadside-station spot carries ("岡山県-01") to the text and code the logging program is given.
// The file is CP932 text and is searched as bytes, as the logging program's own files are: a
// record is found by where its code sits, not by parsing lines. The file is "道の駅.mcsv", or
// "michinoeki.txt" when that is missing.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tarnwick {

// A file larger than this is no roadside table; it is refused (the list gets no table).
inline constexpr std::uintmax_t kRoadsideTableByteLimit = 16 * 1024 * 1024;

struct RoadsideStation {
  std::string stationText;  // UTF-8
  std::string hamlogCode;   // UTF-8
  std::string fourth;       // UTF-8, read but used by no caller
};

class RoadsideTables {
 public:
  // LoadRoadsideTables: `folders[k]` is list k+1's logbook folder (UTF-8, ends with a separator;
  // empty: no table). A table already read from the same file is kept as it was read.
  void Load(const std::array<std::string, 3>& folders);
  // ReleaseRoadsideTables.
  void Release();
  // LookupRoadsideStation; `codeUtf8` as the spot carries it, `list` 1..3. Without a table or a
  // record the station text is the code itself.
  RoadsideStation Lookup(std::string_view codeUtf8, int list) const;
  bool HasTable(int list) const;
  std::filesystem::path TablePath(int list) const;  // empty when none

 private:
  struct Table {
    std::filesystem::path path;  // empty: no table
    std::string bytes;           // the file as read, CP932
  };
  const Table* TableOf(int list) const;

  std::array<Table, 3> tables_;
};

}  // namespace tarnwick
