/*
 * Checks both conversions with tables around 1970, where the sign changes and rounding matters.
 * The clock and the time zone are fixed by scoped objects, so the results do not depend on the
 * machine.
 */
#include "util/time_of_day.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/local_time.h"

namespace ivra::util {
namespace {

TEST(TimeOfDay, SplitsTheClockIntoSecondsAndMicroseconds) {
  struct Row {
    std::int64_t micros;
    std::int64_t seconds;
    std::int64_t microseconds;
  };
  // -1,000,000 divides evenly and needs no correction, unlike -1, which must borrow a second.
  const Row rows[] = {
      {0, 0, 0},
      {1521104707123456, 1521104707, 123456},
      {-1, -1, 999999},
      {-1000000, -1, 0},
  };
  for (const Row& r : rows) {
    platform::ScopedFixedTime clock(r.micros);
    // Values that no row expects, so an output left unwritten is noticed.
    TimeOfDay t{7, 7};
    EXPECT_EQ(getTimeOfDay(&t, nullptr), 0);
    EXPECT_EQ(t.seconds, r.seconds) << r.micros;
    EXPECT_EQ(t.microseconds, r.microseconds) << r.micros;
  }
}

TEST(TimeOfDay, ZoneFromTheTimeZoneSettings) {
  // In this notation EST5 means five hours west of UTC, hence 300 minutes; naming EDT gives the
  // zone daylight-saving time.
  platform::ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
  TimeZoneOfDay z{0, 0};
  EXPECT_EQ(getTimeOfDay(nullptr, &z), 0);
  EXPECT_EQ(z.minutesWest, 300);
  EXPECT_NE(z.daylight, 0);
}

TEST(TimeOfDay, FileTimes) {
  constexpr std::uint64_t k1970 = 116444736000000000ULL;
  struct Row {
    const char* what;
    std::uint64_t units;
    std::int64_t seconds;
    std::int64_t microseconds;
  };
  // 10,000,015 units are one second and 15 units, cut to 1 microsecond. The largest value fills
  // both halves, so it also covers their joining.
  const Row rows[] = {
      {"1970", k1970, 0, 0},
      {"a second and 1.5 microseconds later", k1970 + 10000015, 1, 1},
      {"one unit before 1970", k1970 - 1, -1, 999999},
      {"ten microseconds before 1970", k1970 - 100, -1, 999990},
      {"1601", 0, -11644473600LL, 0},
      {"the largest file time", UINT64_MAX, 1833029933770LL, 955161},
  };
  for (const Row& r : rows) {
    // The cast keeps the low 32 bits; the shift brings down the high ones.
    const FileTime ft{static_cast<std::uint32_t>(r.units),
                      static_cast<std::uint32_t>(r.units >> 32)};
    TimeOfDay t{7, 7};
    EXPECT_EQ(fileTimeToTimeval(&t, &ft), 0);
    EXPECT_EQ(t.seconds, r.seconds) << r.what;
    EXPECT_EQ(t.microseconds, r.microseconds) << r.what;
  }
  TimeOfDay untouched{7, 7};
  EXPECT_EQ(fileTimeToTimeval(&untouched, nullptr), 0);
  EXPECT_EQ(untouched.seconds, 7);
  const FileTime ft{0, 0};
  EXPECT_EQ(fileTimeToTimeval(nullptr, &ft), 0);
}

}  // namespace
}  // namespace ivra::util
