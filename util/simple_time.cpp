/*
 * Converts times of day to milliseconds since midnight and back, and bases comparison and
 * arithmetic on that value. millisOfDay reads the fields and counts hours, minutes or seconds
 * outside their range as 0, while setMillisOfDay writes normalised fields. add and subtract go
 * through both, so they also clean up odd fields: 10:75 plus nothing becomes 10:00. Formatting
 * shows the stored fields as they are, and parse stores what it reads without a range check.
 */
#include "util/simple_time.h"

#include <boost/algorithm/string/replace.hpp>
#include <boost/lexical_cast.hpp>

#include "platform/local_time.h"
#include "util/date_number_text.h"

namespace ivra::util {
namespace {

using detail::paddedNumber;

// The limit itself is out of range, so hour 24 and second 60 count as 0.
int inRangeOrZero(int value, int limit) { return value >= 0 && value < limit ? value : 0; }

// The millisecond goes in unchecked, so the result can be negative or exceed a day. It needs 64
// bits: 23:59:59 with a millisecond of INT_MAX gives 2233882647, above the largest int.
std::int64_t millisOfDay(int hour, int minute, int second, int millisecond) {
  const std::int64_t seconds =
      inRangeOrZero(second, 60) + 60 * inRangeOrZero(minute, 60) + 3600 * inRangeOrZero(hour, 24);
  return millisecond + 1000 * seconds;
}

// Hour 0 shows as 12 and 13 to 23 as 1 to 11. Other values, including those outside the day, pass
// through unchanged.
int twelveHourClock(int hour) {
  if (hour == 0) return 12;
  if (hour >= 13 && hour <= 23) return hour - 12;
  return hour;
}

}  // namespace

SimpleTime::SimpleTime() {
  // One reading fills all fields; with several, a tick in between could combine the old hour with
  // the new minute.
  const platform::LocalTime now = platform::localTimeNow();
  millisecond_ = now.millisecond;
  second_ = now.second;
  minute_ = now.minute;
  hour_ = now.hour;
}

SimpleTime::SimpleTime(int hour, int minute, int second, int millisecond)
    : millisecond_(millisecond), second_(second), minute_(minute), hour_(hour) {}

std::int64_t SimpleTime::getMillisOfDay() const {
  return millisOfDay(hour_, minute_, second_, millisecond_);
}

// Not the same as getMillisOfDay() / 1000: a stored millisecond of 1000 would carry a second
// there, but is ignored here.
int SimpleTime::getSecondsOfDay() const {
  return inRangeOrZero(second_, 60) + 60 * inRangeOrZero(minute_, 60) +
         3600 * inRangeOrZero(hour_, 24);
}

void SimpleTime::setMillisOfDay(int millis) {
  if (millis < 0 || millis >= kMillisPerDay) millis = 0;
  // 3723004 splits into 4 ms and 3723 s, then 3723 % 60 = 3 s, 62 % 60 = 2 min and 3723 / 3600 = 1
  // h.
  millisecond_ = millis % 1000;
  const int seconds = millis / 1000;
  second_ = seconds % 60;
  minute_ = seconds / 60 % 60;
  hour_ = seconds / 3600;
}

void SimpleTime::setSecondsOfDay(int seconds) {
  // Must come before the multiplication by 1000, which would overflow an int for large values. The
  // largest value passed on is 86399000.
  if (seconds < 0 || seconds >= kMillisPerDay / 1000) seconds = 0;
  setMillisOfDay(seconds * 1000);
}

bool SimpleTime::operator==(const SimpleTime& other) const {
  return getMillisOfDay() == other.getMillisOfDay();
}
bool SimpleTime::operator!=(const SimpleTime& other) const { return !(*this == other); }
bool SimpleTime::operator<(const SimpleTime& other) const {
  return getMillisOfDay() < other.getMillisOfDay();
}
bool SimpleTime::operator<=(const SimpleTime& other) const { return !(other < *this); }
bool SimpleTime::operator>(const SimpleTime& other) const { return other < *this; }
bool SimpleTime::operator>=(const SimpleTime& other) const { return !(*this < other); }

// Span parts obey the same ranges as the fields, so 25 hours count as 0; a longer span has to be
// given in milliseconds, such as 172800000 for two days. 23:59:59.999 plus 1 ms totals 86400000,
// which leaves midnight and returns 1.
int SimpleTime::add(int hours, int minutes, int seconds, int milliseconds) {
  const std::int64_t total = millisOfDay(hours, minutes, seconds, milliseconds) + getMillisOfDay();
  setMillisOfDay(total < 0 ? 0 : static_cast<int>(total % kMillisPerDay));
  // A negative total of less than a day returns 0; from a full day on, the count is negative
  // although the time is midnight.
  return static_cast<int>(total / kMillisPerDay);
}

int SimpleTime::subtract(int hours, int minutes, int seconds, int milliseconds) {
  const std::int64_t difference =
      getMillisOfDay() - millisOfDay(hours, minutes, seconds, milliseconds);
  // The size is split into time and days, and the sign goes to the days alone. Midnight minus
  // 86400001 ms gives 00:00:00.001 and -1. When the difference is under a day, 0 is returned
  // whichever side was larger.
  const std::int64_t magnitude = difference < 0 ? -difference : difference;
  setMillisOfDay(static_cast<int>(magnitude % kMillisPerDay));
  const int days = static_cast<int>(magnitude / kMillisPerDay);
  return difference < 0 ? -days : days;
}

// Works with the object itself as other, since the fields are passed by value before add writes
// any.
SimpleTime& SimpleTime::operator+=(const SimpleTime& other) {
  add(other.hour_, other.minute_, other.second_, other.millisecond_);
  return *this;
}

SimpleTime& SimpleTime::operator-=(const SimpleTime& other) {
  subtract(other.hour_, other.minute_, other.second_, other.millisecond_);
  return *this;
}

SimpleTime SimpleTime::operator+(const SimpleTime& other) const {
  SimpleTime result(*this);
  result += other;
  return result;
}

SimpleTime SimpleTime::operator-(const SimpleTime& other) const {
  SimpleTime result(*this);
  result -= other;
  return result;
}

std::string SimpleTime::format(const std::string& pattern) const {
  const std::string hour = paddedNumber(hour_, 2);
  const std::string hour12 = paddedNumber(twelveHourClock(hour_), 2);
  const std::string minute = paddedNumber(minute_, 2);
  const std::string second = paddedNumber(second_, 2);
  const std::string amPm = hour_ >= 1 && hour_ <= 12 ? "am" : "pm";
  std::string text = pattern;
  // There is no escape for the percent sign: at hour 9, "%%H" gives "%09".
  boost::algorithm::replace_all(text, "%H", hour);
  boost::algorithm::replace_all(text, "%I", hour12);
  boost::algorithm::replace_all(text, "%M", minute);
  boost::algorithm::replace_all(text, "%p", amPm);
  boost::algorithm::replace_all(text, "%r", hour12 + ":" + minute + ":" + second + " " + amPm);
  boost::algorithm::replace_all(text, "%R", hour + ":" + minute);
  boost::algorithm::replace_all(text, "%S", second);
  boost::algorithm::replace_all(text, "%T", hour + ":" + minute + ":" + second);
  boost::algorithm::replace_all(text, "%X", paddedNumber(millisecond_, 3));
  return text;
}

std::string SimpleTime::toString() const { return format("%T"); }

// Works from the end, so text before the hour is tolerated: "Beginn 12:30:00" leaves "Beginn 12",
// whose last two characters are the hour.
void SimpleTime::parse(const std::string& text) {
  // Cuts the part after the last ":" (or all of it) off the end of `rest`.
  const auto cutLastPart = [](std::string& rest) {
    const std::string::size_type colon = rest.rfind(':');
    std::string part;
    if (colon == std::string::npos) {
      // Leaves rest empty, so for "12:30" the seconds are 30, the minutes 12 and the hour text
      // empty, which makes the conversion throw.
      part.swap(rest);
    } else {
      part = rest.substr(colon + 1);
      rest.erase(colon);
    }
    return part;
  };
  std::string rest = text;
  const std::string secondText = cutLastPart(rest);
  const std::string minuteText = cutLastPart(rest);
  // A one-digit hour after other text fails, as " 9" includes the space and lexical_cast does not
  // skip it.
  const std::string hourText = rest.size() > 2 ? rest.substr(rest.size() - 2) : rest;
  // Converting everything before the first assignment keeps the time unchanged when a part is bad.
  const int second = boost::lexical_cast<int>(secondText);
  const int minute = boost::lexical_cast<int>(minuteText);
  const int hour = boost::lexical_cast<int>(hourText);
  millisecond_ = 0;
  second_ = second;
  minute_ = minute;
  hour_ = hour;
}

}  // namespace ivra::util
