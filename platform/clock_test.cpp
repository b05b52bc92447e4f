/*
 * Tests the fixed and stepping modes of the clock, their restoring, and the date arithmetic. The
 * override is shared by the whole process, so the tests that set it use scoped objects, which undo
 * it before the next test.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace ivra::platform {
namespace {

TEST(Clock, FixedTimeIsReturnedAndRestored) {
  const std::int64_t t = utcMicros(2018, 7, 1, 0, 30, 0);
  {
    ScopedFixedTime fixed(t);
    EXPECT_EQ(currentTimeMicros(), t);
    EXPECT_EQ(currentTimeSeconds(), t / 1000000);
    {
      ScopedFixedTime inner(t + 5);
      EXPECT_EQ(currentTimeMicros(), t + 5);
    }
    EXPECT_EQ(currentTimeMicros(), t);
  }
  // Back on the system clock: some time after the fixed one (2018).
  EXPECT_GT(currentTimeMicros(), t);
}

TEST(Clock, UtcMicrosOfKnownDates) {
  struct Row {
    int y, m, d, h, mi, s;
    std::int64_t seconds;
  };
  // 2000-03-01 follows a leap day that exists only because 2000 is divisible by 400; the last row
  // needs a day count of -1.
  const Row rows[] = {
      {1970, 1, 1, 0, 0, 0, 0},
      {2000, 3, 1, 0, 0, 0, 951868800},
      {2018, 3, 25, 1, 0, 0, 1521939600},
      {1969, 12, 31, 23, 59, 59, -1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(utcMicros(r.y, r.m, r.d, r.h, r.mi, r.s), r.seconds * 1000000)
        << r.y << "-" << r.m << "-" << r.d;
  }
}

TEST(Clock, SecondsFloorBeforeEpoch) {
  // One microsecond before 1970 lies in second -1: (1 + 999999) / 1000000 = 1, negated. Plain
  // division would give 0.
  ScopedFixedTime fixed(-1);
  EXPECT_EQ(currentTimeSeconds(), -1);
}

TEST(Clock, SteppingTimeAdvancesWithEveryReadingAndRestores) {
  const std::int64_t t = utcMicros(2018, 12, 31, 23, 59, 59);
  ScopedFixedTime outer(t);
  {
    ScopedSteppingTime stepping(t + 100, 7);
    EXPECT_EQ(currentTimeMicros(), t + 100);
    EXPECT_EQ(currentTimeMicros(), t + 107);
    EXPECT_EQ(currentTimeMicros(), t + 114);
  }
  // Two readings are needed: a step left behind would show only in the second.
  EXPECT_EQ(currentTimeMicros(), t);
  EXPECT_EQ(currentTimeMicros(), t);
}

}  // namespace
}  // namespace ivra::platform
