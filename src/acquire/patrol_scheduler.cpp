/*
 * Turns per-tick input into a start decision, with all memory in the caller's SchedulerState, so
 * the same object must come back each tick.
 */
#include "acquire/patrol_scheduler.h"


#include "text/text_utils.h"

namespace tarnwick {

SchedulerDecision PatrolSchedulerTick(const SchedulerInput& input, SchedulerState& state) {
  SchedulerDecision decision;
  if (!input.cycleRunning) {
    state.blinkCounter = 0;
    state.imageVisible = false;
  } else {
    // Read before the increment: a cycle's first tick stays hidden, its second shows.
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
  // Also keeps the division below from meeting a zero interval.
  if (!input.anythingToPatrol || input.intervalMinutes < 2 || input.intervalMinutes > 5) {
    state.patrolTicks = 0;
    state.progress = 0;
    return decision;
  }
  ++state.patrolTicks;
  // The cap matters when the interval shrinks midway: 200 ticks at 5 minutes show 40; at 2, tick
  // 201 gives 60, not 100.
  state.progress = state.patrolTicks >= 60 * input.intervalMinutes ? kProgressMaximum
                                                                    : state.patrolTicks / input.intervalMinutes;
  return decision;
}

bool AnythingToPatrol(int intervalMinutes, const UrlPatrolSetting (&urls)[3]) {
  if (intervalMinutes == 0) return false;
  for (const UrlPatrolSetting& url : urls) {
    // One qualifying URL suffices.
    if (url.enabled && !Trim(url.url).empty() && url.anyListEnabled) return true;
  }
  return false;
}

}  // namespace tarnwick
