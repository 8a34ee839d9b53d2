/*
 * Steps the patrol scheduler by hand and checks when it starts a patrol, how its bar moves and
 * when its image blinks. No clock is involved: one call is one tick, and 60 ticks make a minute of
 * the interval. The caller owns the state and passes it to each call, so a test can read it,
 * preset it or change the input between ticks.
 */
#include "acquire/patrol_scheduler.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Ticks until a patrol starts; returns the number of ticks, or -1 after `limit`.
int TicksUntilPatrol(const SchedulerInput& input, SchedulerState& state, int limit = 1000) {
  for (int tick = 1; tick <= limit; ++tick) {
    if (PatrolSchedulerTick(input, state).startPatrol) return tick;
  }
  return -1;
}

TEST(PatrolScheduler, TheFirstPatrolRunsOnTheTickAfterTheIntervalHasPassed) {
  for (int minutes = 2; minutes <= 5; ++minutes) {
    SchedulerState state;
    SchedulerInput input{false, true, minutes, true};
    // Two minutes give 121 ticks: 120 to fill the interval and one more to start the patrol.
    EXPECT_EQ(TicksUntilPatrol(input, state), 60 * minutes + 1) << minutes;
    EXPECT_EQ(state.progress, 0);
    EXPECT_EQ(state.patrolTicks, 0);
    // The next interval counts from scratch.
    EXPECT_EQ(TicksUntilPatrol(input, state), 60 * minutes + 1) << minutes;
  }
}

TEST(PatrolScheduler, TheBarMovesOneStepEveryNSeconds) {
  SchedulerState state;
  SchedulerInput input{false, true, 2, true};
  std::vector<int> bar;
  for (int tick = 0; tick < 6; ++tick) {
    PatrolSchedulerTick(input, state);
    bar.push_back(state.progress);
  }
  // With a two-minute interval the bar gains a step on every second tick: ticks 2, 4 and 6 bring
  // it to 1, 2 and 3.
  EXPECT_EQ(bar, (std::vector<int>{0, 1, 1, 2, 2, 3}));
}

TEST(PatrolScheduler, NothingIsCountedWhileACycleRunsAndTheImageBlinks) {
  SchedulerState state;
  SchedulerInput input{false, true, 3, true};
  for (int i = 0; i < 10; ++i) PatrolSchedulerTick(input, state);
  input.cycleRunning = true;
  std::vector<bool> image;
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(PatrolSchedulerTick(input, state).startPatrol);
    image.push_back(state.imageVisible);
  }
  EXPECT_EQ(image, (std::vector<bool>{false, true, false, true}));
  // The four ticks during the cycle leave the count at 10, and the next one after it resumes at
  // 11.
  EXPECT_EQ(state.patrolTicks, 10);
  input.cycleRunning = false;
  PatrolSchedulerTick(input, state);
  EXPECT_FALSE(state.imageVisible);
  EXPECT_EQ(state.patrolTicks, 11);
}

TEST(PatrolScheduler, OffOrNothingToPatrolEmptiesTheBar) {
  SchedulerState state;
  SchedulerInput input{false, true, 2, true};
  for (int i = 0; i < 50; ++i) PatrolSchedulerTick(input, state);
  ASSERT_GT(state.progress, 0);
  input.autoPatrolArmed = false;
  PatrolSchedulerTick(input, state);
  EXPECT_EQ(state.progress, 0);

  input.autoPatrolArmed = true;
  input.anythingToPatrol = false;
  // 400 ticks are far beyond the 121 that would otherwise start a patrol.
  EXPECT_EQ(TicksUntilPatrol(input, state, 400), -1);
  EXPECT_EQ(state.progress, 0);
}

TEST(PatrolScheduler, AFullBarStartsAPatrolAtOnce) {
  // A double-click on an interval button fills the bar.
  SchedulerState state;
  state.progress = kProgressMaximum;
  SchedulerInput input{false, true, 3, true};
  EXPECT_TRUE(PatrolSchedulerTick(input, state).startPatrol);
  // The early start resets the count, so a full three-minute interval follows: 180 + 1 ticks.
  EXPECT_EQ(TicksUntilPatrol(input, state), 181);
}

TEST(PatrolScheduler, AnythingToPatrolNeedsABoxAnAddressAndAList) {
  // Each URL lacks one thing: an address that is more than blanks, a ticked box, an enabled list.
  UrlPatrolSetting urls[3] = {{true, "   ", true}, {false, "http://x/", true}, {true, "http://x/", false}};
  EXPECT_FALSE(AnythingToPatrol(2, urls));
  urls[2].anyListEnabled = true;
  EXPECT_TRUE(AnythingToPatrol(2, urls));
  EXPECT_FALSE(AnythingToPatrol(0, urls));
}

}  // namespace
}  // namespace tarnwick
