// Calendar arithmetic of the rules by unit: adding years, months, days, hours, minutes or
// seconds to a time point, and counting whole units between two time points. The date-value
// constructors of TVXDate and TVXRationalNumber build on it. Results stay inside the
// calendar's range (years 1400 to 9999): a sum that would leave it has no value. Pure
// functions; any thread.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "rules/core/rational_number.h"

namespace zelvarrules_52_0 {

// Unit codes of date arithmetic (the numbering of calendar fields); every other code counts
// as SEKUNDE.
enum Zeiteinheit : int { JAHR = 1, MONAT = 2, TAG = 5, STUNDE = 11, MINUTE = 12, SEKUNDE = 13 };

// t plus n units. JAHR keeps the end of a month (28 February 2019 plus one year is 29 February
// 2020); MONAT keeps the day of month, clipped to the target month (31 January plus one month
// is the last day of February); the time of day stays. Special values pass through
// (not-a-date-time stays so); a result outside the calendar's range is not-a-date-time.
boost::posix_time::ptime addiereEinheiten(const boost::posix_time::ptime& t, int n, int einheit);

// Whole units from p to q, negative when q lies before p; days and smaller units truncate
// toward zero. An invalid value when either time point is a special value.
RationalNumber ganzeEinheitenZwischen(const boost::posix_time::ptime& p,
                                      const boost::posix_time::ptime& q, int einheit);

}  // namespace zelvarrules_52_0
