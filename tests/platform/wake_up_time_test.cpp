// How long a poll that finds nothing to do may sleep, and the wake-up time a waiting loop holds.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/platform.h"

namespace tolva {
namespace {

constexpr std::uint64_t Longest = LongestQuietSleepMs;

struct QuietSleepCase {
  const char* what;
  std::uint64_t now;
  std::optional<std::uint64_t> wakeUp;
  std::uint64_t sleep;
};

// Around the wake-up time (one before, at, one after) and around the longest sleep.
TEST(QuietSleepTest, SleepsUntilTheWakeUpTimeAndNotAtAllOnceItHasCome) {
  const QuietSleepCase cases[] = {
      {"no wake-up time: the longest sleep", 1000, std::nullopt, Longest},
      {"wake-up time one ahead", 1000, 1001, 1},
      {"wake-up time now", 1000, 1000, 0},
      {"wake-up time one past", 1000, 999, 0},
      {"wake-up time long past", 1000, 0, 0},
      {"wake-up time one short of the longest sleep", 1000, 1000 + Longest - 1, Longest - 1},
      {"wake-up time at the longest sleep", 1000, 1000 + Longest, Longest},
      {"wake-up time beyond the longest sleep", 1000, 1000 + Longest + 1, Longest},
  };
  for (const QuietSleepCase& c : cases) {
    EXPECT_EQ(quietSleep(c.now, c.wakeUp, Longest), c.sleep) << c.what;
  }
}

TEST(WakeUpTimeTest, HoldsWhileTheLoopWaitsAndAnInnerOneHoldsUntilItEnds) {
  EXPECT_EQ(wakeUpTime(), std::nullopt);
  {
    const WakeUpTime outer(500);
    EXPECT_EQ(wakeUpTime(), 500U);
    {
      const WakeUpTime inner(700);
      EXPECT_EQ(wakeUpTime(), 700U);
    }
    EXPECT_EQ(wakeUpTime(), 500U);
  }
  EXPECT_EQ(wakeUpTime(), std::nullopt);
}

}  // namespace
}  // namespace tolva
