/*
 * Checks the clock text on a fixed time, so no real clock is read.
 */
#include "app/caption_clock.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(CaptionClock, TwoDigitFieldsAfterSixIdeographicSpaces) {
  std::tm t{};
  // tm_mon counts from 0, so 11 prints as 12.
  t.tm_year = 2026 - 1900, t.tm_mon = 11, t.tm_mday = 4, t.tm_hour = 7, t.tm_min = 5, t.tm_sec = 9;
  EXPECT_EQ(CaptionClock(t), "　　　　　　26/12/04 07:05:09");
}

}  // namespace
}  // namespace tarnwick
