/*
 * Checks the calendar functions first on bare time points and then through the constructors of
 * TVXDate and TVXRationalNumber. Each test walks a table of rows and names the failing row in its
 * message. Time points are compared as text in the first test, counts as fraction text, and number
 * values as a short description that includes their flags. Expected values are written out by
 * hand, so a changed month-end or rounding rule shows up as a failing row.
 */
#include "rules/core/datums_arithmetik.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <string>

#include "rules/core/tvx_date.h"
#include "rules/core/tvx_rational_number.h"
#include "rules/core/tvx_rational_number_testutil.h"

namespace zelvarrules_52_0 {
namespace {

using boost::posix_time::ptime;

// Takes the form "2018-01-31 13:45:59"; Boost throws on text it cannot read, which fails the test
// instead of yielding an empty time point.
ptime zeit(const std::string& text) { return boost::posix_time::time_from_string(text); }

// Gives not-a-date-time a fixed text, so rows without a result fit into the same string comparison
// as the others.
std::string text(const ptime& t) {
  return t.is_not_a_date_time() ? "ohne Wert" : boost::posix_time::to_simple_string(t);
}

// The month and year rows are chosen in pairs around month ends: 28 February plus a month is 28
// March, but 28 February 2019 plus a year is 29 February 2020. The largest and smallest int go
// through different paths: for years and months the count limit stops them, for days the 128-bit
// range check does. The same largest int in seconds is only 24855 days and 03:14:07, so it stays
// in the calendar and must give a date.
TEST(AddiereEinheiten, CalendarRulesPerUnit) {
  struct Row {
    const char* basis;
    int n;
    int einheit;
    const char* erwartet;
  };
  // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int, and its
  // negation would be a wider type that the braces reject.
  const Row rows[] = {
      {"2018-01-31 00:00:00", 1, MONAT, "2018-Feb-28 00:00:00"},
      {"2018-03-31 00:00:00", -1, MONAT, "2018-Feb-28 00:00:00"},
      {"2018-04-30 00:00:00", 1, MONAT, "2018-May-30 00:00:00"},  // keeps the day, not the end
      {"2018-02-28 00:00:00", 1, MONAT, "2018-Mar-28 00:00:00"},
      {"2020-01-31 10:15:00", 1, MONAT, "2020-Feb-29 10:15:00"},
      {"2018-01-15 08:00:00", 13, MONAT, "2019-Feb-15 08:00:00"},
      {"2018-01-15 08:00:00", -25, MONAT, "2015-Dec-15 08:00:00"},
      {"2019-02-28 00:00:00", 1, JAHR, "2020-Feb-29 00:00:00"},  // the end of the month stays
      {"2020-02-29 00:00:00", 1, JAHR, "2021-Feb-28 00:00:00"},
      {"2020-02-28 00:00:00", 1, JAHR, "2021-Feb-28 00:00:00"},
      {"2018-04-30 12:00:00", -2, JAHR, "2016-Apr-30 12:00:00"},
      {"2018-12-31 23:00:00", 1, TAG, "2019-Jan-01 23:00:00"},
      {"2018-03-01 00:00:00", -1, TAG, "2018-Feb-28 00:00:00"},
      {"2018-03-01 00:00:00", 25, STUNDE, "2018-Mar-02 01:00:00"},
      {"2018-03-01 00:00:00", -1, MINUTE, "2018-Feb-28 23:59:00"},
      {"2018-03-01 00:00:00", 61, SEKUNDE, "2018-Mar-01 00:01:01"},
      {"2018-03-01 00:00:00", 61, 99, "2018-Mar-01 00:01:01"},  // unknown codes: seconds
      // Sums outside the calendar have no value, whatever the unit.
      {"9999-12-31 00:00:00", 1, TAG, "ohne Wert"},
      {"9999-12-31 00:00:00", 1, MONAT, "ohne Wert"},
      {"9999-06-30 00:00:00", 1, JAHR, "ohne Wert"},
      {"1400-01-01 00:00:00", -1, SEKUNDE, "ohne Wert"},
      {"2018-01-01 00:00:00", 2147483647, TAG, "ohne Wert"},
      {"2018-01-01 00:00:00", -2147483647 - 1, TAG, "ohne Wert"},
      {"2018-01-01 00:00:00", 2147483647, JAHR, "ohne Wert"},
      {"2018-01-01 00:00:00", -2147483647 - 1, MONAT, "ohne Wert"},
      {"2018-01-01 00:00:00", 2147483647, SEKUNDE, "2086-Jan-19 03:14:07"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(text(addiereEinheiten(zeit(r.basis), r.n, r.einheit)), r.erwartet)
        << r.basis << " + " << r.n << " unit " << r.einheit;
  }
  // Special values cannot be written as table rows, since the table holds texts for zeit. Infinity
  // must come back as infinity, not turn into a missing value.
  EXPECT_TRUE(addiereEinheiten(ptime(), 1, TAG).is_not_a_date_time());
  EXPECT_TRUE(addiereEinheiten(ptime(boost::posix_time::pos_infin), 1, MONAT).is_pos_infinity());
}

// The pairs sit on either side of a boundary, such as one second before a 38th anniversary and the
// anniversary itself. Swapped arguments must give the negated count. For 1 to 31 December 9999 the
// next month step has no date, so this row checks that the month loop stops there and returns 0.
TEST(GanzeEinheitenZwischen, CountsWholeUnits) {
  struct Row {
    const char* von;
    const char* bis;
    int einheit;
    const char* erwartet;
  };
  // The long second counts cover the whole calendar: 3141085 days of 86400 seconds, less one
  // second, in both directions.
  const Row rows[] = {
      {"2019-02-28 00:00:00", "2020-02-28 00:00:00", JAHR, "0"},  // anniversary is 29 February
      {"2019-02-28 00:00:00", "2020-02-29 00:00:00", JAHR, "1"},
      {"2020-02-29 00:00:00", "2019-02-28 00:00:00", JAHR, "-1"},
      {"1980-06-15 00:00:00", "2018-06-14 23:59:59", JAHR, "37"},
      {"1980-06-15 00:00:00", "2018-06-15 00:00:00", JAHR, "38"},
      {"2018-01-31 00:00:00", "2018-02-28 00:00:00", MONAT, "1"},
      {"2018-03-15 00:00:00", "2018-04-14 00:00:00", MONAT, "0"},
      {"2018-04-30 00:00:00", "2018-05-30 00:00:00", MONAT, "1"},  // the day of month, not the end
      {"2018-04-15 00:00:00", "2018-03-15 00:00:00", MONAT, "-1"},
      {"2016-01-31 00:00:00", "2018-03-30 00:00:00", MONAT, "25"},
      {"2018-01-01 00:00:00", "2018-01-01 23:59:00", TAG, "0"},
      {"2018-01-02 00:00:00", "2018-01-01 00:00:00", TAG, "-1"},
      {"2018-01-02 12:00:00", "2018-01-01 00:00:00", TAG, "-1"},  // truncated toward zero
      {"2018-01-01 00:00:00", "2018-01-02 01:30:00", STUNDE, "25"},
      {"2018-01-01 00:00:00", "2018-01-01 01:30:59", MINUTE, "90"},
      {"2018-01-01 00:00:00", "2018-01-01 00:01:30", SEKUNDE, "90"},
      {"9999-12-01 00:00:00", "9999-12-31 00:00:00", MONAT, "0"},
      // Counts beyond 32 bits are exact.
      {"1400-01-01 00:00:00", "9999-12-31 23:59:59", SEKUNDE, "271389743999"},
      {"9999-12-31 23:59:59", "1400-01-01 00:00:00", SEKUNDE, "-271389743999"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ganzeEinheitenZwischen(zeit(r.von), zeit(r.bis), r.einheit).alsBruchText(),
              r.erwartet)
        << r.von << " to " << r.bis << " unit " << r.einheit;
  }
  // One special end is enough to make the result invalid, which is different from a count of 0.
  EXPECT_TRUE(ganzeEinheitenZwischen(ptime(), zeit("2018-01-01 00:00:00"), TAG).isWertUngueltig());
}

// Covers how flags travel from base and count into the new date. A leer count leaves the time
// point where it is but marks the result leer, and an unsicher count of 2 still moves the date
// while also making it leer. Fehlerhaft wins over leer, as the last two rows show with inputs that
// are both.
TEST(DatumsWerte, DateFromBaseAndCount) {
  const TVXDate basis(zeit("2018-01-31 00:00:00"), false, false);
  const TVXDate basisLeer(zeit("2018-01-31 00:00:00"), true, false);
  struct Row {
    const char* name;
    TVXDate ergebnis;
    TVXDate erwartet;
  };
  // The results are computed while the table is built, so the loop below only compares finished
  // values.
  const Row rows[] = {
      {"plain month", TVXDate(basis, TVXRationalNumber("1"), MONAT),
       TVXDate(zeit("2018-02-28 00:00:00"), false, false)},
      {"count truncated toward zero", TVXDate(basis, TVXRationalNumber("-1,9"), TAG),
       TVXDate(zeit("2018-01-30 00:00:00"), false, false)},
      {"leer count keeps the base", TVXDate(basis, TVXRationalNumber::LEER, MONAT),
       TVXDate(zeit("2018-01-31 00:00:00"), true, false)},
      {"unsicher count", TVXDate(basis, TVXRationalNumber(2, false, false, true, false), TAG),
       TVXDate(zeit("2018-02-02 00:00:00"), true, false)},
      {"leer base", TVXDate(basisLeer, TVXRationalNumber("1"), JAHR),
       TVXDate(zeit("2019-01-31 00:00:00"), true, false)},
      {"base without value", TVXDate(TVXDate::LEER, TVXRationalNumber("1"), TAG), TVXDate::LEER},
      {"invalid count", TVXDate(basis, TVXRationalNumber::UNGUELTIG, TAG), TVXDate::OHNE_WERT},
      {"count beyond 32 bits", TVXDate(basis, TVXRationalNumber("4294967297"), SEKUNDE),
       TVXDate::OHNE_WERT},
      {"fehlerhaft base",
       TVXDate(TVXDate(zeit("2018-01-31 00:00:00"), true, true), TVXRationalNumber("1"), TAG),
       TVXDate::FEHLERHAFT},
      {"fehlerhaft count", TVXDate(basisLeer, TVXRationalNumber::FEHLERHAFT, TAG),
       TVXDate::FEHLERHAFT},
  };
  // The comparison covers more than the time point, so the message prints the flags as well.
  for (const Row& r : rows) {
    EXPECT_TRUE(r.ergebnis == r.erwartet)
        << r.name << ": " << text(r.ergebnis.getZeitpunkt()) << " leer " << r.ergebnis.isLeer()
        << " fehlerhaft " << r.ergebnis.isFehlerhaft();
  }
}

// In the expected texts L stands for leer, U for unsicher and F for fehlerhaft. A leer date sets
// both L and U on the number, yet its value is still computed.
TEST(DatumsWerte, CountsAndComponentsAsNumbers) {
  // The time of day matters for the day count: 31 January 2018 to 1 March 2019 is 394 calendar
  // days, but starting at 13:45:59 only 393 are complete.
  const TVXDate a(zeit("2018-01-31 13:45:59"), false, false);
  const TVXDate b(zeit("2019-03-01 00:00:00"), false, false);
  const TVXDate bLeer(zeit("2019-03-01 00:00:00"), true, false);
  struct Row {
    const char* name;
    TVXRationalNumber ergebnis;
    const char* erwartet;
  };
  // TVXDate::LEER and OHNE_WERT both count as 0 and differ only in the flags, so the two rows
  // together keep the missing value and the leer flag apart.
  const Row rows[] = {
      {"whole months", TVXRationalNumber(a, b, MONAT), "13"},
      {"whole years backwards", TVXRationalNumber(b, a, JAHR), "-1"},
      {"leer date makes the count doubtful", TVXRationalNumber(a, bLeer, TAG), "393 LU"},
      {"date without value counts 0", TVXRationalNumber(TVXDate::LEER, b, TAG), "0 LU"},
      {"date without value and flags", TVXRationalNumber(TVXDate::OHNE_WERT, b, TAG), "0"},
      {"fehlerhaft date", TVXRationalNumber(a, TVXDate::FEHLERHAFT, TAG), "0 F"},
      {"year", TVXRationalNumber(a, JAHR), "2018"},
      {"month", TVXRationalNumber(a, MONAT), "1"},
      {"day", TVXRationalNumber(a, TAG), "31"},
      {"hour", TVXRationalNumber(a, STUNDE), "13"},
      {"minute", TVXRationalNumber(a, MINUTE), "45"},
      {"second", TVXRationalNumber(a, SEKUNDE), "59"},
      {"unknown code is the second", TVXRationalNumber(a, 3), "59"},
      {"component of a leer date", TVXRationalNumber(bLeer, MONAT), "3 LU"},
      {"component without value", TVXRationalNumber(TVXDate::LEER, MONAT), "0 LU"},
      {"component of a fehlerhaft date", TVXRationalNumber(TVXDate::FEHLERHAFT, JAHR), "0 F"},
  };
  for (const Row& r : rows) EXPECT_EQ(beschreibeZahl(r.ergebnis), r.erwartet) << r.name;
}

}  // namespace
}  // namespace zelvarrules_52_0
