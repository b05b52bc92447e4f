// Local wall-clock time of the machine, as the C library gives it for the process's time zone
// (the TZ setting, else the system's zone). The rest of the code reads "now" through these
// functions, so it never includes a system header and tests can fix the clock (platform/clock.h)
// and the zone (ScopedTimeZone).
// localTimeOf and timeZoneSettings may be called from any thread; ScopedTimeZone changes the
// process environment and is meant for single-threaded tests only.
#pragma once

#include <cstdint>
#include <string>

namespace ivra::platform {

// Fields of a local calendar time: month 1 to 12, day 1 to 31, millisecond 0 to 999.
struct LocalTime {
  int year;
  int month;
  int day;
  int hour;
  int minute;
  int second;
  int millisecond;
};

// The local time of a time point given as microseconds since 1970-01-01 00:00 UTC.
LocalTime localTimeOf(std::int64_t utcMicros);

// The local time of the platform clock's current time (one reading of the clock).
LocalTime localTimeNow();

// The C library's time-zone settings: the standard offset in minutes west of UTC and whether
// the zone has a daylight-saving rule. The settings are read from the environment on first use.
struct TimeZoneSettings {
  int minutesWest;
  int daylight;
};
TimeZoneSettings timeZoneSettings();

// Sets the process's time zone (a POSIX TZ text such as "UTC" or "CET-1CEST,M3.5.0,M10.5.0/3")
// for the life of the object and restores the previous setting afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const std::string& tz);
  ~ScopedTimeZone();
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  bool hadValue_;
  std::string previous_;
};

}  // namespace ivra::platform
