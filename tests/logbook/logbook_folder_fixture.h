#pragma once
// A logbook folder for the tests of the first-QSO check: the three files the program looks for,
// the library copied from a variant of the stand-in (built under TARNWICK_TEST_HAMLOG_DIR), and a
// database of records the stand-in serves.
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "text/cp932.h"

namespace tarnwick::test {

// A logbook folder: the three files the program looks for, the library copied from a variant of the
// stand-in, and a database of TAB-separated records (call, code, frequency, mode, remarks1,
// remarks2, number), written in CP932.
class LogbookFolder {
 public:
  explicit LogbookFolder(const char* variant = "current") {
    std::filesystem::copy_file(std::filesystem::path(TARNWICK_TEST_HAMLOG_DIR) / variant / "hamlog50.dll", Path() / "hamlog50.dll");
    std::ofstream(Path() / "hamlog.mst");
    SetRecords({});
  }
  std::filesystem::path Path() const { return std::filesystem::path(folder_.path().toStdString()); }
  // The folder as the settings hold it: ending in a separator.
  std::string Text() const { return Path().string() + "/"; }
  void SetRecords(const std::vector<std::string>& records) {
    std::ofstream file(Path() / "hamlog.hdb", std::ios::binary | std::ios::trunc);
    for (const std::string& record : records) file << Utf8ToCp932(record) << "\r\n";
  }
  std::filesystem::path Library() const { return Path() / "hamlog50.dll"; }

 private:
  QTemporaryDir folder_;
};

}  // namespace tarnwick::test
