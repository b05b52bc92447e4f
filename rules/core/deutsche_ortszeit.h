// The clock of the rules runtime: the system clock (through the platform clock, which tests
// can fix) converted to the legal time of Germany, independent of the machine's time zone.
// Safe to call from any thread.
#pragma once

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace zelvarrules_52_0 {

// Current German local wall-clock time, to the second.
boost::posix_time::ptime getAktuelleZeit();

// The date of getAktuelleZeit().
boost::gregorian::date getAktuellesDatum();

// German local wall-clock time of a UTC time point (not-a-date-time stays so).
boost::posix_time::ptime zuDeutscherOrtszeit(const boost::posix_time::ptime& utc);

// The date of zuDeutscherOrtszeit(utc).
boost::gregorian::date getDatumInDeutscherOrtszeit(const boost::posix_time::ptime& utc);

}  // namespace zelvarrules_52_0
