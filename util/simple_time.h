// SimpleTime is a time of day with milliseconds in local time. It holds no time zone and
// checks no ranges: setters and constructors store any value, and the values of day used by
// comparisons and arithmetic count a second or minute outside 0 to 59 and an hour outside
// 0 to 23 as 0. All arithmetic is exact (64-bit where a 32-bit result could overflow).
// A plain value: copy freely; an instance is not meant to be changed from several threads.
#pragma once

#include <cstdint>
#include <string>

namespace ivra::util {

class SimpleTime {
 public:
  static constexpr std::int64_t kMillisPerDay = 86400000;

  // Now: hour, minute, second and millisecond of the local time, from one clock reading.
  SimpleTime();
  SimpleTime(int hour, int minute, int second, int millisecond);
  virtual ~SimpleTime() = default;
  SimpleTime(const SimpleTime&) = default;
  SimpleTime& operator=(const SimpleTime&) = default;

  int getHour() const { return hour_; }
  int getMinute() const { return minute_; }
  int getSecond() const { return second_; }
  int getMillisecond() const { return millisecond_; }
  void setHour(int hour) { hour_ = hour; }
  void setMinute(int minute) { minute_ = minute; }
  void setSecond(int second) { second_ = second; }
  void setMillisecond(int millisecond) { millisecond_ = millisecond; }

  // millisecond + 1000 * (second + 60 * minute + 3600 * hour), out-of-range parts as 0; the
  // millisecond is added unchanged (so the value may lie outside one day).
  std::int64_t getMillisOfDay() const;
  // The same without the millisecond, in seconds.
  int getSecondsOfDay() const;

  // Split a value of day into the fields; outside one day every field becomes 0.
  // setSecondsOfDay sets the millisecond to 0.
  void setMillisOfDay(int millis);
  void setSecondsOfDay(int seconds);

  bool operator==(const SimpleTime& other) const;
  bool operator!=(const SimpleTime& other) const;
  bool operator<(const SimpleTime& other) const;
  bool operator<=(const SimpleTime& other) const;
  bool operator>(const SimpleTime& other) const;
  bool operator>=(const SimpleTime& other) const;

  // Adds the given time span; the time wraps within the day (a negative total gives
  // 00:00:00.000). Returns the whole days carried.
  int add(int hours, int minutes, int seconds, int milliseconds);
  // The time becomes the absolute difference between this time of day and the given span,
  // within one day; returns the whole days of that difference, negative when the span was
  // the larger. 01:00 minus 02:00 gives 01:00 and 0.
  int subtract(int hours, int minutes, int seconds, int milliseconds);

  // add and subtract with the other time's fields; the copy forms drop the day count.
  SimpleTime& operator+=(const SimpleTime& other);
  SimpleTime& operator-=(const SimpleTime& other);
  SimpleTime operator+(const SimpleTime& other) const;
  SimpleTime operator-(const SimpleTime& other) const;

  // Replaces %H, %I (12-hour clock), %M, %p ("am" for hours 1 to 12, else "pm"),
  // %r ("%I:%M:%S %p"), %R ("%H:%M"), %S, %T ("%H:%M:%S") and %X (milliseconds) in this
  // order, each at every occurrence; every other character is copied.
  std::string format(const std::string& pattern) const;
  // The "%T" form.
  std::string toString() const;

  // Reads "[...h]h:m:s": the text after the last ":" is the second, the one before it up to
  // the previous ":" the minute, and the last two characters before that the hour. Raises
  // boost::bad_lexical_cast for an empty or non-numeric part and then leaves the time
  // unchanged. The millisecond becomes 0.
  void parse(const std::string& text);

 private:
  int millisecond_;
  int second_;
  int minute_;
  int hour_;
};

}  // namespace ivra::util
