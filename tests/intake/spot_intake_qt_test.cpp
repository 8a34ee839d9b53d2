// The intake on its own: spots of any source take one road to the log, a batch refreshes the views
// and raises its alerts once, sightings reach the flood gate, and a changed list takes effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extract/spot_log_model.h"
#include "intake/spot_intake.h"

namespace tarnwick {
namespace {

class CountingWindow : public SpotIntakeHost {
 public:
  int syncs = 0;
  int refreshes = 0;
  LitMarkers lit;
  void SyncSettings() override { ++syncs; }
  void LightMarkers(const LitMarkers& markers) override { lit = markers; }
  void RefreshLogViews() override { ++refreshes; }
};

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
    log.SetLines({"_1__ older line"});
    settings.lists = {"ja6", "", ""};
    settings.bodyTemplate = "$#02 $#03 $#04! $#05! $#06!";
    intake.Configure(settings);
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
  SpotIntake intake{window, log, noLogbook};
  std::vector<std::vector<std::string>> batchAlerts;
  std::vector<std::vector<std::string>> streamAlerts;
};

TEST_F(SpotIntakeTest, ABatchOfFeedSpotsIsLoggedNewestOnTopWithOneRefreshAndOneAlert) {
  SpotBatch batch(AlertPace::Stream);
  const std::vector<std::string> logged = intake.TakeSpots(
      batch, {true, true, true},
      {Spot("12:00", "JA6AAA", "7,025.0"), Spot("12:01", "W1AW", "7,026.0"), Spot("12:02", "JA6BBB", "7,027.0"),
       Spot("12:03", "JA6AAA", "7,025.5")});  // the same call, band and mode again: no new spot
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(window.syncs, 1);
  EXPECT_EQ(window.refreshes, 0);  // not before the batch closes
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_NE(log.Lines()[0].find("JA6BBB"), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[1].find("12:00 JA6AAA"), std::string::npos) << log.Lines()[1];
  EXPECT_TRUE(window.lit.log && window.lit.lists[0]);

  intake.Close(batch);
  EXPECT_EQ(window.refreshes, 1);
  EXPECT_TRUE(batchAlerts.empty());
  ASSERT_EQ(streamAlerts.size(), 1u);
  EXPECT_EQ(streamAlerts[0], std::vector<std::string>(log.Lines().begin(), log.Lines().begin() + 2));
  EXPECT_TRUE(batch.NewLines().empty());

  // The gate saw both stations: another spotter's line of JA6BBB is no new spot; closing a batch
  // that logged nothing raises nothing.
  EXPECT_TRUE(intake.TakeSpots(batch, {true, false, false}, {Spot("12:09", "JA6BBB", "7,027.2")}).empty());
  intake.Close(batch);
  EXPECT_EQ(window.refreshes, 1);
  EXPECT_EQ(streamAlerts.size(), 1u);
}

TEST_F(SpotIntakeTest, AChangedListTakesEffectAndTheFeedsListsDecide) {
  SpotBatch batch(AlertPace::Batch);
  // List 1 judges no spot of this feed.
  EXPECT_TRUE(intake.TakeSpots(batch, {false, true, true}, {Spot("12:00", "JA6AAA", "7,025.0")}).empty());
  settings.lists[1] = "w1aw";
  intake.Configure(settings);
  EXPECT_EQ(intake.TakeSpots(batch, {false, true, true}, {Spot("12:01", "W1AW", "14,025.0")}).size(), 1u);
  EXPECT_TRUE(log.Lines()[0].starts_with("_2__")) << log.Lines()[0];
  intake.Close(batch);
  ASSERT_EQ(batchAlerts.size(), 1u);
  EXPECT_TRUE(streamAlerts.empty());
}

}  // namespace
}  // namespace tarnwick
