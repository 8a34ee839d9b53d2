// The command set through a fake main window. Replies are compared byte for byte in CP932.
#include "remote/telnet_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "remote/fake_command_host.h"

namespace tarnwick {
namespace {

using test::FakeCommandHost;
using test::Lines;
using test::Sjis;

// Runs a command line typed in UTF-8; a reply made later is kept in `later`.
class Commands {
 public:
  // Only a reference to the host is kept, so the host must be declared first and outlive this
  // object. Tests can change the host's fields between two lines and the next command sees the new
  // values.
  explicit Commands(FakeCommandHost& host) : host(host) {}
  FakeCommandHost& host;
  // Replies in CP932, in the order the actions finished, which need not be the order the commands
  // were typed.
  std::vector<std::string> later;

  // The return value is the immediate reply. For a command that ends later it is empty, and the
  // text arrives in `later` once the host calls the finish function. That callback holds `this`,
  // so this object must still exist when FinishNext runs.
  TelnetCommandResult operator()(std::string_view utf8Line) {
    return RunTelnetCommand(Sjis(utf8Line), host, [this](const std::string& reply) { later.push_back(reply); });
  }
};

// Spelled as CP932 bytes and compared as it stands, without going through Sjis, so a wrong
// conversion table cannot hide a wrong reply here.
const std::string kInvalid = "    \x95\x73\x90\xB3\x82\xC8\x83\x52\x83\x7D\x83\x93\x83\x68\x82\xC5\x82\xB7\r\n";

TEST(HelpText, IsTheGreetingAndSummaryAsOnTheWire) {
  // Binary mode keeps the line ends of the fixture as they are stored.
  std::ifstream file(TARNWICK_FIXTURES_DIR "/remote/help_text.cp932", std::ios::binary);
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function instead of a string.
  const std::string expected((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A missing fixture gives an empty string. The size check stops the test there with a clear
  // message, before the comparison prints the whole text.
  ASSERT_EQ(expected.size(), 1181u);
  EXPECT_EQ(HelpText(), expected);
}

TEST(RunTelnetCommand, SwitchesTestsAndSettingsWithTheirReplies) {
  struct Case {
    const char* line;
    const char* reply;
    // The exact setter calls, in order. The fake records a call even when the value does not
    // change, so "M OFF" on a fresh host, where mail is already off, still leaves "chkMail=0".
    std::vector<std::string> clicks;
  };
  // Command words are taken in any letter case. In "L 23" the first digit is the list and the
  // second the URL, hence "chkList2Url3". "L ALL" runs through the URLs of list 1, then list 2,
  // then list 3, nine calls in all. "X OFF" is stored as interval 0. The rows with no clicks must
  // leave every switch alone.
  const Case cases[] = {
      {"m on", "    メール転送を開始しました\r\n", {"chkMail=1"}},
      {"M OFF", "    メール転送を停止しました\r\n", {"chkMail=0"}},
      {"v on", "    音声アラートを開始しました\r\n", {"chkAlert=1"}},
      {"V oFF", "    音声アラートを停止しました\r\n", {"chkAlert=0"}},
      {"x on2", "    Tarnwickを開始しました(2分毎)\r\n", {"interval=2"}},
      {"X ON3", "    Tarnwickを開始しました(3分毎)\r\n", {"interval=3"}},
      {"X ON4", "    Tarnwickを開始しました(4分毎)\r\n", {"interval=4"}},
      {"X ON5", "    Tarnwickを開始しました(5分毎)\r\n", {"interval=5"}},
      {"x off", "    Tarnwickを停止しました\r\n", {"interval=0"}},
      {"l 11 on", "    List1 URL1をオンに設定しました\r\n", {"chkList1Url1=1"}},
      {"L 23 ON", "    List2 URL3をオンに設定しました\r\n", {"chkList2Url3=1"}},
      {"L 31 off", "    List3 URL1をオフに設定しました\r\n", {"chkList3Url1=0"}},
      {"l all on",
       "    List1～3 URL1～3をオンに設定しました\r\n",
       {"chkList1Url1=1", "chkList1Url2=1", "chkList1Url3=1", "chkList2Url1=1", "chkList2Url2=1", "chkList2Url3=1",
        "chkList3Url1=1", "chkList3Url2=1", "chkList3Url3=1"}},
      {"L ALL OFF",
       "    List1～3 URL1～3をオフに設定しました\r\n",
       {"chkList1Url1=0", "chkList1Url2=0", "chkList1Url3=0", "chkList2Url1=0", "chkList2Url2=0", "chkList2Url3=0",
        "chkList3Url1=0", "chkList3Url2=0", "chkList3Url3=0"}},
      {"u 1 on", "    URL1をオンに設定しました\r\n", {"chkURL1=1"}},
      {"U 3 OFF", "    URL3をオフに設定しました\r\n", {"chkURL3=0"}},
      {"u 0 on", "    URL1～3をオンに設定しました\r\n", {"chkURL1=1", "chkURL2=1", "chkURL3=1"}},
      {"U 0 OFF", "    URL1～3をオフに設定しました\r\n", {"chkURL1=0", "chkURL2=0", "chkURL3=0"}},
      {"z cfg on", "    Configボタンをオンに設定しました\r\n", {"CheckBox1=1"}},
      {"Z CFG OFF", "    Configボタンをオフに設定しました\r\n", {"CheckBox1=0"}},
      {"t v", "    音声アラートテストを実行しました\r\n", {}},
      {"z save", "    現在の設定を保存しました\r\n", {}},
      {"Z LOAD", "    前回終了時または保存時の状態に戻しました\r\n", {}},
      {"z clr", "    LOGをクリアしました\r\n", {}},
      {"", "\r\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new host for each line, so that `clicks` holds the calls of this line alone.
    FakeCommandHost host;
    Commands run{host};
    const TelnetCommandResult result = run(c.line);
    EXPECT_EQ(result.reply, Sjis(c.reply));
    EXPECT_FALSE(result.closeConnection);
    EXPECT_EQ(host.clicks, c.clicks);
  }

  // Sound test, save, reload and clear leave no entry in `clicks`, so the table above checks only
  // their replies. Here each runs once on a shared host, and a counter of 1 shows that it reached
  // its own action and no other.
  FakeCommandHost host;
  Commands run{host};
  run("T V");
  run("Z SAVE");
  run("z load");
  run("Z CLR");
  EXPECT_EQ(host.soundTests, 1);
  EXPECT_EQ(host.saves, 1);
  EXPECT_EQ(host.reloads, 1);
  EXPECT_EQ(host.logClears, 1);
  EXPECT_EQ(run("?").reply, HelpText());
}

TEST(RunTelnetCommand, QuitClosesWithoutReply) {
  FakeCommandHost host;
  Commands run{host};
  // An empty reply alone would not tell "q" from a command that answers later; closeConnection
  // makes the difference.
  const TelnetCommandResult result = run("q");
  EXPECT_TRUE(result.closeConnection);
  EXPECT_EQ(result.reply, "");
}

TEST(RunTelnetCommand, UnrecognisedLinesChangeNothing) {
  // Near misses of valid commands: spaces too many, too few or at the end, digits out of range,
  // missing arguments. The limits differ by command: "T U0" is refused although "U 0 ON" means all
  // URLs, and "D 0 " is refused although "D LOG " is accepted. An empty line is not among them, as
  // it is answered with a bare line end.
  const char* lines[] = {"M ON ",  " M ON",     "M  ON",   "MON",   "L 41 ON", "L 10 ON",  "L 11 ONN",
                         "L ALL",  "U 4 ON",    "U 1 YES", "X ON6", "X ON1",   "X ON",     "T U4",
                         "T U0",   "T U",       "T U1 ",   "C 1 *", "C 1",     "C 1 ",     "C 4 ab",
                         "C 1ab",  "A 1 ",      "A 0 x",   "A 4 x", "A 1x",    "Z KILL 4", "Z KILL 1 x",
                         "Z KILL", "Z KILL 1*", "D 0 ",    "D 4",   "D",       "DX",       "D LOGX",
                         "D 1x",   "Z",         "QQ",      "R ",    "??",      "ﾃｽﾄ",      "テスト"};
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    FakeCommandHost host;
    // List 1 holds a disabled and an enabled line with the same text, so a "C 1" or "Z KILL 1"
    // wrongly accepted would have something to change and the comparison with `before` would show
    // it.
    host.lists = {Lines{"*ab", "ab"}, Lines{"x"}, Lines{}};
    const auto before = host.lists;
    Commands run{host};
    const TelnetCommandResult result = run(line);
    EXPECT_EQ(result.reply, kInvalid);
    EXPECT_FALSE(result.closeConnection);
    EXPECT_TRUE(host.clicks.empty());
    EXPECT_EQ(host.lists, before);
    // The counters only go up from 0, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(host.saves + host.reloads + host.logClears + host.soundTests + host.mailTests, 0);
    EXPECT_TRUE(host.cycles.empty());
  }
}

TEST(RunTelnetCommand, AppendKeepsTheTextAsTyped) {
  FakeCommandHost host;
  host.lists[0] = {"x", "y"};
  Commands run{host};
  // The number in the reply is the new line's place in its list, padded to three characters: after
  // "x" and "y" it is 3.
  EXPECT_EQ(run("a 1 abc").reply, Sjis("    List1に追加しました\r\n    List1   3: abc\r\n"));
  EXPECT_EQ(host.lists[0], (Lines{"x", "y", "abc"}));
  EXPECT_EQ(run("A 3 北海道 cw").reply, Sjis("    List3に追加しました\r\n    List3   1: 北海道 cw\r\n"));
  // The typed line went in as CP932, but the list holds UTF-8 again: the command converts on the
  // way in and the reply on the way out.
  EXPECT_EQ(host.lists[2], (Lines{"北海道 cw"}));
}

TEST(RunTelnetCommand, DisableAndEnableByPrefixInAnyLetterCase) {
  FakeCommandHost host;
  host.lists = {Lines{"abc", "ABD", "xab", "a"}, Lines{"Abx"}, Lines{"ab"}};
  Commands run{host};
  // "ab" finds "abc" and "ABD". It does not find "xab", where it is not at the start, nor "a",
  // which is shorter than the prefix.
  EXPECT_EQ(run("c 1 ab").reply, Sjis("    無効にしました 2件\r\n    List1   1: *abc\r\n    List1   2: *ABD\r\n"));
  EXPECT_EQ(host.lists[0], (Lines{"*abc", "*ABD", "xab", "a"}));
  // Both lines now begin with "*", so the same prefix finds nothing and no second asterisk is
  // added.
  EXPECT_EQ(run("C 1 AB").reply, Sjis("    無効にするデータはありません\r\n"));
  // A leading asterisk in the argument turns the command round: it looks for disabled lines and
  // takes their asterisk off.
  EXPECT_EQ(run("c 1 *ab").reply, Sjis("    有効にしました 2件\r\n    List1   1: abc\r\n    List1   2: ABD\r\n"));
  EXPECT_EQ(host.lists[0], (Lines{"abc", "ABD", "xab", "a"}));
  EXPECT_EQ(run("C 1 *AB").reply, Sjis("    有効にするデータはありません\r\n"));
  // List 0 is every list, in the order 1, 2, 3.
  EXPECT_EQ(run("c 0 ab").reply, Sjis("    無効にしました 4件\r\n    List1   1: *abc\r\n    List1   2: *ABD\r\n"
                                      "    List2   1: *Abx\r\n    List3   1: *ab\r\n"));
  EXPECT_EQ(host.lists[1], (Lines{"*Abx"}));
}

TEST(RunTelnetCommand, PrefixesCompareWholeDoubleByteCharacters) {
  // "ナ" 83 69 and "オ" 83 49 differ only in a trail byte that looks like "i" and "I".
  FakeCommandHost host;
  host.lists[0] = {"ナ1", "オ1", "ゼa", "ゼA"};
  Commands run{host};
  // Folding letter case byte by byte would turn 69 into 49 and disable "ナ1" as well. Exactly one
  // hit shows that trail bytes are left alone.
  EXPECT_EQ(run("c 1 オ").reply, Sjis("    無効にしました 1件\r\n    List1   2: *オ1\r\n"));
  // A single-byte letter after a double-byte character is still compared in any case, so "ゼa"
  // finds "ゼA" too: 2 hits of the 4 lines.
  EXPECT_EQ(run("d 1 ゼa").reply, Sjis("    List1データ\r\n    List1   3: ゼa\r\n    List1   4: ゼA\r\n"
                                       "\r\n    データ    2件\r\n    List1: 有効  2件  (  4)\r\n"));
}

TEST(RunTelnetCommand, PurgeDeletesDisabledLinesAndListsThemInListOrder) {
  FakeCommandHost host;
  host.lists = {Lines{"a", "*b", "c", "d", "*e"}, Lines{"f"}, Lines{"*g", "h"}};
  Commands run{host};
  // The numbers are the places before the deletion: "*e" is reported as 5, although removing "*b"
  // has already moved it up.
  EXPECT_EQ(run("z kill 0").reply, Sjis("    無効データを削除しました 3件\r\n    List1   2: *b\r\n    List1   5: *e\r\n"
                                        "    List3   1: *g\r\n"));
  EXPECT_EQ(host.lists, (std::array<Lines, 3>{Lines{"a", "c", "d"}, Lines{"f"}, Lines{"h"}}));
  EXPECT_EQ(run("Z KILL 0").reply, Sjis("    削除する無効データはありません\r\n"));

  host.lists = {Lines{"*x"}, Lines{"*y"}, Lines{}};
  // An asterisk alone is not compared as a text: it removes "*x" too. The list number still limits
  // the command, so "*y" in list 2 stays.
  EXPECT_EQ(run("Z KILL 1 *").reply, Sjis("    無効データを削除しました 1件\r\n    List1   1: *x\r\n"));
  EXPECT_EQ(host.lists[1], Lines{"*y"});
}

TEST(RunTelnetCommand, PurgeWithArgumentComparesWithoutSpacesInAnyCase) {
  FakeCommandHost host;
  // Without spaces the first two lines both read "*ja1abc" in some letter case. "*ja1abcd" stays
  // because the whole line must be equal, not just its start, and "ja1abc" stays because it is not
  // disabled.
  host.lists[1] = {"*ja1 abc", "* JA1ABC ", "*ja1abcd", "ja1abc"};
  Commands run{host};
  // Spaces inside the argument never match: the lines are compared without theirs.
  EXPECT_EQ(run("z kill 2 *ja1 abc").reply, Sjis("    削除する無効データはありません\r\n"));
  // Spaces at the end of the argument do not count, unlike those inside it.
  EXPECT_EQ(run("z kill 2 *ja1abc  ").reply,
            Sjis("    無効データを削除しました 2件\r\n    List2   1: *ja1 abc\r\n    List2   2: * JA1ABC \r\n"));
  EXPECT_EQ(host.lists[1], (Lines{"*ja1abcd", "ja1abc"}));
}

class Listings : public ::testing::Test {
 protected:
  void SetUp() override {
    // Enabled and disabled lines are 2 and 2, 1 and 1, 1 and 0, which gives the totals 4, 2, 1 and
    // 7 in the summaries.
    host.lists = {Lines{"ja1 cw", "*ja2", "JA1ABC", "*ja1xyz"}, Lines{"北海道", "*jd1"}, Lines{"qrp"}};
  }
  FakeCommandHost host;
  // Must stay below `host`: members are initialised in the order of their declaration, and this
  // one binds to it.
  Commands run{host};
};

TEST_F(Listings, AllListsWithTheirThreeSummaries) {
  const std::string lines =
      "    List1   1: ja1 cw\r\n    List1   2: *ja2\r\n    List1   3: JA1ABC\r\n    List1   4: *ja1xyz\r\n"
      "    List2   1: 北海道\r\n    List2   2: *jd1\r\n    List3   1: qrp\r\n";
  // Without a filter each list reports its enabled and disabled lines, and the bracket gives its
  // total.
  EXPECT_EQ(run("d 0").reply, Sjis("    データ表示\r\n" + lines +
                                   "\r\n    データ   7件                 (  7)\r\n"
                                   "    List1: 有効  2件  無効  2件  (  4)\r\n"
                                   "    List2: 有効  1件  無効  1件  (  2)\r\n"
                                   "    List3: 有効  1件  無効  0件  (  1)\r\n"));
  // With a filter the counts are the hits, while the brackets keep the full totals: 2 of 7.
  // "*ja1xyz" is no hit, because the asterisk counts as part of the line's start.
  EXPECT_EQ(run("D 0 ja1").reply, Sjis("    データ表示\r\n    List1   1: ja1 cw\r\n    List1   3: JA1ABC\r\n"
                                       "\r\n    データ   2件      (  7)\r\n"
                                       "    List1: 有効  2件  (  4)\r\n"
                                       "    List2: 有効  0件  (  2)\r\n"
                                       "    List3: 有効  0件  (  1)\r\n"));
  // An asterisk alone filters on the asterisk: the disabled lines, with the disabled summary.
  EXPECT_EQ(run("d 0 *").reply, Sjis("    データ表示\r\n    List1   2: *ja2\r\n    List1   4: *ja1xyz\r\n"
                                     "    List2   2: *jd1\r\n"
                                     "\r\n    データ   3件      (  7)\r\n"
                                     "    List1: 無効  2件  (  4)\r\n"
                                     "    List2: 無効  1件  (  2)\r\n"
                                     "    List3: 無効  0件  (  1)\r\n"));
}

TEST_F(Listings, OneListWithItsSummaries) {
  EXPECT_EQ(run("d 1").reply, Sjis("    List1データ\r\n    List1   1: ja1 cw\r\n    List1   2: *ja2\r\n"
                                   "    List1   3: JA1ABC\r\n    List1   4: *ja1xyz\r\n"
                                   "\r\n    データ    4件\r\n    List1: 有効  2件  無効  2件  (  4)\r\n"));
  EXPECT_EQ(run("D 1 JA").reply, Sjis("    List1データ\r\n    List1   1: ja1 cw\r\n    List1   3: JA1ABC\r\n"
                                      "\r\n    データ    2件\r\n    List1: 有効  2件  (  4)\r\n"));
  EXPECT_EQ(run("d 1 *ja1").reply, Sjis("    List1データ\r\n    List1   4: *ja1xyz\r\n"
                                        "\r\n    データ    1件\r\n    List1: 無効  1件  (  4)\r\n"));
  EXPECT_EQ(run("d 2 北").reply, Sjis("    List2データ\r\n    List2   1: 北海道\r\n"
                                      "\r\n    データ    1件\r\n    List2: 有効  1件  (  2)\r\n"));
  // An emptied list still gets its heading and summary, with zeros, and not the reply for invalid
  // commands.
  host.lists[2].clear();
  EXPECT_EQ(run("D 3").reply,
            Sjis("    List3データ\r\n\r\n    データ    0件\r\n    List3: 有効  0件  無効  0件  (  0)\r\n"));
}

class LogListing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Forty entries, so that one-digit and two-digit numbers both occur and a count of 99 asks for
    // more than there are.
    for (int i = 1; i <= 40; ++i) host.alignedLog.push_back("L" + std::to_string(i));
  }
  // Builds the expected lines for the first `count` entries, for instance "    Log   7: L7". The
  // padding is 3 minus the digits in an unsigned type, so `count` must stay below 1000.
  std::string Entries(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
      const std::string number = std::to_string(i);
      text += "    Log " + std::string(3 - number.size(), ' ') + number + ": L" + number + "\r\n";
    }
    return text;
  }
  FakeCommandHost host;
  Commands run{host};
};

TEST_F(LogListing, CountsAndTheirEndings) {
  EXPECT_EQ(run("d log 5").reply, Sjis("    LOGデータ\r\n" + Entries(5) + "\r\n    データ 5/40件\r\n"));
  // Zero, too many, no number and a number too large for any integer type all show the whole log.
  // The ending still reads "40/40", because an argument was given; the plain "D LOG" below ends in
  // "40" alone.
  for (const char* line : {"D LOG 0", "D LOG 99", "D LOG x", "D LOG 99999999999999999999999"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(run(line).reply, Sjis("    LOGデータ\r\n" + Entries(40) + "\r\n    データ 40/40件\r\n"));
  }
  EXPECT_EQ(run("D LOG").reply, Sjis("    LOGデータ\r\n" + Entries(40) + "\r\n    データ 40件\r\n"));
  EXPECT_EQ(run("D LOG ").reply, run("D LOG").reply);
  // Leading digits only.
  EXPECT_EQ(run("D LOG 2x5").reply, Sjis("    LOGデータ\r\n" + Entries(2) + "\r\n    データ 2/40件\r\n"));
  host.alignedLog.clear();
  EXPECT_EQ(run("D LOG").reply, Sjis("    LOGデータ\r\n\r\n    データ 0件\r\n"));
}

TEST_F(LogListing, LongEntriesAreCutAt78BytesNeverInsideACharacter) {
  // "    Log   1: " is 13 bytes, so 65 bytes of a line fill the 78 of the first piece.
  const std::string prefix = "    Log   1: ";
  // Later pieces are indented by the width of the prefix, so they too have room for 65 bytes.
  const std::string indent(13, ' ');
  const std::string a65(65, 'a');
  struct Case {
    const char* name;
    std::string line;  // UTF-8
    std::string entry;
  };
  // Positions count from the start of the output line: after 13 bytes of prefix and 64 of "a", the
  // lead byte of "あ" would be byte 78 and its trail byte 79, so the whole character moves on. 9F
  // can also be a lead byte in CP932, so looking at byte 78 alone is not enough. In the fifth case
  // the last piece has 13 + 70 = 83 bytes and is still left whole.
  const Case cases[] = {
      {"78 bytes stay whole", a65, prefix + a65 + "\r\n"},
      {"79 bytes are cut after 78", a65 + "b", prefix + a65 + "\r\n" + indent + "b\r\n"},
      {"a lead byte as 78th byte goes to the next piece", std::string(64, 'a') + "あ",
       prefix + std::string(64, 'a') + "\r\n" + indent + "あ\r\n"},
      {"ぁ (82 9F) on bytes 77-78: 9F is its trail, not a lead byte", std::string(63, 'a') + "ぁb",
       prefix + std::string(63, 'a') + "ぁ\r\n" + indent + "b\r\n"},
      {"the rest is cut once more, and no third time", a65 + std::string(65, 'b') + std::string(70, 'c'),
       prefix + a65 + "\r\n" + indent + std::string(65, 'b') + "\r\n" + indent + std::string(70, 'c') + "\r\n"},
      {"the second cut keeps a double-byte character whole", a65 + std::string(64, 'b') + "あx",
       prefix + a65 + "\r\n" + indent + std::string(64, 'b') + "\r\n" + indent + "あx\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.alignedLog = {c.line};
    EXPECT_EQ(run("D LOG").reply, Sjis("    LOGデータ\r\n" + c.entry + "\r\n    データ 1件\r\n"));
  }
}

TEST(RunTelnetCommand, StatusReportsEverySwitch) {
  FakeCommandHost host;
  host.interval = 3;
  host.urlPatrolled = {true, false, true};
  host.soundAlert = true;
  // Outer index list, inner index URL: the middle row switches on only "L 22".
  host.listForUrl = {{{true, false, false}, {false, true, false}, {true, true, true}}};
  host.configShown = true;
  Commands run{host};
  EXPECT_EQ(run("r").reply, Sjis("    チェックボタンなどの状態\r\n    X ON3\r\n"
                                 "    U 1 ON   ,  U 2 OFF  ,  U 3 ON\r\n    V ON\r\n    M OFF\r\n"
                                 "    L 11 ON  ,  L 12 OFF ,  L 13 OFF\r\n"
                                 "    L 21 OFF ,  L 22 ON  ,  L 23 OFF\r\n"
                                 "    L 31 ON  ,  L 32 ON  ,  L 33 ON\r\n"
                                 "    Z CFG ON\r\n"));
  // Assigns into the same object, so `run`, which refers to it, now sees the default state with
  // everything off.
  host = FakeCommandHost();
  host.mailAlert = true;
  EXPECT_EQ(run("R").reply, Sjis("    チェックボタンなどの状態\r\n    X OFF\r\n"
                                 "    U 1 OFF  ,  U 2 OFF  ,  U 3 OFF\r\n    V OFF\r\n    M ON\r\n"
                                 "    L 11 OFF ,  L 12 OFF ,  L 13 OFF\r\n"
                                 "    L 21 OFF ,  L 22 OFF ,  L 23 OFF\r\n"
                                 "    L 31 OFF ,  L 32 OFF ,  L 33 OFF\r\n"
                                 "    Z CFG OFF\r\n"));
  // The feeds' lines, then one line per URL with its last check, end the reply.
  host.feedLines = {"F1 ログイン済 14:02"};
  host.urlLines = {"URL1 14:02:07 HTTP 404", "URL2 14:02:09 OK、スポット 3 件", "URL3 未確認"};
  EXPECT_TRUE(run("R").reply.ends_with(Sjis("    Z CFG OFF\r\n    F1 ログイン済 14:02\r\n"
                                            "    URL1 14:02:07 HTTP 404\r\n    URL2 14:02:09 OK、スポット 3 件\r\n"
                                            "    URL3 未確認\r\n")))
      << run("R").reply;
  // With 3 and 0 checked above, these complete the intervals the X command accepts.
  const std::pair<int, const char*> intervals[] = {{2, "X ON2"}, {4, "X ON4"}, {5, "X ON5"}};
  for (const auto& [minutes, word] : intervals) {
    host.interval = minutes;
    EXPECT_NE(run("R").reply.find(std::string("    ") + word + "\r\n"), std::string::npos) << word;
  }
}

TEST(RunTelnetCommand, PatrolAndMailTestsReplyWhenTheyHaveFinished) {
  FakeCommandHost host;
  Commands run{host};
  // The empty reply means "not yet": the fake has stored the finish function and nothing has run
  // it.
  EXPECT_EQ(run("t u2").reply, "");
  EXPECT_EQ(run("T M").reply, "");
  EXPECT_EQ(run("T U3").reply, "");
  EXPECT_EQ(host.cycles, (std::vector<int>{2, 3}));
  EXPECT_EQ(host.mailTests, 1);
  EXPECT_TRUE(run.later.empty());
  // FinishNext takes the oldest stored action and needs one to be there, so there are exactly as
  // many calls as commands. Each reply must name its own URL, which shows that the commands do not
  // share their state.
  host.FinishNext();
  host.FinishNext();
  host.FinishNext();
  EXPECT_EQ(run.later, (std::vector<std::string>{Sjis("    URL2巡回テストを実行しました\r\n"),
                                                 Sjis("    メール転送テストを実行しました\r\n"),
                                                 Sjis("    URL3巡回テストを実行しました\r\n")}));
}

TEST(RunTelnetCommand, SaveThatCannotWriteSaysSo) {
  FakeCommandHost host;
  // A value here makes the fake's SaveSettings report failure; the reply must then name this path
  // in place of the success text.
  host.saveFailure = "/read-only/tarnwick.ini";
  Commands run{host};
  EXPECT_EQ(run("Z SAVE").reply, Sjis("    /read-only/tarnwick.ini に書き込めません\r\n"));
}

// Spot text can carry terminal control bytes: an ESC sequence that clears the operator's screen
// or retitles the window, a bell, a bare CR. No reply that shows list, log or path text passes
// one on; the printable rest stays.
TEST(RunTelnetCommand, RepliesCarryNoControlBytesFromListsLogOrPath) {
  // The space after \x07 also ends the escape; directly followed by "ABC", the letters would be
  // read as further hex digits.
  const std::string dirty = "JA1\x1B]0;owned\x07 ABC\x1B[2J\r\x7F\x01\x1B[0m";
  // Only the seven control bytes are gone; the printable remains of the sequences, such as "]0;"
  // and "[2J", stay.
  const std::string shown = "JA1]0;owned ABC[2J[0m";
  for (const char* line :
       {"D 0", "D 1", "D 0 JA1", "D 1 *JA1", "D LOG", "D LOG 1", "C 1 JA1", "C 0 *JA1", "Z KILL 1", "Z SAVE"}) {
    SCOPED_TRACE(line);
    FakeCommandHost host;
    // One enabled and one disabled copy, so that the C commands in both directions, the filters
    // and the purge each have a line to show.
    host.lists[0] = {dirty, "*" + dirty};
    host.alignedLog = {dirty};
    host.saveFailure = "/tmp/" + dirty;
    Commands run{host};
    const std::string reply = run(line).reply;
    // This also catches the bare CR, which the byte check below has to let through because of the
    // line ends: left in, it would stand between "[2J" and "[0m" and break the match.
    EXPECT_NE(reply.find(shown), std::string::npos) << reply;
    for (char c : reply) {
      // Where char is signed, the CP932 bytes from 80 up would be negative and fail the comparison
      // with 0x20.
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_TRUE((byte >= 0x20 && byte != 0x7F) || byte == '\r' || byte == '\n') << static_cast<int>(byte);
    }
  }
}

}  // namespace
}  // namespace tarnwick
