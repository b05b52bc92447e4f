/*
 * Checks the date arithmetic against fixed tables of dates and day numbers, and by a walk over
 * every day of the years 1 to 9999. Most tests loop over rows of input and expected result, and
 * the streamed text names the row that failed. The rows lean on the edges: leap years, fields out
 * of range, the limits of int and malformed text. The test for today's date replaces the time zone
 * and the clock, so its result does not depend on the machine.
 */
#include "util/simple_date.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <boost/numeric/conversion/converter_policies.hpp>
#include <climits>

#include "platform/clock.h"
#include "platform/local_time.h"
#include "util/comparison_testutil.h"

namespace ivra::util {
namespace {

struct Ymd {
  int year, month, day;
};

// Compares field by field, unlike operator==, which would accept 32 January for 1 February. Tests
// use it where the normalised form matters.
void expectDate(const SimpleDate& d, const Ymd& e, const std::string& what) {
  EXPECT_EQ(d.getYear(), e.year) << what;
  EXPECT_EQ(d.getMonth(), e.month) << what;
  EXPECT_EQ(d.getDay(), e.day) << what;
}

TEST(SimpleDate, LeapYearsAndDaysBeforeMonth) {
  struct Leap {
    int year;
    bool leap;
  };
  // 2100 and 2000 separate the rule for centuries from the one for 400 years. Zero and negative
  // years are not leap years here even when divisible by 4.
  const Leap leaps[] = {{2016, true}, {2018, false}, {2100, false}, {2000, true},
                        {4, true},    {0, false},    {-4, false},   {INT_MIN, false}};
  for (const Leap& l : leaps) EXPECT_EQ(isLeapYear(l.year), l.leap) << l.year;

  struct Before {
    int month, year, days;
  };
  // The extreme months show that the loop neither runs for a month below 2 nor goes past December:
  // INT_MAX in 2016 gives 366, the same as month 13 would.
  const Before befores[] = {{INT_MIN, 2018, 0}, {0, 2018, 0},    {1, 2018, 0},
                            {2, 2018, 31},      {3, 2018, 59},   {3, 2016, 60},
                            {12, 2018, 334},    {13, 2018, 365}, {INT_MAX, 2016, 366}};
  for (const Before& b : befores) {
    EXPECT_EQ(getDaysBeforeMonth(b.month, b.year), b.days) << b.month << "/" << b.year;
  }
}

TEST(SimpleDate, DayNumbers) {
  struct Row {
    Ymd date;
    std::int64_t dayNumber;
    std::int64_t dayOfYear;
  };
  // The last row adds 736694 days for the years 1 to 2017, 334 days before December and a day of
  // INT_MAX. Both results exceed 32 bits, so the expected values are computed in 64 bits as well.
  const Row rows[] = {
      {{1, 1, 1}, 1, 1},
      {{1970, 1, 1}, 719163, 1},
      {{2000, 2, 29}, 730179, 60},
      {{2018, 3, 15}, 736768, 74},
      {{9999, 12, 31}, 3652059, 365},
      {{2018, 1, 32}, 736726, 32},  // unchecked: the same day as 1 February
      {{INT_MAX, 12, 31}, 784352295939, 365},
      {{2018, 12, INT_MAX}, 736694 + 334 + static_cast<std::int64_t>(INT_MAX), 334 + 2147483647LL},
  };
  for (const Row& r : rows) {
    const SimpleDate d(r.date.year, r.date.month, r.date.day);
    EXPECT_EQ(d.getDayNumber(), r.dayNumber) << d.toString();
    EXPECT_EQ(d.getDayOfYear(), r.dayOfYear) << d.toString();
  }
}

// Valid fields, the expected day number and a strictly later date at each step together show that
// setDayNumber and dayNumberOf are inverse over this range, with no day skipped or repeated.
TEST(SimpleDate, EveryDayNumberMapsBackToAValidDate) {
  // Walks every day from 1 January of year 1 to 31 December 9999.
  SimpleDate previous(1, 1, 1);
  // Day n + 1 is checked in round n, so the last round, n = 3652058, reaches day number 3652059,
  // which is 31 December 9999.
  for (int n = 1; n < 3652059; ++n) {
    const SimpleDate d = SimpleDate(1, 1, 1) + n;
    // ASSERT ends the test at the first bad day; EXPECT could report millions of failures after
    // one mistake.
    ASSERT_EQ(d.getDayNumber(), 1 + n) << d.toString();
    ASSERT_GE(d.getMonth(), 1) << d.toString();
    ASSERT_LE(d.getMonth(), 12) << d.toString();
    ASSERT_GE(d.getDay(), 1) << d.toString();
    // The month's length is the difference between two running totals. For December it asks for
    // month 13, the whole year: 365 - 334 = 31.
    const int length = getDaysBeforeMonth(d.getMonth() + 1, d.getYear()) -
                       getDaysBeforeMonth(d.getMonth(), d.getYear());
    ASSERT_LE(d.getDay(), length) << d.toString();
    ASSERT_LT(previous, d);
    previous = d;
  }
  expectDate(previous, {9999, 12, 31}, "last day");
}

TEST(SimpleDate, AddAndSubtractDays) {
  struct Row {
    const char* what;
    Ymd start;
    int days;
    Ymd expected;
  };
  const Row rows[] = {
      {"zero days", {2018, 1, 31}, 0, {2018, 1, 31}},
      {"into the new year", {2016, 12, 31}, 1, {2017, 1, 1}},
      {"leap day", {2016, 2, 28}, 1, {2016, 2, 29}},
      {"no leap day in 2100", {2100, 2, 28}, 1, {2100, 3, 1}},
      {"back over February", {2018, 3, 1}, -1, {2018, 2, 28}},
      {"out-of-range day normalised", {2018, 1, 32}, 0, {2018, 2, 1}},
      {"a leap year of days", {2016, 1, 1}, 366, {2017, 1, 1}},
      {"the largest step", {2018, 1, 1}, INT_MAX, {5881628, 7, 11}},
  };
  for (const Row& r : rows) {
    SimpleDate d(r.start.year, r.start.month, r.start.day);
    d.addDays(r.days);
    expectDate(d, r.expected, std::string("addDays: ") + r.what);
    // Goes back from the expected date with operator-. The result is compared with ==, not field
    // by field, because the row starting at 32 January comes back as 1 February.
    const SimpleDate back = SimpleDate(r.expected.year, r.expected.month, r.expected.day) - r.days;
    EXPECT_TRUE(back == SimpleDate(r.start.year, r.start.month, r.start.day))
        << "minus: " << r.what << ": " << back.toString();
  }
  SimpleDate d(2018, 3, 15);
  d += 17;
  expectDate(d, {2018, 4, 1}, "+=");
  d -= 17;
  expectDate(d, {2018, 3, 15}, "-=");
  // Subtracting INT_MIN moves forward by 2147483648 days, one more than the largest int, so it
  // fails if the step is negated in 32 bits.
  d.subtractDays(INT_MIN);
  expectDate(d, {5881628, 9, 23}, "subtracting the smallest int");
}

TEST(SimpleDate, YearsBeyond32BitsRaiseOverflow) {
  // One day after the last representable year is enough to overflow. The third case overflows by
  // adding two day numbers that are each in range.
  EXPECT_THROW(SimpleDate(INT_MAX, 12, 31).addDays(1), boost::numeric::positive_overflow);
  EXPECT_THROW(SimpleDate(INT_MIN, 1, 1).subtractDays(INT_MAX), boost::numeric::negative_overflow);
  EXPECT_THROW(SimpleDate(INT_MAX, 1, 1).add(INT_MAX, 1, 1), boost::numeric::positive_overflow);
}

TEST(SimpleDate, SpansAreDatesWithTheirDayNumber) {
  const SimpleDate later(2018, 3, 15);
  const SimpleDate earlier(2018, 3, 10);
  // The difference of 5 is held as the date with day number 5, 5 January of year 1, so adding it
  // back restores the later date.
  const SimpleDate span = later - earlier;
  EXPECT_EQ(span.getDayNumber(), 5);
  expectDate(span, {1, 1, 5}, "five days");
  expectDate(earlier + span, {2018, 3, 15}, "and back");

  SimpleDate d(2018, 12, 25);
  d.add(1, 1, 10);
  expectDate(d, {2019, 1, 4}, "add ten days");
  d.subtract(1, 1, 10);
  expectDate(d, {2018, 12, 25}, "subtract ten days");
  d.add(2, 1, 1);  // 366 days: year 1 and one day
  expectDate(d, {2019, 12, 26}, "add a year and a day");
  d -= SimpleDate(2, 1, 1);
  expectDate(d, {2018, 12, 25}, "-= a year and a day");
  // 1 February of year 1 has day number 31 + 1 = 32, and 32 days after 25 December is 26 January.
  d += SimpleDate(1, 2, 1);
  expectDate(d, {2019, 1, 26}, "+= a month and a day");
}

TEST(SimpleDate, Comparisons) {
  struct Row {
    const char* what;
    Ymd a;
    Ymd b;
    // -1 when a is the earlier day, 0 for the same day, 1 when a is the later one.
    int order;
  };
  const Row rows[] = {
      {"earlier day", {2018, 3, 14}, {2018, 3, 15}, -1},
      {"same", {2018, 3, 15}, {2018, 3, 15}, 0},
      {"day 32 is the first of the next month", {2018, 1, 32}, {2018, 2, 1}, 0},
      {"later year", {2019, 1, 1}, {2018, 12, 31}, 1},
  };
  for (const Row& r : rows) {
    const SimpleDate a(r.a.year, r.a.month, r.a.day);
    const SimpleDate b(r.b.year, r.b.month, r.b.day);
    testutil::expectOrder(a, b, r.order, r.what);
  }
}

TEST(SimpleDate, Format) {
  struct Row {
    Ymd date;
    const char* pattern;
    const char* expected;
  };
  // The widths are minimums: year 5 becomes "0005", 12345 keeps its five digits, and a minus sign
  // comes before the four digits. Unknown codes such as %q and a double percent sign pass through
  // unchanged.
  const Row rows[] = {
      {{2018, 3, 5}, "%D", "05.03.18"},
      {{2018, 3, 5}, "%C", "20"},
      {{2018, 3, 5}, "%e", "3"},
      {{2018, 3, 5}, "%F", "05.03.2018"},
      {{2018, 3, 5}, "%d.%m.%Y", "05.03.2018"},
      {{2018, 11, 25}, "%e/%y", "11/18"},
      {{2005, 3, 5}, "%y", "05"},
      {{5, 3, 5}, "%Y %C", "0005 00"},
      {{-5, 3, 5}, "%Y", "-0005"},
      {{12345, 3, 5}, "%Y", "12345"},
      {{2018, 3, 5}, "%Y%Y %q %%", "20182018 %q %%"},
  };
  for (const Row& r : rows) {
    const SimpleDate d(r.date.year, r.date.month, r.date.day);
    EXPECT_EQ(d.format(r.pattern), r.expected) << r.pattern << " on " << r.date.year;
  }
  EXPECT_EQ(SimpleDate(2018, 3, 15).toString(), "15.03.2018");
}

TEST(SimpleDate, Parse) {
  struct Row {
    const char* text;
    bool ok;
    Ymd expected;
  };
  // Failing rows leave the expected fields empty, as the loop does not read them. "1.2.2018.5"
  // fails because everything after the second dot, "2018.5", is taken as the year.
  const Row rows[] = {
      {"1.2.2018", true, {2018, 2, 1}},
      {"15.03.2018", true, {2018, 3, 15}},
      {"31.13.2018", true, {2018, 13, 31}},  // no range check
      {"1.2", false, {}},
      {"1.2.", false, {}},
      {"", false, {}},
      {"15", false, {}},
      {"a.b.c", false, {}},
      {"1.2.2018.5", false, {}},
      {"1..2018", false, {}},
  };
  for (const Row& r : rows) {
    // Starts from a date that no row contains, so a field left unset or changed by a failed parse
    // shows up.
    SimpleDate d(1999, 9, 9);
    if (r.ok) {
      EXPECT_NO_THROW(d.parse(r.text)) << r.text;
      expectDate(d, r.expected, r.text);
    } else {
      EXPECT_THROW(d.parse(r.text), boost::bad_lexical_cast) << r.text;
      expectDate(d, {1999, 9, 9}, std::string("unchanged after ") + r.text);
    }
  }
}

TEST(SimpleDate, TodayIsTheLocalDate) {
  platform::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  // 23:30 UTC on 31 December is 00:30 on 1 January in this zone, one hour ahead in winter. A date
  // taken in UTC would differ in day, month and year.
  platform::ScopedFixedTime clock(platform::utcMicros(2018, 12, 31, 23, 30, 0));
  expectDate(SimpleDate(), {2019, 1, 1}, "already new year in Germany");
}

}  // namespace
}  // namespace ivra::util
