// The intake on its own: spots of any source take one road to the log, a batch refreshes the views
// and raises its alerts once, sightings reach the flood gate, and a changed list takes effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extract/spot_log_model.h"
#include "intake/spot_intake.h"

namespace tarnwick {
namespace {

// Drives the intake with hand-made spots and checks what reaches the log, the host window, the
// alert signals and the journal. The fixture wires one SpotIntake to a host that counts its calls,
// a real SpotLogModel and a first-QSO check for use without a logbook, and collects both alert
// signals in vectors. Spots go through TakeSpots with a SpotBatch that gathers the new lines.
// Close on that batch then refreshes the views and raises the alert, so the tests look at the log
// before it and at refreshes and alerts after it. Settings count for the intake once Configure has
// been called.
class CountingWindow : public SpotIntakeHost {
 public:
  int syncs = 0;
  int refreshes = 0;
  LitMarkers lit;
  void SyncSettings() override { ++syncs; }
  void LightMarkers(const LitMarkers& markers) override { lit = markers; }
  void RefreshLogViews() override { ++refreshes; }
};

// The fields not set here keep their defaults. Date and mode are the same for each spot, so two
// spots differ only by time, call and frequency.
NamedSpotFields Spot(const char* time, const char* call, const char* kilohertz) {
  NamedSpotFields spot;
  spot.date = "26/12/14";
  spot.time = time;
  spot.call = call;
  spot.frequency = kilohertz;
  spot.mode = "CW";
  return spot;
}

class SpotIntakeTest : public ::testing::Test {
 protected:
  SpotIntakeTest() {
    // An older line is already in the log, so the tests can tell lines put on top from a log that
    // was replaced.
    log.SetLines({"_1__ older line"});
    settings.lists = {"ja6", "", ""};
    settings.bodyTemplate = "$#02 $#03 $#04! $#05! $#06!";
    intake.Configure(settings);
    // The pace given to the SpotBatch decides which of the two signals fires. Recording them apart
    // lets a test show that the other one stayed silent.
    QObject::connect(
        &intake, &SpotIntake::alertsDue,
        [this](const std::vector<std::string>& lines, const std::string&) { batchAlerts.push_back(lines); });
    QObject::connect(
        &intake, &SpotIntake::streamAlertsDue,
        [this](const std::vector<std::string>& lines, const std::string&) { streamAlerts.push_back(lines); });
  }

  CountingWindow window;
  SpotLogModel log;
  NoFirstQsoCheck noLogbook;
  IntakeSettings settings;
  // Declared after the window, the log and the logbook check, because its constructor takes them:
  // members are built in declaration order and destroyed in reverse.
  SpotIntake intake{window, log, noLogbook};
  std::vector<std::vector<std::string>> batchAlerts;
  std::vector<std::vector<std::string>> streamAlerts;
};

TEST_F(SpotIntakeTest, ABatchOfFeedSpotsIsLoggedNewestOnTopWithOneRefreshAndOneAlert) {
  SpotBatch batch(AlertPace::Stream);
  const std::vector<std::string> logged = intake.TakeSpots(
      batch, SpotSource::Feed1, {true, true, true},
      {Spot("12:00", "JA6AAA", "7,025.0"), Spot("12:01", "W1AW", "7,026.0"), Spot("12:02", "JA6BBB", "7,027.0"),
       Spot("12:03", "JA6AAA", "7,025.5")});  // the same call, band and mode again: no new spot
  // Four spots are offered and two logged: W1AW matches no list, and the second JA6AAA is a repeat
  // although its frequency moved from 7,025.0 to 7,025.5.
  ASSERT_EQ(logged.size(), 2u);
  // One sync for the whole call, not one for each of the four spots.
  EXPECT_EQ(window.syncs, 1);
  EXPECT_EQ(window.refreshes, 0);  // not before the batch closes
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_NE(log.Lines()[0].find("JA6BBB"), std::string::npos) << log.Lines()[0];
  // The time shows that the first sighting was kept, not the repeat of 12:03.
  EXPECT_NE(log.Lines()[1].find("12:00 JA6AAA"), std::string::npos) << log.Lines()[1];
  // The markers are lit by TakeSpots itself, while the refresh still waits for Close.
  EXPECT_TRUE(window.lit.log && window.lit.lists[0]);

  intake.Close(batch);
  EXPECT_EQ(window.refreshes, 1);
  EXPECT_TRUE(batchAlerts.empty());
  ASSERT_EQ(streamAlerts.size(), 1u);
  // The alert carries the lines in log order, newest first: JA6BBB, then JA6AAA. The older line is
  // not part of it.
  EXPECT_EQ(streamAlerts[0], std::vector<std::string>(log.Lines().begin(), log.Lines().begin() + 2));
  // Close empties the batch, which is why the same object can be used again below.
  EXPECT_TRUE(batch.NewLines().empty());

  // The gate saw both stations: another spotter's line of JA6BBB is no new spot; closing a batch
  // that logged nothing raises nothing.
  EXPECT_TRUE(intake.TakeSpots(batch, SpotSource::Feed1, {true, false, false}, {Spot("12:09", "JA6BBB", "7,027.2")}).empty());
  intake.Close(batch);
  EXPECT_EQ(window.refreshes, 1);
  EXPECT_EQ(streamAlerts.size(), 1u);
}

TEST_F(SpotIntakeTest, AChangedListTakesEffectAndTheFeedsListsDecide) {
  SpotBatch batch(AlertPace::Batch);
  // List 1 judges no spot of this feed.
  EXPECT_TRUE(intake.TakeSpots(batch, SpotSource::Feed1, {false, true, true}, {Spot("12:00", "JA6AAA", "7,025.0")}).empty());
  settings.lists[1] = "w1aw";
  intake.Configure(settings);
  // The same call and list flags would have found nothing before Configure; now the lower-case
  // word of list 2 matches W1AW.
  EXPECT_EQ(intake.TakeSpots(batch, SpotSource::Feed1, {false, true, true}, {Spot("12:01", "W1AW", "14,025.0")}).size(), 1u);
  // The digit stands in the second place of the prefix, so list 2 claimed the spot and list 1 did
  // not.
  EXPECT_TRUE(log.Lines()[0].starts_with("_2__")) << log.Lines()[0];
  intake.Close(batch);
  // The first TakeSpots logged nothing and adds no alert of its own. The Batch pace sends the
  // single alert to alertsDue.
  ASSERT_EQ(batchAlerts.size(), 1u);
  EXPECT_TRUE(streamAlerts.empty());
}

TEST_F(SpotIntakeTest, TheJournalKeepsEverySpotOfEachSourceWithItsVerdict) {
  int changes = 0;
  QObject::connect(&intake, &SpotIntake::journalChanged, [&] { ++changes; });
  SpotBatch batch(AlertPace::Stream);
  // Feed 2 must come first: the spot taken next from feed 1 is judged a repeat because of this
  // one.
  intake.TakeSpots(batch, SpotSource::Feed2, {true, false, false},
                   {Spot("12:00", "JA6AAA", "7,025.0"), Spot("12:01", "W1AW", "7,026.0")});
  intake.TakeSpots(batch, SpotSource::Feed1, {true, false, false}, {Spot("12:02", "JA6AAA", "7,025.3")});
  NamedSpotFields weak = Spot("12:03", "JA6CCC", "7,001.0");
  weak.reporter = "DL1SKM-#";
  // The spot has 4 dB against a floor of 10. It is noted in the journal without going through
  // TakeSpots.
  intake.NoteBelowSnrFloor(SpotSource::Feed1, weak, 4, 10);
  intake.NoteLinesTooLong(SpotSource::Url2, {"<LineStart>xxxx"});
  intake.Close(batch);
  // One signal for each of the four intake calls, though they add five entries; Close adds none.
  EXPECT_EQ(changes, 4);

  const std::deque<JournalEntry>& f2 = intake.Journal().Of(SpotSource::Feed2);
  ASSERT_EQ(f2.size(), 2u);
  EXPECT_EQ(f2[0].verdict.outcome, SpotOutcome::Logged);
  // The verdict names the list word that matched, written as in the settings.
  EXPECT_EQ(f2[0].verdict.lists[0].entry, "ja6");
  EXPECT_EQ(f2[1].verdict.outcome, SpotOutcome::NotWanted);
  // Sequence numbers rise in the order of arrival, also within one call.
  EXPECT_LT(f2[0].sequence, f2[1].sequence);
  // The same station moments later on the other feed: a repeat that says when and where it was seen.
  const std::deque<JournalEntry>& f1 = intake.Journal().Of(SpotSource::Feed1);
  ASSERT_EQ(f1.size(), 2u);
  EXPECT_EQ(f1[0].verdict.outcome, SpotOutcome::Repeat);
  EXPECT_TRUE(f1[0].verdict.seenBefore.ends_with(" F2")) << f1[0].verdict.seenBefore;
  EXPECT_EQ(f1[1].verdict.outcome, SpotOutcome::BelowSnrFloor);
  EXPECT_EQ(f1[1].verdict.spot.spotter, "DL1SKM-#");
  // The band is worked out from 7,001.0 kHz even for a spot turned away by its signal strength.
  EXPECT_EQ(f1[1].verdict.spot.band, "7M");
  EXPECT_NE(VerdictExplanation(f1[1].verdict).find("4 dB"), std::string::npos);
  ASSERT_EQ(intake.Journal().Of(SpotSource::Url2).size(), 1u);
  EXPECT_EQ(intake.Journal().Of(SpotSource::Url2)[0].verdict.outcome, SpotOutcome::LineTooLong);
  // Two entries of feed 2, two of feed 1 and one of URL 2: spots that were not logged count too.
  EXPECT_EQ(intake.Journal().Size(), 5u);
}

TEST(SpotJournal, EachSourceKeepsItsNewestUpToTheBound) {
  SpotJournal journal;
  // Five more than the bound, so K0 to K4 have to go and K5 becomes the oldest one kept.
  std::vector<SpotVerdict> many(SpotJournal::kKeptPerSource + 5);
  for (size_t i = 0; i < many.size(); ++i) many[i].spot.call = "K" + std::to_string(i);
  journal.Add(SpotSource::Url1, 0, many);
  journal.Add(SpotSource::Feed1, 0, {SpotVerdict{}});
  EXPECT_EQ(journal.Of(SpotSource::Url1).size(), SpotJournal::kKeptPerSource);
  // Received counts what came in, including the five entries already dropped, so it can exceed the
  // size of the queue.
  EXPECT_EQ(journal.Received(SpotSource::Url1), SpotJournal::kKeptPerSource + 5);
  EXPECT_EQ(journal.Of(SpotSource::Url1).front().verdict.spot.call, "K5");
  // A flood on one source leaves the others' spots alone.
  EXPECT_EQ(journal.Of(SpotSource::Feed1).size(), 1u);
  // The sequence is shared by the sources: the feed's entry was added later, so its number is
  // above the newest of URL 1.
  EXPECT_GT(journal.Of(SpotSource::Feed1).front().sequence, journal.Of(SpotSource::Url1).back().sequence);
}

}  // namespace
}  // namespace tarnwick
