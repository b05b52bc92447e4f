/*
 * Checks the conversion to local fields, the reading of the platform clock and the zone settings
 * under fixed zones. Each test sets its zone through ScopedTimeZone, so the results do not depend
 * on the machine's own setting.
 */
#include "platform/local_time.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace ivra::platform {
namespace {

// POSIX offsets count westwards, so -1 is one hour east of UTC. Summer time runs from the last
// Sunday in March to the last Sunday in October; the rule is in the text itself, so no zone
// database is needed.
constexpr const char* kGerman = "CET-1CEST,M3.5.0,M10.5.0/3";

TEST(LocalTime, FieldsOfTimePointsInTwoZones) {
  struct Row {
    const char* what;
    const char* zone;
    std::int64_t micros;
    LocalTime expected;
  };
  // Microseconds are cut, not rounded: 123456 gives 123 and 999999 gives 999, without a carry into
  // the seconds.
  const Row rows[] = {
      {"utc with milliseconds",
       "UTC",
       utcMicros(2018, 3, 15, 9, 5, 7) + 123456,
       {2018, 3, 15, 9, 5, 7, 123}},
      {"before the epoch rounds down", "UTC", -1, {1969, 12, 31, 23, 59, 59, 999}},
      {"winter: new year an hour early",
       kGerman,
       utcMicros(2018, 12, 31, 23, 30, 0),
       {2019, 1, 1, 0, 30, 0, 0}},
      {"summer: two hours ahead",
       kGerman,
       utcMicros(2018, 7, 1, 0, 30, 0) + 999999,
       {2018, 7, 1, 2, 30, 0, 999}},
  };
  for (const Row& r : rows) {
    ScopedTimeZone zone(r.zone);
    const LocalTime t = localTimeOf(r.micros);
    EXPECT_EQ(t.year, r.expected.year) << r.what;
    EXPECT_EQ(t.month, r.expected.month) << r.what;
    EXPECT_EQ(t.day, r.expected.day) << r.what;
    EXPECT_EQ(t.hour, r.expected.hour) << r.what;
    EXPECT_EQ(t.minute, r.expected.minute) << r.what;
    EXPECT_EQ(t.second, r.expected.second) << r.what;
    EXPECT_EQ(t.millisecond, r.expected.millisecond) << r.what;
  }
}

TEST(LocalTime, NowReadsThePlatformClock) {
  ScopedTimeZone zone("UTC");
  ScopedFixedTime fixed(utcMicros(2018, 2, 28, 23, 59, 59) + 500000);
  const LocalTime t = localTimeNow();
  EXPECT_EQ(t.day, 28);
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.millisecond, 500);
}

// The blocks end the first zone before the second begins. EST5 lies 5 * 60 = 300 minutes west and
// names no summer time, so daylight is 0.
TEST(LocalTime, TimeZoneSettingsFollowTheZone) {
  {
    ScopedTimeZone zone(kGerman);
    EXPECT_EQ(timeZoneSettings().minutesWest, -60);
    EXPECT_NE(timeZoneSettings().daylight, 0);
  }
  {
    ScopedTimeZone zone("EST5");
    EXPECT_EQ(timeZoneSettings().minutesWest, 300);
    EXPECT_EQ(timeZoneSettings().daylight, 0);
  }
}

}  // namespace
}  // namespace ivra::platform
