/*
 * Checks an IniFile from parsing to disk: values are looked up without regard to letter case,
 * changed in memory and saved with the untouched lines kept byte for byte. Values go in and come
 * out as UTF-8 while the file text is CP932, so expected files are either converted or spelled out
 * as bytes. Long texts are escaped before a write and unescaped after a read, and that read needs
 * a higher length limit than the usual one. Parsing, number and quoting rules are tried on texts
 * in memory; cases that save, or that load a missing or damaged file, work in a temporary folder.
 */
#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "settings/ini_escapes.h"
#include "text/cp932.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

// Opened in binary so that CR LF and the CP932 bytes are compared exactly as they lie on disk.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The build must define TARNWICK_FIXTURES_DIR. A test that saves first copies the fixture into its
// own folder.
fs::path Fixture(const char* name) { return fs::path(TARNWICK_FIXTURES_DIR) / "app" / name; }

// GoogleTest builds a new fixture object for each test, so no test sees the files of another.
class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so the pattern must be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/tarnwick-ini-XXXXXX";
    folder_ = mkdtemp(pattern);
  }
  void TearDown() override {
    std::error_code ignored;
    // Rights are given back first, since a folder without write permission could not be emptied.
    // Errors go into a variable so that the cleanup cannot throw.
    fs::permissions(folder_, fs::perms::owner_all, ignored);
    fs::remove_all(folder_, ignored);
  }
  fs::path folder_;
};

TEST(IniFile, ReadsValuesByTheProfileRules) {
  IniFile ini(
      "[Mail]\r\n"
      "  Subj =  \" TARNWICK V3 \"  \r\n"
      "Name= 'quoted' \r\n"
      "Half=\"open\r\n"
      "Mixed=\"a'\r\n"
      "Empty=\r\n"
      "[MAIL]\r\n"
      "Later=second section of the same name is never read\r\n"
      "[Other]\r\n"
      "subj=other section\n");
  // The blanks outside the quotes go first and then the one pair of quotes, so the blanks inside
  // survive.
  EXPECT_EQ(ini.Read("mail", "SUBJ"), " TARNWICK V3 ");
  EXPECT_EQ(ini.Read("Mail", "Name"), "quoted");
  // Quotes are removed only as a matching pair, so a lone or a mixed one belongs to the value.
  EXPECT_EQ(ini.Read("Mail", "Half"), "\"open");
  EXPECT_EQ(ini.Read("Mail", "Mixed"), "\"a'");
  EXPECT_EQ(ini.Read("Mail", "Empty"), "");
  // [MAIL] equals [Mail] when case is ignored, and only the first of the two is searched.
  EXPECT_EQ(ini.Read("Mail", "Later"), std::nullopt);
  EXPECT_EQ(ini.Read("Other", "Subj"), "other section");
  EXPECT_EQ(ini.Read("Missing", "Subj"), std::nullopt);
  EXPECT_EQ(ini.ReadString("Mail", "Missing", "dflt"), "dflt");
}

TEST(IniFile, NumbersAndFlags) {
  IniFile ini(
      "[Window]\r\nColor_1=0x0000FF\r\nColor_2=0xFF000005\r\nLeft=-73\r\nTop=12abc\r\nWidth=99999999999\r\n"
      "Height= 0x\r\nBig=2147483647\r\nSmall=-2147483648\r\nConfig=2\r\nOff=0\r\nWord=yes\r\n"
      "Beyond64=-9223372036854775808\r\nAll64=-18446744073709551615\r\n");
  EXPECT_EQ(ini.ReadInt("Window", "Color_1", 7), 255);
  // Hexadecimal fills all 32 bits and is then taken as signed: 0xFF000005 is 4278190085, less
  // 4294967296 gives -16777211.
  EXPECT_EQ(ini.ReadInt("Window", "Color_2", 7), -16777211);
  EXPECT_EQ(ini.ReadInt("Window", "Left", 7), -73);
  // Text after the digits rejects the whole number, so the default 7 comes back and not 12. The
  // decimal number beyond 32 bits and the "0x" without digits end the same way.
  EXPECT_EQ(ini.ReadInt("Window", "Top", 7), 7);
  EXPECT_EQ(ini.ReadInt("Window", "Width", 7), 7);
  EXPECT_EQ(ini.ReadInt("Window", "Height", 7), 7);
  EXPECT_EQ(ini.ReadInt("Window", "Big", 7), 2147483647);
  EXPECT_EQ(ini.ReadInt("Window", "Small", 7), -2147483648);
  // Beyond 64 bits: 2^63 was negated before its range was checked (fuzz/ini_file_fuzz, UBSan).
  EXPECT_EQ(ini.ReadInt("Window", "Beyond64", 7), 7);
  // This is -(2^64 - 1). Negated within 64 bits it would wrap to 1, which looks like an ordinary
  // value, so the range has to be checked before the sign is applied.
  EXPECT_EQ(ini.ReadInt("Window", "All64", 7), 7);
  EXPECT_TRUE(ini.ReadBool("Window", "Config", false));
  EXPECT_FALSE(ini.ReadBool("Window", "Off", true));
  EXPECT_TRUE(ini.ReadBool("Window", "Word", true));
  EXPECT_FALSE(ini.ReadBool("Window", "Missing", false));
}

TEST(IniFile, OrdinaryValuesAreCutAt2047BytesWithoutSplittingACharacter) {
  std::string longValue(2046, 'a');
  longValue += "東京";
  // Each of the two kanji takes two bytes in CP932, so the value is 2050 bytes long. Byte 2047 is
  // the first half of a character, which is dropped whole and leaves 2046.
  IniFile ini(Utf8ToCp932("[Mail]\r\nBody=" + longValue + "\r\n"));
  EXPECT_EQ(*ini.Read("Mail", "Body"), std::string(2046, 'a'));
  // No value can be as long as the file that holds it, so this limit reads it uncut.
  EXPECT_EQ(*ini.Read("Mail", "Body", ini.FileLength() - 1), longValue);
}

TEST(IniFile, WritesReplaceInPlaceAppendToSectionOrAddSection) {
  IniFile ini(
      "; comment kept\r\n"
      "[Inet]\r\n"
      "TimeSel=0\r\n"
      "Unknown=\x95\x5C\r\n"  // "表" with a backslash trail byte, from a later version
      "\r\n"
      "[Alert]\n"
      "Alert=1");
  // The key is found in spite of its case, and its line is rewritten with the caller's spelling.
  // The section header keeps its own.
  ini.WriteInt("INET", "timesel", 4);
  // A new key goes after the last filled line of its section, ahead of the blank line that
  // separates it from the next.
  ini.Write("Inet", "Url1", "https://example.org/?a=b");
  // This was the last line and had no line end. It gains CR LF when replaced, so the next key can
  // follow it, while the bare LF after [Alert] stays.
  ini.WriteBool("Alert", "Alert", false);
  ini.WriteQuoted("Mail", "Subj", " TARNWICK V3");
  // Lines added above a section move it: later writes and reads still find each key once.
  ini.Write("Inet", "Url2", "u2");
  ini.Write("Alert", "Sound", "s");
  ini.Write("Inet", "Url1", "u1");
  EXPECT_EQ(ini.Read("Alert", "Alert"), "0");
  EXPECT_EQ(ini.Read("Inet", "Url2"), "u2");
  EXPECT_EQ(ini.Serialize(),
            "; comment kept\r\n"
            "[Inet]\r\n"
            "timesel=4\r\n"
            "Unknown=\x95\x5C\r\n"
            "Url1=u1\r\n"
            "Url2=u2\r\n"
            "\r\n"
            "[Alert]\n"
            "Alert=0\r\n"
            "Sound=s\r\n"
            "[Mail]\r\n"
            "Subj=\" TARNWICK V3\"\r\n");
}

TEST(IniFile, ALineBreakInAValueCannotStartANewKey) {
  IniFile ini;
  // CR and LF become one blank each, hence the two blanks in the value read back.
  ini.Write("Inet", "Url1", "http://x/\r\nChkURL1=1");
  EXPECT_EQ(ini.Read("Inet", "ChkURL1"), std::nullopt);
  EXPECT_EQ(ini.Read("Inet", "Url1"), "http://x/  ChkURL1=1");
}

// Texts are quoted exactly where the plain form would read back changed, so a file of ordinary
// values stays as older versions wrote it. "ソ" (83 5C) and "～" (81 60) end in a backslash and a
// backquote byte; reading works on characters, so those never count as quotes or escapes.
TEST(IniFile, TextsAreQuotedOnlyWhereReadingWouldChangeThem) {
  // Each pair is the value and its stored form. Quotes are added for a blank or TAB at either end
  // and for a value that already wears a matching pair. Reading strips one pair only, so ""Name""
  // comes back as "Name" with its own quotes.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"https://example.org/?a=b", "https://example.org/?a=b"},
      {"a \"quoted\" word", "a \"quoted\" word"},
      {"\"open", "\"open"},
      {"'", "'"},
      {"\"", "\""},
      {"\"mixed'", "\"mixed'"},
      {"", ""},
      {"ソ", "ソ"},
      {"表示\\", "表示\\"},
      {"～'", "～'"},
      {"<td> ", "\"<td> \""},
      {" leading", "\" leading\""},
      {"\tTAB", "\"\tTAB\""},
      {"   ", "\"   \""},
      {"\"Name\"", "\"\"Name\"\""},
      {"'single'", "\"'single'\""},
      {"''", "\"''\""},
      {"\"ソ\"", "\"\"ソ\"\""},
      {" 能\\ ", "\" 能\\ \""},
  };
  for (const auto& [value, stored] : cases) {
    SCOPED_TRACE(value);
    IniFile ini;
    ini.WriteText("Http", "Start", value);
    EXPECT_EQ(ini.Serialize(), Utf8ToCp932("[Http]\r\nStart=" + stored + "\r\n"));
    // Parsing the written text afresh shows that the stored form really reads back, which the
    // comparison of bytes alone does not.
    EXPECT_EQ(IniFile(ini.Serialize()).Read("Http", "Start"), value);
  }
}

// The fixture holds "ソ" (83 5C) before typed escapes and before a plain "n": unescaping the raw
// bytes would take its trail byte for a backslash.
TEST(IniFile, EscapedTextsOfAShiftJisFileReadAsCharacters) {
  IniFile ini = IniFile::Load(Fixture("escapes.ini"));
  ASSERT_TRUE(ini.Exists());
  size_t limit = ini.FileLength() - 1;
  EXPECT_EQ(UnescapeLongText(*ini.Read("Http", "List", limit), LongTextKind::Template),
            "<pre>\r\n$#01 ソ\n\"quoted\"");
  EXPECT_EQ(UnescapeLongText(*ini.Read("List3", "List", limit), LongTextKind::List),
            "  JA1ABC ソn\nJA2XYZ CW\r\n  ");
  // The log keeps two things apart: escapes the user typed stay as backslash and letter, while a
  // stored line break becomes a real one.
  EXPECT_EQ(UnescapeLog(*ini.Read("Inet", "Log", limit)), "_1__ JA1ABC 7025 CW \\r\\n\"x\"\r\n_2__ ソ\\n");
  EXPECT_EQ(ini.Read("mail", "Subj"), " TARNWICK V3 ");
}

TEST_F(TempFolder, SavingKeepsUnknownLinesByteForByte) {
  fs::path path = folder_ / "tarnwick.ini";
  fs::copy_file(Fixture("escapes.ini"), path);
  std::string before = ReadBytes(path);
  IniFile ini = IniFile::Load(path);
  // The quotes are put on by hand here. Without them the blanks at both ends of the list would be
  // trimmed at the next read.
  ini.Write("List3", "List", "\"" + EscapeLongText(UnescapeLongText(*ini.Read("List3", "List", ini.FileLength() - 1),
                                                                    LongTextKind::List),
                                                   LongTextKind::List) + "\"");
  ini.Save(path);
  std::string after = ReadBytes(path);
  // Everything ahead of the rewritten section must match byte for byte.
  EXPECT_EQ(after.substr(0, before.find("[List3]")), before.substr(0, before.find("[List3]")));
  EXPECT_NE(after.find("Unknown=keep me \x95\x5C\x8E\xA6\r\n"), std::string::npos);
  IniFile reread = IniFile::Load(path);
  EXPECT_EQ(UnescapeLongText(*reread.Read("List3", "List", reread.FileLength() - 1), LongTextKind::List),
            "  JA1ABC ソn\nJA2XYZ CW\r\n  ");
  EXPECT_EQ(fs::directory_iterator(folder_)->path(), path);  // no temporary file left behind
}

TEST_F(TempFolder, MissingAndMalformedFilesGiveDefaults) {
  IniFile missing = IniFile::Load(folder_ / "none.ini");
  EXPECT_FALSE(missing.Exists());
  EXPECT_EQ(missing.ReadInt("Inet", "TimeSel", 0), 0);

  fs::path garbage = folder_ / "garbage.ini";
  // The length is passed because the zero byte at the start would end a C string at once. The
  // bytes also include a key without a name, an empty section name and a lead byte without its
  // trail byte.
  std::ofstream(garbage, std::ios::binary) << std::string("\x00\xFF\x81[Inet\r\n=\r\n[]\r\nTimeSel\x81=3\r\n", 28);
  IniFile ini = IniFile::Load(garbage);
  EXPECT_TRUE(ini.Exists());
  EXPECT_EQ(ini.ReadInt("Inet", "TimeSel", 0), 0);
  ini.WriteInt("Inet", "TimeSel", 3);
  EXPECT_EQ(ini.ReadInt("Inet", "TimeSel", 0), 3);
}

// A folder standing where the file should be makes the final rename fail even for root.
TEST_F(TempFolder, AFailedSaveRaisesTheErrorAndLeavesNothingBehind) {
  fs::path path = folder_ / "tarnwick.ini";
  fs::create_directory(path);
  std::ofstream(path / "inside", std::ios::binary) << "kept";
  IniFile ini;
  ini.WriteInt("Inet", "TimeSel", 5);
  try {
    ini.Save(path);
    // FAIL records the failure and returns without throwing, so the handler below cannot mistake
    // it for the expected error.
    FAIL() << "the save should have failed";
  } catch (const IniWriteError& error) {
    EXPECT_EQ(std::string(error.what()), path.string() + " に書き込めません");
  }
  EXPECT_EQ(ReadBytes(path / "inside"), "kept");
  // The one entry is the blocking folder, so the temporary file of the failed save is gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

// A read-only settings file is the user's word: the save fails with the message the window
// shows, and the file keeps its content. Behind a link, the link's target is written.
TEST_F(TempFolder, ASaveRefusesAReadOnlyFileAndWritesThroughALink) {
  fs::path path = folder_ / "tarnwick.ini";
  std::ofstream(path, std::ios::binary) << "[Inet]\r\nTimeSel=2\r\n";
  // The relative target is resolved from the folder of the link, not from the working directory.
  fs::create_symlink("tarnwick.ini", folder_ / "link.ini");
  IniFile ini = IniFile::Load(folder_ / "link.ini");
  ini.WriteInt("Inet", "TimeSel", 5);
  ini.Save(folder_ / "link.ini");
  // A rename onto the link itself would have replaced it with a plain file and left the target at
  // 2.
  EXPECT_TRUE(fs::is_symlink(folder_ / "link.ini"));
  EXPECT_EQ(ReadBytes(path), "[Inet]\r\nTimeSel=5\r\n");

  // On POSIX a rename over a read-only file succeeds when its folder is writable, so the refusal
  // has to come from looking at the file's own permissions.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ini.WriteInt("Inet", "TimeSel", 3);
  try {
    ini.Save(path);
    FAIL() << "the save should have failed";
  } catch (const IniWriteError& error) {
    EXPECT_EQ(std::string(error.what()), path.string() + " に書き込めません");
  }
  EXPECT_EQ(ReadBytes(path), "[Inet]\r\nTimeSel=5\r\n");
}

TEST_F(TempFolder, ASaveIntoAMissingFolderRaisesTheError) {
  fs::path path = folder_ / "no-such-folder" / "tarnwick.ini";
  IniFile ini;
  ini.WriteInt("Inet", "TimeSel", 5);
  // Save does not create the missing folder.
  EXPECT_THROW(ini.Save(path), IniWriteError);
}

}  // namespace
}  // namespace tarnwick
