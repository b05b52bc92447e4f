// Small calendar helpers on time points (Boost posix time; not-a-date-time means no value):
// building a date or a time of day from numbers without failing, combining a day with a time
// of day, the time of day of a time point and the last day of a month. Pure; any thread.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace zelvarrules_52_0 {

// 00:00 of the date; no value when the day is not 1 to 31, the month not 1 to 12, the year
// not 1400 to 9999, or the date does not exist.
boost::posix_time::ptime makeDate(int tag, int monat, int jahr);

// That time of day on 1 January 1970; no value when the hour is above 23 or the minute or
// second above 59 (negative arguments fail too).
boost::posix_time::ptime makeTime(int stunde, int minute, int sekunde);

// The calendar day of a with the time of day of b; no value when either is a special value.
boost::posix_time::ptime combineDateAndTime(const boost::posix_time::ptime& a,
                                            const boost::posix_time::ptime& b);

// The time of day of t on 1 January 1970; special values pass through unchanged.
boost::posix_time::ptime zeitAnteil(const boost::posix_time::ptime& t);

// 00:00 of the last day of t's month; special values pass through unchanged.
boost::posix_time::ptime letzterTagDesMonats(const boost::posix_time::ptime& t);

}  // namespace zelvarrules_52_0
