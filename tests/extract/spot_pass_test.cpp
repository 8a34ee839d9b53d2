#include "extract/spot_pass.h"
#include "extract/spot_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "extract/default_templates.h"
#include "extract/notification_text.h"
#include "extract/page_split.h"

namespace tarnwick {
namespace {

using Lines = std::vector<std::string>;

// One spot in the layout the default extraction template reads.
std::string Spot(int number, const std::string& call, const std::string& mode = "CW",
                 const std::string& qthName = "札幌市") {
  return "<LineStart><!--" + std::to_string(number) +
         "--></LineStart><Date>2024/05/01</Date><Time>12:34</Time><CallSignTo>" + call +
         "</CallSignTo><Freq>7025.0</Freq><Mode>" + mode + "</Mode><Qth>1001</Qth><QthName>" + qthName +
         "</QthName><Distance>10km</Distance><Comments>599</Comments><CallSignFrom>JH1XYZ</CallSignFrom>"
         "<font title='東京都'><QthFrom>1001</QthFrom></font></LineEnd>";
}

SpotPassInput Pass(Lines spotLines, Lines list1, Lines log = {}) {
  SpotPassInput input;
  input.SpotLines = std::move(spotLines);
  input.lists[0] = std::move(list1);
  input.log = std::move(log);
  return input;
}

// The call sign row of a logged line, enough to tell the spots of these tests apart.
std::string CallOf(const std::string& logLine) {
  size_t row = logLine.find("\\r\\n") + 4;
  return logLine.substr(row + 6, logLine.find("\\r\\n", row) - row - 6);
}

Lines Calls(const Lines& logLines) {
  Lines calls;
  for (const std::string& line : logLines) calls.push_back(CallOf(line));
  return calls;
}

class ScriptedFirstQso final : public FirstQsoCheck {
 public:
  // Answers yes for these (list, call) pairs and records every question.
  explicit ScriptedFirstQso(std::vector<std::pair<int, std::string>> firstQsos) : firstQsos_(std::move(firstQsos)) {}

  bool IsFirstQso(const FirstQsoQuery& query) override {
    const CurrentSpotFields& spot = query.spot;
    asked.emplace_back(query.list, spot.call, spot.frequency + " " + spot.mode + " " + spot.code);
    return std::find(firstQsos_.begin(), firstQsos_.end(), std::make_pair(query.list, spot.call)) != firstQsos_.end();
  }

  std::vector<std::tuple<int, std::string, std::string>> asked;

 private:
  std::vector<std::pair<int, std::string>> firstQsos_;
};

TEST(ProcessSpotLines, FixturePageWithTheDesignedTemplates) {
  std::ifstream file(TARNWICK_FIXTURES_DIR "/extract/two_spots.html", std::ios::binary);
  ASSERT_TRUE(file) << "fixture missing";
  std::stringstream page;
  page << file.rdbuf();

  SpotPassInput input;
  input.SpotLines = SplitPage(DecodeEntities(page.str()), "<LineStart>", "</LineEnd>").SpotLines;
  input.lists = {Lines{"*jr6", "ja1 cw"}, Lines{"那覇"}, Lines{"ja3"}};
  SpotPassResult result = ProcessSpotLines(input);

  EXPECT_FALSE(result.welcomeRemoved);
  EXPECT_EQ(
      result.newLogLines,
      (Lines{
          R"(1___101 24/05/01\r\n12:34 JA1ABC\r\n7025.0 CW\r\n1001 札幌市 120km 599 & QSL\r\nJH1XYZ＠東京都#1001\r\n\r\n)",
          R"(_2__102 24/05/01\r\n12:40 JR6QQQ\r\n14025.0 SSB\r\n4601 那覇市 1500km <CQ>DX\r\nJA3AAA＠大阪府#2501\r\n\r\n)"}));
  EXPECT_TRUE(result.markers.log);
  EXPECT_EQ(result.markers.lists, (std::array<bool, 3>{true, true, false}));
  EXPECT_EQ(result.SubjectAddition, "");
}

TEST(ProcessSpotLines, NewSpotsGoOnTopInPageOrderAndOnlyOnce) {
  Lines oldLog = {"1___old one", "_2__old two"};
  SpotPassInput input = Pass(
      {Spot(1, "JA1AAA"), Spot(2, "JA1BBB"), Spot(1, "JA1AAA"), Spot(3, "JR6CCC"), Spot(4, "JA1DDD")}, {"ja1"}, oldLog);
  SpotPassResult result = ProcessSpotLines(input);
  EXPECT_EQ(Calls(result.newLogLines), (Lines{"JA1AAA", "JA1BBB", "JA1DDD"}));

  SpotLog spotLog(oldLog);
  EXPECT_TRUE(spotLog.Apply(result));
  const Lines log = spotLog.Lines();
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(Calls({log.begin(), log.begin() + 3}), (Lines{"JA1AAA", "JA1BBB", "JA1DDD"}));
  EXPECT_EQ(Lines(log.begin() + 3, log.end()), oldLog);

  // The next page holds the same spots: nothing is new.
  input.log = log;
  EXPECT_FALSE(ProcessSpotLines(input).Logged());
}

TEST(ProcessSpotLines, TheListMarkerIsIgnoredWhenTestingForNew) {
  SpotPassInput input = Pass({Spot(1, "JA1AAA")}, {"ja1"});
  SpotPassResult first = ProcessSpotLines(input);
  ASSERT_EQ(first.newLogLines.size(), 1u);
  EXPECT_TRUE(first.newLogLines[0].starts_with("1___"));

  // Later List2 claims it too; the line logged for List1 alone still counts as the same spot.
  input.log = first.newLogLines;
  input.lists[1] = {"cw"};
  SpotPassResult second = ProcessSpotLines(input);
  EXPECT_FALSE(second.Logged());
  EXPECT_FALSE(second.markers.log);
  EXPECT_EQ(second.markers.lists, (std::array<bool, 3>{}));

  // Once the line has been trimmed away or the log cleared, the spot is new again.
  input.log = {"1___another spot"};
  SpotPassResult third = ProcessSpotLines(input);
  ASSERT_EQ(third.newLogLines.size(), 1u);
  EXPECT_TRUE(third.newLogLines[0].starts_with("12__"));
  EXPECT_EQ(third.markers.lists, (std::array<bool, 3>{true, true, false}));
}

TEST(ProcessSpotLines, TheFirstLoggedSpotRemovesTheWelcomeText) {
  Lines welcome(kWelcomeLines.begin(), kWelcomeLines.end());
  SpotPassInput input = Pass({Spot(1, "JA1AAA"), Spot(2, "JR6BBB"), Spot(3, "JA1CCC")}, {"ja1"}, welcome);

  // Nothing claimed: the welcome text stays.
  input.lists[0] = {"jh1"};
  SpotPassResult nothing = ProcessSpotLines(input);
  EXPECT_FALSE(nothing.welcomeRemoved);
  EXPECT_FALSE(nothing.Logged());

  input.lists[0] = {"ja1"};
  SpotPassResult first = ProcessSpotLines(input);
  EXPECT_TRUE(first.welcomeRemoved);
  // Two lines were added although the log shrinks from five lines to two.
  EXPECT_EQ(first.newLogLines.size(), 2u);
  SpotLog log;
  ASSERT_EQ(log.Lines(), welcome);
  log.Apply(first);
  EXPECT_EQ(Calls(log.Lines()), (Lines{"JA1AAA", "JA1CCC"}));
  EXPECT_FALSE(ShowsWelcomeText(log.Lines()));

  // Later spots clear nothing.
  input.log = log.Lines();
  input.lists[0] = {"jr6"};
  SpotPassResult second = ProcessSpotLines(input);
  EXPECT_FALSE(second.welcomeRemoved);
  log.Apply(second);
  EXPECT_EQ(Calls(log.Lines()), (Lines{"JR6BBB", "JA1AAA", "JA1CCC"}));
}

TEST(ProcessSpotLines, UrlEnablesAndTheFirstQsoCheck) {
  SpotPassInput input = Pass({Spot(1, "JA1AAA"), Spot(2, "JR6BBB", "SSB")}, {});
  input.url = 3;
  input.listEnabled[1][2] = false;  // chkList2Url3
  input.lists[1] = {"ja1"};
  input.lists[2] = {"ja1"};
  input.subjectSuffixes = {{{true, " 1'st(A)"}, {true, " 1'st(B)"}, {false, " 1'st(C)"}}};
  ScriptedFirstQso firstQso({{1, "JR6BBB"}, {2, "JA1AAA"}});
  SpotPassResult result = ProcessSpotLines(input, firstQso);

  // List 2 is asked nothing for URL 3, not even by the first-QSO check.
  using Asked = std::tuple<int, std::string, std::string>;
  EXPECT_EQ(firstQso.asked, (std::vector<Asked>{{1, "JA1AAA", "7025.0 CW 1001"},
                                                {3, "JA1AAA", "7025.0 CW 1001"},
                                                {1, "JR6BBB", "7025.0 SSB 1001"},
                                                {3, "JR6BBB", "7025.0 SSB 1001"}}));
  ASSERT_EQ(result.newLogLines.size(), 2u);
  EXPECT_TRUE(result.newLogLines[0].starts_with("__3_"));
  EXPECT_TRUE(result.newLogLines[1].starts_with("1___"));
  EXPECT_EQ(result.markers.lists, (std::array<bool, 3>{true, false, true}));
  EXPECT_EQ(result.firstQsoHits, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(result.SubjectAddition, " 1'st(A)");

  // The first-QSO spot is in the log already: nothing is logged, the suffix still comes.
  input.log = result.newLogLines;
  ScriptedFirstQso again({{1, "JR6BBB"}});
  SpotPassResult repeat = ProcessSpotLines(input, again);
  EXPECT_FALSE(repeat.Logged());
  EXPECT_EQ(repeat.SubjectAddition, " 1'st(A)");

  // Switched-off suffixes and lists without a hit add nothing; the order is list 1, 2, 3.
  EXPECT_EQ(BuildSubjectAddition({true, false, true}, {{{true, " a"}, {true, " b"}, {true, " c"}}}), " a c");
  EXPECT_EQ(BuildSubjectAddition({true, true, true}, {{{false, " a"}, {true, " b"}, {false, " c"}}}), " b");
}

// The index of all three lists, built once and reused, answers every pass as the pass's own index
// of the lists that take part would: a list switched off for the URL claims nothing from it.
TEST(ProcessSpotLines, APrebuiltListIndexGivesTheSameResults) {
  SpotPassInput input = Pass({Spot(1, "JA1AAA"), Spot(2, "JR6BBB", "SSB"), Spot(3, "JA1CCC", "FT8")}, {"ja1 cw"});
  input.lists[1] = {"jr6", "ja1"};
  input.lists[2] = {"*ja1", "ft8"};
  UnworkedListMatcher index;
  for (const auto& list : input.lists) index.AddList(list);
  for (int url = 1; url <= 3; ++url) {
    for (bool list2On : {true, false}) {
      SCOPED_TRACE(std::to_string(url) + (list2On ? " with list 2" : " without list 2"));
      input.url = url;
      input.listEnabled[1][static_cast<size_t>(url - 1)] = list2On;
      input.listIndex = nullptr;
      const SpotPassResult own = ProcessSpotLines(input);
      input.listIndex = &index;
      const SpotPassResult shared = ProcessSpotLines(input);
      EXPECT_EQ(shared.newLogLines, own.newLogLines);
      EXPECT_EQ(shared.markers.lists, own.markers.lists);
      EXPECT_FALSE(own.newLogLines.empty());
    }
  }
}

TEST(ProcessSpotLines, NothingIsLoggedOrAskedWithoutAMarkedSlotOrAList) {
  SpotPassInput input = Pass({Spot(1, "JA1AAA")}, {"ja1"});
  input.bodyTemplate = "$#01 $#04 \\r\\n";
  ScriptedFirstQso firstQso({{1, "JA1AAA"}});
  EXPECT_FALSE(ProcessSpotLines(input, firstQso).Logged());
  EXPECT_TRUE(firstQso.asked.empty());

  for (int url : {0, 4, -1}) {
    input = Pass({Spot(1, "JA1AAA")}, {"ja1"});
    input.url = url;
    EXPECT_FALSE(ProcessSpotLines(input, firstQso).Logged()) << url;
  }
  EXPECT_TRUE(firstQso.asked.empty());

  input = Pass({Spot(1, "JA1AAA")}, {" \t ", "*ja1", ""});
  EXPECT_FALSE(ProcessSpotLines(input).Logged());
  input = Pass({}, {"ja1"});
  EXPECT_FALSE(ProcessSpotLines(input).Logged());
}

TEST(ProcessSpotLines, PageOfSeveralMegabytesWithLargeLists) {
  std::string page = "<html>";
  for (int i = 0; i < 20'000; ++i) page += Spot(i, "JA" + std::to_string(i)) + "\r\n<tr><td>&nbsp;</td></tr>\r\n";
  ASSERT_GT(page.size(), 5'000'000u);
  SpotPassInput input;
  input.SpotLines = SplitPage(DecodeEntities(page), "<LineStart>", "</LineEnd>").SpotLines;
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < 10'000; ++i) input.lists[k].push_back("jh" + std::to_string(i) + " ft8");
  }
  input.lists[2].push_back("ja1 cw");
  input.log = {"1___one old line"};
  SpotPassResult result = ProcessSpotLines(input);
  // JA1, JA10..JA19, JA100..JA199, JA1000..JA1999, JA10000..JA19999.
  EXPECT_EQ(result.newLogLines.size(), 11'111u);
  EXPECT_EQ(CallOf(result.newLogLines.front()), "JA1");
  EXPECT_EQ(CallOf(result.newLogLines.back()), "JA19999");
}

}  // namespace
}  // namespace tarnwick

namespace tarnwick {
namespace {

std::string SpotOn(int number, const std::string& call, const std::string& kilohertz, const std::string& mode = "CW") {
  std::string line = Spot(number, call, mode);
  const size_t freq = line.find("7025.0");
  return line.replace(freq, 6, kilohertz);
}

TEST(SpotFlood, KeysAndTheBoundOfTheGate) {
  EXPECT_EQ(FloodKeyOf({" ja1abc ", "7,025.0", " cw", "1001"}), "JA1ABC|7|CW");
  EXPECT_EQ(FloodKeyOf({"JA1ABC", "14025", "CW", ""}), "JA1ABC|14|CW");
  EXPECT_EQ(FloodKeyOf({"JA1ABC", "5,357.0", "FT8", ""}), "JA1ABC|o5|FT8");
  EXPECT_EQ(FloodKeyOf({"JA1ABC", "?", "", ""}), "JA1ABC|?|");

  SpotFloodGate gate(10);
  for (size_t n = 0; n <= SpotFloodGate::kEntryLimit; ++n) {
    gate.Record({"K" + std::to_string(n), 7025.0, ""}, static_cast<int64_t>(n / 1000));
  }
  EXPECT_LE(gate.Size(), SpotFloodGate::kEntryLimit);
  EXPECT_TRUE(gate.SeenRecently("K" + std::to_string(SpotFloodGate::kEntryLimit), 7025.0, 100));
  // Off: nothing is kept, nothing is seen.
  gate.SetMinutes(0);
  gate.Record({"JA1ABC|7|CW", 7025.0, ""}, 100);
  EXPECT_FALSE(gate.SeenRecently("JA1ABC|7|CW", 7025.0, 100));
  EXPECT_EQ(gate.Size(), 0u);
}

// A pass, and its sightings recorded in the gate as the intake records them.
SpotPassResult PassRecorded(const SpotPassInput& input, SpotFloodGate& gate) {
  SpotPassResult result = ProcessSpotLines(input);
  for (const FloodSighting& sighting : result.floodSightings) gate.Record(sighting, input.nowSeconds);
  return result;
}

TEST(ProcessSpotLines, FloodControlAlertsARepeatedSpotOnce) {
  SpotFloodGate gate(10);
  // Another spotter's line of the same call, band and mode (within 1 kHz) is no new spot; another
  // mode or band is.
  SpotPassInput input =
      Pass({SpotOn(1, "JA1AAA", "7,025.0"), SpotOn(2, "JA1AAA", "7,025.5"), SpotOn(3, "JA1AAA", "7,025.0", "SSB"),
            SpotOn(4, "JA1AAA", "14,025.0"), SpotOn(5, "JA1BBB", "7,025.0")},
           {"ja1"});
  input.flood = &gate;
  input.nowSeconds = 1000;
  SpotPassResult first = ProcessSpotLines(input);
  // The pass changes nothing: it says what it saw, and its caller records it.
  EXPECT_EQ(gate.Size(), 0u);
  for (const FloodSighting& sighting : first.floodSightings) gate.Record(sighting, input.nowSeconds);
  EXPECT_EQ(gate.Size(), 4u);
  ASSERT_EQ(first.newLogLines.size(), 4u);
  EXPECT_EQ(Calls(first.newLogLines), (Lines{"JA1AAA", "JA1AAA", "JA1AAA", "JA1BBB"}));

  // Fallen out of the log (a page of more wanted spots than it keeps), but seen lately: not new,
  // and every sighting renews it.
  input.SpotLines = {SpotOn(9, "JA1AAA", "7,024.6")};
  input.log = {};
  for (int64_t at : {1000 + 9 * 60, 1000 + 18 * 60, 1000 + 27 * 60}) {
    input.nowSeconds = at;
    EXPECT_FALSE(PassRecorded(input, gate).Logged()) << at;
  }
  // Ten minutes after the last sighting it is new again.
  input.nowSeconds = 1000 + 37 * 60;
  EXPECT_TRUE(PassRecorded(input, gate).Logged());

  // A spot no list wants is not recorded: once a list wants it, it is new at once.
  input.SpotLines = {SpotOn(10, "JR6CCC", "7,025.0")};
  EXPECT_FALSE(PassRecorded(input, gate).Logged());
  input.lists[0] = {"jr6"};
  EXPECT_TRUE(PassRecorded(input, gate).Logged());

  // Without a gate (or with it off) the log alone decides.
  input.flood = nullptr;
  input.SpotLines = {SpotOn(1, "JA1AAA", "7,025.0"), SpotOn(2, "JA1AAA", "7,025.5")};
  input.lists[0] = {"ja1"};
  EXPECT_EQ(ProcessSpotLines(input).newLogLines.size(), 2u);
}

// A repeat more than 1 kHz from the last sighting moved: a new spot, and the sighting to measure
// the next from.
TEST(ProcessSpotLines, FloodControlTakesAStationThatMovedForANewSpot) {
  struct Case {
    const char* later;
    bool isNew;
  };
  for (const Case& c :
       {Case{"14,025.0", false}, Case{"14,026.0", false}, Case{"14,024.0", false}, Case{"14,024.9", false},
        Case{"14,026.1", true}, Case{"14,023.8", true}, Case{"14,045.0", true}}) {
    SCOPED_TRACE(c.later);
    SpotFloodGate gate(10);
    SpotPassInput input = Pass({SpotOn(1, "JA1AAA", "14,025.0")}, {"ja1"});
    input.flood = &gate;
    input.nowSeconds = 1000;
    ASSERT_TRUE(PassRecorded(input, gate).Logged());
    input.SpotLines = {SpotOn(2, "JA1AAA", c.later)};
    input.log = {};
    input.nowSeconds = 1060;
    EXPECT_EQ(PassRecorded(input, gate).Logged(), c.isNew);
  }

  // Within one page, and measured from the last sighting: the station went up 20 kHz and came back.
  SpotFloodGate gate(10);
  SpotPassInput input =
      Pass({SpotOn(1, "JA1AAA", "14,025.0"), SpotOn(2, "JA1AAA", "14,025.8"), SpotOn(3, "JA1AAA", "14,026.6"),
            SpotOn(4, "JA1AAA", "14,045.0"), SpotOn(5, "JA1AAA", "14,045.5")},
           {"ja1"});
  input.flood = &gate;
  input.nowSeconds = 1000;
  SpotPassResult result = PassRecorded(input, gate);
  ASSERT_EQ(result.newLogLines.size(), 2u);
  EXPECT_NE(result.newLogLines[0].find("14,025.0"), std::string::npos) << result.newLogLines[0];
  EXPECT_NE(result.newLogLines[1].find("14,045.0"), std::string::npos) << result.newLogLines[1];
  EXPECT_EQ(result.floodSightings, (std::vector<FloodSighting>{{"JA1AAA|14|CW", 14045.5, ""}}));
  input.SpotLines = {SpotOn(6, "JA1AAA", "14,025.0")};
  input.log = {};
  input.nowSeconds = 1060;
  EXPECT_TRUE(PassRecorded(input, gate).Logged());
}

TEST(ProcessSpotLines, FeedSpotsInSlotsAndTheListsAFeedNames) {
  SpotPassInput input = Pass({}, {"ja1"});
  input.lists[1] = {"jr6"};
  SpotFields fields;
  fields.Slot(2) = "26/12/14";
  fields.Slot(3) = "12:34";
  fields.Slot(4) = "JR6AAA";
  fields.Slot(5) = "7,025.0";
  fields.Slot(6) = "CW";
  input.spotFields = {fields};
  input.url = 0;  // no URL: only the lists the feed names take part
  EXPECT_FALSE(ProcessSpotLines(input).Logged());
  input.listsTakingPart = std::array<bool, 3>{true, true, false};
  SpotPassResult result = ProcessSpotLines(input);
  ASSERT_EQ(result.newLogLines.size(), 1u);
  EXPECT_TRUE(result.newLogLines[0].starts_with("_2__"));
  // The empty code and QTH slots read "?" as on a page.
  EXPECT_NE(result.newLogLines[0].find("? ?"), std::string::npos) << result.newLogLines[0];
  input.listsTakingPart = std::array<bool, 3>{true, false, false};
  EXPECT_FALSE(ProcessSpotLines(input).Logged());
}

}  // namespace
}  // namespace tarnwick
