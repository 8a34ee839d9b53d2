/*
 * Tests the patrol lists: picking words and identity out of an entry, deciding whether it is
 * eligible, placing lines into the three windows, and moving the current row by hand, by timer, by
 * deletion and by reset. Ages are measured against the fixed time of Reference, so results do not
 * depend on the clock. The tests set PatrolList fields such as currentIndex, selected and progress
 * directly, then compare the returned hand-over with the fields left behind. Stepping visits only
 * ticked rows whose list is not filtered out, so the ticks that placement, marking and reset leave
 * decide where it goes.
 */
#include "patrol/patrol_list.h"

#include "spot/band_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tarnwick {
namespace {

// 2024-05-01 15:00 local time.
std::tm Reference() {
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 4 mean May 2024; -1 leaves it to the
  // library whether summer time applies.
  std::tm t{};
  t.tm_year = 124;
  t.tm_mon = 4;
  t.tm_mday = 1;
  t.tm_hour = 15;
  t.tm_isdst = -1;
  return t;
}

// Words: marker, date, time, call, frequency (the default columns 2, 3 and 5).
std::string Entry(std::string_view marker, std::string_view time, std::string_view call,
                  std::string_view megahertz = "7.050", std::string_view date = "24/05/01") {
  // With the defaults, marker 1___, time 12:00 and call JA1A give: 1___ 24/05/01 12:00 JA1A 7.050
  // CW, so the call is word 4.
  return std::string(marker) + " " + std::string(date) + " " + std::string(time) + " " + std::string(call) + " " +
         std::string(megahertz) + " CW";
}

PatrolSettings Distinct() {
  PatrolSettings settings;
  settings.folders = {"F1", "F2", "F3"};
  return settings;
}

PatrolList ListOf(const std::vector<std::string>& texts, bool ticked = true) {
  PatrolList list;
  for (const std::string& text : texts) list.rows.push_back({text, ticked});
  return list;
}

std::vector<std::string> Texts(const PatrolList& list) {
  std::vector<std::string> texts;
  for (const PatrolRow& row : list.rows) texts.push_back(row.text);
  return texts;
}

// The first four characters are the marker, three list positions and the star; whatever follows
// counts, a leading blank included, and an entry with nothing behind the marker has an empty
// identity.
TEST(PatrolEntry, IdentityFromTheFifthCharacter) {
  EXPECT_EQ(PatrolIdentity("1__*JA1ABC"), "JA1ABC");
  EXPECT_EQ(PatrolIdentity("_2__ x"), " x");
  EXPECT_EQ(PatrolIdentity("1___"), "");
  EXPECT_EQ(PatrolIdentity("12"), "");
}

TEST(PatrolEntry, WordsCutAtHalfWidthBlanksOnly) {
  // The tab and the three-byte character E3 80 80 stay inside a word, though a tab at the end is
  // dropped. The literals are split before the e, which would otherwise be read as part of the hex
  // escape.
  EXPECT_EQ(PatrolWords("  a   b\tc  d\xE3\x80\x80" "e f \t "),
            (std::vector<std::string>{"a", "b\tc", "d\xE3\x80\x80" "e", "f"}));
  EXPECT_TRUE(PatrolWords(" \t ").empty());

  std::string line;
  for (int i = 1; i <= 60; ++i) line += "w" + std::to_string(i) + "  ";
  const std::vector<std::string> words = PatrolWords(line);
  // Cutting stops after 50 words: the 51st element is the uncut rest from w51 to w60 with its
  // double blanks, without the blanks at the end.
  ASSERT_EQ(words.size(), 51u);
  EXPECT_EQ(words[49], "w50");
  EXPECT_EQ(words[50].substr(0, 9), "w51  w52 ");
  EXPECT_EQ(words[50].substr(words[50].size() - 3), "w60");
}

TEST(PatrolEligibility, Table) {
  struct Case {
    const char* name;
    std::string entry;
    int list;
    bool eligible;
    void (*adjust)(PatrolSettings&);
  };
  const auto none = [](PatrolSettings&) {};
  // The reference is 15:00 and the default limit 180 minutes: 12:00 is exactly 180 minutes old and
  // passes, 11:59 is 181 and needs the longer limit. Column settings are texts, and 5th with a
  // leading blank still reads as 5. List numbers start at 1 but bandMasks at 0, so bandMasks[1]
  // belongs to list 2; clearing bit 3 there blocks 7.050 for that list alone.
  const Case cases[] = {
      {"at the limit", Entry("1___", "12:00", "JA1A"), 1, true, none},
      {"a minute too old", Entry("1___", "11:59", "JA1A"), 1, false, none},
      {"previous day", Entry("1___", "23:59", "JA1A", "7.050", "24/04/30"), 1, false, none},
      {"limit off", Entry("1___", "23:59", "JA1A", "7.050", "24/04/30"), 1, true,
       [](PatrolSettings& s) { s.timeLimitOn = false; }},
      {"longer limit", Entry("1___", "11:59", "JA1A"), 1, true, [](PatrolSettings& s) { s.timeLimitMinutes = 181; }},
      {"no frequency word", "1___ 24/05/01 14:00 JA1A", 1, false, none},
      {"blank entry", "  \t ", 1, false, none},
      {"frequency column with leading blank and tail", Entry("1___", "14:00", "JA1A"), 1, true,
       [](PatrolSettings& s) { s.frequencyColumn = " 5th"; }},
      {"frequency column out of range", Entry("1___", "14:00", "JA1A"), 1, false,
       [](PatrolSettings& s) { s.frequencyColumn = "0"; }},
      {"date column unusable reads as empty date", Entry("1___", "14:00", "JA1A"), 1, false,
       [](PatrolSettings& s) { s.dateColumn = "21"; }},
      {"band blocked for list 2", Entry("12__", "14:00", "JA1A"), 2, false,
       [](PatrolSettings& s) { s.bandMasks[1] = kAllBandsMask & ~(1 << 3); }},
      {"same band allowed for list 1", Entry("12__", "14:00", "JA1A"), 1, true,
       [](PatrolSettings& s) { s.bandMasks[1] = kAllBandsMask & ~(1 << 3); }},
      {"list out of range", Entry("1___", "14:00", "JA1A"), 4, false, none},
  };
  for (const Case& c : cases) {
    PatrolSettings settings;
    c.adjust(settings);
    EXPECT_EQ(IsPatrolEligible(c.entry, c.list, settings, Reference()), c.eligible) << c.name;
  }
}

// The result gives the window of each list. Only a folder equal to the first list's is merged into
// window 0: with A, B, B the third list keeps window 2 although the second has the same folder.
TEST(PatrolRouting, ByFolders) {
  using Folders = std::array<std::string, 3>;
  EXPECT_EQ(PatrolRouting(Folders{"A", "A", "A"}), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(PatrolRouting(Folders{"A", "B", "A"}), (std::array<int, 3>{0, 1, 0}));
  EXPECT_EQ(PatrolRouting(Folders{"A", "B", "C"}), (std::array<int, 3>{0, 1, 2}));
  EXPECT_EQ(PatrolRouting(Folders{"A", "B", "B"}), (std::array<int, 3>{0, 1, 2}));
  EXPECT_EQ(PatrolRouting(Folders{"A", "A", "C"}), (std::array<int, 3>{0, 0, 2}));
}

TEST(PatrolSelection, LineRange) {
  // "abc\nde\nfgh": a0 b1 c2 \n3 d4 e5 \n6 f7 g8 h9, length 10.
  const std::vector<std::string> lines = {"abc", "de", "fgh"};
  using Range = std::optional<std::pair<int, int>>;
  struct Case {
    int start, length;
    Range range;
  };
  const Case cases[] = {
      {5, 0, std::pair{1, 1}},    // caret inside a line
      {3, 0, std::pair{0, 0}},    // caret at the end of a line
      {0, 0, std::pair{0, 0}},    // caret at the start of the text
      {4, 0, std::nullopt},       // caret at the start of a later line
      {7, 0, std::nullopt},
      {10, 0, std::pair{2, 2}},   // caret at the end of the text
      {1, 5, std::pair{0, 1}},    // across lines
      {0, 4, std::pair{0, 0}},    // ending right after a line break
      {4, 3, std::pair{1, 1}},
      {2, 6, std::pair{0, 2}},
      {8, 100, std::pair{2, 2}},  // beyond the end
      {-1, 2, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelectedLineRange(lines, c.start, c.length), c.range) << c.start << "+" << c.length;
  }
  EXPECT_EQ(SelectedLineRange({}, 0, 0), std::nullopt);
  EXPECT_EQ(SelectedLineRange({"abc", ""}, 4, 0), std::nullopt);  // the empty last line's start
}

class PatrolPlacement : public ::testing::Test {
 protected:
  // Kept across Place calls within a test, so a later placement meets the rows, ticks and current
  // row of the earlier one.
  std::array<PatrolList, 3> windows;
  PatrolSettings settings = Distinct();
  const std::string l1 = Entry("1___", "14:00", "JA1AAA");
  const std::string l2 = Entry("1___", "13:00", "JA1BBB", "14.020");
  const std::string n1 = Entry("1___", "14:30", "JA1NEW");

  PlacementResult Place(const std::vector<std::string>& lines, bool append, bool autoNew = false) {
    return PlacePatrolLines(windows, lines, append, autoNew, settings, Reference());
  }
};

TEST_F(PatrolPlacement, AppendAgainKeepsOneCopyWithItsMarkAndTick) {
  Place({l1, l2}, true);
  ASSERT_EQ(Texts(windows[0]), (std::vector<std::string>{l1, l2}));
  EXPECT_TRUE(windows[0].rows[0].ticked);
  EXPECT_TRUE(windows[0].rows[1].ticked);
  windows[0].rows[0].ticked = false;  // unticked by hand
  windows[0].selected = 1;
  // Marks the selected row 1, not the current one: the fourth character of l2 becomes a star and
  // its tick goes.
  MarkAndSkip(windows[0], 0, settings, Reference());

  // l2 comes in without its star and still matches the marked row, which fits an identity that
  // begins behind the marker.
  const PlacementResult result = Place({n1, l1, l2}, true);
  std::string marked = l2;
  marked[3] = '*';
  EXPECT_EQ(Texts(windows[0]), (std::vector<std::string>{n1, l1, marked}));
  EXPECT_TRUE(windows[0].rows[0].ticked);
  EXPECT_FALSE(windows[0].rows[1].ticked);
  EXPECT_FALSE(windows[0].rows[2].ticked);
  EXPECT_EQ(windows[0].placementCount, 3);
  EXPECT_EQ(result.shown, (std::array<bool, 3>{true, false, false}));
  EXPECT_TRUE(windows[1].rows.empty());
  EXPECT_EQ(windows[1].folder, "F2");
}

TEST_F(PatrolPlacement, ReplaceKeepsOnlyThePlacedLines) {
  Place({l1, l2}, true);
  Place({n1}, false);
  EXPECT_EQ(Texts(windows[0]), (std::vector<std::string>{n1}));
  EXPECT_EQ(Place({}, false).returnWindow, -1);
  EXPECT_EQ(Texts(windows[0]), (std::vector<std::string>{n1}));  // nothing to place changes nothing
}

TEST_F(PatrolPlacement, ListsSharingAFolderStandOnceAndCountTwice) {
  settings.folders = {"A", "A", "B"};
  Place({l1, l2}, true);
  const std::string both = Entry("12__", "14:45", "JA1BOTH");
  // The line belongs to lists 1 and 2, which share window 0: it gets one row but counts twice. The
  // replacing placement leaves two rows, the second being l1 from before.
  const PlacementResult result = Place({both}, false);
  EXPECT_EQ(Texts(windows[0]), (std::vector<std::string>{both, l1}));
  EXPECT_EQ(windows[0].placementCount, 2);
  EXPECT_EQ(result.shown, (std::array<bool, 3>{true, false, false}));

  // List 3 on folder B goes to window 3, not window 2.
  const std::string third = Entry("__3_", "14:50", "JA3CCC");
  Place({third}, true);
  EXPECT_EQ(Texts(windows[2]), (std::vector<std::string>{third}));
  EXPECT_TRUE(windows[1].rows.empty());
}

TEST_F(PatrolPlacement, LinesWithoutMarkerGoToEveryWindow) {
  const PlacementResult result = Place({"Welcome to the cluster", "ab"}, false);
  for (const PatrolList& window : windows) {
    EXPECT_EQ(Texts(window), (std::vector<std::string>{"Welcome to the cluster", "ab"}));
    // Neither line holds a usable date, time and frequency, so no row becomes current; the first
    // row is selected all the same.
    EXPECT_EQ(window.currentIndex, -1);
    EXPECT_EQ(window.selected, 0);
  }
  EXPECT_EQ(result.shown, (std::array<bool, 3>{true, true, true}));
  EXPECT_TRUE(result.transfers.empty());
  EXPECT_EQ(result.returnWindow, 0);
}

TEST_F(PatrolPlacement, SettleHandsOverOnlyANewCurrentUnlessPatrolling) {
  const std::string m3 = Entry("__3_", "14:30", "JA3CCC", "21.010");
  PlacementResult result = Place({l1, m3, l2}, true);
  // One hand-over per window, for its current row, with window 0 last; returnWindow is that same
  // window.
  EXPECT_EQ(result.transfers, (std::vector<PatrolTransfer>{{2, m3}, {0, l1}}));
  EXPECT_EQ(result.shown, (std::array<bool, 3>{true, false, true}));
  EXPECT_EQ(result.returnWindow, 0);

  result = Place({l1, l2}, true);
  EXPECT_TRUE(result.transfers.empty());
  EXPECT_EQ(result.returnWindow, 0);

  windows[0].patrolling = true;
  result = Place({l1, l2}, true);
  EXPECT_EQ(result.transfers, (std::vector<PatrolTransfer>{{0, l1}}));
}

TEST_F(PatrolPlacement, AutomaticPlacementKeepsCurrentAndSelection) {
  Place({l1, l2}, false);
  // l2 is current at index 1; the automatic placement puts n1 on top, and both indexes follow l2
  // to 2 without a hand-over.
  windows[0].currentIndex = 1;
  windows[0].selected = 1;
  PlacementResult result = Place({n1, l1, l2}, false, true);
  EXPECT_EQ(windows[0].currentIndex, 2);
  EXPECT_EQ(windows[0].selected, 2);
  EXPECT_TRUE(result.transfers.empty());

  // A placement by hand starts again from the top.
  result = Place({n1, l1, l2}, false, false);
  EXPECT_EQ(windows[0].currentIndex, 0);
  EXPECT_EQ(windows[0].selected, 0);
  EXPECT_EQ(result.transfers, (std::vector<PatrolTransfer>{{0, n1}}));
}

TEST(PatrolNewest, LineCount) {
  EXPECT_EQ(NewestLineCount(std::vector<std::string>(10, "x"), 10), 10);
  EXPECT_EQ(NewestLineCount(std::vector<std::string>(11, "x"), 10), 10);
  // A limit of 0 still yields one line when there are lines; an empty list yields 0.
  EXPECT_EQ(NewestLineCount(std::vector<std::string>(3, "x"), 0), 1);
  EXPECT_EQ(NewestLineCount({}, 10), 0);
}

// Runs `ticks` foreground ticks and returns (tick, row) for each hand-over and the ticks of steps.
struct TickLog {
  std::vector<std::pair<int, int>> transfers;
  std::vector<int> steps;
};
TickLog RunTicks(PatrolList& list, int ticks) {
  TickLog log;
  int background = 0;
  for (int tick = 1; tick <= ticks; ++tick) {
    const PatrolTickResult result = PatrolTick(list, true, background, false, false);
    if (result.transferRow) log.transfers.emplace_back(tick, *result.transferRow);
    if (result.stepped) log.steps.push_back(tick);
  }
  return log;
}

TEST(PatrolStepping, StepsEveryWatchAndHandsOverOneTickLater) {
  PatrolList list = ListOf({"1___ a", "1___ b", "1___ c", "1___ d", "1___ e"});
  list.patrolling = true;
  const TickLog log = RunTicks(list, 100);
  // The first row goes over on tick 1. The step on tick 31 only moves the current row; tick 32
  // finds it differing from lastTransferredIndex and hands it over.
  EXPECT_EQ(log.steps, (std::vector<int>{31, 62, 93}));
  EXPECT_EQ(log.transfers, (std::vector<std::pair<int, int>>{{1, 0}, {32, 1}, {63, 2}, {94, 3}}));
}

TEST(PatrolStepping, OnlySteppableRowIsHandedOverOnce) {
  PatrolList list = ListOf({"1___ a", "1___ b"});
  list.rows[1].ticked = false;
  const TickLog log = RunTicks(list, 100);
  EXPECT_EQ(log.transfers, (std::vector<std::pair<int, int>>{{1, 0}}));
  EXPECT_TRUE(log.steps.empty());
  EXPECT_EQ(StepDown(list), 0);  // by hand it goes over again
  EXPECT_EQ(StepUp(list), 0);
  EXPECT_EQ(list.lastTransferredIndex, 0);
}

TEST(PatrolStepping, ManualStepIsHandedOverAgainByTheTimer) {
  PatrolList list = ListOf({"1___ a", "1___ b", "1___ c"});
  list.patrolling = true;
  RunTicks(list, 1);
  // A step by hand resets progress, so the count for the new row starts afresh, but leaves
  // lastTransferredIndex at 0; that difference makes the next tick hand row 1 over again.
  list.progress = 7;
  EXPECT_EQ(StepDown(list), 1);
  EXPECT_EQ(list.selected, 1);
  EXPECT_EQ(list.progress, 0);
  EXPECT_EQ(list.lastTransferredIndex, 0);
  EXPECT_EQ(RunTicks(list, 1).transfers, (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST(PatrolStepping, ListFilterAndUntickedRowsAreSkipped) {
  PatrolList list = ListOf({"1___ a", "_2__ b", "1___ c", "12__ d"});
  // Turns list 2 off: _2__ drops out, while 12__ still counts through list 1. With row 2 unticked,
  // only rows 0 and 3 remain.
  list.listFilters[1] = false;
  list.rows[2].ticked = false;
  EXPECT_FALSE(IsSteppable(list, 1));
  EXPECT_TRUE(IsSteppable(list, 3));
  EXPECT_TRUE(IsSteppable(ListOf({"1"}), 0));
  EXPECT_FALSE(IsSteppable(ListOf({"__"}), 0));  // a missing marker position is not set
  EXPECT_FALSE(IsSteppable(list, 4));

  EXPECT_EQ(StepDown(list), 3);
  EXPECT_EQ(StepDown(list), 0);   // wraps
  EXPECT_EQ(StepUp(list), 3);     // wraps from the top
  EXPECT_EQ(StepUp(list), 0);

  list.currentIndex = 0;
  // At the maximum a single tick steps; the equal indexes keep a hand-over out of that tick.
  list.progress = list.ProgressMaximum();
  list.lastTransferredIndex = 0;
  int background = 0;
  const PatrolTickResult tick = PatrolTick(list, true, background, false, false);
  EXPECT_TRUE(tick.stepped);
  EXPECT_EQ(list.currentIndex, 3);

  // Nothing steppable: no current row.
  for (PatrolRow& row : list.rows) row.ticked = false;
  EXPECT_EQ(StepDown(list), std::nullopt);
  EXPECT_EQ(list.currentIndex, -1);
  // An empty list keeps currentIndex at 0, unlike one whose rows are all skipped, which gets -1.
  PatrolList empty;
  EXPECT_EQ(StepUp(empty), std::nullopt);
  EXPECT_EQ(empty.currentIndex, 0);
}

TEST(PatrolStepping, BackgroundStopsPatrollingOnTheFourthTick) {
  PatrolList list = ListOf({"1___ a", "1___ b"});
  list.patrolling = true;
  int background = 0;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(PatrolTick(list, false, background, false, false).stopped);
  EXPECT_FALSE(PatrolTick(list, true, background, false, false).stopped);  // back in front: count restarts
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(PatrolTick(list, false, background, false, false).stopped);
  EXPECT_FALSE(PatrolTick(list, false, background, false, true).stopped);  // drop-down open: not counted
  // The open drop-down neither raises nor resets the count, so it stays at 3 and the next
  // background tick is the fourth.
  EXPECT_EQ(background, 3);
  list.progress = 5;
  EXPECT_TRUE(PatrolTick(list, false, background, false, false).stopped);
  EXPECT_FALSE(list.patrolling);
  EXPECT_EQ(list.progress, 0);
  EXPECT_EQ(background, 0);

  // A menu pause counts the foreground but neither hands over nor advances.
  PatrolList paused = ListOf({"1___ a"});
  paused.progress = 3;
  const PatrolTickResult tick = PatrolTick(paused, true, background, true, false);
  EXPECT_FALSE(tick.transferRow);
  EXPECT_EQ(paused.progress, 3);
}

TEST(PatrolDelete, SelectedRow) {
  struct Case {
    const char* name;
    int current, selected;
    bool patrolling;
    bool lastTicked;
    std::optional<int> handOver;
    int currentAfter, selectedAfter;
  };
  // handOver is a row index as it stands after the deletion. With rows a to d and current 2,
  // deleting row 0 shifts c to 1, and 1 is handed over; deleting row 3 with current 1 moves both
  // selection and current to 2, the new last row. Deleting row 2 below current 1, or row 0 while
  // it is current, hands nothing over.
  const Case cases[] = {
      {"current row deleted, next moves in", 2, 2, false, true, 2, 2, 2},
      {"same while patrolling", 2, 2, true, true, std::nullopt, 2, 2},
      {"moving row unticked", 2, 2, false, false, std::nullopt, 2, 2},
      {"row 0 current", 0, 0, false, true, std::nullopt, 0, 0},
      {"row above the current", 2, 0, false, true, 1, 1, 0},
      {"row below the current", 1, 2, false, true, std::nullopt, 1, 2},
      {"last row", 1, 3, false, true, 2, 2, 2},
      {"nothing selected", 1, -1, false, true, std::nullopt, 1, -1},
  };
  for (const Case& c : cases) {
    PatrolList list = ListOf({"1___ a", "1___ b", "1___ c", "1___ d"});
    list.rows[3].ticked = c.lastTicked;
    // When lastTicked is false and row 2 is deleted, this unticks that row too, so the deleted row
    // and the one moving in are both unticked.
    list.rows[2].ticked = c.lastTicked || c.selected != 2;
    list.currentIndex = c.current;
    list.selected = c.selected;
    list.patrolling = c.patrolling;
    EXPECT_EQ(DeleteSelectedRow(list), c.handOver) << c.name;
    EXPECT_EQ(list.currentIndex, c.currentAfter) << c.name;
    EXPECT_EQ(list.selected, c.selectedAfter) << c.name;
    EXPECT_EQ(list.rows.size(), c.selected < 0 ? 4u : 3u) << c.name;
  }
  PatrolList single = ListOf({"1___ a"});
  single.currentIndex = 0;
  single.selected = 0;
  EXPECT_EQ(DeleteSelectedRow(single), std::nullopt);
  EXPECT_EQ(single.selected, -1);
}

TEST(PatrolReset, MarkedRowsStayUnticked) {
  const PatrolSettings settings;
  const std::string fresh = Entry("1___", "14:00", "JA1A");
  const std::string old = Entry("1___", "10:00", "JA1B");
  PatrolList list = ListOf({fresh, Entry("1___", "14:10", "JA1C"), old, "1__"}, false);
  list.selected = 0;
  MarkAndSkip(list, 0, settings, Reference());
  EXPECT_EQ(list.rows[0].text[3], '*');
  EXPECT_FALSE(list.rows[0].ticked);

  // Without a current row the reset picks the first row it ticks, here 1: row 0 has the star, row
  // 2 is 300 minutes old and row 3 is shorter than a marker.
  list.currentIndex = -1;
  EXPECT_EQ(ResetPatrolList(list, 0, settings, Reference()), 1);
  EXPECT_EQ(list.selected, 1);
  EXPECT_FALSE(list.rows[0].ticked);
  EXPECT_TRUE(list.rows[1].ticked);
  EXPECT_FALSE(list.rows[2].ticked);
  EXPECT_FALSE(list.rows[3].ticked);

  // An existing current row stays where it is.
  list.currentIndex = 2;
  EXPECT_EQ(ResetPatrolList(list, 0, settings, Reference()), std::nullopt);
  EXPECT_EQ(list.currentIndex, 2);

  list.selected = 0;
  // A second call on the same row takes the star away and ticks it again.
  MarkAndSkip(list, 0, settings, Reference());
  EXPECT_EQ(list.rows[0].text, fresh);
  EXPECT_TRUE(list.rows[0].ticked);
}

TEST(PatrolTransfer, LineCarriesTheWindowFolderSelector) {
  // A transferred line gets the selector of the first list with the window's folder, so A gives
  // list 1 though list 3 shares it; the fourth character is kept. An unknown folder or an entry
  // under four characters gives an empty line.
  const std::array<std::string, 3> folders = {"A", "B", "A"};
  EXPECT_EQ(PatrolTransferLine("A", "_2_* JA1A", folders), "1__* JA1A");
  EXPECT_EQ(PatrolTransferLine("B", "1___ JA1A", folders), "_2__ JA1A");
  EXPECT_EQ(PatrolTransferLine("B", "__3_", folders), "_2__");
  EXPECT_EQ(PatrolTransferLine("C", "1___ JA1A", folders), "");
  EXPECT_EQ(PatrolTransferLine("A", "1__", folders), "");
  EXPECT_EQ(PatrolTransferLine("C", "1___", {"A", "B", "C"}), "__3_");
}

}  // namespace
}  // namespace tarnwick
