/*
 * Joins a date and a time of day into one value by counting milliseconds over both parts.
 * Comparison, getTotalMillis and difference all go through wideMillis, which works in 128 bits.
 * Arithmetic changes the time part first and hands the carried days to the day number. Parsing and
 * formatting split the work between the two base classes.
 */
#include "util/ivra_date.h"

#include <boost/algorithm/string/replace.hpp>
#include <boost/numeric/conversion/converter_policies.hpp>
#include <cstdio>
#include <limits>

#include "platform/local_time.h"

namespace ivra::util {
namespace {

// Millisecond values can exceed 64 bits for far-off years; they are compared and subtracted
// in 128 bits.
__extension__ typedef __int128 WideMillis;
// Holds the size of a difference once its sign is taken off. __extension__ keeps pedantic builds
// from warning about a type outside ISO C++.
__extension__ typedef unsigned __int128 UnsignedWideMillis;

// The cast comes before the multiplication, so the product is already formed in 128 bits.
WideMillis wideMillis(const IvraDate& date) {
  return static_cast<WideMillis>(date.getDayNumber()) * SimpleTime::kMillisPerDay +
         date.getMillisOfDay();
}

}  // namespace

IvraDate::IvraDate() : IvraDate(platform::localTimeNow()) {}

// Takes the reading as a parameter so that both bases are filled from the same one; two readings
// around midnight could pair the old date with the new time.
IvraDate::IvraDate(const platform::LocalTime& now)
    : SimpleDate(now.year, now.month, now.day),
      SimpleTime(now.hour, now.minute, now.second, now.millisecond) {}

IvraDate::IvraDate(const std::string& text) : SimpleDate(0, 0, 0), SimpleTime(0, 0, 0, 0) {
  const std::string::size_type blank = text.find(' ');
  // Without a blank, find returns npos and substr yields the whole text.
  SimpleDate::parse(text.substr(0, blank));
  const std::string timeText = blank == std::string::npos ? std::string() : text.substr(blank + 1);
  // A text that ends in its blank, such as "15.03.2018 ", also arrives here with an empty time and
  // means midnight.
  SimpleTime::parse(timeText.empty() ? "00:00:00" : timeText);
}

std::int64_t IvraDate::getTotalMillis() const {
  const WideMillis millis = wideMillis(*this);
  // Both limits are tested before narrowing, since the cast would silently change a value that
  // does not fit.
  if (millis > std::numeric_limits<std::int64_t>::max()) {
    throw boost::numeric::positive_overflow();
  }
  if (millis < std::numeric_limits<std::int64_t>::min()) {
    throw boost::numeric::negative_overflow();
  }
  return static_cast<std::int64_t>(millis);
}

bool IvraDate::operator==(const IvraDate& other) const {
  // Equality is that of the moment, not of the fields: 14 March with 86,400,000 milliseconds
  // equals 15 March at 00:00.
  return wideMillis(*this) == wideMillis(other);
}
bool IvraDate::operator!=(const IvraDate& other) const { return !(*this == other); }
bool IvraDate::operator<(const IvraDate& other) const {
  return wideMillis(*this) < wideMillis(other);
}
bool IvraDate::operator<=(const IvraDate& other) const { return !(other < *this); }
bool IvraDate::operator>(const IvraDate& other) const { return other < *this; }
bool IvraDate::operator>=(const IvraDate& other) const { return !(*this < other); }

IvraDate& IvraDate::addDays(int days) {
  // The qualification is needed: the bare name would call this method again without end.
  SimpleDate::addDays(days);
  return *this;
}

IvraDate& IvraDate::subtractDays(int days) {
  SimpleDate::subtractDays(days);
  return *this;
}

IvraDate& IvraDate::operator+=(int days) { return addDays(days); }
IvraDate& IvraDate::operator-=(int days) { return subtractDays(days); }

IvraDate IvraDate::operator+(int days) const {
  IvraDate result(*this);
  return result.addDays(days);
}

IvraDate IvraDate::operator-(int days) const {
  IvraDate result(*this);
  return result.subtractDays(days);
}

IvraDate& IvraDate::add(int year, int month, int day, int hours, int minutes, int seconds,
                        int milliseconds) {
  // The time goes first because its carry belongs to the date span. 31.12.2018 23:00 plus (1, 1,
  // 0) and two hours carries 1, so the span becomes day 1 of 1.1.1, which is day number 1, and the
  // date moves on by one day. The day is widened so that adding the carry cannot overflow an int.
  const int carried = SimpleTime::add(hours, minutes, seconds, milliseconds);
  setDayNumber(getDayNumber() + dayNumberOf(year, month, static_cast<std::int64_t>(day) + carried));
  return *this;
}

IvraDate& IvraDate::subtract(int year, int month, int day, int hours, int minutes, int seconds,
                             int milliseconds) {
  const int returned = SimpleTime::subtract(hours, minutes, seconds, milliseconds);
  // A negative count of returned days lengthens the span: day 1 less -1 is 2, so the date goes
  // back one day further.
  setDayNumber(getDayNumber() -
               dayNumberOf(year, month, static_cast<std::int64_t>(day) - returned));
  return *this;
}

DateDifference IvraDate::difference(const IvraDate& other) const {
  const WideMillis d = wideMillis(*this) - wideMillis(other);
  DateDifference result{};
  result.positive = d >= 0;
  // Splitting the magnitude gives the same parts in both directions; only the flag tells them
  // apart.
  const UnsignedWideMillis magnitude =
      d >= 0 ? static_cast<UnsignedWideMillis>(d) : static_cast<UnsignedWideMillis>(-d);
  const UnsignedWideMillis days = magnitude / kMillisPerDay;
  if (days > static_cast<UnsignedWideMillis>(std::numeric_limits<int>::max())) {
    throw boost::numeric::positive_overflow();
  }
  result.days = static_cast<int>(days);
  // Less than one day is left, which fits an int. For 93,784,005 ms the rest is 7,384,005: 5 ms,
  // then 7384 s give 4 s, and 123 min give 3 min and 2 h.
  int rest = static_cast<int>(magnitude % kMillisPerDay);
  result.milliseconds = rest % 1000;
  rest /= 1000;
  result.seconds = rest % 60;
  rest /= 60;
  result.minutes = rest % 60;
  result.hours = rest / 60;
  return result;
}

std::string IvraDate::toString() const {
  return SimpleTime::toString() + " " + SimpleDate::toString();
}

std::string IvraDate::format(const std::string& pattern) const {
  std::string text = pattern;
  // Expanded first, while the pattern is still whole; the inserted stamp holds no percent sign for
  // the later passes to act on.
  boost::algorithm::replace_all(text, "%c", toString());
  return SimpleDate::format(SimpleTime::format(text));
}

bool IvraDate::parseTimestamp(const std::string& text, IvraDate& date) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The widths keep every number within four digits, so the scan cannot overflow.
  const int read =
      std::sscanf(text.c_str(), "%4d%2d%2d%2d%2d%2d", &year, &month, &day, &hour, &minute, &second);
  // An empty text makes sscanf return EOF, which is negative, so the test is for less than 1 and
  // not for 0. With "2018" one number is read and the others keep their initial 0.
  if (read < 1) return false;
  date.setYear(year);
  date.setMonth(month);
  date.setDay(day);
  date.setHour(hour);
  date.setMinute(minute);
  date.setSecond(second);
  date.setMillisecond(0);
  return true;
}

}  // namespace ivra::util
