// The three files that make a logbook folder, and the message for those missing.
#include "logbook/logbook_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

// A scratch directory for one test object, made on construction and removed with all it holds on
// destruction. The process id in its name keeps test programs running side by side apart, and the
// counter keeps the objects within one program apart.
class Folder {
 public:
  Folder() : path_(fs::temp_directory_path() / ("tarnwick-logbook-" + std::to_string(getpid()) + "-" + std::to_string(next_++))) {
    fs::create_directories(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  // The stream is a temporary that closes at the end of the statement, so the file is on disk
  // before a check looks for it.
  void Add(const std::string& name) { std::ofstream(path_ / name) << "x"; }
  std::string Text() const { return path_.string() + "/"; }
  const fs::path& Path() const { return path_; }

 private:
  static inline int next_ = 0;
  fs::path path_;
};

TEST(LogbookFolder, AFolderNeedsItsThreeFilesAndTheMessageNamesTheMissingOnes) {
  struct Case {
    std::vector<std::string> files;
    bool complete;
    const char* message;
  };
  // The message is its heading plus one indented line per missing file, in the fixed order hdb,
  // mst, dll. With nothing missing the heading still comes back, so callers must ask Complete()
  // first. Names match whatever their case, but only whole: "hamlog.hdb.bak" does not stand in for
  // the database.
  const Case cases[] = {
      {{"hamlog.hdb", "hamlog.mst", "hamlog50.dll"}, true, "以下のファイルが不足しています     \n"},
      {{"Hamlog.HDB", "HAMLOG.MST", "Hamlog50.dll"}, true, "以下のファイルが不足しています     \n"},
      {{"hamlog.hdb", "hamlog50.dll"}, false, "以下のファイルが不足しています     \n\n       Hamlog.mst"},
      {{},
       false,
       "以下のファイルが不足しています     \n\n       Hamlog.hdb\n       Hamlog.mst\n       Hamlog50.dll"},
      {{"hamlog.hdb.bak", "hamlog.mst", "hamlog50.dll"}, false, "以下のファイルが不足しています     \n\n       Hamlog.hdb"},
  };
  for (const Case& c : cases) {
    Folder folder;
    for (const std::string& file : c.files) folder.Add(file);
    const LogbookFolderFiles files = CheckFolderFiles(folder.Text());
    EXPECT_EQ(files.Complete(), c.complete) << c.message;
    EXPECT_EQ(MissingFilesMessage(files), c.message);
  }
  // A folder named "hamlog.hdb" is no database; no folder at all holds nothing.
  Folder folder;
  fs::create_directory(folder.Path() / "hamlog.hdb");
  EXPECT_FALSE(CheckFolderFiles(folder.Text()).database);
  EXPECT_FALSE(CheckFolderFiles("").database);
  EXPECT_FALSE(CheckFolderFiles(folder.Text() + "missing/").master);
}

}  // namespace
}  // namespace tarnwick
