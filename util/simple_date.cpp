/*
 * Turns calendar dates into a running day number and back, and builds comparison and arithmetic on
 * that number. dayNumberOf maps year, month and day to the number and setDayNumber maps a number
 * to fields, so arithmetic also normalises fields that were out of range. Construction from fields
 * and parse store them unchecked, so 32 January stays as it is until a calculation rewrites it.
 * Sums run in 64 bits, and the resulting year is narrowed with a check. Formatting and parsing
 * work on the fields directly.
 */
#include "util/simple_date.h"

#include <boost/algorithm/string/replace.hpp>
#include <boost/lexical_cast.hpp>
#include <boost/numeric/conversion/cast.hpp>

#include "platform/local_time.h"
#include "util/date_number_text.h"

namespace ivra::util {
namespace {

using detail::paddedNumber;

constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Day number of 1970-01-01.
constexpr std::int64_t kDayNumberOf1970 = 719163;

// Division that rounds down, where C++ rounds toward zero: -1 by 146097 gives -1 here, not 0.
// setDayNumber needs this to keep the remainder from going negative.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

bool isLeapYear(int year) {
  return year > 0 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The bound of 12 keeps the table index in range for any month. March 2016 gives 31 + 29 = 60;
// month 13 gives the whole year, so the length of December can be taken as a difference too.
int getDaysBeforeMonth(int month, int year) {
  int days = 0;
  for (int m = 1; m < month && m <= 12; ++m) {
    days += kMonthLengths[m - 1] + (m == 2 && isLeapYear(year) ? 1 : 0);
  }
  return days;
}

SimpleDate::SimpleDate() {
  const platform::LocalTime now = platform::localTimeNow();
  year_ = now.year;
  month_ = now.month;
  day_ = now.day;
}

SimpleDate::SimpleDate(int year, int month, int day) : year_(year), month_(month), day_(day) {}

std::int64_t SimpleDate::dayNumberOf(int year, int month, std::int64_t day) {
  // Widened before the subtraction, so that INT_MIN - 1 does not overflow. For 15 March 2018, y is
  // 2017 and the sum is 736205 + 504 - 20 + 5 + 59 + 15 = 736768.
  const std::int64_t y = static_cast<std::int64_t>(year) - 1;
  return 365 * y + y / 4 - y / 100 + y / 400 + getDaysBeforeMonth(month, year) + day;
}

void SimpleDate::setDayNumber(std::int64_t dayNumber) {
  // Civil date from days since 1970 (H. Hinnant's civil_from_days), in 64 bits.
  const std::int64_t z = dayNumber - kDayNumberOf1970 + 719468;
  // An era is 400 years, or 146097 days, with years starting on 1 March so that a leap day comes
  // last. Day number 736768 gives z 737073, era 5, doe 6588, yoe 18, doy 14 and mp 0, hence 15
  // March 2018.
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing. On the last day of an era, doe 146096, this is 145999
  // / 365 = 399; without the last term it would be 400, a year too far.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  // January and February end the March-based year, so they belong to the next calendar year.
  const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  // The one conversion that can throw comes first, so an overflow leaves all three fields as they
  // were.
  year_ = boost::numeric_cast<int>(year);
  month_ = static_cast<int>(month);
  day_ = static_cast<int>(day);
}

std::int64_t SimpleDate::getDayNumber() const { return dayNumberOf(year_, month_, day_); }

std::int64_t SimpleDate::getDayOfYear() const {
  return getDaysBeforeMonth(month_, year_) + static_cast<std::int64_t>(day_);
}

// Compares days, not fields: 32 January 2018 equals 1 February 2018. The other comparisons are
// derived from this one and operator<, so they treat such dates alike.
bool SimpleDate::operator==(const SimpleDate& other) const {
  return getDayNumber() == other.getDayNumber();
}
bool SimpleDate::operator!=(const SimpleDate& other) const { return !(*this == other); }
bool SimpleDate::operator<(const SimpleDate& other) const {
  return getDayNumber() < other.getDayNumber();
}
bool SimpleDate::operator<=(const SimpleDate& other) const { return !(other < *this); }
bool SimpleDate::operator>(const SimpleDate& other) const { return other < *this; }
bool SimpleDate::operator>=(const SimpleDate& other) const { return !(*this < other); }

SimpleDate& SimpleDate::addDays(int days) {
  setDayNumber(getDayNumber() + days);
  return *this;
}

SimpleDate& SimpleDate::subtractDays(int days) {
  // Subtracts in 64 bits instead of calling addDays(-days), because -INT_MIN does not fit an int.
  setDayNumber(getDayNumber() - days);
  return *this;
}

SimpleDate& SimpleDate::operator+=(int days) { return addDays(days); }
SimpleDate& SimpleDate::operator-=(int days) { return subtractDays(days); }

SimpleDate SimpleDate::operator+(int days) const {
  SimpleDate result(*this);
  return result.addDays(days);
}

SimpleDate SimpleDate::operator-(int days) const {
  SimpleDate result(*this);
  return result.subtractDays(days);
}

// Year and month count from 1: add(1, 1, 10) moves ten days and add(2, 1, 1) 366 days, while
// add(0, 0, 5) moves back 360.
SimpleDate& SimpleDate::add(int year, int month, int day) {
  setDayNumber(getDayNumber() + dayNumberOf(year, month, day));
  return *this;
}

SimpleDate& SimpleDate::subtract(int year, int month, int day) {
  setDayNumber(getDayNumber() - dayNumberOf(year, month, day));
  return *this;
}

SimpleDate& SimpleDate::operator+=(const SimpleDate& other) {
  return add(other.year_, other.month_, other.day_);
}

SimpleDate& SimpleDate::operator-=(const SimpleDate& other) {
  return subtract(other.year_, other.month_, other.day_);
}

SimpleDate SimpleDate::operator+(const SimpleDate& other) const {
  SimpleDate result(*this);
  return result += other;
}

SimpleDate SimpleDate::operator-(const SimpleDate& other) const {
  SimpleDate result(*this);
  return result -= other;
}

std::string SimpleDate::format(const std::string& pattern) const {
  const std::string day = paddedNumber(day_, 2);
  const std::string month = paddedNumber(month_, 2);
  const std::string shortYear = paddedNumber(year_ % 100, 2);
  const std::string year = paddedNumber(year_, 4);
  std::string text = pattern;
  // There is no escape for the percent sign: on the 5th, "%%d" gives "%05".
  boost::algorithm::replace_all(text, "%C", paddedNumber(year_ / 100, 2));
  boost::algorithm::replace_all(text, "%d", day);
  boost::algorithm::replace_all(text, "%D", day + "." + month + "." + shortYear);
  boost::algorithm::replace_all(text, "%e", std::to_string(month_));
  boost::algorithm::replace_all(text, "%F", day + "." + month + "." + year);
  boost::algorithm::replace_all(text, "%m", month);
  boost::algorithm::replace_all(text, "%y", shortYear);
  boost::algorithm::replace_all(text, "%Y", year);
  return text;
}

std::string SimpleDate::toString() const { return format("%F"); }

void SimpleDate::parse(const std::string& text) {
  const std::string::size_type first = text.find('.');
  const std::string dayText = text.substr(0, first);
  std::string monthText;
  std::string yearText;
  if (first != std::string::npos) {
    const std::string::size_type second = text.find('.', first + 1);
    // Without a second dot the month takes the rest and yearText stays empty, which makes its
    // conversion throw.
    monthText = text.substr(first + 1, second == std::string::npos ? second : second - first - 1);
    if (second != std::string::npos) yearText = text.substr(second + 1);
  }
  // All conversions run before the first assignment; this order keeps the date unchanged on
  // failure.
  const int day = boost::lexical_cast<int>(dayText);
  const int month = boost::lexical_cast<int>(monthText);
  const int year = boost::lexical_cast<int>(yearText);
  year_ = year;
  month_ = month;
  day_ = day;
}

}  // namespace ivra::util
