#include "rules/core/deutsche_ortszeit.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "platform/clock.h"

namespace zelvarrules_52_0 {
namespace {

using boost::posix_time::time_from_string;

TEST(DeutscheOrtszeit, SummerAndStandardTimeAndTheirChanges) {
  struct Row { const char* utc; const char* german; };
  const Row rows[] = {
      {"2018-07-01 00:30:00", "2018-07-01 02:30:00"},  // summer time: UTC+2
      {"2018-01-01 00:30:00", "2018-01-01 01:30:00"},  // standard time: UTC+1
      {"2018-03-25 00:59:59", "2018-03-25 01:59:59"},  // last second before the change
      {"2018-03-25 01:00:00", "2018-03-25 03:00:00"},  // clocks jump to summer time
      {"2018-10-28 00:59:59", "2018-10-28 02:59:59"},  // last second of summer time
      {"2018-10-28 01:00:00", "2018-10-28 02:00:00"},  // back to standard time
      {"2017-12-31 23:30:00", "2018-01-01 00:30:00"},  // the German date is a day later
      // A March and an October with five Sundays: the last one is the day of the change.
      {"2019-03-31 00:59:59", "2019-03-31 01:59:59"},
      {"2019-03-31 01:00:00", "2019-03-31 03:00:00"},
      {"2020-10-25 00:59:59", "2020-10-25 02:59:59"},
      {"2020-10-25 01:00:00", "2020-10-25 02:00:00"},
      {"2019-03-24 01:00:00", "2019-03-24 02:00:00"},  // the fourth Sunday is no change
  };
  for (const Row& r : rows) {
    EXPECT_EQ(zuDeutscherOrtszeit(time_from_string(r.utc)), time_from_string(r.german)) << r.utc;
  }
}

TEST(DeutscheOrtszeit, CurrentTimeFollowsTheFixedClockWithoutFractions) {
  ivra::platform::ScopedFixedTime fixed(
      ivra::platform::utcMicros(2018, 12, 31, 23, 15, 7) + 654321);
  EXPECT_EQ(getAktuelleZeit(), time_from_string("2019-01-01 00:15:07"));
  EXPECT_EQ(getAktuelleZeit().time_of_day().fractional_seconds(), 0);
  EXPECT_EQ(getAktuellesDatum(), boost::gregorian::date(2019, 1, 1));
}

TEST(DeutscheOrtszeit, NotADateTimeStaysSo) {
  EXPECT_TRUE(zuDeutscherOrtszeit(boost::posix_time::ptime()).is_not_a_date_time());
}

}  // namespace
}  // namespace zelvarrules_52_0
