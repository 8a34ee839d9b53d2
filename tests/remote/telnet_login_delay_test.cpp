// The wait an address gets after failed telnet logins, on a clock of the test's own.
#include "remote/telnet_login_delay.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwick {
namespace {

using namespace std::chrono_literals;
using TimePoint = TelnetLoginDelay::Clock::time_point;

TEST(TelnetLoginDelay, DoublesFromOneSecondUpToAMinute) {
  const TelnetLoginDelay delay;
  const struct {
    int failures;
    std::chrono::milliseconds wait;
  } cases[] = {{0, 0s}, {1, 1s}, {2, 2s}, {3, 4s}, {4, 8s}, {5, 16s}, {6, 32s}, {7, 60s}, {8, 60s}, {1000, 60s}};
  for (const auto& c : cases) EXPECT_EQ(delay.DelayAfter(c.failures), c.wait) << c.failures;
}

TEST(TelnetLoginDelay, RefusesTheFailingAddressOnlyUntilItsWaitHasPassed) {
  TelnetLoginDelay delay;
  const TimePoint start;
  EXPECT_FALSE(delay.Refused("127.0.0.1", start));

  delay.Failed("127.0.0.1", start);
  EXPECT_TRUE(delay.Refused("127.0.0.1", start));
  EXPECT_TRUE(delay.Refused("127.0.0.1", start + 999ms));
  EXPECT_FALSE(delay.Refused("127.0.0.1", start + 1s));
  EXPECT_FALSE(delay.Refused("127.0.0.2", start));

  // The second failure counts from its own moment and waits twice as long.
  const TimePoint second = start + 5s;
  delay.Failed("127.0.0.1", second);
  EXPECT_TRUE(delay.Refused("127.0.0.1", second + 1999ms));
  EXPECT_FALSE(delay.Refused("127.0.0.1", second + 2s));

  // A login that succeeds starts the count again.
  delay.Succeeded("127.0.0.1");
  EXPECT_FALSE(delay.Refused("127.0.0.1", second));
  delay.Failed("127.0.0.1", second);
  EXPECT_FALSE(delay.Refused("127.0.0.1", second + 1s));
}

TEST(TelnetLoginDelay, ManyAddressesPushOutTheOneWhoseWaitEndedLongestAgo) {
  TelnetLoginDelay delay;
  const TimePoint start;
  delay.Failed("old", start);
  for (int i = 0; i < 7; ++i) delay.Failed("recent", start + 10s);  // refused until start + 70 s
  for (size_t i = 0; i + 2 < TelnetLoginDelay::kRememberedAddresses; ++i) {
    delay.Failed("10.0." + std::to_string(i), start + 20s);
  }
  delay.Failed("new", start + 30s);
  // "old" has gone: its next failure waits 1 s, not 2 s.
  delay.Failed("old", start + 40s);
  EXPECT_FALSE(delay.Refused("old", start + 41s));
  EXPECT_TRUE(delay.Refused("recent", start + 69s));
  EXPECT_TRUE(delay.Refused("new", start + 30s));
}

}  // namespace
}  // namespace tarnwick
