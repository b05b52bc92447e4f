// The one clock of the project. Every part that needs "now" (German local time of the rules,
// the utilities' dates, the VAT-id rules that depend on today) reads it here, so tests can
// fix the time. Thread-safe: the fixed time is an atomic value.
#pragma once

#include <cstdint>

namespace ivra::platform {

// Current time as microseconds since 1970-01-01 00:00:00 UTC: the fixed time when one is
// set, otherwise the system clock.
std::int64_t currentTimeMicros();

// Current time in whole seconds since 1970 (UTC); the fixed time when one is set.
std::int64_t currentTimeSeconds();

// Fixes the clock at the given time (microseconds since 1970, UTC) until cleared.
void setFixedTimeMicros(std::int64_t micros);
void clearFixedTime();

// Fixes the clock for the life of the object and restores the previous state afterwards.
class ScopedFixedTime {
 public:
  explicit ScopedFixedTime(std::int64_t micros);
  ~ScopedFixedTime();
  ScopedFixedTime(const ScopedFixedTime&) = delete;
  ScopedFixedTime& operator=(const ScopedFixedTime&) = delete;

 private:
  bool hadFixed_;
  std::int64_t previous_;
};

// Fixes the clock at a start time that advances by a step after every reading, for the life
// of the object; then restores the previous state. Shows code that reads the clock more than
// once where one reading is meant.
class ScopedSteppingTime {
 public:
  ScopedSteppingTime(std::int64_t startMicros, std::int64_t stepMicros);
  ~ScopedSteppingTime();
  ScopedSteppingTime(const ScopedSteppingTime&) = delete;
  ScopedSteppingTime& operator=(const ScopedSteppingTime&) = delete;

 private:
  ScopedFixedTime fixed_;
  std::int64_t previousStep_;
};

// Microseconds since 1970 (UTC) of a calendar date and time of day given in UTC;
// a helper for tests and for code that builds time points from fields.
std::int64_t utcMicros(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace ivra::platform
