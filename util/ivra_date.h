// IvraDate is a local date and time of day: a SimpleDate and a SimpleTime in one value, with
// combined parsing, formatting, comparison and differences. Like its parts it holds no time
// zone and checks no ranges. The millisecond value (day number times 86,400,000 plus the
// millisecond of day) orders the values; comparisons never overflow.
// The operations of both parts are available; where both parts have one of the same name
// (parse, the day-count forms of add and subtract) call it qualified: d.SimpleDate::parse(t).
// A plain value: copy freely; an instance is not meant to be changed from several threads.
#pragma once

#include <cstdint>
#include <string>

#include "util/simple_date.h"
#include "util/simple_time.h"

namespace ivra::platform {
struct LocalTime;
}

namespace ivra::util {

// The span between two IvraDate values: its direction and its size split into whole days
// and the rest of a day.
struct DateDifference {
  bool positive;  // the first value is not earlier than the second
  int days;
  int hours;
  int minutes;
  int seconds;
  int milliseconds;
};

class IvraDate : public SimpleDate, public SimpleTime {
 public:
  // Now in local time; date and time come from one reading of the clock.
  IvraDate();
  // "day.month.year[ hour:minute:second]", parsed as SimpleDate::parse and SimpleTime::parse;
  // without a time part the time is 00:00:00. Raises boost::bad_lexical_cast.
  explicit IvraDate(const std::string& text);
  IvraDate(const IvraDate&) = default;
  IvraDate& operator=(const IvraDate&) = default;
  ~IvraDate() override = default;

  // The millisecond value. Raises boost::numeric::positive_overflow or negative_overflow
  // when it does not fit 64 bits (years beyond about 292 million).
  std::int64_t getTotalMillis() const;

  bool operator==(const IvraDate& other) const;
  bool operator!=(const IvraDate& other) const;
  bool operator<(const IvraDate& other) const;
  bool operator<=(const IvraDate& other) const;
  bool operator>(const IvraDate& other) const;
  bool operator>=(const IvraDate& other) const;

  // Move the date part by n days; the time part stays.
  IvraDate& addDays(int days);
  IvraDate& subtractDays(int days);
  IvraDate& operator+=(int days);
  IvraDate& operator-=(int days);
  IvraDate operator+(int days) const;
  IvraDate operator-(int days) const;

  // SimpleTime::add with the time span, then SimpleDate::add with the date span and the
  // carried days added to its day.
  IvraDate& add(int year, int month, int day, int hours, int minutes, int seconds,
                int milliseconds);
  // SimpleTime::subtract with the time span, then SimpleDate::subtract with the date span and
  // the returned days taken from its day.
  IvraDate& subtract(int year, int month, int day, int hours, int minutes, int seconds,
                     int milliseconds);

  // The span from the other value to this one. Raises boost::numeric::positive_overflow when
  // the whole days do not fit 32 bits.
  DateDifference difference(const IvraDate& other) const;

  // The time, one blank, the date: "09:05:07 15.03.2018".
  std::string toString() const;
  // Replaces every "%c" by toString(), then the placeholders of SimpleTime::format and then
  // those of SimpleDate::format.
  std::string format(const std::string& pattern) const;

  // Reads a stamp of up to fourteen digits, year (4), month, day, hour, minute and second
  // (2 each), into `date` with the millisecond 0; numbers not present become 0. Returns false
  // and leaves `date` untouched when not even the year can be read (an empty or blank text,
  // or one that does not start with a number).
  static bool parseTimestamp(const std::string& text, IvraDate& date);

 private:
  explicit IvraDate(const platform::LocalTime& now);
};

}  // namespace ivra::util
