// Roadside-station tables: which file a list's folder gives, when it is read again, and how a
// code finds its record in the CP932 bytes.
#include "logbook/roadside_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "text/cp932.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

// Going through char8_t makes the path constructor read the bytes as UTF-8, whatever narrow
// encoding the platform uses for file names.
fs::path PathOf(const std::string& utf8) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

// A fresh logbook folder with a Japanese name, removed at the end.
class Folder {
 public:
  // root_ is declared before path_ and so is initialised first, which path_ relies on. The unique
  // name is on the root; the Japanese folder below it has the same name in each object.
  Folder()
      : root_(fs::temp_directory_path() / ("tarnwick-roadside-" + std::to_string(getpid()) + "-" + std::to_string(next_++))),
        path_(root_ / PathOf("ハムログ")) {
    fs::create_directories(path_);
  }
  // Removes the root, not just path_, so the unique parent goes too. The error_code overload keeps
  // a failed removal from throwing out of a destructor.
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  fs::path File(const std::string& name) const { return path_ / PathOf(name); }
  // Writes the text as the logging program keeps it, in CP932.
  void Write(const std::string& name, const std::string& utf8) const { WriteBytes(name, Utf8ToCp932(utf8)); }
  // Binary mode keeps "\r\n" and the CP932 bytes as given, and truncation lets a test rewrite a
  // file under the same path.
  void WriteBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream(File(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  // UTF-8 with a closing separator, the form in which the tests hand a folder to Load.
  std::string Text() const {
    const std::u8string text = path_.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size()) + "/";
  }

 private:
  static inline int next_ = 0;
  fs::path root_;
  fs::path path_;
};

constexpr const char* kMcsv = "道の駅.mcsv";
constexpr const char* kTxt = "michinoeki.txt";

TEST(RoadsideTables, TheFolderGivesTheMcsvFileBeforeTheTextFile) {
  struct Case {
    const char* name;
    std::vector<const char*> files;
    const char* chosen;  // nullptr: no table
  };
  const Case cases[] = {
      {"both", {kMcsv, kTxt}, kMcsv},
      {"text file only", {kTxt}, kTxt},
      {"neither", {}, nullptr},
      {"another name", {"道の駅.csv"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    // Each file carries its own name in the second field, so the station text found later shows
    // which of the two was read.
    for (const char* file : c.files) folder.Write(file, std::string("0001岡山県-01,") + file + ",33001,x\r\n");
    RoadsideTables tables;
    // The three folders belong to lists 1, 2 and 3 in that order; an empty one gives its list no
    // table.
    tables.Load({"", folder.Text(), ""});
    EXPECT_FALSE(tables.HasTable(1));
    EXPECT_FALSE(tables.HasTable(3));
    if (c.chosen == nullptr) {
      EXPECT_FALSE(tables.HasTable(2));
      EXPECT_TRUE(tables.TablePath(2).empty());
      // Without a table the code itself comes back as the station text, so a caller has something
      // to show.
      EXPECT_EQ(tables.Lookup("岡山県-01", 2).stationText, "岡山県-01");
    } else {
      EXPECT_TRUE(tables.HasTable(2));
      EXPECT_EQ(tables.TablePath(2), folder.File(c.chosen));
      EXPECT_EQ(tables.Lookup("岡山県-01", 2).stationText, std::string("0001岡山県-01,") + c.chosen);
    }
  }
}

// The search finds the code's bytes and steps back four, the length of a number such as "0001", to
// reach the record's start. Fields are then split at commas from there.
TEST(RoadsideTables, ACodeFindsTheRecordThatStartsFourBytesBeforeIt) {
  auto repeat = [](const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
  };
  struct Case {
    const char* name;
    std::string table;  // UTF-8, written as CP932
    std::string code;
    // The first two fields joined by a comma, or the code itself when no record is found or the
    // first field is empty.
    std::string stationText;
    // The third field; empty when no record is found or the record ends before it.
    std::string hamlogCode;
    std::string fourth;
  };
  // Two cases traced: "山県-01" first matches inside "0001岡山県-01" at byte 6, so the record starts at
  // byte 2 and reads "01岡山県-01". The later record numbered 0002 is not reached, because the first
  // acceptable match wins. With 300 characters in the second field, 255 stay there, the other 45
  // become the third field and "33001" moves to the fourth.
  const Case cases[] = {
      {"a record, fields trimmed",
       "\r\n0001岡山県-01, 道の駅 あいおい白龍城 , 33001 ,x \r\n0002岡山県-02,次,33002,y\r\n", " 岡山県-01\t",
       "0001岡山県-01, 道の駅 あいおい白龍城", "33001", "x"},
      {"no such code", "\r\n0001岡山県-01,白龍城,33001,x\r\n", "岡山県-99", "岡山県-99", "", ""},
      {"code too near the start for a record", "\r\n岡山県-01,白龍城,33001,x\r\n", "岡山県-01", "岡山県-01", "", ""},
      {"record at the first byte, no line end", "0001岡山県-01,白龍城,33001,x", "岡山県-01", "0001岡山県-01,白龍城",
       "33001", "x"},
      {"empty first field gives the code", "\r\n,ABC岡山県-02,33002,x\r\n", "岡山県-02", "岡山県-02", "33002", "x"},
      {"tail of a longer code in an earlier record", "0001岡山県-01,A,33001,a\r\n0002山県-01,B,99999,b\r\n", "山県-01",
       "01岡山県-01,A", "33001", "a"},
      {"a shorter code skips a longer one", "0001岡山県-10,十,33010,t\r\n0002岡山県-1,一,33001,o\r\n", "岡山県-1",
       "0002岡山県-1,一", "33001", "o"},
      // "ア" is 83 41: its trail byte reads as "A" but starts no character.
      {"a match inside a double-byte character", "0000ア-1,wrong,bad,z\r\n0001A-1,right,good,w\r\n", "A-1",
       "0001A-1,right", "good", "w"},
      // Four bytes before the code fall on the trail byte of "あ"; the record starts at "い".
      {"record start moved to a character boundary", "\r\nあいX岡山県-05,五,33005,f\r\n", "岡山県-05",
       "いX岡山県-05,五", "33005", "f"},
      {"a line end stops the record", "0003岡山県-3\r\nNEXT,x,y,z\r\n", "岡山県-3", "0003岡山県-3,", "", ""},
      {"code at the end of the table", "\r\n0004岡山県-4", "岡山県-4", "0004岡山県-4,", "", ""},
      {"a field is cut at 255 characters", "0001岡山県-01," + repeat("あ", 300) + ",33001,x\r\n", "岡山県-01",
       "0001岡山県-01," + repeat("あ", 255), repeat("あ", 45), "33001"},
      {"a field of 255 characters keeps its comma", "0001岡山県-02," + repeat("あ", 255) + ",33002,y\r\n", "岡山県-02",
       "0001岡山県-02," + repeat("あ", 255), "33002", "y"},
      {"blank code", "\r\n0001岡山県-01,白龍城,33001,x\r\n", " \t", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    folder.Write(kTxt, c.table);
    RoadsideTables tables;
    tables.Load({folder.Text(), "", ""});
    // Asserted so that a case expecting only the code back cannot pass merely because the file was
    // not loaded.
    ASSERT_TRUE(tables.HasTable(1));
    const RoadsideStation station = tables.Lookup(c.code, 1);
    EXPECT_EQ(station.stationText, c.stationText);
    EXPECT_EQ(station.hamlogCode, c.hamlogCode);
    EXPECT_EQ(station.fourth, c.fourth);
  }
}

TEST(RoadsideTables, ListsOutsideOneToThreeOrWithoutATableGiveTheCode) {
  Folder folder;
  folder.Write(kMcsv, "0001岡山県-01,白龍城,33001,x\r\n");
  RoadsideTables tables;
  tables.Load({folder.Text(), "", folder.Text()});
  // List 3 finding its record shows that the file is good, so the failures below come from the
  // list number alone. List 2 is in range but has an empty folder.
  EXPECT_EQ(tables.Lookup("岡山県-01", 3).hamlogCode, "33001");
  for (const int list : {0, 2, 4, -1}) {
    SCOPED_TRACE(list);
    EXPECT_FALSE(tables.HasTable(list));
    EXPECT_TRUE(tables.TablePath(list).empty());
    // The blanks around the code are trimmed even when there is no table to search.
    const RoadsideStation station = tables.Lookup(" 岡山県-01 ", list);
    EXPECT_EQ(station.stationText, "岡山県-01");
    EXPECT_EQ(station.hamlogCode, "");
    EXPECT_EQ(station.fourth, "");
  }
}

TEST(RoadsideTables, FilesThatAreNoTableLeaveTheListWithoutOneOrFindNothing) {
  // Over the limit, or not readable as a file: no table, and the other name is not tried.
  for (const bool directory : {false, true}) {
    SCOPED_TRACE(directory ? "directory" : "over the limit");
    Folder folder;
    // A good text file lies beside the bad one, so falling back to it would show up as a table.
    folder.Write(kTxt, "0001岡山県-01,白龍城,33001,x\r\n");
    if (directory) {
      fs::create_directory(folder.File(kMcsv));
    } else {
      folder.Write(kMcsv, "");
      // Resizing needs an existing file, hence the empty write before it. The growth is filled
      // with zero bytes and ends one byte past the limit.
      fs::resize_file(folder.File(kMcsv), kRoadsideTableByteLimit + 1);
    }
    RoadsideTables tables;
    tables.Load({folder.Text(), "", ""});
    EXPECT_FALSE(tables.HasTable(1));
    EXPECT_TRUE(tables.TablePath(1).empty());
    EXPECT_EQ(tables.Lookup("岡山県-01", 1).stationText, "岡山県-01");
  }

  // At the limit, empty, or in another encoding: read, and a Japanese code finds nothing.
  struct Case {
    const char* name;
    // Written unconverted through WriteBytes, so the UTF-8 case really holds UTF-8 on disk.
    std::string bytes;
    std::uintmax_t size;  // 0: as written
  };
  const Case cases[] = {
      {"at the limit", "", kRoadsideTableByteLimit},
      {"zero bytes", "", 0},
      {"UTF-8", "0001岡山県-01,道の駅 あいおい白龍城,33001,x\r\n0002ア-1,b,c,d", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    folder.WriteBytes(kMcsv, c.bytes);
    if (c.size != 0) fs::resize_file(folder.File(kMcsv), c.size);
    RoadsideTables tables;
    tables.Load({"", "", folder.Text()});
    // HasTable tells that a file was read, not that it holds a record: zero bytes are enough.
    EXPECT_TRUE(tables.HasTable(3));
    for (const char* code : {"岡山県-01", "ア-1", "白龍城"}) {
      const RoadsideStation station = tables.Lookup(code, 3);
      // The code is searched for as CP932 bytes, which differ from the UTF-8 bytes of the same
      // characters, so even the file that spells the code out gives no match.
      EXPECT_EQ(station.stationText, code);
      EXPECT_EQ(station.hamlogCode, "");
    }
  }
}

// Each file has a different word in its second field, so a lookup tells which reading of which
// file the table holds.
TEST(RoadsideTables, ATableIsReadAgainOnlyWhenItsPathChangesOrAfterRelease) {
  Folder first;
  Folder second;
  first.Write(kTxt, "0001岡山県-01,初め,33001,x\r\n");
  second.Write(kTxt, "0001岡山県-01,二番,33001,x\r\n");
  RoadsideTables tables;
  tables.Load({first.Text(), first.Text(), ""});
  EXPECT_EQ(tables.Lookup("岡山県-01", 2).stationText, "0001岡山県-01,初め");

  // Same path: the table stays as it was read.
  first.Write(kTxt, "0001岡山県-01,書き換え,33001,x\r\n");
  // The file on disk now says 書き換え, yet both lists keep 初め: a changed content under an unchanged
  // path is not noticed.
  tables.Load({first.Text(), first.Text(), ""});
  EXPECT_EQ(tables.Lookup("岡山県-01", 1).stationText, "0001岡山県-01,初め");
  EXPECT_EQ(tables.Lookup("岡山県-01", 2).stationText, "0001岡山県-01,初め");

  // Another folder for list 2, and a preferred file appearing for list 1: both read anew.
  first.Write(kMcsv, "0001岡山県-01,新しい,33001,x\r\n");
  // What counts is the path of the chosen file, not the folder: list 1 keeps its folder, but the
  // new mcsv file now comes first and changes the path.
  tables.Load({first.Text(), second.Text(), ""});
  EXPECT_EQ(tables.TablePath(1), first.File(kMcsv));
  EXPECT_EQ(tables.Lookup("岡山県-01", 1).stationText, "0001岡山県-01,新しい");
  EXPECT_EQ(tables.Lookup("岡山県-01", 2).stationText, "0001岡山県-01,二番");

  // A folder taken away drops its table.
  tables.Load({first.Text(), "", ""});
  // An emptied folder clears only its own list; list 1 stays loaded.
  EXPECT_FALSE(tables.HasTable(2));
  EXPECT_TRUE(tables.HasTable(1));

  // Release forgets the paths too, so the same folder is read again.
  tables.Release();
  for (const int list : {1, 2, 3}) {
    EXPECT_FALSE(tables.HasTable(list));
    EXPECT_TRUE(tables.TablePath(list).empty());
    EXPECT_EQ(tables.Lookup("岡山県-01", list).stationText, "岡山県-01");
  }
  // With the mcsv file gone the choice falls to the text file again, and the rewrite that the
  // second Load passed over is now read.
  fs::remove(first.File(kMcsv));
  tables.Load({first.Text(), "", ""});
  EXPECT_EQ(tables.Lookup("岡山県-01", 1).stationText, "0001岡山県-01,書き換え");
}

}  // namespace
}  // namespace tarnwick
