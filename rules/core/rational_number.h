// RationalNumber is the exact fraction of two signed 64-bit integers on which every number of
// the rules runtime rests: field values such as money amounts are parsed into it, rules add,
// subtract, multiply and compare without rounding error and round only where they ask for it.
// Arithmetic never throws: a result that does not fit 64 bits, a zero denominator or a
// division by zero makes the value invalid (WertUngueltig), invalidity sticks through every
// later operation, and every comparison involving an invalid value is false. Only the
// conversion to an integer throws (DivisionByZero).
// Values are plain data without allocation: copy freely, share read-only across threads.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace zelvarrules_52_0 {

// Rounding modes of RationalNumber::runde and RationalNumber::toString; every code other than
// AUFRUNDEN and ABRUNDEN rounds commercially (half away from zero).
enum Rundungsart : int { KAUFMAENNISCH = 0, AUFRUNDEN = 1, ABRUNDEN = 2 };

// Raised when an invalid value is converted to an integer; the text describes the value.
class DivisionByZero : public std::runtime_error {
 public:
  explicit DivisionByZero(const std::string& text) : std::runtime_error(text) {}
};

class RationalNumber {
 public:
  // 0/1.
  RationalNumber();
  // n/1.
  RationalNumber(int n);           // NOLINT(runtime/explicit): numbers mix with int literals
  RationalNumber(unsigned int n);  // NOLINT(runtime/explicit)
  // n/1, for counts that need 64 bits.
  explicit RationalNumber(std::int64_t n);
  // n/1; a value of 2^63 or more does not fit the signed numerator and gives an invalid value.
  explicit RationalNumber(std::uint64_t n);
  // z/n, the signs moved to the numerator; n = 0 gives an invalid value.
  RationalNumber(int z, int n);
  // A decimal text: digits accumulate, ',' or '.' starts the decimals (once), a '-' anywhere
  // makes the value negative, every other byte is ignored; no digits give 0/1. A text whose
  // numerator or denominator does not fit 64 bits gives an invalid value.
  explicit RationalNumber(const std::string& text);

  RationalNumber(const RationalNumber& other);
  RationalNumber& operator=(const RationalNumber& other);

  std::int64_t getZaehler() const { return zaehler_; }
  std::int64_t getNenner() const { return nenner_; }
  bool isGekuerzt() const { return gekuerzt_; }
  bool isWertUngueltig() const { return wertUngueltig_; }

  RationalNumber& operator+=(const RationalNumber& b);
  RationalNumber& operator-=(const RationalNumber& b);
  RationalNumber& operator*=(const RationalNumber& b);
  RationalNumber& operator/=(const RationalNumber& b);
  RationalNumber& operator+=(int b) { return *this += RationalNumber(b); }
  RationalNumber& operator-=(int b) { return *this -= RationalNumber(b); }
  RationalNumber& operator*=(int b) { return *this *= RationalNumber(b); }
  RationalNumber& operator/=(int b) { return *this /= RationalNumber(b); }

  // The negated value; invalid when the numerator is -2^63, whose negation does not fit.
  RationalNumber operator-() const;
  // The magnitude; invalid when the numerator is -2^63.
  RationalNumber abs() const;
  // The reciprocal with a positive denominator; invalid for 0 and for an invalid value.
  RationalNumber kehrwert() const;

  // Numerator divided by denominator, truncated toward zero; throws DivisionByZero (with
  // debugText) when the value is invalid or the denominator is 0.
  std::int64_t ganzzahl() const;

  // Rounded to kommastellen decimals. Negative kommastellen throw std::runtime_error; an
  // invalid value is returned unchanged; a result whose scaled magnitude does not fit 64 bits,
  // and kommastellen above 18, give an invalid value.
  RationalNumber runde(int kommastellen, int rundungsart) const;
  // The rounded value written with a decimal comma and exactly kommastellen decimals, in the
  // classic locale; "Ungueltiger Wert" for an invalid value. Negative kommastellen throw.
  std::string toString(int kommastellen, int rundungsart) const;
  // "Zaehler" or "Zaehler/Nenner"; "Ungueltiger Wert" for an invalid value.
  std::string alsBruchText() const;
  // "In Class RationalNumber. [Zaehler=.., Nenner=.., Gekuerzt=0|1, WertUngueltig=0|1]".
  std::string debugText() const;

  // Reduces the fraction; without force only when not yet reduced. A numerator 0 keeps its
  // denominator.
  void kuerze(bool force);

  // Greatest common divisor of the magnitudes (Stein's algorithm); 0 when a or b is 0, and 0
  // as well for the one pair (-2^63, -2^63) whose divisor 2^63 does not fit, so that no caller
  // divides by it.
  static std::int64_t ggT(std::int64_t a, std::int64_t b);
  // 10^|n| for |n| up to 18; larger exponents throw std::out_of_range.
  static std::int64_t zehnHoch(int n);

  // Plain 0/1.
  static const RationalNumber NULLWERT;

 private:
  void macheUngueltig() { wertUngueltig_ = true; }
  RationalNumber& addiere(const RationalNumber& b, bool subtrahiere);

  // The 128-bit arithmetic behind the operators.
  friend struct Bruchrechnung;

  std::int64_t zaehler_;
  std::int64_t nenner_;
  bool gekuerzt_;
  bool wertUngueltig_;

  friend bool operator<(const RationalNumber& a, const RationalNumber& b);
};

RationalNumber operator+(const RationalNumber& a, const RationalNumber& b);
RationalNumber operator-(const RationalNumber& a, const RationalNumber& b);
RationalNumber operator*(const RationalNumber& a, const RationalNumber& b);
RationalNumber operator/(const RationalNumber& a, const RationalNumber& b);
RationalNumber operator+(const RationalNumber& a, int b);
RationalNumber operator-(const RationalNumber& a, int b);
RationalNumber operator*(const RationalNumber& a, int b);
RationalNumber operator/(const RationalNumber& a, int b);

// Compared by cross products, independent of the representation; false whenever an operand
// is invalid (also for !=).
bool operator<(const RationalNumber& a, const RationalNumber& b);
bool operator>(const RationalNumber& a, const RationalNumber& b);
bool operator==(const RationalNumber& a, const RationalNumber& b);
bool operator!=(const RationalNumber& a, const RationalNumber& b);
bool operator<=(const RationalNumber& a, const RationalNumber& b);
bool operator>=(const RationalNumber& a, const RationalNumber& b);
bool operator<(const RationalNumber& a, int b);
bool operator>(const RationalNumber& a, int b);
bool operator==(const RationalNumber& a, int b);
bool operator!=(const RationalNumber& a, int b);
bool operator<=(const RationalNumber& a, int b);
bool operator>=(const RationalNumber& a, int b);

}  // namespace zelvarrules_52_0
