/*
 * Splits a count of microseconds or of 100-nanosecond units into whole seconds and a remainder
 * that is never negative, also for times before 1970.
 */
#include "util/time_of_day.h"

#include "platform/clock.h"
#include "platform/local_time.h"

namespace ivra::util {
namespace {

// 100-nanosecond units from 1601-01-01 to 1970-01-01.
constexpr std::uint64_t kFileTimeOf1970 = 116444736000000000ULL;
constexpr std::uint64_t kUnitsPerSecond = 10000000;

}  // namespace

int getTimeOfDay(TimeOfDay* time, TimeZoneOfDay* zone) {
  if (time != nullptr) {
    const std::int64_t micros = platform::currentTimeMicros();
    std::int64_t seconds = micros / 1000000;
    std::int64_t rest = micros % 1000000;
    // Division truncates toward zero, so -1 microsecond gives 0 seconds and rest -1; the
    // correction turns this into -1 and 999,999.
    if (rest < 0) {
      rest += 1000000;
      --seconds;
    }
    time->seconds = seconds;
    time->microseconds = rest;
  }
  if (zone != nullptr) {
    const platform::TimeZoneSettings settings = platform::timeZoneSettings();
    zone->minutesWest = settings.minutesWest;
    zone->daylight = settings.daylight;
  }
  return 0;
}

int fileTimeToTimeval(TimeOfDay* time, const FileTime* fileTime) {
  if (time == nullptr || fileTime == nullptr) return 0;
  // The high half is widened first, since shifting a 32-bit value by 32 is undefined.
  const std::uint64_t units =
      (static_cast<std::uint64_t>(fileTime->highDateTime) << 32) | fileTime->lowDateTime;
  // The units are unsigned, so the smaller value must be subtracted from the larger in either
  // branch.
  if (units >= kFileTimeOf1970) {
    const std::uint64_t since1970 = units - kFileTimeOf1970;
    time->seconds = static_cast<std::int64_t>(since1970 / kUnitsPerSecond);
    time->microseconds = static_cast<std::int64_t>(since1970 % kUnitsPerSecond / 10);
  } else {
    // Before 1970: whole seconds round down, so the microseconds stay within 0 to 999,999.
    const std::uint64_t before1970 = kFileTimeOf1970 - units;
    // Rounds up: one unit before 1970 gives 1 second and a rest of 9,999,999 units, hence -1 and
    // 999,999.
    const std::uint64_t wholeSeconds = (before1970 + kUnitsPerSecond - 1) / kUnitsPerSecond;
    const std::uint64_t rest = wholeSeconds * kUnitsPerSecond - before1970;
    time->seconds = -static_cast<std::int64_t>(wholeSeconds);
    time->microseconds = static_cast<std::int64_t>(rest / 10);
  }
  return 0;
}

}  // namespace ivra::util
