// The ADIF reader on the format's hard cases, the first-QSO answers of an index built from a
// small log, and the reading of a log file whatever its path names.
#include "logbook/adif_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "text/cp932.h"

namespace tarnwick {
namespace {

// Every record as "NAME=data|NAME=data", names as written.
std::vector<std::string> Records(std::string_view file) {
  std::vector<std::string> records;
  // The callback runs once per record before ReadAdifRecords returns, so the vector it fills by
  // reference is complete at the return. Name and data are copied into strings, so nothing kept
  // here points into the input.
  ReadAdifRecords(file, [&](std::span<const AdifField> fields) {
    std::string record;
    for (const AdifField& field : fields) {
      // The bar goes in front of each field but the first. An empty data part still leaves "NAME="
      // in the record, which keeps a field of length 0 visible in the expected texts.
      if (!record.empty()) record += '|';
      record += std::string(field.name) + "=" + std::string(field.data);
    }
    records.push_back(record);
  });
  return records;
}

TEST(AdifReader, ReadsFieldsByTheirByteLengths) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> records;
  };
  // The length in a tag decides where its data ends, whatever the data looks like. In
  // "<COMMENT:9><EOR> hi!" the nine bytes are the five of "<EOR>", a blank and "hi!", so that
  // <EOR> ends no record. In "<CALL:5>K1ABC <EOR>" the blank is the sixth byte and is dropped as
  // text between fields. "<CALL:40>W1AW" has four bytes left and gives those four. Everything up
  // to <EOH> is dropped, its fields and the stray "<3" included.
  const std::vector<Case> cases = {
      {"plain records", "<CALL:6>JA1ABC<BAND:3>40m<EOR>\n<CALL:5>K1ABC <EOR>", {"CALL=JA1ABC|BAND=40m", "CALL=K1ABC"}},
      // "東京" is six bytes in UTF-8: the length counts bytes, so "<EOR" inside the data is data.
      {"multibyte data", "<QTH:6>東京<CALL:6>JA1ABC<EOR>", {"QTH=東京|CALL=JA1ABC"}},
      {"data that looks like a tag", "<COMMENT:9><EOR> hi!<CALL:4>W1AW<EOR>", {"COMMENT=<EOR> hi!|CALL=W1AW"}},
      {"a type after the length", "<CALL:6:S>JA1ABC<FREQ:5:N>7.025<eor>", {"CALL=JA1ABC|FREQ=7.025"}},
      {"the last record without its end", "<CALL:6>JA1ABC<EOR><CALL:4>W1AW\r\n", {"CALL=JA1ABC", "CALL=W1AW"}},
      {"a header with fields of its own",
       "Exported by a logger <3\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:4>test\r\n<EOH>\r\n<CALL:6>JA1ABC<EOR>",
       {"CALL=JA1ABC"}},
      {"tags in any letter case", "<eoh><Call:6>JA1ABC<eOr>", {"Call=JA1ABC"}},
      {"a length past the end is cut", "<CALL:6>JA1ABC<EOR><CALL:40>W1AW", {"CALL=JA1ABC", "CALL=W1AW"}},
      {"a field of length 0", "<CALL:6>JA1ABC<STATE:0><EOR>", {"CALL=JA1ABC|STATE="}},
      {"text with brackets between fields",
       "<CALL:6>JA1ABC <this is no field> <MODE:2>CW<EOR>",
       {"CALL=JA1ABC|MODE=CW"}},
      {"an unclosed tag at the end", "<CALL:6>JA1ABC<EOR><CALL:6", {"CALL=JA1ABC"}},
      {"empty records are none", "<EOR><EOR>", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Records(c.file), c.records) << c.what;
  }
}

TEST(AdifReader, TextIsUtf8OrElseCp932) {
  EXPECT_EQ(AdifText("東京都"), "東京都");
  // The first byte of "東" in CP932 is 93, which cannot begin a UTF-8 character, so the whole text
  // fails as UTF-8 and is read as CP932. The half-width "ｶﾞ" must come back as the two characters
  // it was, not joined into one.
  EXPECT_EQ(AdifText(Utf8ToCp932("東京都 ｶﾞ")), "東京都 ｶﾞ");
  EXPECT_EQ(AdifText("\xEF\xBF\xBD"), "\xEF\xBF\xBD");  // a real U+FFFD is valid UTF-8
}

TEST(AdifBands, ByNameOrFrequencyThroughTheBandPlan) {
  EXPECT_EQ(AdifBandOfName("40m"), AdifBandOfMegahertz(7.025));
  // Neither letter case nor blanks around the name may change the band found.
  EXPECT_EQ(AdifBandOfName("40M"), AdifBandOfName(" 40m "));
  EXPECT_EQ(AdifBandOfName("70cm"), AdifBandOfMegahertz(433.0));  // the plan's row starts at 430
  EXPECT_EQ(AdifBandOfName("160m"), AdifBandOfMegahertz(1.91));
  // Two names without a band would compare equal, so this difference also shows that at least one
  // of the two is known.
  EXPECT_NE(AdifBandOfName("20m"), AdifBandOfName("40m"));
  // Outside the plan, ADIF's own bands still tell apart.
  EXPECT_NE(AdifBandOfName("60m"), kAdifNoBand);
  // 5.357 MHz lies within ADIF's 60m. The check just above rules out that both sides are equal
  // merely because neither has a band.
  EXPECT_EQ(AdifBandOfName("60m"), AdifBandOfMegahertz(5.357));
  EXPECT_NE(AdifBandOfName("60m"), AdifBandOfName("630m"));
  // A band that is in neither table gives kAdifNoBand, by its name as by its frequency.
  EXPECT_EQ(AdifBandOfName("11m"), kAdifNoBand);
  EXPECT_EQ(AdifBandOfMegahertz(27.0), kAdifNoBand);
}

// A log written as a real export would be: a header, CP932 and UTF-8 data, FT4 as MFSK/FT4, a
// portable call, a contact without band, one with FREQ only.
const std::string kLog =
    "Test log\r\n<ADIF_VER:5>3.1.4<EOH>\r\n"
    "<CALL:6>JA1ABC<BAND:3>40m<MODE:2>CW<CNTY:6>100104<EOR>\r\n"
    "<call:8>JA2BBB/2<freq:6>14.025<mode:3>SSB<submode:3>USB<cnty:4>2001<eor>\r\n"
    "<CALL:6>JA3CCC<BAND:3>20M<MODE:4>MFSK<SUBMODE:3>FT4<EOR>\r\n"
    "<CALL:6>JA4DDD<MODE:2>FM<EOR>\r\n"
    "<CALL:6>JA5EEE<BAND:2>2m<MODE:2>FM<STATE:" +
    std::to_string(Utf8ToCp932("岡山").size()) + ">" + Utf8ToCp932("岡山") +
    "<EOR>\r\n"
    "<CALL:6>JA6FFF<BAND:3>15m<MODE:3>PSK<SUBMODE:5>PSK31<EOR>\r\n"
    "<CALL:6>JA7GGG<BAND:3>17m<MODE:3>FT8";  // the last record, cut off without its <EOR>

TEST(AdifIndex, HoldsEveryContactWithACallSign) {
  // kLog ends inside the JA7GGG record, so the appended text continues that record and closes it.
  // It adds no eighth contact, and the record then carries two BAND fields. Seven records with
  // seven different calls give 7 for both counts.
  const AdifLogIndex index = AdifLogIndex::Build(kLog + "<BAND:3>20m<EOR>", "CNTY");
  EXPECT_EQ(index.ContactCount(), 7u);
  EXPECT_EQ(index.CallCount(), 7u);
}

TEST(AdifIndex, AnswersTheListsConditions) {
  const AdifLogIndex index = AdifLogIndex::Build(kLog, "CNTY");
  // The log writes the field as STATE: the name of the code field is matched without regard to
  // letter case.
  const AdifLogIndex byState = AdifLogIndex::Build(kLog, "state");
  struct Case {
    const char* what;
    CurrentSpotFields spot;
    bool band, mode, code;
    bool firstQso;
    // Null stands for the index built with CNTY, so just the rows that look for the code in STATE
    // name an index.
    const AdifLogIndex* index = nullptr;
  };
  // The three switches after the spot are band, mode and code, and the last value is the expected
  // answer. A contact counts against the spot when it meets the conditions switched on. JA1ABC is
  // logged on 40m in CW: a spot on 7,025.0 in SSB with band and mode on is a first QSO, but on
  // 14,025.0 in CW with mode alone it is not. A contact with no band logged cannot meet the band
  // condition, while a spot without a code is not reported as first for its code.
  const std::vector<Case> cases = {
      {"never worked", {"JA9ZZZ", "7,010.0", "CW", ""}, false, false, false, true},
      {"worked, no conditions", {"JA1ABC", "14,025.0", "SSB", ""}, false, false, false, false},
      {"letter case of the call", {"ja1abc", "7,010.0", "CW", ""}, false, false, false, false},
      {"the spot's portable suffix", {"JA1ABC/P", "7,010.0", "CW", ""}, true, true, false, false},
      {"the log's portable suffix", {"JA2BBB", "14,200.0", "SSB", ""}, true, true, false, false},
      {"a longer call is another station", {"JA1ABCD", "7,010.0", "CW", ""}, false, false, false, true},
      {"same band, same mode", {"JA1ABC", "7,025.0", "CW", ""}, true, true, false, false},
      {"same band, other mode", {"JA1ABC", "7,025.0", "SSB", ""}, true, true, false, true},
      {"other band, same mode", {"JA1ABC", "14,025.0", "CW", ""}, true, true, false, true},
      {"other band, band not asked", {"JA1ABC", "14,025.0", "CW", ""}, false, true, false, false},
      {"band from FREQ", {"JA2BBB", "14,074.0", "FT8", ""}, true, false, false, false},
      {"band from FREQ, other band", {"JA2BBB", "21,074.0", "FT8", ""}, true, false, false, true},
      {"USB is SSB", {"JA2BBB", "14,200.0", "USB", ""}, false, true, false, false},
      {"FT4 by its submode", {"JA3CCC", "14,080.0", "FT4", ""}, true, true, false, false},
      {"FT8 is not FT4", {"JA3CCC", "14,074.0", "FT8", ""}, true, true, false, true},
      {"PSK31 is PSK", {"JA6FFF", "21,070.0", "PSK", ""}, true, true, false, false},
      {"no band logged answers no band", {"JA4DDD", "145,000.0", "FM", ""}, true, false, false, true},
      {"no band logged, band not asked", {"JA4DDD", "145,000.0", "FM", ""}, false, true, false, false},
      {"the record without its end", {"JA7GGG", "18,100.0", "FT8", ""}, true, true, false, false},
      {"same code", {"JA1ABC", "7,010.0", "CW", "100104"}, false, false, true, false},
      {"other code", {"JA1ABC", "7,010.0", "CW", "100105"}, false, false, true, true},
      {"a spot without a code", {"JA1ABC", "7,010.0", "CW", ""}, false, false, true, false},
      {"code from a field the user names", {"JA5EEE", "145,000.0", "FM", "岡山"}, false, false, true, false, &byState},
      {"that field, other code", {"JA5EEE", "145,000.0", "FM", "広島"}, false, false, true, true, &byState},
  };
  for (const Case& c : cases) {
    // Settings made anew for each row leave the other switches at their defaults, so no row
    // inherits a condition from the one before.
    ListLogbookSettings settings;
    settings.use = true;
    settings.band = c.band;
    settings.mode = c.mode;
    settings.code = c.code;
    EXPECT_EQ((c.index ? *c.index : index).IsFirstQso({1, c.spot, settings}), c.firstQso) << c.what;
  }
}

TEST(AdifIndex, TheListsSwitchesAndTheCodeSearch) {
  const AdifLogIndex index = AdifLogIndex::Build(kLog, "CNTY");
  ListLogbookSettings settings;
  const CurrentSpotFields never{"JA9ZZZ", "7,010.0", "CW", "100104"};
  EXPECT_FALSE(index.IsFirstQso({1, never, settings})) << "check off";
  settings.use = true;
  // List 3 is answered and list 4 is not, with the same spot and settings, so the list number
  // alone makes the difference.
  EXPECT_TRUE(index.IsFirstQso({3, never, settings}));
  EXPECT_FALSE(index.IsFirstQso({4, never, settings})) << "no such list";
  settings.modeFilters[static_cast<size_t>(ModeClass::Cw)] = false;
  EXPECT_FALSE(index.IsFirstQso({1, never, settings})) << "CW not checked";
  // The filter is opened again because the next answers must be false for want of a call sign, not
  // because CW is still filtered out.
  settings.modeFilters[static_cast<size_t>(ModeClass::Cw)] = true;
  EXPECT_FALSE(index.IsFirstQso({1, {"", "7,010.0", "CW", ""}, settings})) << "no call sign";
  EXPECT_FALSE(index.IsFirstQso({1, {"/P", "7,010.0", "CW", ""}, settings})) << "no call before the suffix";

  // Any with CODE: the code is looked up, whoever was worked there.
  settings.code = settings.any = true;
  // JA9ZZZ is not in the log, but 100104 was worked with JA1ABC, and with the call left out of the
  // search that is enough.
  EXPECT_FALSE(index.IsFirstQso({1, never, settings}));
  // The reverse case: the station is logged, but its new code 100199 is not, so the spot is a
  // first QSO.
  EXPECT_TRUE(index.IsFirstQso({1, {"JA1ABC", "7,010.0", "CW", "100199"}, settings}));
  // The band still counts in the search by code. 100104 is logged on 40m, so it is new at
  // 14,010.0, while 2001 is logged at 14.025 MHz, the same band as the spot at 14,010.0.
  settings.band = true;
  EXPECT_TRUE(index.IsFirstQso({1, {"JA9ZZZ", "14,010.0", "CW", "100104"}, settings}));
  EXPECT_FALSE(index.IsFirstQso({1, {"JA9ZZZ", "14,010.0", "SSB", "2001"}, settings}));
  EXPECT_FALSE(index.IsFirstQso({1, {"JA9ZZZ", "7,010.0", "CW", "岡山県-01"}, settings})) << "roadside codes";
}

// A mode name gets an id of its own only while there are ids left; one without never equals a
// spot's mode, so neither an unknown spot mode nor a late logged mode is taken for another. The
// log (70,000 one-field contacts of one station, about 2 MB) is made in memory.
TEST(AdifIndex, ModeNamesPastTheLastIdMatchNothing) {
  constexpr int kModes = 70'000;
  // Writes n in base 36 after an "M", lowest digit first: 1 gives "M1", 36 gives "M01" and 69,999
  // gives "MF0I1". The last digit is not zero for any n above 0, so no two numbers share a name.
  const auto nameOf = [](int n) {
    std::string name = "M";
    for (; n > 0; n /= 36) name += "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[n % 36];
    return name;
  };
  std::string log;
  for (int n = 0; n < kModes; ++n) {
    const std::string name = nameOf(n);
    log += "<CALL:6>JA1ABC<MODE:" + std::to_string(name.size()) + ">" + name + "<EOR>";
  }
  const AdifLogIndex index = AdifLogIndex::Build(log, "CNTY");
  // Running out of ids costs a contact its mode, not its place in the index.
  ASSERT_EQ(index.ContactCount(), static_cast<size_t>(kModes));
  ListLogbookSettings settings;
  settings.use = true;
  settings.mode = true;
  const auto first = [&](const std::string& mode) {
    return index.IsFirstQso({1, {"JA1ABC", "7,010.0", mode, ""}, settings});
  };
  EXPECT_FALSE(first(nameOf(1))) << "a mode with an id of its own is worked";
  // The generated names begin with "M", so JT65 cannot be among them.
  EXPECT_TRUE(first("JT65")) << "a mode never logged";
  // This mode is in the log, yet the answer is a first QSO: a contact without a mode id does not
  // meet the mode condition.
  EXPECT_TRUE(first(nameOf(kModes - 1))) << "the last mode logged, past the ids";
}

// Reading a log file: whatever the path names, the reader ends with an index or a reason, and
// never blocks, aborts or reads without bound.
class AdifLogFile : public ::testing::Test {
 protected:
  AdifLogFile() {
    // mkdtemp overwrites the six X's in place, so it needs a writable string and not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "adif-XXXXXX").string();
    folder = mkdtemp(pattern.data());
  }
  // remove_all deletes a symbolic link itself and does not follow it, so the link to /dev/zero
  // made below is removed without touching the device.
  ~AdifLogFile() override { std::filesystem::remove_all(folder); }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder / name;
    // The temporary stream is closed at the end of this statement, so the whole text is in the
    // file before a caller reads it.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::filesystem::path folder;
};

TEST_F(AdifLogFile, ARegularFileIsIndexed) {
  const std::string text = "<CALL:6>JA1ABC<EOR><CALL:4>W1AW<EOR>";
  const std::filesystem::path path = Write("log.adi", text);
  const AdifLogReading reading = ReadAdifLogFile(path, "CNTY");
  // The reason is checked before the pointer, and both stop the test, because the count below
  // dereferences the index.
  ASSERT_EQ(reading.why, AdifUnreadable::None);
  ASSERT_NE(reading.index, nullptr);
  EXPECT_EQ(reading.index->ContactCount(), 2u);
  // The limit is a size that may be reached, not passed.
  EXPECT_EQ(ReadAdifLogFile(path, "CNTY", text.size()).why, AdifUnreadable::None);
}

TEST_F(AdifLogFile, WhatIsNoReadableLogGivesTheReason) {
  const std::filesystem::path fifo = folder / "fifo.adi";
  // Opening a FIFO for reading normally waits for a writer, and none comes here. The reader has to
  // find out what the path is without waiting.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::filesystem::path zero = folder / "zero.adi";
  // The link's target decides: followed, it leads to a device whose data has no end, so a reader
  // going by end of file would not finish.
  std::filesystem::create_symlink("/dev/zero", zero);
  // One byte more than the limit of 999 that its row sets.
  const std::filesystem::path large = Write("large.adi", std::string(1000, 'x'));
  struct Case {
    const char* what;
    std::filesystem::path path;
    std::uint64_t maxBytes;
    AdifUnreadable why;
  };
  const std::vector<Case> cases = {
      {"a folder", folder, kAdifMaxFileBytes, AdifUnreadable::NotRegularFile},
      {"a FIFO without a writer", fifo, kAdifMaxFileBytes, AdifUnreadable::NotRegularFile},
      {"a link to an endless device", zero, kAdifMaxFileBytes, AdifUnreadable::NotRegularFile},
      {"a file past the limit", large, 999, AdifUnreadable::TooLarge},
      {"a missing file", folder / "missing.adi", kAdifMaxFileBytes, AdifUnreadable::NotFound},
  };
  for (const Case& c : cases) {
    const AdifLogReading reading = ReadAdifLogFile(c.path, "CNTY", c.maxBytes);
    EXPECT_EQ(reading.why, c.why) << c.what;
    EXPECT_EQ(reading.index, nullptr) << c.what;
  }
}

TEST_F(AdifLogFile, AReadingAskedToStopEndsWithoutAnIndex) {
  // The flag is set before the reading starts and the file itself is a good log, so Stopped can
  // come from nothing but the flag.
  const std::atomic<bool> stop{true};
  const AdifLogReading reading =
      ReadAdifLogFile(Write("log.adi", "<CALL:6>JA1ABC<EOR>"), "CNTY", kAdifMaxFileBytes, &stop);
  EXPECT_EQ(reading.why, AdifUnreadable::Stopped);
  EXPECT_EQ(reading.index, nullptr);
}

}  // namespace
}  // namespace tarnwick
