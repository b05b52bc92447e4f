/*
 * Checks the time of day with tables of fields and expected results, covering the values of day,
 * arithmetic, comparison, formatting and parsing. Many rows use fields out of range or at the
 * limits of int, because the class stores such values and gives them a defined meaning in
 * calculations. The row's text is streamed into each check to identify a failure. The test of the
 * current time sets the zone and a moving clock, so it runs the same everywhere.
 */
#include "util/simple_time.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <climits>

#include "platform/clock.h"
#include "platform/local_time.h"
#include "util/comparison_testutil.h"

namespace ivra::util {
namespace {

struct Fields {
  int hour, minute, second, millisecond;
};

// Compares the stored fields. operator== would not do, as it treats 10:75 and 10:00 as equal.
void expectFields(const SimpleTime& t, const Fields& f, const std::string& what) {
  EXPECT_EQ(t.getHour(), f.hour) << what;
  EXPECT_EQ(t.getMinute(), f.minute) << what;
  EXPECT_EQ(t.getSecond(), f.second) << what;
  EXPECT_EQ(t.getMillisecond(), f.millisecond) << what;
}

TEST(SimpleTime, ValuesOfDayCountOutOfRangePartsAsZero) {
  struct Row {
    const char* what;
    Fields time;
    std::int64_t millisOfDay;
    int secondsOfDay;
  };
  // In the fourth row only 30 minutes and 5 ms count: 30 * 60 * 1000 + 5 = 1800005. The
  // millisecond has no range, so -7 is kept, and INT_MAX pushes the sum beyond 32 bits.
  const Row rows[] = {
      {"midnight", {0, 0, 0, 0}, 0, 0},
      {"last millisecond", {23, 59, 59, 999}, 86399999, 86399},
      {"75 minutes ignored", {10, 75, 0, 0}, 36000000, 36000},
      {"hour 24 and second 60 ignored", {24, 30, 60, 5}, 1800005, 1800},
      {"negatives ignored except the millisecond", {-1, -1, -1, -7}, -7, 0},
      {"large millisecond added without overflow",
       {23, 59, 59, INT_MAX},
       86399000LL + INT_MAX,
       86399},
  };
  for (const Row& r : rows) {
    const SimpleTime t(r.time.hour, r.time.minute, r.time.second, r.time.millisecond);
    EXPECT_EQ(t.getMillisOfDay(), r.millisOfDay) << r.what;
    EXPECT_EQ(t.getSecondsOfDay(), r.secondsOfDay) << r.what;
  }
}

// add wraps within the day and returns the carried days; subtract gives the absolute
// difference within a day and signed whole days.
TEST(SimpleTime, AddAndSubtract) {
  struct Row {
    const char* what;
    // Chooses the method under test: add when true, subtract when false.
    bool add;
    Fields start;
    Fields span;
    Fields expected;
    // The expected return value: whole days carried by add, or the signed whole days of the
    // difference for subtract.
    int days;
  };
  // The row beyond 32 bits totals 86399999 + 2233882647 = 2320282646 ms, which is 26 days and
  // 73882646 ms, or 20:31:22.646. In the last row the difference is 4294967295 ms: 49 days and
  // 61367295 ms, or 17:02:47.295.
  const Row rows[] = {
      {"add: into the next day", true, {23, 59, 59, 999}, {0, 0, 0, 1}, {0, 0, 0, 0}, 1},
      {"add: within the day", true, {10, 0, 0, 0}, {1, 30, 15, 20}, {11, 30, 15, 20}, 0},
      {"add: two days of milliseconds",
       true,
       {23, 0, 0, 0},
       {0, 0, 0, 172800000},
       {23, 0, 0, 0},
       2},
      {"add: negative total gives midnight",
       true,
       {10, 0, 0, 0},
       {0, 0, 0, -36000001},
       {0, 0, 0, 0},
       0},
      {"add: out-of-range span parts count as 0",
       true,
       {10, 0, 0, 0},
       {25, 61, 0, 0},
       {10, 0, 0, 0},
       0},
      {"add: beyond 32 bits",
       true,
       {23, 59, 59, 999},
       {23, 59, 59, INT_MAX},
       {20, 31, 22, 646},
       26},
      {"subtract: larger span", false, {1, 0, 0, 0}, {2, 0, 0, 0}, {1, 0, 0, 0}, 0},
      {"subtract: smaller span", false, {2, 30, 0, 0}, {1, 0, 0, 0}, {1, 30, 0, 0}, 0},
      {"subtract: a day and a millisecond more",
       false,
       {0, 0, 0, 0},
       {0, 0, 0, 86400001},
       {0, 0, 0, 1},
       -1},
      {"subtract: a day less", false, {0, 0, 0, 86400000}, {0, 0, 0, 0}, {0, 0, 0, 0}, 1},
      {"subtract: full 32-bit range",
       false,
       {0, 0, 0, INT_MAX},
       {0, 0, 0, INT_MIN},
       {17, 2, 47, 295},
       49},
  };
  for (const Row& r : rows) {
    SimpleTime t(r.start.hour, r.start.minute, r.start.second, r.start.millisecond);
    const int days =
        r.add ? t.add(r.span.hour, r.span.minute, r.span.second, r.span.millisecond)
              : t.subtract(r.span.hour, r.span.minute, r.span.second, r.span.millisecond);
    // The count and the fields are checked separately, since either can be right without the
    // other: a larger span that differs by less than a day also returns 0.
    EXPECT_EQ(days, r.days) << r.what;
    expectFields(t, r.expected, r.what);
  }
}

TEST(SimpleTime, OperatorsUseAddAndSubtract) {
  const SimpleTime a(23, 0, 0, 0);
  const SimpleTime b(2, 30, 0, 0);
  // 23:00 plus 2:30 is 25:30, which wraps to 01:30; the operator gives no sign of the carried day.
  expectFields(a + b, {1, 30, 0, 0}, "a + b drops the day");
  expectFields(a - b, {20, 30, 0, 0}, "a - b");
  // Swapping the operands gives the same time, so a - b does not tell which of the two was later.
  expectFields(b - a, {20, 30, 0, 0}, "b - a is the absolute difference");
  SimpleTime c = b;
  c += b;
  expectFields(c, {5, 0, 0, 0}, "+=");
  c -= SimpleTime(0, 30, 0, 0);
  expectFields(c, {4, 30, 0, 0}, "-=");
}

TEST(SimpleTime, SetValueOfDay) {
  struct Row {
    const char* what;
    bool inSeconds;
    int value;
    Fields expected;
  };
  // 3723 seconds are 1 * 3600 + 2 * 60 + 3. One full day is already out of range and gives
  // midnight, and INT_MAX seconds must be rejected before being multiplied by 1000.
  const Row rows[] = {
      {"millis", false, 86399999, {23, 59, 59, 999}},
      {"millis zero", false, 0, {0, 0, 0, 0}},
      {"millis one day is out of range", false, 86400000, {0, 0, 0, 0}},
      {"millis negative", false, -1, {0, 0, 0, 0}},
      {"seconds", true, 3723, {1, 2, 3, 0}},
      {"seconds one day is out of range", true, 86400, {0, 0, 0, 0}},
      {"seconds too large to be millis", true, INT_MAX, {0, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    // Starts with every field at 9, so that a field the setter forgets to write, the millisecond
    // above all, does not pass for 0.
    SimpleTime t(9, 9, 9, 9);
    if (r.inSeconds) {
      t.setSecondsOfDay(r.value);
    } else {
      t.setMillisOfDay(r.value);
    }
    expectFields(t, r.expected, r.what);
  }
}

TEST(SimpleTime, ComparisonsUseTheMillisecondOfDay) {
  struct Row {
    const char* what;
    Fields a;
    Fields b;
    int order;  // -1: a < b, 0: equal, 1: a > b
  };
  // Second 1 and millisecond 1000 are the same moment, 1000 ms after midnight, though no field
  // matches. Minute 75 counts as 0, which makes that time equal to the full hour.
  const Row rows[] = {
      {"earlier hour", {9, 59, 59, 999}, {10, 0, 0, 0}, -1},
      {"same", {10, 0, 0, 1}, {10, 0, 0, 1}, 0},
      {"out-of-range minute equals zero minutes", {10, 75, 0, 0}, {10, 0, 0, 0}, 0},
      {"millisecond carries over", {0, 0, 1, 0}, {0, 0, 0, 1000}, 0},
      {"later millisecond", {10, 0, 0, 2}, {10, 0, 0, 1}, 1},
  };
  for (const Row& r : rows) {
    const SimpleTime a(r.a.hour, r.a.minute, r.a.second, r.a.millisecond);
    const SimpleTime b(r.b.hour, r.b.minute, r.b.second, r.b.millisecond);
    testutil::expectOrder(a, b, r.order, r.what);
  }
}

TEST(SimpleTime, Format) {
  struct Row {
    Fields time;
    const char* pattern;
    const char* expected;
  };
  // Widths are minimums: 7 ms becomes "007" and 1234 stays whole. Stored fields are printed
  // without the range rule of the calculations, so hour -5 and minute 123 appear as "-05:123".
  // Unknown codes and plain text are copied.
  const Row rows[] = {
      {{9, 5, 7, 0}, "%H:%M:%S", "09:05:07"}, {{9, 5, 7, 7}, "%X", "007"},
      {{9, 5, 7, 1234}, "%X", "1234"},        {{0, 0, 0, 0}, "%I %p", "12 pm"},
      {{1, 0, 0, 0}, "%I %p", "01 am"},       {{12, 0, 0, 0}, "%I %p", "12 am"},
      {{13, 0, 0, 0}, "%I %p", "01 pm"},      {{23, 0, 0, 0}, "%I %p", "11 pm"},
      {{13, 5, 7, 0}, "%r", "01:05:07 pm"},   {{13, 5, 7, 0}, "%R", "13:05"},
      {{13, 5, 7, 0}, "%T", "13:05:07"},      {{13, 5, 7, 0}, "%H%H-%Q-%%", "1313-%Q-%%"},
      {{-5, 123, 7, 0}, "%H:%M", "-05:123"},  {{8, 0, 0, 0}, "Uhr", "Uhr"},
  };
  for (const Row& r : rows) {
    const SimpleTime t(r.time.hour, r.time.minute, r.time.second, r.time.millisecond);
    EXPECT_EQ(t.format(r.pattern), r.expected) << r.pattern << " at hour " << r.time.hour;
  }
  EXPECT_EQ(SimpleTime(9, 5, 7, 3).toString(), "09:05:07");
}

TEST(SimpleTime, Parse) {
  struct Row {
    const char* text;
    bool ok;
    Fields expected;
  };
  // "123:45:00" keeps just the last two hour digits, 23, and "25:99:99" is stored as read because
  // parse checks no ranges. "12:30" fails for want of an hour, since parts are taken from the end.
  const Row rows[] = {
      {"09:05:07", true, {9, 5, 7, 0}},
      {"1:2:3", true, {1, 2, 3, 0}},
      {"123:45:00", true, {23, 45, 0, 0}},
      {"Beginn 12:30:00", true, {12, 30, 0, 0}},
      {"25:99:99", true, {25, 99, 99, 0}},
      {"12:30", false, {}},
      {"", false, {}},
      {"aa:bb:cc", false, {}},
      {"12::00", false, {}},
      {"12:30:", false, {}},
      {"12:30:0x", false, {}},
  };
  for (const Row& r : rows) {
    // No row expects 4 in any field, and the millisecond must go from 4 to 0 on success; after a
    // failure all four must still be 4.
    SimpleTime t(4, 4, 4, 4);
    if (r.ok) {
      EXPECT_NO_THROW(t.parse(r.text)) << r.text;
      expectFields(t, r.expected, r.text);
    } else {
      EXPECT_THROW(t.parse(r.text), boost::bad_lexical_cast) << r.text;
      expectFields(t, {4, 4, 4, 4}, std::string("unchanged after ") + r.text);
    }
  }
}

TEST(SimpleTime, NowIsTheLocalTimeOfOneClockReading) {
  // The zone is two hours ahead of UTC in July, so the first reading, 21:59:59.999 UTC, is the
  // last millisecond of the local day. A second reading would be 00:00:00.999, with a different
  // hour, minute and second.
  platform::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  // The clock moves on by a second with every reading: fields from two readings would mix.
  platform::ScopedSteppingTime clock(platform::utcMicros(2018, 7, 1, 21, 59, 59) + 999000, 1000000);
  const SimpleTime now;
  expectFields(now, {23, 59, 59, 999}, "summer time, two hours ahead");
}

}  // namespace
}  // namespace ivra::util
