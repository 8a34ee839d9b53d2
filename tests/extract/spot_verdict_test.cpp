#include "extract/spot_verdict.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "extract/notification_text.h"
#include "extract/page_split.h"
#include "extract/spot_pass.h"
#include "text/shown_text.h"

namespace tarnwick {
namespace {

using Lines = std::vector<std::string>;

// The spot number, date, time and spotter are fixed, so lines built here differ only in call, mode
// and frequency. The table's expected fields, such as 12:34 and JH1XYZ, come from this text.
std::string Spot(const std::string& call, const std::string& mode = "CW", const std::string& freq = "7025.0") {
  return "<LineStart><!--1--></LineStart><Date>2024/05/01</Date><Time>12:34</Time><CallSignTo>" + call +
         "</CallSignTo><Freq>" + freq + "</Freq><Mode>" + mode +
         "</Mode><Qth>1001</Qth><QthName>札幌市</QthName><Distance>10km</Distance><Comments>599 TU</Comments>"
         "<CallSignFrom>JH1XYZ</CallSignFrom><font title='東京都'><QthFrom>1001</QthFrom></font></LineEnd>";
}

// Answers yes for these (list, call) pairs; any other station of a list that asks its log was
// worked, and a list that does not ask gets no answer.
class ScriptedFirstQso final : public FirstQsoCheck {
 public:
  explicit ScriptedFirstQso(std::vector<std::pair<int, std::string>> yes) : yes_(std::move(yes)) {}
  // Derived from Reply so that the two answers cannot disagree; both Worked and NoAnswer count as
  // no.
  bool IsFirstQso(const FirstQsoQuery& query) override { return Reply(query) == FirstQsoReply::FirstQso; }
  FirstQsoReply Reply(const FirstQsoQuery& query) override {
    // The scripted pairs are looked up before the settings, so a listed pair gets a yes even where
    // the list's logbook is off. Lists are numbered from 1 here, while the arrays in the tests
    // start at 0.
    if (std::find(yes_.begin(), yes_.end(), std::make_pair(query.list, query.spot.call)) != yes_.end()) {
      return FirstQsoReply::FirstQso;
    }
    // Worked and NoAnswer must stay apart: the first leads to the WorkedBefore outcome, the second
    // leaves an unclaimed spot as NotWanted.
    return query.settings.use ? FirstQsoReply::Worked : FirstQsoReply::NoAnswer;
  }

 private:
  std::vector<std::pair<int, std::string>> yes_;
};

struct Case {
  const char* name;
  Lines lists[3];
  std::array<bool, 3> takesPart;
  // Switches on logbook 1. With no scripted yes for list 1, the check then answers Worked.
  bool list1AsksLogbook;
  // A row with pairs here also switches on logbook 2, so such pairs should name list 2.
  std::vector<std::pair<int, std::string>> firstQsos;
  bool inLog;       // the log already holds the spot's line
  bool seenBefore;  // the flood gate saw it at 09:41 on URL2
  SpotOutcome outcome;
  // Per list: the claim, the entry named, worked before.
  std::array<ListClaim, 3> claims;
  // An empty string means no entry is named. An entry can be named without a claim: "JA6AB"
  // matches the start of JA6ABC in a list that does not take part, and is still reported. When the
  // log or the gate stops the spot, the matching entry is not named.
  std::array<const char*, 3> entries;
  bool list1Worked;
  // Only a part of the summary, searched for as a substring, so the rest of the wording may
  // change.
  const char* summaryHas;
};

TEST(SpotVerdicts, EverySpotGetsTheVerdictThatExplainsIt) {
  // In the first row the starred entry is passed over and both "ja6 cw" and "JA6" match; the
  // earlier one must be named. The "worked before" row needs a list that does not match by words,
  // since otherwise the words would claim the spot.
  const std::vector<Case> cases = {
      {"words", {{"*JA6 SSB", "ja6 cw", "JA6"}, {}, {}}, {true, true, true}, false, {}, false, false,
       SpotOutcome::Logged, {ListClaim::Words, ListClaim::None, ListClaim::None}, {"ja6 cw", "", ""}, false,
       "リスト1: 語句「ja6 cw」"},
      {"first QSO", {{}, {"JA7"}, {}}, {true, true, true}, false, {{2, "JA6ABC"}}, false, false, SpotOutcome::Logged,
       {ListClaim::None, ListClaim::FirstQso, ListClaim::None}, {"", "", ""}, false, "リスト2: 1'st QSO"},
      {"in the log", {{"JA6"}, {}, {}}, {true, true, true}, false, {}, true, false, SpotOutcome::InLog,
       {ListClaim::None, ListClaim::None, ListClaim::None}, {"", "", ""}, false, "ログにあり"},
      {"repeat", {{"JA6"}, {}, {}}, {true, true, true}, false, {}, false, true, SpotOutcome::Repeat,
       {ListClaim::None, ListClaim::None, ListClaim::None}, {"", "", ""}, false, "重複 (09:41 URL2)"},
      {"worked before", {{"W1"}, {}, {}}, {true, true, true}, true, {}, false, false, SpotOutcome::WorkedBefore,
       {ListClaim::None, ListClaim::None, ListClaim::None}, {"", "", ""}, true, "交信済み"},
      {"a list that does not take part", {{"W1"}, {"8J", "JA6AB"}, {}}, {true, false, true}, false, {}, false, false,
       SpotOutcome::NotWanted, {ListClaim::None, ListClaim::None, ListClaim::None}, {"", "JA6AB", ""}, false,
       "リスト2 は不参加"},
      {"no list wants it", {{"W1"}, {"JA6 SSB"}, {}}, {true, true, true}, false, {}, false, false,
       SpotOutcome::NotWanted, {ListClaim::None, ListClaim::None, ListClaim::None}, {"", "", ""}, false, "対象外"},
      {"no list takes part", {{"JA6"}, {}, {}}, {false, false, false}, false, {}, false, false,
       SpotOutcome::NoListTakesPart, {ListClaim::None, ListClaim::None, ListClaim::None}, {"JA6", "", ""}, false,
       "参加リストなし"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnworkedListMatcher index;
    // Lists are told apart by the order they are added, so all three go in, even the empty ones.
    // input.lists stays empty, and the pass matches through this index alone.
    for (const Lines& list : c.lists) index.AddList(list);
    SpotPassInput input;
    input.SpotLines = {Spot("JA6ABC")};
    input.listIndex = &index;
    input.listsTakingPart = c.takesPart;
    input.recordVerdicts = true;
    input.origin = "09:45 URL1";
    input.logbooks[0].use = c.list1AsksLogbook;
    input.logbooks[0].adifFile = "/home/op/log.adi";
    input.logbooks[1].use = !c.firstQsos.empty();
    input.logbooks[1].hamlogFolder = "C:\\HAMLOG\\";
    // The probe finds the line this spot would log, whatever the case's own lists say. It drops
    // the shared index so that its own list 1 entry, the full call, is used. It must be copied
    // before the log and the gate are filled in below, or the spot could count as already known
    // and at(0) would throw.
    const std::string logged = ProcessSpotLines([&] {
                                 SpotPassInput probe = input;
                                 probe.listIndex = nullptr;
                                 probe.lists[0] = {"JA6ABC"};
                                 probe.listsTakingPart = std::array<bool, 3>{true, false, false};
                                 return probe;
                               }())
                                   .newLogLines.at(0);
    // The probe's line carries the list 1 marker, but markers are ignored when the log is
    // searched, so it stands for the spot under any list.
    if (c.inLog) input.log = {logged};
    SpotFloodGate gate;
    if (c.seenBefore) {
      // The key is the call, band and mode of the test spot. 7025.3 is 0.3 kHz from its 7025.0,
      // within the 1 kHz that still counts as the same spot, and the pass runs 60 seconds after
      // this sighting. The text given here comes back in the summary.
      gate.Record({"JA6ABC|7|CW", 7025.3, "09:41 URL2"}, 100);
      input.flood = &gate;
      input.nowSeconds = 160;
    }
    ScriptedFirstQso firstQso(c.firstQsos);
    const SpotPassResult result = ProcessSpotLines(input, firstQso);
    // Stops this test if the count is wrong, since the next line reads element 0.
    ASSERT_EQ(result.verdicts.size(), 1u);
    const SpotVerdict& v = result.verdicts[0];
    EXPECT_EQ(v.outcome, c.outcome);
    for (size_t k = 0; k < 3; ++k) {
      // Taking part is recorded for each list even when no list claims the spot.
      EXPECT_EQ(v.lists[k].takesPart, c.takesPart[k]) << k;
      EXPECT_EQ(v.lists[k].claim, c.claims[k]) << k;
      EXPECT_EQ(v.lists[k].entry, c.entries[k]) << k;
    }
    EXPECT_EQ(v.lists[0].workedBefore, c.list1Worked);
    if (c.list1Worked) {
      // The log is named by its kind and its path: list 1 was given an ADIF file, list 2 a HAMLOG
      // folder.
      EXPECT_EQ(v.lists[0].firstQsoLog, "ADIF /home/op/log.adi");
    }
    if (c.claims[1] == ListClaim::FirstQso) {
      EXPECT_EQ(v.lists[1].firstQsoLog, "HAMLOG C:\\HAMLOG\\");
    }
    EXPECT_NE(VerdictSummary(v).find(c.summaryHas), std::string::npos) << VerdictSummary(v);
    EXPECT_FALSE(VerdictExplanation(v).empty());
    // The spot's own fields, as the window shows them.
    EXPECT_EQ(v.spot.call, "JA6ABC");
    EXPECT_EQ(v.spot.time, "12:34");
    EXPECT_EQ(v.spot.band, "7M");
    EXPECT_EQ(v.spot.mode, "CW");
    EXPECT_EQ(v.spot.spotter, "JH1XYZ");
    EXPECT_EQ(v.spot.comment, "599 TU");
    // The line a transfer is handed: what was (or would have been) logged, marked for the lists
    // that claimed it or, with none, for those that took part.
    EXPECT_EQ(DisplayLineOf(v.spot.logLine), DisplayLineOf(logged));
    // A logged spot must match exactly, list markers included. Other outcomes log nothing, so
    // at(0) is reached only here.
    if (c.outcome == SpotOutcome::Logged) {
      EXPECT_EQ(result.newLogLines.at(0), v.spot.logLine);
    }
  }
}

TEST(SpotVerdicts, ThePassRecordsNoneUnlessAskedAndAMatchedEntryIsTheFirstOfItsKind) {
  SpotPassInput input;
  input.SpotLines = {Spot("JA6ABC"), Spot("W1AW")};
  // The first three entries all match the CW spot JA6ABC, and the second and third hold the same
  // words in another order and case. The verdict names the first match as it was typed, so "w1aw"
  // stays in lower case.
  input.lists[0] = {"JA6", "cw  ja6", "ja6 CW", "w1aw"};
  EXPECT_TRUE(ProcessSpotLines(input).verdicts.empty());
  input.recordVerdicts = true;
  const SpotPassResult result = ProcessSpotLines(input);
  ASSERT_EQ(result.verdicts.size(), 2u);
  EXPECT_EQ(result.verdicts[0].lists[0].entry, "JA6");
  EXPECT_EQ(result.verdicts[1].lists[0].entry, "w1aw");
  // Without a marked slot nothing can be logged, and each spot says so.
  input.bodyTemplate = "$#04 $#05";
  const SpotPassResult unmarked = ProcessSpotLines(input);
  ASSERT_EQ(unmarked.verdicts.size(), 2u);
  EXPECT_EQ(unmarked.verdicts[0].outcome, SpotOutcome::NoMarkedSlot);
}

// A few of the English texts, as the translation gives them.
std::string English(const char* context, const char* source) {
  static const std::map<std::pair<std::string, std::string>, std::string> kEnglish = {
      {{"SpotVerdict", "リスト%1"}, "List%1"},
      {{"SpotVerdict", "%1: 語句「%2」"}, "%1: words \"%2\""},
      {{"SpotVerdict", "%1: 1'st QSO"}, "%1: first QSO"},
      {{"SpotVerdict", "スキマーのスポットの SNR %1 dB が、フィードの下限 %2 dB より低いため、取り上げませんでした。"},
       "A skimmer spot at %1 dB SNR, below the feed's floor of %2 dB: not taken."},
  };
  const auto found = kEnglish.find({context, source});
  return found != kEnglish.end() ? found->second : std::string();
}

// A verdict is data: its words are made when the window asks, in the language in place then.
TEST(SpotVerdicts, TheWordsAreMadeWhenShownInTheUsersLanguage) {
  SpotVerdict logged;
  logged.outcome = SpotOutcome::Logged;
  logged.lists[0] = {true, ListClaim::Words, "JA6 CW", false, ""};
  logged.lists[2] = {true, ListClaim::FirstQso, "", false, "ADIF /logs/my.adi"};
  SpotVerdict weak;
  weak.outcome = SpotOutcome::BelowSnrFloor;
  weak.snr = 4;
  weak.snrFloor = 10;
  EXPECT_EQ(VerdictSummary(logged), "リスト1: 語句「JA6 CW」 / リスト3: 1'st QSO");
  InstallUiTranslator(&English);
  const std::string summary = VerdictSummary(logged);
  const std::string explanation = VerdictExplanation(weak);
  InstallUiTranslator(nullptr);
  EXPECT_EQ(summary, "List1: words \"JA6 CW\" / List3: first QSO");
  EXPECT_EQ(explanation, "A skimmer spot at 4 dB SNR, below the feed's floor of 10 dB: not taken.");
}

TEST(SpotVerdicts, BandLabelsAndSkippedLineStarts) {
  // The thousands comma is accepted, as spots carry it in both forms.
  EXPECT_EQ(BandLabelOfKilohertz("7,025.0"), "7M");
  EXPECT_EQ(BandLabelOfKilohertz("1910"), "1.9M");
  EXPECT_EQ(BandLabelOfKilohertz("1294000"), "1.2G");
  EXPECT_EQ(BandLabelOfKilohertz("136.5"), "135K");
  // A frequency outside the labelled bands and a text that is no number both give an empty label.
  EXPECT_EQ(BandLabelOfKilohertz("5000"), "");
  EXPECT_EQ(BandLabelOfKilohertz("abc"), "");
  // A line too long is left out, and its start (cut between characters) kept to show.
  const std::string longLine = "<LineStart>" + std::string(107, 'x') + "札幌" + std::string(kSpotLineByteLimit, 'y');
  // The y's alone fill the byte limit, so the tag and the x's push the line over it. A normal spot
  // follows, to show that reading goes on after a skipped line.
  const SplitPageResult split = SplitPage(longLine + "</LineEnd>" + Spot("JA6ABC"), "<LineStart>", "</LineEnd>");
  ASSERT_EQ(split.skippedLineStarts.size(), 1u);
  // The tag's 11 bytes and 107 x's make 118, and the next character takes three bytes in UTF-8,
  // 119 to 121. A cut inside it has to drop the whole character, which leaves just the 118.
  EXPECT_EQ(split.skippedLineStarts[0], "<LineStart>" + std::string(107, 'x'));
  EXPECT_EQ(split.SpotLines.size(), 1u);
}

}  // namespace
}  // namespace tarnwick
