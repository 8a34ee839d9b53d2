// The transfer of a log line as planned steps: which lists, which fields in which order with which
// texts, the rig key, the companion's datagrams.
#include "logbook/transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "rig/rig_dialects.h"
#include "text/cp932.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

// The steps as lines: "find", "1 20010 ''" (list, code in hex, text), "finish 1 key",
// "udp 'CLR \r'", "focus companion", "settle".
std::vector<std::string> Describe(const std::vector<TransferStep>& steps) {
  // A step holds one alternative of the variant, so one of the tests below matches and each step
  // gives one line. The line count and order therefore equal the plan's, and the tests can index
  // it from either end.
  std::vector<std::string> lines;
  for (const TransferStep& step : steps) {
    std::ostringstream line;
    if (std::holds_alternative<FindWindowsStep>(step)) line << "find";
    // The list is written before std::hex takes effect and stays decimal. The stream is new for
    // each step, so the hex mode cannot leak into the list number of a later one.
    if (const auto* f = std::get_if<FieldStep>(&step)) line << f->list << " " << std::hex << f->code << " '" << f->text << "'";
    if (const auto* f = std::get_if<FinishListStep>(&step)) line << "finish " << f->list << (f->pressRigKey ? " key" : "");
    if (const auto* c = std::get_if<CompanionStep>(&step)) line << "udp '" << c->text << "'";
    if (std::holds_alternative<FocusCompanionStep>(step)) line << "focus companion";
    if (std::holds_alternative<SettleAfterClearStep>(step)) line << "settle";
    lines.push_back(line.str());
  }
  return lines;
}

// Holds the inputs of PlanTransfer and the memory it updates. GoogleTest builds a new fixture for
// each test, so changed settings never reach the next one; within a test they stay until set
// again, and the memory carries over from plan to plan.
class Transfer : public ::testing::Test {
 protected:
  Transfer() {
    // Turns the remarks field 2000d on for the tests; with 0 that field is left out of the plan
    // altogether.
    settings.remarksField = 1;
    // tm_year counts from 1900 and tm_mon from 0, so this is 2026-12-14, 09:05. The time differs
    // from the 21:38 in kLine on purpose of the checks: an expected '09:05J' can only come from
    // here.
    now.tm_year = 126;
    now.tm_mon = 11;
    now.tm_mday = 14;
    now.tm_hour = 9;
    now.tm_min = 5;
  }
  std::vector<std::string> Plan(std::string_view line, bool patrolWindowVisible = false) {
    // The request only views the line, which is enough: Describe copies the texts into strings of
    // their own before a temporary passed by the caller goes away.
    return Describe(PlanTransfer({line, settings, tables, patrolWindowVisible, now}, memory));
  }
  // Only the fields of the plan, without the time stamp.
  std::vector<std::string> Fields(std::string_view line) {
    std::vector<std::string> fields;
    for (const std::string& step : Plan(line)) {
      // Keeps list 1 only and drops codes 20010, 2001a, 20002 and 20003. For kLine this leaves
      // b0000, 20000, 20006, 20007, 20008, 2000c and 2000d at indexes 0 to 6, which the tests rely
      // on when they pick a field by number.
      if (step.starts_with("1 ") && !step.starts_with("1 2001a") && !step.starts_with("1 20002 ") &&
          !step.starts_with("1 20003 ") && !step.starts_with("1 20010")) {
        fields.push_back(step.substr(2));
      }
    }
    return fields;
  }

  TransferSettings settings;
  RoadsideTables tables;
  TransferMemory memory;
  std::tm now{};
};

// Blank-separated columns: marker with number, date, time, call sign (column 4), kHz, mode, code,
// QTH, distance, then remarks and spotter. Other tests replace single columns by searching for
// their text, so a change here must keep those texts findable.
const char* kLine = "1___48233 26/12/14 21:38 JA6GPR 7,016.0 CW 4101 佐賀県佐賀市 905km 599 TU JA1ABC＠東京都練馬区#100120";

TEST_F(Transfer, AListsFieldsGoInTheirOrderWithTheTimeStampAndTheRigKey) {
  // The whole plan is compared, so an extra, missing or moved step fails. The frequency goes from
  // kHz to MHz: 7,016.0 becomes 7.01600.
  EXPECT_EQ(Plan(kLine), (std::vector<std::string>{
                             "find",
                             "1 20010 ''",
                             "1 b0000 'JA6GPR'",
                             "1 20000 'JA6GPR'",
                             "1 20006 '7.01600'",
                             "1 20007 'CW'",
                             "1 20008 '4101'",
                             "1 2000c '佐賀県佐賀市'",
                             "1 2000d '599 TU'",
                             "1 2001a ''",
                             "1 20002 '26/12/14'",
                             "1 20003 '09:05J'",
                             "finish 1 key",
                         }));
  // Planning leaves these texts behind in the memory. The remarks are kept with their "RMK1 "
  // prefix but without the "\r" that ends the datagram.
  EXPECT_EQ(memory.rigFrequencyText, "7.01600");
  EXPECT_EQ(memory.rigModeText, "CW");
  EXPECT_EQ(memory.companionRemarks, "RMK1 599 TU");
  // With a patrol list window visible every code loses bit 0x20000.
  const std::vector<std::string> patrol = Plan(kLine, true);
  // Worked through: 0x20010 becomes 0x10, 0xb0000 becomes 0x90000 and 0x20000 becomes 0.
  EXPECT_EQ(patrol[1], "1 10 ''");
  EXPECT_EQ(patrol[2], "1 90000 'JA6GPR'");
  EXPECT_EQ(patrol[3], "1 0 'JA6GPR'");
}

TEST_F(Transfer, ListsTakePartByTheirMarkerTheirSwitchAndTheirFolder) {
  struct Case {
    const char* name;
    const char* marker;
    std::array<std::string, 3> folders;
    std::array<bool, 3> transfer;
    std::vector<std::string> finishes;
  };
  // Lists that share a folder are typed once, through the first of them that is marked and
  // switched on. Empty folders do not count as shared, and a list that is switched off does not
  // claim its folder, so list 2 steps in for list 1 in the fourth case.
  const Case cases[] = {
      {"lists 1 and 2, one folder: typed once", "12__", {"C:\\H\\", "C:\\H\\", ""}, {true, true, true}, {"finish 1 key"}},
      {"lists 1 and 2, two folders", "12__", {"C:\\H\\", "D:\\H\\", ""}, {true, true, true}, {"finish 1 key", "finish 2 key"}},
      {"no folder set for either: both", "12__", {"", "", ""}, {true, true, true}, {"finish 1 key", "finish 2 key"}},
      {"list 1 switched off, list 2 same folder", "12__", {"C:\\H\\", "C:\\H\\", ""}, {false, true, true}, {"finish 2 key"}},
      {"list 3 like list 1", "1_3_", {"C:\\H\\", "", "C:\\H\\"}, {true, true, true}, {"finish 1 key"}},
      {"only list 3", "__3_", {"", "", ""}, {true, true, true}, {"finish 3 key"}},
      {"no list", "____", {"", "", ""}, {true, true, true}, {}},
  };
  for (const Case& c : cases) {
    // All three lists are set again for each case, so no folder or switch of the case before
    // remains.
    for (size_t k = 0; k < 3; ++k) {
      settings.lists[k].hamlogFolder = c.folders[k];
      settings.lists[k].trans = c.transfer[k];
    }
    const std::vector<std::string> steps = Plan(std::string(c.marker) + "48233 26/12/14 21:38 JA6GPR 7,016.0 CW 4101");
    std::vector<std::string> finishes;
    for (const std::string& step : steps) {
      if (step.starts_with("finish")) finishes.push_back(step);
    }
    EXPECT_EQ(finishes, c.finishes) << c.name;
    // The search for windows comes first exactly when some list is typed; without a list there
    // must be no "find" at the start.
    EXPECT_EQ(!steps.empty() && steps[0] == "find", !c.finishes.empty()) << c.name;
  }
  // A welcome line is no spot of any list: its "88" never becomes a call sign.
  EXPECT_TRUE(Plan(" --- 73 es 88 cu agn ..  de qx3zed/qy6mar jcc9090 op vorn ---").empty());
}

TEST_F(Transfer, FrequencyModeAndQthTexts) {
  // Results carry six significant digits with trailing zeros kept, so 7025.0 gives 7.02500 and
  // 123456789 kHz, or 123456.789 MHz, rounds to 123457. Text that is no number, and empty text,
  // give 0.000000.
  const std::pair<const char*, const char*> frequencies[] = {
      {"135.7", "0.135700"},     {"7025.0", "7.02500"},      {"7,025.0", "7.02500"}, {"14,025.0", "14.0250"},
      {"144,200.0", "144.200"}, {"1,296,100", "1296.10"},   {"10,368,100", "10368.1"}, {"123456789", "123457"},
      {"abc", "0.000000"},       {"", "0.000000"}};
  for (const auto& [khz, mhz] : frequencies) EXPECT_EQ(TransferFrequencyText(khz), mhz) << khz;
  // 300 digits still fit a double, unlike the 400 of the overflow test; here the long value only
  // has to give some text.
  EXPECT_FALSE(TransferFrequencyText(std::string(300, '9')).empty());

  const char* kDefault = "PSK=SSB,RTTY=SSB,SSTV=SSB";
  // The key is what stands before the first "=", compared whole and with case: TTY does not match
  // RTTY, and "PSK=RTTY=X" has no RTTY key. A key without "=" changes nothing, while "RTTY="
  // converts to empty text.
  const std::tuple<const char*, const char*, const char*> modes[] = {
      {"RTTY", kDefault, "SSB"}, {"SSB", kDefault, "SSB"},  {"TTY", kDefault, "TTY"},   {"", kDefault, ""},
      {"rtty", kDefault, "rtty"}, {"RTTY", "RTTY", "RTTY"}, {"RTTY", "RTTY=,PSK=SSB", ""},
      {"RTTY", " RTTY=SSB X", "SSB"},
      // Blanks separate entries as commas do, in any mix.
      {"RTTY", "PSK=SSB RTTY=SSB", "SSB"}, {"PSK", "PSK=SSB RTTY=SSB", "SSB"},
      {"SSTV", "PSK=SSB  RTTY=SSB,\tSSTV=FM", "FM"}, {"RTTY", "PSK=SSB, RTTY=SSB", "SSB"},
      {"SSB", "PSK=SSB RTTY=SSB", "SSB"}, {"RTTY", "PSK=RTTY=X", "RTTY"}};
  for (const auto& [mode, conversion, sent] : modes) EXPECT_EQ(ConvertMode(mode, conversion), sent) << mode << " / " << conversion;

  const std::pair<const char*, const char*> qths[] = {
      {"佐賀県佐賀市", "佐賀県佐賀市"}, {"横浜市", "横浜市"}, {"Saga", ""}, {"中央区", ""}, {"?", ""}, {"5東京都", ""}};
  for (const auto& [qth, sent] : qths) EXPECT_EQ(TransferQth(qth), sent) << qth;

  // RTTY goes to the logging program as SSB; the rig keeps RTTY.
  std::string line = kLine;
  // The blanks around the mode are part of the search, so only a whole column can match.
  line.replace(line.find(" CW "), 4, " RTTY ");
  EXPECT_EQ(Fields(line)[3], "20007 'SSB'");
  EXPECT_EQ(memory.rigModeText, "RTTY");
}

// A column of hundreds of digits reads as no frequency: field 6 shows it as it reads, but the rig
// is sent no frequency command in any dialect (0 Hz would tune the radio off every band).
TEST_F(Transfer, AFrequencyColumnThatOverflowsTunesTheRigToNoFrequency) {
  // 400 digits exceed the largest double, about 1.8e308, so the reading is infinite. The negative
  // text is expected to give positive infinity as well.
  for (const std::string& digits : {std::string(400, '9'), "-" + std::string(400, '9')}) {
    const TransferFrequency frequency = ReadTransferFrequency(digits);
    EXPECT_TRUE(std::isinf(frequency.megahertz) && frequency.megahertz > 0) << frequency.megahertz;
  }
  settings.directRig = true;
  // Returns the rig frequency of the first finish step. If there is none, the failure is recorded
  // and 0.0 only gives the lambda a value to return.
  const auto rigMegahertz = [&](const std::string& line) {
    for (const TransferStep& step : PlanTransfer({line, settings, tables, false, now}, memory)) {
      if (const auto* finish = std::get_if<FinishListStep>(&step)) return finish->rigMegahertz;
    }
    ADD_FAILURE() << "no rig step";
    return 0.0;
  };
  std::string overflowing = kLine;
  // The 7 is the length of "7,016.0"; the column becomes 400 digits and the other columns stay as
  // they are.
  overflowing.replace(overflowing.find("7,016.0"), 7, std::string(400, '7'));
  const double none = rigMegahertz(overflowing);
  const double usual = rigMegahertz(kLine);
  for (const RigDialectRow& row : RigDialects()) {
    const auto frequencyCommands = [&](double megahertz) {
      const std::vector<RigCommand> commands = row.buildCommands(megahertz, "CW", 0x6E, 0xE0);
      return std::count_if(commands.begin(), commands.end(),
                           [](const RigCommand& c) { return c.kind == RigCommand::Kind::Frequency; });
    };
    // The usual frequency must give one command in each dialect; otherwise the zero checked next
    // could come from a dialect that never sends a frequency at all.
    EXPECT_EQ(frequencyCommands(usual), 1) << row.name;
    EXPECT_EQ(frequencyCommands(none), 0) << row.name;
  }
}

TEST_F(Transfer, TheRemarksRunFromTheirColumnUpToTheSpotterAndJoinTheRoadsideText) {
  struct Case {
    const char* name;
    std::string line;
    const char* remarks;
  };
  // Ends in a blank, so what each case appends starts a new column, the ninth.
  const std::string head = "1___1 26/12/14 21:38 JA6GPR 7,016.0 CW 4101 佐賀県佐賀市 ";
  // Without "km" the remarks start at the ninth column itself, which is why "905" is part of them.
  // Without a spotter nothing marks their end, and only the one column is taken.
  const Case cases[] = {
      {"with km", head + "905km 599 TU JA1ABC＠東京都#1", "599 TU"},
      {"without km: a column earlier", head + "905 599 TU JA1ABC＠東京都#1", "905 599 TU"},
      {"spotter right after the column start", head + "905km JA1ABC＠東京都#1", ""},
      {"no spotter: the column alone", head + "905km 599 TU", "599"},
      {"no such column", head, ""},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> fields = Fields(c.line);
    ASSERT_FALSE(fields.empty()) << c.name;
    // Tells a missing field from an empty one: the cases that expect "" still need a 2000d field
    // in the plan.
    std::string remarks = "(none)";
    for (const std::string& field : fields) {
      // Skips the six characters of "2000d " and the opening quote, and the length leaves out the
      // closing quote: "2000d '599'" has 11 characters, so 3 are taken from position 7.
      if (field.starts_with("2000d ")) remarks = field.substr(7, field.size() - 8);
    }
    EXPECT_EQ(remarks, c.remarks) << c.name;
  }
  settings.remarksField = 0;
  for (const std::string& field : Fields(kLine)) EXPECT_FALSE(field.starts_with("2000d")) << field;
}

// A roadside table in the list's folder, as the logging program keeps it.
class TransferWithRoadsideTable : public Transfer {
 protected:
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  TransferWithRoadsideTable()
      : folder_(fs::temp_directory_path() / ("tarnwick-transfer-" + std::to_string(getpid()))) {
    fs::create_directories(folder_);
    // Binary mode keeps the "\r\n" as written. The stream is a temporary, closed at the end of
    // this statement, so the table is complete on disk before Load reads it.
    std::ofstream(folder_ / fs::path(u8"道の駅.mcsv"), std::ios::binary)
        << Utf8ToCp932("No01岡山県-01,あいおい白龍城,33001,x\r\nNo02岡山県-02,笠岡ベイファーム,33002,y\r\n");
    settings.lists[0].hamlogFolder = folder_.string() + "/";
    tables.Load({settings.lists[0].hamlogFolder, "", ""});
  }
  ~TransferWithRoadsideTable() override { fs::remove_all(folder_); }

 private:
  fs::path folder_;
};

TEST_F(TransferWithRoadsideTable, ARoadsideCodeIsLookedUpForTheCodeFieldAndTheRemarks) {
  settings.roadsideField = 1;
  settings.roadsidePrefix = true;
  const std::string line = "1___1 26/12/14 21:38 JA6GPR 7,016.0 CW 岡山県-01 岡山県相生市 5km 599 JA1ABC＠東京都#1";
  std::vector<std::string> fields = Fields(line);
  // The seventh column, 岡山県-01, finds the first row, whose third value is the code that is sent.
  EXPECT_EQ(fields[4], "20008 '33001'") << fields[4];
  // Field 2000d is planned twice: first with the roadside text alone, then, two entries later,
  // with the spot's own remarks joined to it by a full-width blank.
  EXPECT_EQ(fields[5], "2000d '道の駅 No01岡山県-01,あいおい白龍城'") << fields[5];
  EXPECT_EQ(fields[7], "2000d '道の駅 No01岡山県-01,あいおい白龍城　599'") << fields[7];

  // Not in the table: no code field, the code itself to the remarks.
  std::string missing = line;
  // Lengths are in bytes, not characters: 岡山県-01 takes 12 bytes in UTF-8, so the length is
  // measured instead of counted.
  missing.replace(missing.find("岡山県-01"), std::string("岡山県-01").size(), "広島県-09");
  fields = Fields(missing);
  EXPECT_EQ(fields[4], "20008 ''") << fields[4];
  EXPECT_EQ(fields[5], "2000d '道の駅 広島県-09'") << fields[5];
  EXPECT_EQ(fields[7], "2000d '道の駅 広島県-09　599'") << fields[7];

  // The companion gets the code for the logging program, or nothing after "CODE ".
  settings.companionCode = true;
  std::vector<std::string> steps = Plan(line);
  // Counted from the end, the plan closes with the code, the remarks and the focus step.
  EXPECT_EQ(steps[steps.size() - 3], "udp 'CODE 33001\r'");
  steps = Plan(missing);
  EXPECT_EQ(steps[steps.size() - 3], "udp 'CODE \r'");
  // The companion's remarks hold only the spot's own text, without the roadside text that went
  // into field 2000d.
  EXPECT_EQ(steps[steps.size() - 2], "udp 'RMK1 599\r'");
}

TEST_F(Transfer, TheCompanionIsToldInItsOrder) {
  settings.companionCall = settings.companionCode = settings.companionQth = settings.companionClear = true;
  std::vector<std::string> steps = Plan(kLine);
  // A CW spot: no clearing; the datagrams after the logging program, then the companion's window.
  std::vector<std::string> tail(steps.end() - 5, steps.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"udp 'QTH 佐賀県佐賀市\r'", "udp 'CODE 4101\r'", "udp 'CALL JA6GPR\r'",
                                            "udp 'RMK1 599 TU\r'", "focus companion"}));
  // Clearing is switched on here too, yet the plan opens with the window search, because the spot
  // is CW.
  EXPECT_EQ(steps[0], "find");

  // Another mode: cleared before anything is typed, the focus settled before the datagrams.
  std::string ssb = kLine;
  ssb.replace(ssb.find(" CW "), 4, " SSB ");
  steps = Plan(ssb);
  EXPECT_EQ(steps[0], "udp 'CLR \r'");
  // One step more than for CW, since "settle" joins the tail and the focus moves ahead of the
  // datagrams.
  tail.assign(steps.end() - 6, steps.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"focus companion", "settle", "udp 'QTH 佐賀県佐賀市\r'",
                                            "udp 'CODE 4101\r'", "udp 'CALL JA6GPR\r'", "udp 'RMK1 599 TU\r'"}));

  // Only CODE: the code, then the remarks; a QTH of "?" is sent empty.
  settings.companionCall = settings.companionQth = settings.companionClear = false;
  steps = Plan(kLine);
  EXPECT_EQ(std::vector<std::string>(steps.end() - 3, steps.end()),
            (std::vector<std::string>{"udp 'CODE 4101\r'", "udp 'RMK1 599 TU\r'", "focus companion"}));
  settings.companionCode = false;
  settings.companionQth = true;
  std::string unknownQth = kLine;
  unknownQth.replace(unknownQth.find("佐賀県佐賀市"), std::string("佐賀県佐賀市").size(), "?");
  steps = Plan(unknownQth);
  EXPECT_EQ(steps[steps.size() - 3], "udp 'QTH \r'");
}

// An unusable mode column gives empty text, which is no CW: the companion is cleared first and the
// focus settled after the logging program, as for any mode but CW.
TEST_F(Transfer, AnUnusableModeColumnClearsTheCompanionAsAnyModeButCw) {
  settings.companionCall = settings.companionClear = true;
  // Zero, a column past the twelve of kLine, and text that is no number.
  for (const char* setting : {"0", "21", "x", "30"}) {
    settings.modeColumn = setting;
    const std::vector<std::string> steps = Plan(kLine);
    // Stops the test before end() - 4 could point ahead of the first step.
    ASSERT_GE(steps.size(), 4u) << setting;
    EXPECT_EQ(steps[0], "udp 'CLR \r'") << setting;
    EXPECT_EQ(std::vector<std::string>(steps.end() - 4, steps.end()),
              (std::vector<std::string>{"focus companion", "settle", "udp 'CALL JA6GPR\r'", "udp 'RMK1 599 TU\r'"}))
        << setting;
  }
}

TEST_F(Transfer, UnusableColumnSettingsLeaveTheirFieldsOut) {
  for (const char* setting : {"0", "21", "x", "", "-4", "99999999999999"}) {
    settings.callColumn = setting;
    const std::vector<std::string> steps = Plan(kLine);
    for (const std::string& step : steps) {
      // Without a usable call column both b0000 and 2001a must be missing; the other steps may
      // still be planned.
      EXPECT_FALSE(step.starts_with("1 b0000") || step.starts_with("1 2001a")) << setting << ": " << step;
    }
  }
  settings.callColumn = "4";
  // Sixty columns: only the first 51 are told apart; a blank line plans nothing.
  std::string wide = "1___";
  // With the marker as the first column this makes sixty, more than the limit checked next.
  for (int column = 2; column <= 60; ++column) wide += " c" + std::to_string(column);
  EXPECT_EQ(SplitTransferColumns(wide).size(), kTransferColumnLimit);
  EXPECT_TRUE(Plan("   ").empty());
  // The second argument is an inclusive upper bound: 7 of 7 is usable, 8 of 7 is not. Blanks
  // around the number do no harm.
  EXPECT_EQ(UsableColumn("20", 25), 20u);
  EXPECT_EQ(UsableColumn(" 7 ", 7), 7u);
  EXPECT_FALSE(UsableColumn("8", 7));
}

}  // namespace
}  // namespace tarnwick
