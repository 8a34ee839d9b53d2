#pragma once
// The once-a-second decision of the patrol scheduler, as plain data: the main window's Timer1Timer
// reads its controls into a SchedulerInput, runs PatrolSchedulerTick and writes the result back.
// Kept free of timers and windows so that tests can drive minutes of ticks in an instant.
//
// Per tick, in this order:
//   1. the activity blink: while a cycle runs, ImageInternet is shown on odd counts, hidden on
//      even ones, so it turns on and off every second;
//   2. nothing is counted while a cycle or patrol runs;
//   3. not armed: the bar and the count go back to 0;
//   4. the bar full and an interval chosen: a patrol starts now, the count starts again from 0;
//   5. otherwise, with something to patrol, one more second is counted; the bar shows the elapsed
//      part of the interval (60 steps) and is full once 60 x N seconds have passed, so the patrol
//      runs on the tick after that: an interval of N minutes lasts 60 x N + 1 seconds plus the
//      time of its cycles. With nothing to patrol the bar and the count stay at 0.
#include <string>

namespace tarnwick {

inline constexpr int kProgressMaximum = 60;

struct SchedulerState {
  int patrolTicks = 0;  // seconds counted since the last patrol
  int progress = 0;     // ProgressBar1, 0..kProgressMaximum
  int blinkCounter = 0;
  bool imageVisible = false;  // ImageInternet
};

struct SchedulerInput {
  bool cycleRunning = false;       // a check-URL button is disabled, or a patrol is under way
  bool autoPatrolArmed = false;
  int intervalMinutes = 0;         // 2..5, or 0 for "Off"
  bool anythingToPatrol = false;   // see AnythingToPatrol
};

struct SchedulerDecision {
  bool startPatrol = false;
};

SchedulerDecision PatrolSchedulerTick(const SchedulerInput& input, SchedulerState& state);

// What one URL contributes to "anything to patrol": its box ticked, its address not blank and at
// least one list enabled for it.
struct UrlPatrolSetting {
  bool enabled = false;
  std::string url;
  bool anyListEnabled = false;
};
bool AnythingToPatrol(int intervalMinutes, const UrlPatrolSetting (&urls)[3]);

}  // namespace tarnwick
