// The system time as seconds and microseconds since 1970-01-01 00:00 UTC, with the C
// library's time-zone settings, and the conversion of a Windows file time (100-nanosecond
// units since 1601-01-01) into the same form. The time comes from the platform clock, so
// tests can fix it. Thread-safe; the time-zone settings are read once, on first use.
#pragma once

#include <cstdint>

namespace ivra::util {

// Seconds since 1970-01-01 00:00 UTC (negative before) and the microseconds 0 to 999,999
// within that second.
struct TimeOfDay {
  std::int64_t seconds;
  std::int64_t microseconds;
};

// The standard offset in minutes west of UTC and whether the zone has daylight-saving time.
struct TimeZoneOfDay {
  int minutesWest;
  int daylight;
};

// A Windows file time: the two 32-bit halves of a count of 100-nanosecond units since
// 1601-01-01 00:00 UTC.
struct FileTime {
  std::uint32_t lowDateTime;
  std::uint32_t highDateTime;
};

// Fills each structure whose pointer is not null; returns 0.
int getTimeOfDay(TimeOfDay* time, TimeZoneOfDay* zone);

// Converts the file time; does nothing when a pointer is null. Returns 0.
int fileTimeToTimeval(TimeOfDay* time, const FileTime* fileTime);

}  // namespace ivra::util
