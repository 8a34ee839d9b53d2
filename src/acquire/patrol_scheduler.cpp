#include "acquire/patrol_scheduler.h"

#include <cstdio>

#include "text/text_utils.h"

namespace tarnwick {

SchedulerDecision PatrolSchedulerTick(const SchedulerInput& input, SchedulerState& state) {
  SchedulerDecision decision;
  if (!input.cycleRunning) {
    state.blinkCounter = 0;
    state.imageVisible = false;
  } else {
    state.imageVisible = state.blinkCounter % 2 == 1;
    ++state.blinkCounter;
    return decision;
  }
  if (!input.autoPatrolArmed) {
    state.patrolTicks = 0;
    state.progress = 0;
    return decision;
  }
  if (state.progress >= kProgressMaximum && input.intervalMinutes != 0) {
    decision.startPatrol = true;
    state.patrolTicks = 0;
    state.progress = 0;
    return decision;
  }
  if (!input.anythingToPatrol || input.intervalMinutes < 2 || input.intervalMinutes > 5) {
    state.patrolTicks = 0;
    state.progress = 0;
    return decision;
  }
  ++state.patrolTicks;
  state.progress = state.patrolTicks >= 60 * input.intervalMinutes ? kProgressMaximum
                                                                    : state.patrolTicks / input.intervalMinutes;
  return decision;
}

bool AnythingToPatrol(int intervalMinutes, const UrlPatrolSetting (&urls)[3]) {
  if (intervalMinutes == 0) return false;
  for (const UrlPatrolSetting& url : urls) {
    if (url.enabled && !Trim(url.url).empty() && url.anyListEnabled) return true;
  }
  return false;
}

std::string CaptionClock(const std::tm& t) {
  char clock[32];
  std::snprintf(clock, sizeof clock, "%02d/%02d/%02d %02d:%02d:%02d", (t.tm_year + 1900) % 100, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return std::string("　　　　　　") + clock;
}

}  // namespace tarnwick
