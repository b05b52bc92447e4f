/*
 * Calculates with exact fractions while tracking in which direction missing input could still move
 * the result. Each arithmetic operator first turns an invalid operand into UNGUELTIG, then
 * computes the value and derives the flags separately. Multiplication and division share
 * produktFlags, division by describing the reciprocal of the divisor first. Comparisons use the
 * value alone, and max and min build on them to choose an operand before merging flags.
 */
#include "rules/core/tvx_rational_number.h"

#include <limits>
#include <stdexcept>

#include "rules/core/tvx_string.h"
#include "rules/format/format_definition.h"

namespace zelvarrules_52_0 {

namespace {

constexpr int kTypCodeZahl = 0;

bool pos(const RationalNumber& x) { return x > 0; }
bool neg(const RationalNumber& x) { return x < 0; }

// The directional flags of a factor and its sign.
struct Richtung {
  bool leer;
  bool unsicher;
  bool positiv;
  bool negativ;
};

Richtung richtung(const TVXRationalNumber& x) {
  // Zero is neither positiv nor negativ, so an exact zero switches off the sign terms in
  // produktFlags.
  return {x.getLeer(), x.getUnsicher(), pos(x.getWert()), neg(x.getWert())};
}

// leer and unsicher of a product: a larger (smaller) factor makes the product larger when
// the other factor is positive, smaller when it is negative.
void produktFlags(const Richtung& a, const Richtung& b, bool& leer, bool& unsicher) {
  // For 3 with leer times -2, b.negativ and a.leer set only unsicher: the result -6 may be
  // smaller. The terms pairing two flags cover factors that both move, even from zero: 0 with leer
  // times 0 with leer may grow, giving leer. An exact zero factor meets no term, so 3 with leer
  // times 0 is a certain 0.
  leer = (a.leer && b.leer) || (a.unsicher && b.unsicher) || (b.positiv && a.leer) ||
         (b.negativ && a.unsicher) || (a.positiv && b.leer) || (a.negativ && b.unsicher);
  unsicher = (a.leer && b.unsicher) || (a.unsicher && b.leer) || (b.positiv && a.unsicher) ||
             (b.negativ && a.leer) || (a.positiv && b.unsicher) || (a.negativ && b.leer);
}

bool ungueltig(const TVXRationalNumber& a) { return a.getWert().isWertUngueltig(); }

}  // namespace

const TVXRationalNumber TVXRationalNumber::LEER(0, false, true, true, true);
const TVXRationalNumber TVXRationalNumber::FEHLERHAFT(0, true, false, false, false);
// The denominator 0 marks the value as invalid. Since no flag is set, isLeer and isFehlerhaft do
// not reveal it; ungueltig has to be asked.
const TVXRationalNumber TVXRationalNumber::UNGUELTIG(RationalNumber(0, 0), false, false, false,
                                                     false);

bool erlaubtNegativeWerte(const IFormatDefinition* format) {
  if (format == nullptr || format->getTypCode() != kTypCodeZahl) return true;
  // The sign interface is separate from IFormatDefinition, so this is a cast across to a sibling
  // base. A number format that does not implement it is treated as allowing negative values.
  const auto* vorzeichen = dynamic_cast<const IVorzeichenFormat*>(format);
  return vorzeichen == nullptr || vorzeichen->isNurMinusVorzeichen();
}

TVXRationalNumber::TVXRationalNumber(const RationalNumber& wert, bool fehlerhaft, bool leer,
                                     bool unsicher, bool keinWert)
    : wert_(wert), fehlerhaft_(fehlerhaft), leer_(leer), unsicher_(unsicher), keinWert_(keinWert) {
  wert_.kuerze(false);
}

TVXRationalNumber::TVXRationalNumber(int wert, bool fehlerhaft, bool leer, bool unsicher,
                                     bool keinWert)
    : TVXRationalNumber(RationalNumber(wert), fehlerhaft, leer, unsicher, keinWert) {}

TVXRationalNumber::TVXRationalNumber(const std::string& text)
    : TVXRationalNumber(RationalNumber(text), false, false, false, false) {}

TVXRationalNumber::TVXRationalNumber(const TVXString& s, const IFormatDefinition* format)
    : wert_(), fehlerhaft_(false), leer_(false), unsicher_(false), keinWert_(!s.hasWert()) {
  // The text of a leer or fehlerhaft field is not parsed, so a fehlerhaft "12" yields 0. keinWert
  // was already taken from the text's hasWert and stays clear in that case.
  if (s.isFehlerhaft() || s.isLeer()) {
    fehlerhaft_ = s.isFehlerhaft();
    leer_ = s.isLeer();
    // A missing value counts as 0, and only a format that permits negative numbers lets the true
    // value lie below that.
    unsicher_ = s.isLeer() && erlaubtNegativeWerte(format);
  } else {
    wert_ = RationalNumber(s.getText());
  }
}

TVXRationalNumber operator+(const TVXRationalNumber& a, const TVXRationalNumber& b) {
  // The flags of both operands are dropped here. A sum that becomes invalid only through overflow
  // takes the other path and keeps them.
  if (ungueltig(a) || ungueltig(b)) return TVXRationalNumber::UNGUELTIG;
  // One operand with a payload is enough to give the sum a payload, hence && for keinWert but ||
  // for the other flags.
  return TVXRationalNumber(a.getWert() + b.getWert(), a.isFehlerhaft() || b.isFehlerhaft(),
                           a.getLeer() || b.getLeer(), a.getUnsicher() || b.getUnsicher(),
                           a.getKeinWert() && b.getKeinWert());
}

TVXRationalNumber operator-(const TVXRationalNumber& a, const TVXRationalNumber& b) {
  if (ungueltig(a) || ungueltig(b)) return TVXRationalNumber::UNGUELTIG;
  // A larger subtrahend makes the difference smaller.
  return TVXRationalNumber(a.getWert() - b.getWert(), a.isFehlerhaft() || b.isFehlerhaft(),
                           a.getLeer() || b.getUnsicher(), a.getUnsicher() || b.getLeer(),
                           a.getKeinWert() && b.getKeinWert());
}

TVXRationalNumber operator*(const TVXRationalNumber& a, const TVXRationalNumber& b) {
  if (ungueltig(a) || ungueltig(b)) return TVXRationalNumber::UNGUELTIG;
  bool leer = false;
  bool unsicher = false;
  produktFlags(richtung(a), richtung(b), leer, unsicher);
  return TVXRationalNumber(a.getWert() * b.getWert(), a.isFehlerhaft() || b.isFehlerhaft(), leer,
                           unsicher, a.getKeinWert() && b.getKeinWert());
}

TVXRationalNumber operator/(const TVXRationalNumber& a, const TVXRationalNumber& b) {
  // The zero check looks at the stored value, so dividing by LEER is invalid too, although its
  // true value might not be zero.
  if (ungueltig(a) || ungueltig(b) || b.getWert() == 0) return TVXRationalNumber::UNGUELTIG;
  // The reciprocal r of b keeps b's sign; a larger b means a smaller r unless b may cross 0.
  const Richtung rb = richtung(b);
  // Divisor 2 with leer: the reciprocal can only shrink, so 6 / 2 is 3 with unsicher. Divisor 2
  // with unsicher may fall through zero and turn negative, so its reciprocal gets both flags and
  // the quotient is 3 with leer and unsicher. A negative divisor with leer is the mirror case.
  const Richtung r = {rb.unsicher || (rb.negativ && rb.leer),
                      rb.leer || (rb.positiv && rb.unsicher), rb.positiv, rb.negativ};
  bool leer = false;
  bool unsicher = false;
  produktFlags(richtung(a), r, leer, unsicher);
  return TVXRationalNumber(a.getWert() / b.getWert(), a.isFehlerhaft() || b.isFehlerhaft(), leer,
                           unsicher, a.getKeinWert() && b.getKeinWert());
}

TVXRationalNumber TVXRationalNumber::abs() const {
  if (ungueltig(*this)) return UNGUELTIG;
  // Movement either way can enlarge the magnitude, so both flags lead to leer. It can shrink only
  // when the value moves towards zero: -5 with leer gives 5 with both flags, -5 with unsicher
  // gives 5 with leer only. From 0 it cannot shrink, so unsicher stays clear.
  return TVXRationalNumber(wert_.abs(), fehlerhaft_, leer_ || unsicher_,
                           (pos(wert_) && unsicher_) || (neg(wert_) && leer_), keinWert_);
}

TVXRationalNumber TVXRationalNumber::max(const TVXRationalNumber& a, const TVXRationalNumber& b) {
  if (ungueltig(a) || ungueltig(b)) return UNGUELTIG;
  const TVXRationalNumber& c = a > b ? a : b;
  // Either operand growing can raise the maximum, so leer comes from both. unsicher comes from the
  // chosen one: in max of 3 with unsicher and 5, a smaller 3 changes nothing. On a tie c is b,
  // which decides whose unsicher survives.
  return TVXRationalNumber(c.wert_, a.fehlerhaft_ || b.fehlerhaft_, a.leer_ || b.leer_, c.unsicher_,
                           a.keinWert_ && b.keinWert_);
}

TVXRationalNumber TVXRationalNumber::min(const TVXRationalNumber& a, const TVXRationalNumber& b) {
  if (ungueltig(a) || ungueltig(b)) return UNGUELTIG;
  const TVXRationalNumber& c = a < b ? a : b;
  // The mirror of max: either operand shrinking can lower the minimum, while leer counts only from
  // the chosen one.
  return TVXRationalNumber(c.wert_, a.fehlerhaft_ || b.fehlerhaft_, c.leer_,
                           a.unsicher_ || b.unsicher_, a.keinWert_ && b.keinWert_);
}

TVXRationalNumber TVXRationalNumber::runde(int kommastellen, int rundungsart) const {
  if (ungueltig(*this)) return UNGUELTIG;
  // keinWert is cleared even for LEER, which becomes a 0 with payload that is still leer and
  // unsicher.
  return TVXRationalNumber(wert_.runde(kommastellen, rundungsart), fehlerhaft_, leer_, unsicher_,
                           false);
}

int TVXRationalNumber::ganzzahl() const {
  const std::int64_t n = wert_.ganzzahl();
  // The check runs on the 64-bit value before the cast, which would otherwise silently yield a
  // different number.
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
    throw std::out_of_range("Der ganzzahlige Anteil von " + wert_.alsBruchText() +
                            " passt nicht in 32 Bit.");
  }
  return static_cast<int>(n);
}

bool operator==(const TVXRationalNumber& a, const TVXRationalNumber& b) {
  return a.getWert() == b.getWert();
}
bool operator!=(const TVXRationalNumber& a, const TVXRationalNumber& b) {
  // Not replaceable by !(a == b): with an invalid operand both == and != are false.
  return a.getWert() != b.getWert();
}
bool operator<(const TVXRationalNumber& a, const TVXRationalNumber& b) {
  return a.getWert() < b.getWert();
}
bool operator<=(const TVXRationalNumber& a, const TVXRationalNumber& b) {
  return a.getWert() <= b.getWert();
}
bool operator>(const TVXRationalNumber& a, const TVXRationalNumber& b) {
  return a.getWert() > b.getWert();
}
bool operator>=(const TVXRationalNumber& a, const TVXRationalNumber& b) {
  return a.getWert() >= b.getWert();
}

}  // namespace zelvarrules_52_0
