// The stand-in for the logbook program's library, as the first-QSO check's tests rely on it: its
// exports in each variant, the records it writes into the caller's area, and its trace.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The exports test looks up each of these names with dlsym in all three variants, so an export
// added to or dropped from the library has to be matched here.
constexpr const char* kEntryPoints[] = {
    "GetThdllVersion", "THW_idxrmv", "FreqPCheck", "Wget_bit", "Wput_bit", "ChosonCheck", "Get_lupdate",
    "THW_zap", "T_Open", "T_Puts", "T_GetDbs", "T_Gets", "JStrStr", "DateTimeSort", "MasterSort",
    "CopyFromMAS", "dbf_rcount", "dbf_recno", "dbf_write2", "DB_append", "dbf_write", "dbf_packwk",
    "dbf_create", "dbf_open", "dbf_close", "dbf_read", "dbf_delete", "dbf_rsize", "THW_read", "THW_readv",
    "THW_skip", "THW_seek", "THW_top", "THW_btm", "THW_update", "THW_append", "THW_flush", "Idx_ReadKey",
    "idx_open", "idx_close", "idx_search", "idx_next", "idx_back", "idx_top", "idx_bottom", "MakeIndex",
    "QSL_Rcv", "QSL_Send", "StrToLong", "HamlogOpen", "HamlogClose", "Han2ZenStr", "SetDbsShare",
    "isPortable", "DbsDbrOpen", "DbsDbrClose", "DbsDbrRead",
};
static_assert(std::size(kEntryPoints) == 57);

// The highest field the tests read is the number at 1753, which ends at byte 1757, so every offset
// used below lies well inside the area.
constexpr std::size_t kAreaSize = 3927;

// One variant of the library, loaded for the length of a test.
class Library {
 public:
  // RTLD_LOCAL keeps a variant's symbols out of the global scope, which matters because the
  // variants export the same names. When the load fails the handle stays null and Loaded() tells
  // the test.
  explicit Library(const std::string& variant)
      : handle_(dlopen((std::string(TARNWICK_TEST_HAMLOG_DIR) + "/" + variant + "/hamlog50.dll").c_str(),
                       RTLD_NOW | RTLD_LOCAL)) {}
  // After dlclose, function pointers taken from this library must no longer be called.
  ~Library() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  // A copy would hold the same handle and close it a second time.
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  void* Symbol(const char* name) const { return dlsym(handle_, name); }
  // The cast is unchecked: Function must match the export's real signature, and a missing export
  // comes back as null.
  template <typename Function>
  Function* Get(const char* name) const {
    return reinterpret_cast<Function*>(Symbol(name));
  }

 private:
  void* handle_;
};

// The seven entry points the check calls.
struct Hamlog {
  // Only the addresses are kept, not the library, so the Library must outlive this object.
  explicit Hamlog(const Library& library)
      : version(library.Get<int32_t()>("GetThdllVersion")),
        share(library.Get<int32_t(int32_t)>("SetDbsShare")),
        open(library.Get<int32_t(int32_t, void*, const char*, int32_t)>("HamlogOpen")),
        seek(library.Get<int32_t(void*, const char*, int32_t)>("THW_seek")),
        skip(library.Get<int32_t(void*, int32_t, int32_t)>("THW_skip")),
        freq(library.Get<int32_t(const char*)>("FreqPCheck")),
        close(library.Get<int32_t(void*, int32_t)>("HamlogClose")) {}
  int32_t (*version)();
  int32_t (*share)(int32_t);
  int32_t (*open)(int32_t, void*, const char*, int32_t);
  int32_t (*seek)(void*, const char*, int32_t);
  int32_t (*skip)(void*, int32_t, int32_t);
  int32_t (*freq)(const char*);
  int32_t (*close)(void*, int32_t);
};

// A record as the caller reads it back from the area.
struct Record {
  std::string call;
  std::string code;
  // nullopt stands for address 0 in the area, which is distinct from the address of an empty text.
  std::optional<std::string> frequency, mode, remarks1, remarks2;
  int32_t number = 0;
  bool operator==(const Record&) const = default;
};

// GoogleTest uses this to print records when a comparison fails. Texts are quoted so that an empty
// one ('') can be told from a missing one (null).
std::ostream& operator<<(std::ostream& out, const Record& r) {
  const auto text = [](const std::optional<std::string>& t) { return t ? "'" + *t + "'" : std::string("null"); };
  return out << r.call << " " << r.code << " " << text(r.frequency) << " " << text(r.mode) << " "
             << text(r.remarks1) << " " << text(r.remarks2) << " #" << r.number;
}

// The area holds a 32-bit address at an offset that need not be aligned (825, for example), hence
// memcpy and then widening to pointer size. The text itself belongs to the library and is released
// on close or on the next open, so it is copied out here.
std::optional<std::string> TextAt(const std::vector<char>& area, std::size_t offset) {
  uint32_t address;
  std::memcpy(&address, area.data() + offset, 4);
  if (address == 0) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(static_cast<uintptr_t>(address)));
}

// Must agree with the offsets the library writes. strnlen bounds both rooms because a full one has
// no terminator: 37 X's in the call would otherwise run on into the code at offset 37.
Record ReadArea(const std::vector<char>& area) {
  Record record;
  record.call = std::string(area.data(), strnlen(area.data(), 37));
  record.code = std::string(area.data() + 37, strnlen(area.data() + 37, 788));
  record.frequency = TextAt(area, 825);
  record.mode = TextAt(area, 829);
  record.remarks1 = TextAt(area, 841);
  record.remarks2 = TextAt(area, 845);
  std::memcpy(&record.number, area.data() + 1753, 4);
  return record;
}

class FixtureHamlog : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep tests that run at the same time out of each
    // other's folders.
    folder_ = fs::temp_directory_path() /
              ("tarnwick-hamlog-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // A fatal failure in SetUp keeps the test body from running, so its null function pointers are
    // never called.
    ASSERT_TRUE(library_.Loaded()) << dlerror();
  }
  // The variable belongs to the whole process, so it is cleared here even when a test ends early;
  // later tests would otherwise go on tracing.
  void TearDown() override {
    ::unsetenv("TARNWICK_TEST_HAMLOG_TRACE");
    fs::remove_all(folder_);
  }

  // Binary mode keeps LF and CRLF exactly as given. The temporary stream closes at the end of the
  // statement, so the content is in the file before the library opens it.
  void Write(const std::string& file, const std::string& content) {
    std::ofstream(folder_ / file, std::ios::binary) << content;
  }
  // The name goes without its extension; the library appends ".hdb" itself.
  std::string Name() const { return (folder_ / "HAMLOG").string(); }

  fs::path folder_;
  // Declared before hamlog_, which takes its pointers from it; members are built in this order and
  // destroyed in reverse.
  Library library_{"current"};
  Hamlog hamlog_{library_};
  std::vector<char> area_ = std::vector<char>(kAreaSize, 0);
};

TEST(FixtureHamlogExports, EachVariantHasItsExportsAndVersion) {
  struct Case {
    const char* variant;
    int32_t version;
    const char* missing;
  } cases[] = {
      {"current", 0x50300, nullptr},
      {"old", 0x502FF, nullptr},
      {"incomplete", 0x50300, "isPortable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    Library library(c.variant);
    ASSERT_TRUE(library.Loaded()) << dlerror();
    for (const char* name : kEntryPoints) {
      const bool missing = c.missing != nullptr && std::strcmp(name, c.missing) == 0;
      // Checks both directions: the named export must be absent, and all others must be present.
      EXPECT_EQ(library.Symbol(name) == nullptr, missing) << name;
    }
    EXPECT_EQ(library.Get<int32_t()>("GetThdllVersion")(), c.version);
  }
}

// Covers the parser's cases in one file: a comment line, an empty line, a CRLF ending, a negative
// number, CP932 bytes, and a last line with neither its trailing fields nor a newline.
const std::string kLog =
    "# call\tcode\tfrequency\tmode\tremarks1\tremarks2\tnumber\n"
    "JA1ABC\t1001\t7.025\tCW\t\x93\xfa\x96\x7b\trem2\t12\n"
    "\n"
    "7J1AAA\t0101\t14.074\tFT8\t\t\t-3\r\n"
    "JA1ABC\t0900\t21.0\tSSB\tsecond\t\t40\n"
    "JH1XYZ\t2001\t50.1\tFM";

const Record kJa1abc12{"JA1ABC", "1001", "7.025", "CW", "\x93\xfa\x96\x7b", "rem2", 12};
const Record k7j1aaa{"7J1AAA", "0101", "14.074", "FT8", "", "", -3};
const Record kJa1abc40{"JA1ABC", "0900", "21.0", "SSB", "second", "", 40};
// The fields missing from the file read back as empty texts and 0, not as null.
const Record kJh1xyz{"JH1XYZ", "2001", "50.1", "FM", "", "", 0};

// Seeks `key` in `index`, then skips to the end: the records met, in order.
std::vector<Record> Walk(const Hamlog& hamlog, std::vector<char>& area, const char* key, int32_t index) {
  std::vector<Record> met;
  if (hamlog.seek(area.data(), key, index) != 0) return met;
  met.push_back(ReadArea(area));
  // The guard ends the walk after 100 skips, so a skip that never reports the end fails the
  // comparison instead of hanging the test.
  for (int guard = 0; guard < 100 && hamlog.skip(area.data(), 1, index) == 0; ++guard) met.push_back(ReadArea(area));
  return met;
}

TEST_F(FixtureHamlog, SeeksAndSkipsThroughEitherIndex) {
  Write("HAMLOG.hdb", kLog);
  ASSERT_EQ(hamlog_.open(0, area_.data(), Name().c_str(), 1), 0);

  // A seek lands on the first key not less than the wanted one. By code the order is 0101, 0900,
  // 1001, 2001, so "1000" starts at 1001 and meets two records. Index 15 does not exist, so its
  // seek fails and nothing is met.
  struct Case {
    const char* key;
    int32_t index;
    std::vector<Record> met;
  } cases[] = {
      {"JA1", 16, {kJa1abc12, kJa1abc40, kJh1xyz}},  // equal calls keep the file's order
      {"JA1ABC", 16, {kJa1abc12, kJa1abc40, kJh1xyz}},
      {"", 16, {k7j1aaa, kJa1abc12, kJa1abc40, kJh1xyz}},
      {"1000", 17, {kJa1abc12, kJh1xyz}},
      {"0", 17, {k7j1aaa, kJa1abc40, kJa1abc12, kJh1xyz}},
      {"ZZ", 16, {}},
      {"JA1ABC", 15, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " in " + std::to_string(c.index));
    EXPECT_EQ(Walk(hamlog_, area_, c.key, c.index), c.met);
  }

  // A seek or skip that finds nothing leaves the area as it was.
  ASSERT_EQ(hamlog_.seek(area_.data(), "JH1", 16), 0);
  const std::vector<char> before = area_;
  EXPECT_EQ(hamlog_.skip(area_.data(), 1, 16), 1);
  EXPECT_EQ(hamlog_.seek(area_.data(), "ZZ", 16), 1);
  EXPECT_EQ(area_, before);

  EXPECT_EQ(hamlog_.close(area_.data(), 0), 0);
  // Closing drops the records, so a seek that succeeded before now returns 1.
  EXPECT_EQ(hamlog_.seek(area_.data(), "JA1", 16), 1);
}

TEST_F(FixtureHamlog, WritesFullRoomsAndNullTexts) {
  Write("HAMLOG.hdb",
        "<full>\t<full>\t<null>\t<null>\t<null>\t<null>\t7\n"
        "ZZ1A\t1\t7.0\t<null>\tr1\t\t8\n");
  ASSERT_EQ(hamlog_.open(0, area_.data(), Name().c_str(), 1), 0);

  // The empty key finds the first record by call, which is the full one, since 'X' sorts before
  // the 'Z' of ZZ1A.
  ASSERT_EQ(hamlog_.seek(area_.data(), "", 16), 0);
  EXPECT_EQ(std::string(area_.data(), 37), std::string(37, 'X'));
  EXPECT_EQ(std::string(area_.data() + 37, 788), std::string(788, 'X'));
  EXPECT_EQ(ReadArea(area_).frequency, std::nullopt);
  EXPECT_EQ(ReadArea(area_).mode, std::nullopt);
  EXPECT_EQ(ReadArea(area_).remarks1, std::nullopt);
  EXPECT_EQ(ReadArea(area_).remarks2, std::nullopt);

  // The next record clears what the full one left in the rooms.
  ASSERT_EQ(hamlog_.skip(area_.data(), 1, 16), 0);
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(ReadArea(area_), (Record{"ZZ1A", "1", "7.0", std::nullopt, "r1", "", 8}));
  EXPECT_EQ(std::string(area_.data(), 37), std::string("ZZ1A") + std::string(33, '\0'));
  EXPECT_EQ(std::string(area_.data() + 37, 788), std::string("1") + std::string(787, '\0'));

  // The full code sorts as its X's.
  EXPECT_EQ(hamlog_.seek(area_.data(), "X", 17), 0);
  EXPECT_EQ(area_[37], 'X');
  EXPECT_EQ(hamlog_.seek(area_.data(), "Y", 17), 1);
  hamlog_.close(area_.data(), 0);
}

TEST_F(FixtureHamlog, OpensOnlyAReadableDatabase) {
  struct Case {
    const char* file;
    const char* content;
    int32_t opened;
  } cases[] = {
      {nullptr, nullptr, 1},
      {"hamlog.hdb", "JA1ABC\t1\n", 0},
      {"HAMLOG.hdb", "#fail-open\nJA1ABC\t1\n", 1},
      {"HAMLOG.hdb", "#fail-open\r\nJA1ABC\t1\n", 1},
      {"HAMLOG.hdb", "# fail-open\nJA1ABC\t1\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content == nullptr ? "no file" : c.content);
    // Both spellings go, because the library falls back to the lower-case name and would open a
    // file left by the previous case.
    fs::remove(folder_ / "HAMLOG.hdb");
    fs::remove(folder_ / "hamlog.hdb");
    if (c.file != nullptr) Write(c.file, c.content);
    EXPECT_EQ(hamlog_.open(0, area_.data(), Name().c_str(), 1), c.opened);
    // Success is 0 for both calls and each file that opens holds a record, so the seek must return
    // the same value as the open.
    EXPECT_EQ(hamlog_.seek(area_.data(), "", 16), c.opened);
    hamlog_.close(area_.data(), 0);
  }
}

TEST_F(FixtureHamlog, FindsTheBandOfAFrequency) {
  // Band limits are inclusive: 7.3 is still band 3 while 7.31 is 0. Text after the number is
  // ignored, so "14.074 MHz" gives 5, and input without a leading number gives 0.
  struct Case {
    const char* mhz;
    int32_t band;
  } cases[] = {
      {"1.8", 1},    {"3.8", 2},     {"7.025", 3},  {"7.3", 3},     {"7.31", 0},   {"10.15", 4}, {"14.074", 5},
      {"18.1", 6},   {"21.45", 7},   {"24.9", 8},   {"29.7", 9},    {"50.1", 10},  {"145", 11},  {"433.0", 12},
      {"1295", 13},  {"0.475", 0},   {"", 0},       {"abc", 0},     {"14.074 MHz", 5},
  };
  for (const Case& c : cases) EXPECT_EQ(hamlog_.freq(c.mhz), c.band) << c.mhz;
}

TEST_F(FixtureHamlog, TracesEachCall) {
  const fs::path trace = folder_ / "trace.txt";
  ::setenv("TARNWICK_TEST_HAMLOG_TRACE", trace.c_str(), 1);
  Write("HAMLOG.hdb", kLog);
  hamlog_.version();
  hamlog_.share(1);
  hamlog_.open(0, area_.data(), Name().c_str(), 1);
  hamlog_.seek(area_.data(), "JH1XYZ", 16);
  // JH1XYZ is the last record by call, so this skip fails, and the trace shows the index but not
  // the count.
  hamlog_.skip(area_.data(), 1, 16);
  // Strings compare as unsigned bytes, so 0x93 is above every digit and no code reaches this key.
  // The trace must carry the raw bytes unchanged.
  hamlog_.seek(area_.data(), "\x93\xfa", 17);
  hamlog_.freq("7.025");
  hamlog_.close(area_.data(), 0);
  // Neither NONE.hdb nor none.hdb exists, so the failed open is traced with result 1.
  hamlog_.open(0, area_.data(), (folder_ / "NONE").c_str(), 1);

  std::ifstream in(trace, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::vector<std::string> expected = {
      "version",
      "share 1",
      "open " + Name() + " -> 0",
      "seek JH1XYZ 16 -> 0",
      "skip 16 -> 1",
      "seek \x93\xfa 17 -> 1",
      "freq 7.025 -> 3",
      "close",
      "open " + (folder_ / "NONE").string() + " -> 1",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
