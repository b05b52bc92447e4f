/*
 * Implements exact fractions with a 64-bit numerator and a positive 64-bit denominator, kept in
 * lowest terms through a binary greatest common divisor. Compound arithmetic forms its result in
 * 128 bits and passes it to one storing step that checks the range, writes the fields and reduces;
 * the binary operators copy the left operand and reuse the compound ones. Overflow and division by
 * zero set an invalid flag instead of throwing. The flag spreads through further arithmetic, makes
 * comparisons false and turns text output into a fixed message. Rounding works on the scaled
 * magnitude, and decimal output rounds first and then prints digits by long division.
 */
#include "rules/core/rational_number.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <limits>
#include <locale>
#include <sstream>

namespace zelvarrules_52_0 {

namespace {

// Intermediate results: two 64-bit factors and the sum of two such products always fit, so
// the overflow check of the type never fires; results are range-tested before they are stored.
using Int128 = boost::multiprecision::checked_int128_t;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::uint64_t kBetragMin = std::uint64_t(1) << 63;  // magnitude of -2^63

const char kUngueltigerWert[] = "Ungueltiger Wert";

bool passt(const Int128& x) { return x >= kMin && x <= kMax; }

std::uint64_t betrag(std::int64_t x) {
  // Unsigned negation keeps -2^63 defined: its magnitude is 2^63.
  return x < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(x) : static_cast<std::uint64_t>(x);
}

// Stein's algorithm on magnitudes; 0 when either is 0.
std::uint64_t ggTBetrag(std::uint64_t a, std::uint64_t b) {
  // Needed for termination too: a zero would stay even forever in the shifting loops below.
  if (a == 0 || b == 0) return 0;
  int shift = 0;
  // Factors of two common to both are counted here and put back at the end. For 12 and 18 one
  // shift gives 6 and 9, a becomes 3, b runs 9, 6, 3, 0, and 3 << 1 yields 6.
  while (((a | b) & 1) == 0) {
    a >>= 1;
    b >>= 1;
    ++shift;
  }
  while ((a & 1) == 0) a >>= 1;
  do {
    while ((b & 1) == 0) b >>= 1;
    // With a <= b the unsigned subtraction cannot wrap. Both are odd here, so the difference is
    // even and shrinks again on the next pass.
    if (a > b) std::swap(a, b);
    b -= a;
  } while (b != 0);
  return a << shift;
}

Int128 zehnHoch128(int k) {
  Int128 p = 1;
  for (int i = 0; i < k; ++i) p *= 10;
  return p;
}

std::string zahlText(const Int128& x) {
  std::ostringstream out;
  // The classic locale keeps digit grouping of a global locale out of the number text.
  out.imbue(std::locale::classic());
  out << x;
  return out.str();
}

}  // namespace

// Stores a 128-bit result: out of the 64-bit range (or a denominator that is not positive)
// it makes the value invalid, otherwise it is stored and reduced.
struct Bruchrechnung {
  // The range test sees the fraction as passed in, before any reduction, so a caller that wants a
  // large but reducible result to survive has to cancel common factors first.
  static RationalNumber& speichere(RationalNumber& r, const Int128& z, const Int128& n) {
    if (!passt(z) || n > kMax || n < 1) {
      r.macheUngueltig();
      return r;
    }
    r.zaehler_ = static_cast<std::int64_t>(z);
    r.nenner_ = static_cast<std::int64_t>(n);
    // Forced, because gekuerzt_ still describes the value that was just overwritten.
    r.kuerze(true);
    return r;
  }
};

const RationalNumber RationalNumber::NULLWERT;

RationalNumber::RationalNumber()
    : zaehler_(0), nenner_(1), gekuerzt_(true), wertUngueltig_(false) {}

RationalNumber::RationalNumber(int n)
    : zaehler_(n), nenner_(1), gekuerzt_(true), wertUngueltig_(false) {}

RationalNumber::RationalNumber(unsigned int n)
    : zaehler_(n), nenner_(1), gekuerzt_(true), wertUngueltig_(false) {}

RationalNumber::RationalNumber(std::int64_t n)
    : zaehler_(n), nenner_(1), gekuerzt_(true), wertUngueltig_(false) {}

// Values from 2^63 upwards do not fit the signed numerator; they become an invalid 0/1.
RationalNumber::RationalNumber(std::uint64_t n)
    : zaehler_(n > static_cast<std::uint64_t>(kMax) ? 0 : static_cast<std::int64_t>(n)),
      nenner_(1),
      gekuerzt_(true),
      wertUngueltig_(n > static_cast<std::uint64_t>(kMax)) {}

RationalNumber::RationalNumber(int z, int n)
    : zaehler_(z), nenner_(n), gekuerzt_(false), wertUngueltig_(false) {
  // In 64 bits the sign flip of INT_MIN is defined.
  if (nenner_ < 0) {
    zaehler_ = -zaehler_;
    nenner_ = -nenner_;
  }
  // The zero denominator stays in place under the invalid flag; marking the value as reduced makes
  // the call below return at once.
  if (nenner_ == 0) {
    gekuerzt_ = true;
    wertUngueltig_ = true;
  }
  kuerze(false);
}

// Collects all digits into one integer and multiplies the denominator by ten for each digit after
// the separator: "12,50" gives 1250/100, reduced to 25/2. Comma and point are equivalent, a minus
// counts at any position, and other characters are skipped, so a text without digits yields 0.
RationalNumber::RationalNumber(const std::string& text)
    : zaehler_(0), nenner_(1), gekuerzt_(false), wertUngueltig_(false) {
  // The magnitude may reach 2^63 for a negative text; the sign is known only at the end.
  std::uint64_t betragZaehler = 0;
  bool nachkomma = false;
  bool negativ = false;
  bool zuGross = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      const std::uint64_t ziffer = static_cast<std::uint64_t>(c - '0');
      // Tests before multiplying, so the magnitude never exceeds 2^63 and the unsigned arithmetic
      // cannot wrap.
      if (betragZaehler > (kBetragMin - ziffer) / 10) {
        zuGross = true;
      } else {
        betragZaehler = betragZaehler * 10 + ziffer;
      }
      if (nachkomma) {
        // The denominator stops at 10^18, so a 19th decimal digit makes the value invalid, even if
        // it is a zero.
        if (nenner_ > kMax / 10) {
          zuGross = true;
        } else {
          nenner_ *= 10;
        }
      }
    } else if (c == ',' || c == '.') {
      nachkomma = true;
    } else if (c == '-') {
      negativ = true;
    }
  }
  if (zuGross || (!negativ && betragZaehler > static_cast<std::uint64_t>(kMax))) {
    wertUngueltig_ = true;
    return;
  }
  // Negating in unsigned arithmetic lets a magnitude of exactly 2^63 become -2^63 without signed
  // overflow.
  zaehler_ = negativ ? static_cast<std::int64_t>(std::uint64_t(0) - betragZaehler)
                     : static_cast<std::int64_t>(betragZaehler);
  kuerze(false);
}

RationalNumber::RationalNumber(const RationalNumber& other)
    : zaehler_(other.zaehler_),
      nenner_(other.nenner_),
      gekuerzt_(other.gekuerzt_),
      wertUngueltig_(other.wertUngueltig_ || other.nenner_ == 0) {
  kuerze(false);
}

RationalNumber& RationalNumber::operator=(const RationalNumber& other) {
  if (this == &other) return *this;
  zaehler_ = other.zaehler_;
  nenner_ = other.nenner_;
  gekuerzt_ = other.gekuerzt_;
  wertUngueltig_ = other.wertUngueltig_ || other.nenner_ == 0;
  kuerze(false);
  return *this;
}

// Returns 0 when an argument is 0, and also when both are -2^63, whose divisor 2^63 does not fit.
// Callers therefore divide only after checking g > 1, or pass positive denominators.
std::int64_t RationalNumber::ggT(std::int64_t a, std::int64_t b) {
  const std::uint64_t g = ggTBetrag(betrag(a), betrag(b));
  return g > static_cast<std::uint64_t>(kMax) ? 0 : static_cast<std::int64_t>(g);
}

// Only the size of the exponent counts: -2 yields 100 just as 2 does. 10^18 is the largest power
// of ten that fits 64 bits.
std::int64_t RationalNumber::zehnHoch(int n) {
  const int k = n < 0 ? -n : n;
  if (k > 18) {
    throw std::out_of_range("RationalNumber::zehnHoch: Exponent " + std::to_string(n) +
                            " ausserhalb von -18 bis 18");
  }
  std::int64_t p = 1;
  for (int i = 0; i < k; ++i) p *= 10;
  return p;
}

void RationalNumber::kuerze(bool force) {
  if (!force && gekuerzt_) return;
  if (nenner_ != 1) {
    const std::int64_t g = ggT(zaehler_, nenner_);
    // A zero numerator gives g = 0, so the division is skipped and 0/100 keeps its denominator.
    if (g > 1) {
      zaehler_ /= g;
      nenner_ /= g;
    }
  }
  gekuerzt_ = true;
}

// Brings both fractions to the least common denominator: for 1/6 + 1/4, g is 2, ca 3 and cb 2,
// giving (2 + 3)/12. The object is written only after z and n are complete, so adding a value to
// itself works.
RationalNumber& RationalNumber::addiere(const RationalNumber& b, bool subtrahiere) {
  if (wertUngueltig_ || b.wertUngueltig_) {
    macheUngueltig();
    return *this;
  }
  const int vorzeichen = subtrahiere ? -1 : 1;
  Int128 z;
  Int128 n;
  if (nenner_ == b.nenner_) {
    z = Int128(zaehler_) + vorzeichen * Int128(b.zaehler_);
    n = nenner_;
  } else {
    const std::int64_t g = ggT(nenner_, b.nenner_);
    const std::int64_t ca = nenner_ / g;
    const std::int64_t cb = b.nenner_ / g;
    z = Int128(zaehler_) * cb + vorzeichen * (Int128(b.zaehler_) * ca);
    n = Int128(ca) * b.nenner_;
  }
  return Bruchrechnung::speichere(*this, z, n);
}

RationalNumber& RationalNumber::operator+=(const RationalNumber& b) { return addiere(b, false); }

RationalNumber& RationalNumber::operator-=(const RationalNumber& b) { return addiere(b, true); }

RationalNumber& RationalNumber::operator*=(const RationalNumber& b) {
  if (wertUngueltig_ || b.wertUngueltig_) {
    macheUngueltig();
    return *this;
  }
  // The cross reduction changes both operands, so it runs on copies; b stays untouched and may be
  // the same object as this one.
  RationalNumber x(*this);
  RationalNumber y(b);
  // Cross reduction keeps results such as (9*10^18 / 7) * 7 in range. The partner of each
  // numerator is a positive denominator, so the divisor always fits.
  if (y.nenner_ != 1) {
    const std::int64_t g = ggT(x.zaehler_, y.nenner_);
    if (g > 1) {
      x.zaehler_ /= g;
      y.nenner_ /= g;
    }
  }
  if (x.nenner_ != 1) {
    const std::int64_t g = ggT(y.zaehler_, x.nenner_);
    if (g > 1) {
      y.zaehler_ /= g;
      x.nenner_ /= g;
    }
  }
  // For 2/3 * 9/4 the cross reduction leaves 1/1 and 3/2, so the products are 3 and 2.
  const Int128 z = Int128(x.zaehler_) * y.zaehler_;
  const Int128 n = Int128(x.nenner_) * y.nenner_;
  return Bruchrechnung::speichere(*this, z, n);
}

RationalNumber& RationalNumber::operator/=(const RationalNumber& b) {
  // A zero divisor makes the result invalid here; no exception is thrown.
  if (wertUngueltig_ || b.wertUngueltig_ || b.zaehler_ == 0) {
    macheUngueltig();
    return *this;
  }
  const RationalNumber x(*this);
  const RationalNumber y(b);
  // Working copies in 128 bits: both numerators may be -2^63, whose common divisor 2^63 and
  // whose sign flips do not fit 64 bits.
  Int128 az = x.zaehler_;
  Int128 an = x.nenner_;
  Int128 bz = y.zaehler_;
  Int128 bn = y.nenner_;
  if (y.zaehler_ != 1) {
    const std::uint64_t g = ggTBetrag(betrag(x.zaehler_), betrag(y.zaehler_));
    if (g > 1) {
      az /= g;
      bz /= g;
    }
  }
  if (x.nenner_ != 1) {
    const std::uint64_t g = ggTBetrag(betrag(y.nenner_), betrag(x.nenner_));
    if (g > 1) {
      bn /= g;
      an /= g;
    }
  }
  Int128 z = az * bn;
  Int128 n = an * bz;
  // The divisor's sign arrives in the denominator and moves to the numerator: (1/2) / (-3/4) gives
  // 2/-3, stored as -2/3.
  if (n < 0) {
    z = -z;
    n = -n;
  }
  return Bruchrechnung::speichere(*this, z, n);
}

RationalNumber RationalNumber::operator-() const {
  RationalNumber r(*this);
  // +2^63 is not representable, so negating the smallest numerator gives an invalid value; abs
  // inherits this.
  if (r.zaehler_ == kMin) {
    r.macheUngueltig();
  } else {
    r.zaehler_ = -r.zaehler_;
  }
  return r;
}

RationalNumber RationalNumber::abs() const { return zaehler_ < 0 ? -*this : *this; }

RationalNumber RationalNumber::kehrwert() const {
  RationalNumber r(*this);
  // A numerator of -2^63 is excluded because its magnitude would not fit as a denominator.
  if (wertUngueltig_ || zaehler_ == 0 || zaehler_ == kMin) {
    r.macheUngueltig();
    return r;
  }
  // The sign stays with the numerator, so -2/3 becomes -3/2. Swapping the parts leaves their
  // common divisor unchanged, so no new reduction is needed.
  r.zaehler_ = zaehler_ < 0 ? -nenner_ : nenner_;
  r.nenner_ = zaehler_ < 0 ? -zaehler_ : zaehler_;
  return r;
}

// Truncates toward zero: -7/2 gives -3. An invalid value throws, with the raw fields as the
// message.
std::int64_t RationalNumber::ganzzahl() const {
  if (wertUngueltig_ || nenner_ == 0) throw DivisionByZero(debugText());
  return zaehler_ / nenner_;
}

RationalNumber RationalNumber::runde(int kommastellen, int rundungsart) const {
  if (kommastellen < 0) {
    throw std::runtime_error(
        "Fehlerhafter Aufruf: die Methode RationalNumber::runde darf nicht mit einem negativen "
        "Wert fuer 'kommastellen' aufgerufen werden.");
  }
  if (wertUngueltig_ || nenner_ == 0) return *this;
  RationalNumber ergebnis(*this);
  // Beyond 18 places the denominator 10^kommastellen would not fit 64 bits.
  if (kommastellen > 18) {
    ergebnis.macheUngueltig();
    return ergebnis;
  }
  const bool negativ = zaehler_ < 0;
  const Int128 skaliert = Int128(betrag(zaehler_)) * zehnHoch128(kommastellen);
  Int128 q = skaliert / nenner_;
  const Int128 r = skaliert % nenner_;
  // q is the magnitude cut toward zero, so the sign decides when a directed mode adds one.
  // AUFRUNDEN goes toward plus infinity, ABRUNDEN toward minus infinity, and any other mode rounds
  // halves away from zero. For -5/2 at 0 places q is 2 and the remainder 1: the results are -2, -3
  // and -3.
  if (rundungsart == AUFRUNDEN) {
    if (!negativ && r != 0) ++q;
  } else if (rundungsart == ABRUNDEN) {
    if (negativ && r != 0) ++q;
  } else if (2 * r >= nenner_) {
    // The dropped part r / nenner_ of a unit of the last place is at least one half.
    ++q;
  }
  // The limit applies to the scaled number, so many places leave little room: 10 at 18 places
  // needs 10^19 and becomes invalid.
  if (q > kMax) {
    ergebnis.macheUngueltig();
    return ergebnis;
  }
  ergebnis.zaehler_ = static_cast<std::int64_t>(negativ ? -q : q);
  ergebnis.nenner_ = zehnHoch(kommastellen);
  ergebnis.kuerze(true);
  return ergebnis;
}

std::string RationalNumber::toString(int kommastellen, int rundungsart) const {
  if (kommastellen < 0) {
    throw std::runtime_error(
        "Fehlerhafter Aufruf: die Methode RationalNumber::toString darf nicht mit einem "
        "negativen Wert fuer 'kommastellen' aufgerufen werden.");
  }
  if (wertUngueltig_ || nenner_ == 0) return kUngueltigerWert;
  const RationalNumber gerundet = runde(kommastellen, rundungsart);
  if (gerundet.wertUngueltig_) return kUngueltigerWert;
  const Int128 betragZaehler = betrag(gerundet.zaehler_);
  // The sign comes from the rounded value, so -1/1000 at two places, rounded by halves, prints
  // "0,00" without a minus.
  std::string text = gerundet.zaehler_ < 0 ? "-" : "";
  text += zahlText(betragZaehler / gerundet.nenner_);
  if (kommastellen > 0) {
    text += ',';
    Int128 rest = betragZaehler % gerundet.nenner_;
    // The rounded denominator divides 10^kommastellen, so the remainder is used up after these
    // digits: 5/2 at two places leaves rest 1, then digits 5 and 0, giving "2,50". The remainder
    // is 128 bits wide because ten times it can exceed 64 bits.
    for (int i = 0; i < kommastellen; ++i) {
      rest *= 10;
      text += static_cast<char>('0' + static_cast<int>(rest / gerundet.nenner_));
      rest %= gerundet.nenner_;
    }
  }
  return text;
}

std::string RationalNumber::alsBruchText() const {
  if (wertUngueltig_ || nenner_ == 0) return kUngueltigerWert;
  std::string text = zahlText(zaehler_);
  if (nenner_ != 1) text += "/" + zahlText(nenner_);
  return text;
}

// Prints the raw fields without checking validity, so it can describe an invalid value in an error
// message.
std::string RationalNumber::debugText() const {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << "In Class RationalNumber. [Zaehler=" << zaehler_ << ", Nenner=" << nenner_
      << ", Gekuerzt=" << (gekuerzt_ ? 1 : 0) << ", WertUngueltig=" << (wertUngueltig_ ? 1 : 0)
      << "]";
  return out.str();
}

RationalNumber operator+(const RationalNumber& a, const RationalNumber& b) {
  RationalNumber r(a);
  return r += b;
}
RationalNumber operator-(const RationalNumber& a, const RationalNumber& b) {
  RationalNumber r(a);
  return r -= b;
}
RationalNumber operator*(const RationalNumber& a, const RationalNumber& b) {
  RationalNumber r(a);
  return r *= b;
}
RationalNumber operator/(const RationalNumber& a, const RationalNumber& b) {
  RationalNumber r(a);
  return r /= b;
}
RationalNumber operator+(const RationalNumber& a, int b) { return a + RationalNumber(b); }
RationalNumber operator-(const RationalNumber& a, int b) { return a - RationalNumber(b); }
RationalNumber operator*(const RationalNumber& a, int b) { return a * RationalNumber(b); }
RationalNumber operator/(const RationalNumber& a, int b) { return a / RationalNumber(b); }

// Cross-multiplies over the common divisor of the denominators, which are positive and so keep the
// direction: 5/6 < 7/8 compares 5*4 = 20 with 7*3 = 21.
bool operator<(const RationalNumber& a, const RationalNumber& b) {
  if (a.wertUngueltig_ || b.wertUngueltig_) return false;
  const std::int64_t g = RationalNumber::ggT(a.nenner_, b.nenner_);
  return Int128(a.zaehler_) * (b.nenner_ / g) < Int128(b.zaehler_) * (a.nenner_ / g);
}
bool operator>(const RationalNumber& a, const RationalNumber& b) { return b < a; }
// Compares by value, so zeros with different denominators are equal. An invalid value is not equal
// even to itself.
bool operator==(const RationalNumber& a, const RationalNumber& b) {
  if (a.isWertUngueltig() || b.isWertUngueltig()) return false;
  return !(a < b) && !(b < a);
}
// Also false when a side is invalid, so this is not the plain negation of ==.
bool operator!=(const RationalNumber& a, const RationalNumber& b) {
  if (a.isWertUngueltig() || b.isWertUngueltig()) return false;
  return !(a == b);
}
// Without the validity check the negated < would report true for invalid operands.
bool operator<=(const RationalNumber& a, const RationalNumber& b) {
  if (a.isWertUngueltig() || b.isWertUngueltig()) return false;
  return !(b < a);
}
bool operator>=(const RationalNumber& a, const RationalNumber& b) {
  if (a.isWertUngueltig() || b.isWertUngueltig()) return false;
  return !(a < b);
}
bool operator<(const RationalNumber& a, int b) { return a < RationalNumber(b); }
bool operator>(const RationalNumber& a, int b) { return a > RationalNumber(b); }
bool operator==(const RationalNumber& a, int b) { return a == RationalNumber(b); }
bool operator!=(const RationalNumber& a, int b) { return a != RationalNumber(b); }
bool operator<=(const RationalNumber& a, int b) { return a <= RationalNumber(b); }
bool operator>=(const RationalNumber& a, int b) { return a >= RationalNumber(b); }

}  // namespace zelvarrules_52_0
