/*
 * Exercises the combined date and time value: reading the clock, parsing, the millisecond count,
 * ordering, arithmetic, differences and formatting. Values are mostly built field by field with
 * makeDate and compared as text, with withMillis where the milliseconds matter. The clock test
 * replaces time zone and clock through scoped objects, so the other tests do not depend on the
 * current time.
 */
#include "util/ivra_date.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <boost/numeric/conversion/converter_policies.hpp>
#include <climits>

#include "platform/clock.h"
#include "platform/local_time.h"
#include "util/comparison_testutil.h"

namespace ivra::util {
namespace {

// A POSIX time zone rule: one hour ahead of UTC, with summer time from the last Sunday in March to
// the last Sunday in October at 3:00. The offset sign is reversed there, so -1 means east.
constexpr const char* kGerman = "CET-1CEST,M3.5.0,M10.5.0/3";

// Starts from a fixed text, as the default constructor would read the clock. The setters take
// values outside the usual ranges, which some tests need, such as hour 25.
IvraDate makeDate(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  IvraDate d("1.1.1");
  d.setYear(year);
  d.setMonth(month);
  d.setDay(day);
  d.setHour(hour);
  d.setMinute(minute);
  d.setSecond(second);
  d.setMillisecond(millisecond);
  return d;
}

// toString leaves the milliseconds out, so they are appended as three digits.
std::string withMillis(const IvraDate& d) { return d.format("%c.%X"); }

TEST(IvraDate, NowTakesDateAndTimeFromOneClockReading) {
  struct Row {
    const char* what;
    const char* zone;
    std::int64_t utc;
    const char* expected;
  };
  // utcMicros counts microseconds, so 999000 more is 999 ms. In the second row 22:59:59 UTC is
  // already 23:59:59 in Germany, one millisecond before the new year.
  const Row rows[] = {
      {"last millisecond of the year", "UTC",
       platform::utcMicros(2018, 12, 31, 23, 59, 59) + 999000, "23:59:59 31.12.2018.999"},
      {"German new year an hour before UTC's", kGerman,
       platform::utcMicros(2018, 12, 31, 22, 59, 59) + 999000, "23:59:59 31.12.2018.999"},
      {"German summer time", kGerman, platform::utcMicros(2018, 7, 1, 0, 30, 0),
       "02:30:00 01.07.2018.000"},
  };
  for (const Row& r : rows) {
    platform::ScopedTimeZone zone(r.zone);
    // Every reading moves the clock on by a millisecond: a second reading for the date would
    // already see the next day.
    platform::ScopedSteppingTime clock(r.utc, 1000);
    // Has to follow both scoped objects, since the constructor reads the clock at once.
    const IvraDate now;
    EXPECT_EQ(withMillis(now), r.expected) << r.what;
  }
}

TEST(IvraDate, ParseDateAndOptionalTime) {
  struct Row {
    const char* text;
    bool ok;
    const char* expected;
  };
  // A time part must have all three numbers, so "9:05" is refused, while single digits within a
  // number are fine. Failing rows have no expected text.
  const Row rows[] = {
      {"15.03.2018", true, "00:00:00 15.03.2018"},
      {"15.03.2018 09:05:07", true, "09:05:07 15.03.2018"},
      {"15.03.2018 ", true, "00:00:00 15.03.2018"},
      {"1.2.2018 23:59:59", true, "23:59:59 01.02.2018"},
      {"15.03.2018 9:05", false, nullptr},
      {"15.03 09:05:07", false, nullptr},
      {"", false, nullptr},
      {"heute", false, nullptr},
  };
  for (const Row& r : rows) {
    if (r.ok) {
      EXPECT_EQ(IvraDate(r.text).toString(), r.expected) << r.text;
      EXPECT_EQ(IvraDate(r.text).getMillisecond(), 0) << r.text;
    } else {
      EXPECT_THROW(IvraDate{r.text}, boost::bad_lexical_cast) << r.text;
    }
  }
}

TEST(IvraDate, TotalMillisAndTheirOverflow) {
  // The first of January of year 1 is day number 1, not 0, so its value is one full day.
  EXPECT_EQ(makeDate(1, 1, 1, 0, 0, 0, 0).getTotalMillis(), 86400000);
  // 719163 is the day number of 1 January 1970; one second and 5 ms make the 1005.
  EXPECT_EQ(makeDate(1970, 1, 1, 0, 0, 1, 5).getTotalMillis(), 719163LL * 86400000 + 1005);
  // The hour 25 adds nothing to the value: what remains is the day number of 15 March 2018 and the
  // 7 ms.
  EXPECT_EQ(makeDate(2018, 3, 15, 25, 0, 0, 7).getTotalMillis(), 736768LL * 86400000 + 7);
  // Some 2.1 billion years are about 6.8e19 ms, while 64 signed bits end near 9.2e18.
  EXPECT_THROW(makeDate(INT_MAX, 1, 1, 0, 0, 0, 0).getTotalMillis(),
               boost::numeric::positive_overflow);
  EXPECT_THROW(makeDate(INT_MIN, 1, 1, 0, 0, 0, 0).getTotalMillis(),
               boost::numeric::negative_overflow);
}

TEST(IvraDate, ComparisonsUseTheMillisecondValue) {
  struct Row {
    const char* what;
    IvraDate a;
    IvraDate b;
    // Negative when a is earlier than b, zero when they are equal, positive when a is later.
    int order;
  };
  const Row rows[] = {
      {"time breaks the tie", makeDate(2018, 3, 15, 9, 0, 0, 0), makeDate(2018, 3, 15, 10, 0, 0, 0),
       -1},
      {"date before time", makeDate(2018, 3, 14, 23, 0, 0, 0), makeDate(2018, 3, 15, 0, 0, 0, 0),
       -1},
      {"a day of milliseconds is the next day", makeDate(2018, 3, 14, 0, 0, 0, 86400000),
       makeDate(2018, 3, 15, 0, 0, 0, 0), 0},
      {"far-off years compare without overflow", makeDate(INT_MAX, 1, 1, 0, 0, 0, 0),
       makeDate(INT_MIN, 1, 1, 0, 0, 0, 0), 1},
  };
  for (const Row& r : rows) {
    testutil::expectOrder(r.a, r.b, r.order, r.what);
  }
}

TEST(IvraDate, ArithmeticMovesTheDateAndCarriesDays) {
  IvraDate d = makeDate(2018, 2, 28, 9, 5, 7, 0);
  // 2018 has no 29 February, so one day leads from the 28th to 1 March.
  d.addDays(1);
  EXPECT_EQ(d.toString(), "09:05:07 01.03.2018");
  d -= 2;
  EXPECT_EQ(d.toString(), "09:05:07 27.02.2018");
  EXPECT_EQ((d + 365).toString(), "09:05:07 27.02.2019");

  IvraDate late = makeDate(2018, 12, 31, 23, 0, 0, 0);
  // Year 1, month 1 is the neutral start of a date span, so the day alone counts. The two hours
  // pass midnight, and the carried day takes the date into the new year.
  late.add(1, 1, 0, 2, 0, 0, 0);  // a span of zero days and two hours
  EXPECT_EQ(late.toString(), "01:00:00 01.01.2019");
  late.add(1, 1, 1, 0, 0, 0, 0);  // one day
  EXPECT_EQ(late.toString(), "01:00:00 02.01.2019");

  IvraDate early = makeDate(2018, 3, 15, 3, 0, 0, 0);
  // One day and one hour; the time stays above midnight, so no further day is taken.
  early.subtract(1, 1, 1, 1, 0, 0, 0);
  EXPECT_EQ(early.toString(), "02:00:00 14.03.2018");
}

TEST(IvraDate, Difference) {
  struct Row {
    const char* what;
    IvraDate a;
    IvraDate b;
    DateDifference expected;
  };
  // In the leap-day row one millisecond completes 28 February and 29 February is the full day,
  // giving 1 day and 1 ms.
  const Row rows[] = {
      {"later",
       makeDate(2018, 3, 16, 11, 3, 4, 5),
       makeDate(2018, 3, 15, 9, 0, 0, 0),
       {true, 1, 2, 3, 4, 5}},
      {"earlier",
       makeDate(2018, 3, 15, 9, 0, 0, 0),
       makeDate(2018, 3, 16, 11, 3, 4, 5),
       {false, 1, 2, 3, 4, 5}},
      {"equal is positive",
       makeDate(2018, 3, 15, 9, 0, 0, 0),
       makeDate(2018, 3, 15, 9, 0, 0, 0),
       {true, 0, 0, 0, 0, 0}},
      {"over a leap day",
       makeDate(2016, 3, 1, 0, 0, 0, 0),
       makeDate(2016, 2, 28, 23, 59, 59, 999),
       {true, 1, 0, 0, 0, 1}},
      {"the largest day count",
       makeDate(1, 1, 1, 0, 0, 0, 0) + INT_MAX,
       makeDate(1, 1, 1, 0, 0, 0, 0),
       {true, INT_MAX, 0, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    const DateDifference d = r.a.difference(r.b);
    // Field by field, since DateDifference has no comparison operator, and a failure then names
    // the field that is off.
    EXPECT_EQ(d.positive, r.expected.positive) << r.what;
    EXPECT_EQ(d.days, r.expected.days) << r.what;
    EXPECT_EQ(d.hours, r.expected.hours) << r.what;
    EXPECT_EQ(d.minutes, r.expected.minutes) << r.what;
    EXPECT_EQ(d.seconds, r.expected.seconds) << r.what;
    EXPECT_EQ(d.milliseconds, r.expected.milliseconds) << r.what;
  }
  const IvraDate start = makeDate(1, 1, 1, 0, 0, 0, 0);
  // Two separate additions from left to right; INT_MAX + 1 in brackets would overflow as an int.
  // The same span backwards also raises positive_overflow, because the size is what gets checked.
  EXPECT_THROW((start + INT_MAX + 1).difference(start), boost::numeric::positive_overflow);
  EXPECT_THROW(start.difference(start + INT_MAX + 1), boost::numeric::positive_overflow);
}

TEST(IvraDate, Format) {
  const IvraDate d = makeDate(2018, 3, 15, 9, 5, 7, 42);
  struct Row {
    const char* pattern;
    const char* expected;
  };
  // The rows mix both sets of placeholders in one pattern, repeat %c, and show %e as the month
  // without a leading zero.
  const Row rows[] = {
      {"%d.%m.%Y", "15.03.2018"},
      {"%H:%M:%S", "09:05:07"},
      {"%c", "09:05:07 15.03.2018"},
      {"%c / %c", "09:05:07 15.03.2018 / 09:05:07 15.03.2018"},
      {"%Y-%m-%dT%T.%X", "2018-03-15T09:05:07.042"},
      {"%D %r", "15.03.18 09:05:07 am"},
      {"Stand: %e/%y", "Stand: 3/18"},
  };
  for (const Row& r : rows) EXPECT_EQ(d.format(r.pattern), r.expected) << r.pattern;
}

TEST(IvraDate, ParseTimestamp) {
  struct Row {
    const char* what;
    const char* text;
    bool ok;
    const char* expected;  // with milliseconds
  };
  // Numbers missing from the stamp become 0 even for day and month, so "2018" alone reads as
  // 00.00.2018.
  const Row rows[] = {
      {"full stamp", "20180315090507", true, "09:05:07 15.03.2018.000"},
      {"year only", "2018", true, "00:00:00 00.00.2018.000"},
      {"up to the hour", "2018031509", true, "09:00:00 15.03.2018.000"},
      {"digits beyond the stamp ignored", "2018031509050799", true, "09:05:07 15.03.2018.000"},
      {"empty", "", false, nullptr},
      {"only blanks", "   ", false, nullptr},
      {"not a stamp", "abc", false, nullptr},
      {"a date in words", "Maerz 2018", false, nullptr},
  };
  for (const Row& r : rows) {
    // Nines in all fields, so a field left unwritten shows up in an accepted row and a field
    // touched shows up in a refused one.
    IvraDate d = makeDate(1999, 9, 9, 9, 9, 9, 9);
    EXPECT_EQ(IvraDate::parseTimestamp(r.text, d), r.ok) << r.what;
    EXPECT_EQ(withMillis(d), r.ok ? r.expected : "09:09:09 09.09.1999.009") << r.what;
  }
}

}  // namespace
}  // namespace ivra::util
