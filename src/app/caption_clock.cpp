/*
 * Formats a broken-down local time as a fixed-width clock; 2005 and 2105 both show the year as 05.
 */
#include "app/caption_clock.h"

#include <cstdio>

namespace tarnwick {

std::string CaptionClock(const std::tm& t) {
  char clock[32];
  std::snprintf(clock, sizeof clock, "%02d/%02d/%02d %02d:%02d:%02d", (t.tm_year + 1900) % 100, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return std::string("　　　　　　") + clock;
}

}  // namespace tarnwick
