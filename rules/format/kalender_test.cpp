/*
 * Compares the calendar helpers with expected texts in one table, so that results with and without
 * a value are checked the same way. Most rows sit on a boundary, such as a leap day, hour 24 or
 * the years 1399, 1400 and 10000.
 */
#include "rules/format/kalender.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <string>

namespace zelvarrules_52_0 {
namespace {

using boost::posix_time::ptime;

// Only not-a-date-time gets the fixed text; an infinity would be written in Boost's own form.
std::string text(const ptime& t) {
  return t.is_not_a_date_time() ? "ohne Wert" : boost::posix_time::to_iso_extended_string(t);
}

// Input has a space between date and time, while text() writes a T there.
ptime zeit(const char* t) { return boost::posix_time::time_from_string(t); }

TEST(Kalender, BuildsDatesAndTimesWithoutFailing) {
  struct Row {
    const char* name;
    ptime ergebnis;
    const char* erwartet;
  };
  // The helpers run while this array is built, so an exception from one of them would end the test
  // before the first comparison.
  const Row rows[] = {
      {"leap day of a leap year", makeDate(29, 2, 2020), "2020-02-29T00:00:00"},
      {"leap day of a common year", makeDate(29, 2, 2019), "ohne Wert"},
      {"31 April", makeDate(31, 4, 2018), "ohne Wert"},
      {"day 0", makeDate(0, 1, 2018), "ohne Wert"},
      {"month 13", makeDate(1, 13, 2018), "ohne Wert"},
      {"year before the calendar", makeDate(1, 1, 1399), "ohne Wert"},
      {"year after the calendar", makeDate(1, 1, 10000), "ohne Wert"},
      {"first day of the calendar", makeDate(1, 1, 1400), "1400-01-01T00:00:00"},
      {"time of day", makeTime(23, 59, 59), "1970-01-01T23:59:59"},
      {"hour 24", makeTime(24, 0, 0), "ohne Wert"},
      {"negative hour", makeTime(-1, 0, 0), "ohne Wert"},
      {"minute 60", makeTime(0, 60, 0), "ohne Wert"},
      {"negative second", makeTime(0, 0, -1), "ohne Wert"},
      {"day with a time",
       combineDateAndTime(zeit("2018-12-24 08:00:00"), zeit("1970-01-01 13:05:09")),
       "2018-12-24T13:05:09"},
      {"combined without value", combineDateAndTime(zeit("2018-12-24 08:00:00"), ptime()),
       "ohne Wert"},
      {"time part", zeitAnteil(zeit("2018-12-24 13:05:09")), "1970-01-01T13:05:09"},
      {"time part without value", zeitAnteil(ptime()), "ohne Wert"},
      {"last day of February", letzterTagDesMonats(zeit("2020-02-10 13:00:00")),
       "2020-02-29T00:00:00"},
      {"last day of December", letzterTagDesMonats(zeit("2018-12-31 00:00:00")),
       "2018-12-31T00:00:00"},
  };
  for (const Row& r : rows) EXPECT_EQ(text(r.ergebnis), r.erwartet) << r.name;
  // Checks that an infinity comes back as itself and is not turned into not-a-date-time.
  EXPECT_TRUE(zeitAnteil(ptime(boost::posix_time::pos_infin)).is_pos_infinity());
}

}  // namespace
}  // namespace zelvarrules_52_0
