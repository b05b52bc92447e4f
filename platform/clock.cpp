/*
 * Answers readings from one process-wide atomic value when it is set, and from the system clock
 * otherwise. Readings in seconds are derived from the microsecond reading, so they follow the same
 * override and also use up a step. The scoped classes save this shared state and put it back when
 * destroyed, so their lifetimes must nest; overlapping ones would restore a stale state.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <limits>

namespace ivra::platform {
namespace {

constexpr std::int64_t kNotFixed = std::numeric_limits<std::int64_t>::min();
std::atomic<std::int64_t> gFixedMicros{kNotFixed};
std::atomic<std::int64_t> gStepMicros{0};

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February count as the last months of the year before, which puts the leap day at
  // the year's end. 1970-01-01 gives y 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 +
  // 135080 - 719468 = 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::int64_t currentTimeMicros() {
  const std::int64_t fixed = gFixedMicros.load(std::memory_order_acquire);
  if (fixed != kNotFixed) {
    const std::int64_t step = gStepMicros.load(std::memory_order_acquire);
    // fetch_add hands out the value before the addition, so the first reading is the start time
    // itself.
    return step == 0 ? fixed : gFixedMicros.fetch_add(step, std::memory_order_acq_rel);
  }
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t currentTimeSeconds() {
  const std::int64_t micros = currentTimeMicros();
  // Floor division, so times before 1970 round towards the earlier second.
  return micros >= 0 ? micros / 1000000 : -((-micros + 999999) / 1000000);
}

void setFixedTimeMicros(std::int64_t micros) {
  // The marker value itself would read as "not fixed", so that one input moves up by a
  // microsecond.
  gFixedMicros.store(micros == kNotFixed ? kNotFixed + 1 : micros, std::memory_order_release);
}

void clearFixedTime() { gFixedMicros.store(kNotFixed, std::memory_order_release); }

ScopedFixedTime::ScopedFixedTime(std::int64_t micros)
    : hadFixed_(gFixedMicros.load() != kNotFixed), previous_(gFixedMicros.load()) {
  setFixedTimeMicros(micros);
}

ScopedFixedTime::~ScopedFixedTime() {
  if (hadFixed_) {
    setFixedTimeMicros(previous_);
  } else {
    clearFixedTime();
  }
}

ScopedSteppingTime::ScopedSteppingTime(std::int64_t startMicros, std::int64_t stepMicros)
    : fixed_(startMicros), previousStep_(gStepMicros.exchange(stepMicros)) {}

// The step goes back first; fixed_ is destroyed after this body and then restores the time.
ScopedSteppingTime::~ScopedSteppingTime() { gStepMicros.store(previousStep_); }

std::int64_t utcMicros(int year, int month, int day, int hour, int minute, int second) {
  const std::int64_t days =
      daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return ((days * 24 + hour) * 60 + minute) * 60 * 1000000LL + second * 1000000LL;
}

}  // namespace ivra::platform
