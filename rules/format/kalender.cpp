/*
 * Builds and recombines Boost time points, answering impossible input with not-a-date-time instead
 * of an exception. A bare time of day is placed on one fixed day, so that such values can be
 * compared with each other.
 */
#include "rules/format/kalender.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <stdexcept>

namespace zelvarrules_52_0 {

using boost::gregorian::date;
using boost::posix_time::not_a_date_time;
using boost::posix_time::ptime;

namespace {

const date& epochenTag() {
  static const date kTag(1970, 1, 1);
  return kTag;
}

}  // namespace

ptime makeDate(int tag, int monat, int jahr) {
  // The range check must come before the casts: narrowed to 16 bits, day 65537 would turn into 1.
  if (tag < 1 || tag > 31 || monat < 1 || monat > 12 || jahr < 1400 || jahr > 9999) {
    return ptime(not_a_date_time);
  }
  try {
    return ptime(date(static_cast<unsigned short>(jahr), static_cast<unsigned short>(monat),
                      static_cast<unsigned short>(tag)));
  } catch (const std::exception&) {
    // Boost throws for a day its month lacks, such as 31 April.
    return ptime(not_a_date_time);
  }
}

ptime makeTime(int stunde, int minute, int sekunde) {
  // As unsigned, -1 becomes a huge number, so one comparison covers both ends.
  if (static_cast<unsigned>(stunde) > 23 || static_cast<unsigned>(minute) > 59 ||
      static_cast<unsigned>(sekunde) > 59) {
    return ptime(not_a_date_time);
  }
  return ptime(epochenTag(), boost::posix_time::time_duration(stunde, minute, sekunde));
}

ptime combineDateAndTime(const ptime& a, const ptime& b) {
  // Infinities also end as not-a-date-time here, unlike in zeitAnteil.
  if (a.is_special() || b.is_special()) return ptime(not_a_date_time);
  return ptime(a.date(), b.time_of_day());
}

ptime zeitAnteil(const ptime& t) {
  if (t.is_special()) return t;
  return ptime(epochenTag(), t.time_of_day());
}

ptime letzterTagDesMonats(const ptime& t) {
  if (t.is_special()) return t;
  return ptime(t.date().end_of_month());
}

}  // namespace zelvarrules_52_0
