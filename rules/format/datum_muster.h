// Helpers on date patterns: the pattern letters d (day), M (month), y (year), H (hour),
// m (minute) and s (second); "dd", "MM", "HH", "mm", "ss" and "yyyy" are fixed-width numbers,
// "d" and "M" one or two digits, "'T'" a literal T; every other character is a separator.
// Also the check of a date text against its pattern and two-digit years. Stateless; any
// thread (the current year comes from the settable platform clock).
#pragma once

#include <string>

namespace zelvarrules_52_0 {

// The first character of the pattern that is not 'M', 'd' or 'y' ("" when there is none):
// "." for "dd.MM.yyyy", "" for "yyyyMMdd".
std::string trennerVonMuster(const std::string& muster);

// The pattern has a day and a month but no year.
bool enthaeltTagMonatOhneJahr(const std::string& muster);

// "M" or "MM", "d" or "dd".
std::string monatsMuster(bool optionaleNullen);
std::string tagesMuster(bool optionaleNullen);

// Every "dd" as "d", then every "MM" as "M".
std::string mitOptionalenNullen(const std::string& muster);
// Without "dd", every "d" as "dd"; then, without "MM", every "M" as "MM".
std::string mitNullen(const std::string& muster);

// The value has the pattern's length and its day, month and year (at the positions of "dd",
// "MM", "yyyy", or "yy" without "yyyy") form a date of the Gregorian calendar. A day without
// a month, a pattern without any of them, and unreadable numbers are false.
bool isGueltigesDatum(const std::string& wert, const std::string& muster);

// A two-digit year in the century of the current year, or the one before when it would lie
// in the future (in 2025, 25 is 2025 and 26 is 1926).
int vierstelligesJahr(int zweistelligesJahr);

// The year of today in German local time.
int aktuellesJahr();

// Leap years of the Gregorian calendar; days of a month (February of a leap year 29); a month
// outside 1 to 12 raises the calendar's range error.
bool istSchaltjahr(int jahr);
int tageImMonat(int monat, int jahr);

}  // namespace zelvarrules_52_0
