/*
 * Splits microseconds since the epoch into whole seconds for the C library and a millisecond
 * remainder, and reads or temporarily replaces the time zone. The zone is process-wide state, held
 * in TZ and in the C library's globals, so each change of TZ here is followed by tzset.
 */
#include "platform/local_time.h"

#include <stdlib.h>
#include <time.h>

#include "platform/clock.h"

namespace ivra::platform {
namespace {

void initialiseTimeZoneOnce() {
  static const bool initialised = [] {
    tzset();
    return true;
  }();
  (void)initialised;
}

// Rounds towards minus infinity, where C++ division cuts towards zero: -1 / 1000000 is 0 with
// remainder -1, the signs differ, and the result is -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

LocalTime localTimeOf(std::int64_t utcMicros) {
  const std::int64_t seconds = floorDiv(utcMicros, 1000000);
  // Never negative thanks to the floor: for -1 it is -1 + 1000000 = 999999, which gives
  // millisecond 999.
  const std::int64_t micros = utcMicros - seconds * 1000000;
  const time_t t = static_cast<time_t>(seconds);
  struct tm fields {};
  if (localtime_r(&t, &fields) == nullptr) {
    // Outside what the C library can represent: the start of the epoch stands in.
    return LocalTime{1970, 1, 1, 0, 0, 0, 0};
  }
  return LocalTime{fields.tm_year + 1900,
                   fields.tm_mon + 1,
                   fields.tm_mday,
                   fields.tm_hour,
                   fields.tm_min,
                   fields.tm_sec,
                   static_cast<int>(micros / 1000)};
}

LocalTime localTimeNow() { return localTimeOf(currentTimeMicros()); }

TimeZoneSettings timeZoneSettings() {
  initialiseTimeZoneOnce();
  // The C library counts seconds west of UTC, so one hour east is -3600 / 60 = -60.
  return TimeZoneSettings{static_cast<int>(timezone / 60), daylight};
}

ScopedTimeZone::ScopedTimeZone(const std::string& tz) : hadValue_(false) {
  // The old text is copied before setenv can invalidate it; hadValue_ keeps an unset TZ apart from
  // an empty one.
  if (const char* old = getenv("TZ")) {
    hadValue_ = true;
    previous_ = old;
  }
  setenv("TZ", tz.c_str(), 1);
  tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
  if (hadValue_) {
    setenv("TZ", previous_.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace ivra::platform
