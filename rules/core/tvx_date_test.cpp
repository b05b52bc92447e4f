/*
 * Checks how dates are selected, flagged and ordered. Expected dates are compared through
 * operator==, so each row of the selection table covers the time point and both flags at once. The
 * second test builds a std::set, which exercises operator< both for the order and for dropping
 * duplicates.
 */
#include "rules/core/tvx_date.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <set>

namespace zelvarrules_52_0 {
namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

TEST(TVXDate, MaxAndMin) {
  const ptime frueh = time_from_string("2018-03-01 00:00:00");
  const ptime spaet = time_from_string("2018-12-31 12:00:00");
  const TVXDate a(frueh, false, false);
  const TVXDate bLeer(spaet, true, false);
  struct Row {
    const char* name;
    TVXDate ergebnis;
    TVXDate erwartet;
  };
  // One operand is plain and the other leer, so a result that took its flags from the chosen date
  // alone would fail the min row: frueh comes from a, its leer from bLeer. The fehlerhaft rows
  // expect the bare constant, so the time point and leer of the inputs are dropped.
  const Row rows[] = {
      {"max takes the later, leer from either", TVXDate::max(a, bLeer),
       TVXDate(spaet, true, false)},
      {"min takes the earlier, leer from either", TVXDate::min(a, bLeer),
       TVXDate(frueh, true, false)},
      {"max with one value", TVXDate::max(TVXDate::OHNE_WERT, a), a},
      {"min with one value", TVXDate::min(bLeer, TVXDate::LEER), bLeer},
      {"neither has a value", TVXDate::max(TVXDate::LEER, TVXDate::OHNE_WERT), TVXDate::LEER},
      {"fehlerhaft wins", TVXDate::min(a, TVXDate(spaet, true, true)), TVXDate::FEHLERHAFT},
      {"fehlerhaft without value wins", TVXDate::max(TVXDate::FEHLERHAFT, a), TVXDate::FEHLERHAFT},
  };
  for (const Row& r : rows) {
    EXPECT_TRUE(r.ergebnis == r.erwartet) << r.name << ": " << r.ergebnis.getZeitpunkt();
  }
}

TEST(TVXDate, FlagsConstantsAndOrder) {
  const ptime t = time_from_string("2018-05-05 00:00:00");
  // Unlike max and min, alsLeer keeps the time point of a fehlerhaft date.
  EXPECT_TRUE(TVXDate(t, false, true).alsLeer() == TVXDate(t, true, true));
  EXPECT_FALSE(TVXDate::LEER.hasWert());
  EXPECT_TRUE(TVXDate::LEER.isLeer());
  EXPECT_TRUE(TVXDate::FEHLERHAFT.isFehlerhaft());
  EXPECT_FALSE(TVXDate::OHNE_WERT.isLeer() || TVXDate::OHNE_WERT.isFehlerhaft());
  // Infinity is a special Boost value but not not-a-date-time, so it counts as a value.
  EXPECT_TRUE(TVXDate(ptime(boost::posix_time::pos_infin), false, false).hasWert());
  EXPECT_FALSE(TVXDate(t, false, false) == TVXDate(t, true, false));

  // Ordered by time point, then leer, then fehlerhaft; dates without value last.
  const std::set<TVXDate> menge = {TVXDate::OHNE_WERT,
                                   TVXDate(t, true, false),
                                   TVXDate(t, false, true),
                                   TVXDate(t, false, false),
                                   TVXDate(t - boost::posix_time::hours(1), true, true),
                                   TVXDate::OHNE_WERT};
  // Six entries give five elements because OHNE_WERT appears twice and neither copy is less than
  // the other.
  ASSERT_EQ(menge.size(), 5u);
  auto it = menge.begin();
  // The earliest date comes first although both its flags are set: flags only decide between equal
  // time points.
  EXPECT_TRUE(*it++ == TVXDate(t - boost::posix_time::hours(1), true, true));
  EXPECT_TRUE(*it++ == TVXDate(t, false, false));
  EXPECT_TRUE(*it++ == TVXDate(t, false, true));
  EXPECT_TRUE(*it++ == TVXDate(t, true, false));
  EXPECT_TRUE(*it++ == TVXDate::OHNE_WERT);
}

}  // namespace
}  // namespace zelvarrules_52_0
