// SimpleDate is a calendar date of the proleptic Gregorian calendar, in local time. It holds
// no time zone and checks no ranges. Comparisons and arithmetic go through the day number
// (1 January of year 1 is day 1), which is 64-bit so no year overflows it; the date part of a
// date with a day number below 1 follows the same calendar with astronomical year numbers.
// Arithmetic whose year would not fit 32 bits raises boost::numeric::positive_overflow or
// negative_overflow.
// A plain value: copy freely; an instance is not meant to be changed from several threads.
#pragma once

#include <cstdint>
#include <string>

namespace ivra::util {

// True for years greater than 0 divisible by 4 and not by 100 unless by 400.
bool isLeapYear(int year);

// Days of the months before the month in the year: 0 for months below 2, a whole year for
// months above 12.
int getDaysBeforeMonth(int month, int year);

class SimpleDate {
 public:
  // Today in local time.
  SimpleDate();
  SimpleDate(int year, int month, int day);
  virtual ~SimpleDate() = default;
  SimpleDate(const SimpleDate&) = default;
  SimpleDate& operator=(const SimpleDate&) = default;

  int getYear() const { return year_; }
  int getMonth() const { return month_; }
  int getDay() const { return day_; }
  void setYear(int year) { year_ = year; }
  void setMonth(int month) { month_ = month; }
  void setDay(int day) { day_ = day; }

  // 365 * y + y / 4 - y / 100 + y / 400 + days before the month + day, with y = year - 1.
  std::int64_t getDayNumber() const;
  // Days before the month plus the day.
  std::int64_t getDayOfYear() const;

  bool operator==(const SimpleDate& other) const;
  bool operator!=(const SimpleDate& other) const;
  bool operator<(const SimpleDate& other) const;
  bool operator<=(const SimpleDate& other) const;
  bool operator>(const SimpleDate& other) const;
  bool operator>=(const SimpleDate& other) const;

  // The date n days later or earlier.
  SimpleDate& addDays(int days);
  SimpleDate& subtractDays(int days);
  SimpleDate& operator+=(int days);
  SimpleDate& operator-=(int days);
  SimpleDate operator+(int days) const;
  SimpleDate operator-(int days) const;

  // The date whose day number is this day number plus or minus the day number of the given
  // date; a span of n days is written as the date with day number n (1 January of year 1 is
  // one day, SimpleDate(1, 1, n) is n days).
  SimpleDate& add(int year, int month, int day);
  SimpleDate& subtract(int year, int month, int day);
  SimpleDate& operator+=(const SimpleDate& other);
  SimpleDate& operator-=(const SimpleDate& other);
  SimpleDate operator+(const SimpleDate& other) const;
  SimpleDate operator-(const SimpleDate& other) const;

  // Replaces %C (year / 100), %d, %D ("%d.%m.%y"), %e (month without leading zero),
  // %F ("%d.%m.%Y"), %m, %y (year modulo 100) and %Y in this order, each at every
  // occurrence; every other character is copied.
  std::string format(const std::string& pattern) const;
  // The "%F" form.
  std::string toString() const;

  // Reads "day.month.year": the text before the first "." is the day, the text up to the
  // second "." the month, all the rest the year. Raises boost::bad_lexical_cast for an empty
  // or non-numeric part and then leaves the date unchanged.
  void parse(const std::string& text);

 protected:
  // The day number of the given fields, with a day that may lie outside 32 bits.
  static std::int64_t dayNumberOf(int year, int month, std::int64_t day);
  // Sets the fields to the calendar date of the day number.
  void setDayNumber(std::int64_t dayNumber);

 private:
  int year_;
  int month_;
  int day_;
};

}  // namespace ivra::util
