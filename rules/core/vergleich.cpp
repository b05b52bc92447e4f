/*
 * Evaluates one comparison from an operator code and two operands. Each public comparison first
 * turns away unusable operands with a false result and only then looks at the code, so an unknown
 * code raises an error only for usable operands. For numbers, a true result is then rated by the
 * operands' flags through bewerte, while a false one stays FALSCH whatever the flags say.
 */
#include "rules/core/vergleich.h"

#include <stdexcept>

namespace zelvarrules_52_0 {

namespace {

std::string unbekannterOperator(int op) {
  return "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <" + std::to_string(op) + ">";
}

// Relies on the tolerance codes 8 to 11 being contiguous.
bool istToleranz(int op) { return op >= TOLERANZ_10 && op <= TOLERANZ_1; }

// The default stands for TOLERANZ_1, so callers must have checked the code with istToleranz first.
int toleranz(int op) {
  switch (op) {
    case TOLERANZ_10:
      return 10;
    case TOLERANZ_5:
      return 5;
    case TOLERANZ_2:
      return 2;
    default:
      return 1;
  }
}

ValidType bewerte(bool wahr, bool zweifel) {
  if (!wahr) return FALSCH;
  return zweifel ? UNBEKANNT : WAHR;
}

}  // namespace

// Presumes that a and b differ. The doubt is whether the two could still meet: the smaller side
// may grow (getLeer) or the larger may shrink (getUnsicher). With a = 3 flagged leer and b = 5 the
// result is UNBEKANNT; with a = 3 flagged unsicher it is WAHR, as shrinking only widens the gap.
ValidType bewerteUngleich(const TVXRationalNumber& a, const TVXRationalNumber& b) {
  if (a.getWert() < b.getWert()) return bewerte(true, a.getLeer() || b.getUnsicher());
  return bewerte(true, a.getUnsicher() || b.getLeer());
}

ValidType vergleicheZahl(int op, const TVXRationalNumber& a, const TVXRationalNumber& b) {
  if (a.getWert().isWertUngueltig() || b.getWert().isWertUngueltig() || a.isFehlerhaft() ||
      b.isFehlerhaft()) {
    return FALSCH;
  }
  // a > b may be false in truth when a may be smaller or b larger, and so on.
  const bool zweifelGroesser = a.getUnsicher() || b.getLeer();
  const bool zweifelKleiner = a.getLeer() || b.getUnsicher();
  switch (op) {
    case GROESSER:
      return bewerte(a > b, zweifelGroesser);
    case GROESSER_GLEICH:
      return bewerte(a >= b, zweifelGroesser);
    case KLEINER:
      return bewerte(a < b, zweifelKleiner);
    case KLEINER_GLEICH:
      return bewerte(a <= b, zweifelKleiner);
    case GLEICH:
      return bewerte(a == b, zweifelGroesser || zweifelKleiner);
    case UNGLEICH:
      return a != b ? bewerteUngleich(a, b) : FALSCH;
    default:
      break;
  }
  if (istToleranz(op)) {
    const TVXRationalNumber d = (a - b).abs();
    // The bound itself still counts as within tolerance: under TOLERANZ_5, 100 and 105 give
    // FALSCH, 100 and 105,01 go on to the rating. A difference that overflows is invalid, compares
    // as not greater and so gives FALSCH.
    return d.getWert() > toleranz(op) ? bewerteUngleich(a, b) : FALSCH;
  }
  throw std::runtime_error(unbekannterOperator(op));
}

bool vergleicheDatum(int op, const boost::posix_time::ptime& t1,
                     const boost::posix_time::ptime& t2) {
  // This holds for UNGLEICH too, so a missing date differs from nothing.
  if (t1.is_not_a_date_time() || t2.is_not_a_date_time()) return false;
  // Boost orders posix times by their tick counts, infinities included.
  switch (op) {
    case GROESSER:
      return t1 > t2;
    case UNGLEICH:
      return t1 != t2;
    case KLEINER:
      return t1 < t2;
    case GLEICH:
      return t1 == t2;
    case GROESSER_GLEICH:
      return t1 >= t2;
    case KLEINER_GLEICH:
      return t1 <= t2;
    default:
      throw std::runtime_error(unbekannterOperator(op) + "\n");
  }
}

bool vergleicheText(int op, const std::string& s1, const std::string& s2) {
  if (s1.empty() || s2.empty()) return false;
  switch (op) {
    case GLEICH:
      return s1 == s2;
    case UNGLEICH:
      return s1 != s2;
    case GROESSER:
    case KLEINER:
    case GROESSER_GLEICH:
    case KLEINER_GLEICH:
      throw std::runtime_error(
          "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und "
          "'!=' erlaubt.");
    default:
      // Separates a known tolerance code used on texts from a code that does not exist, so that
      // the message names the actual mistake.
      if (istToleranz(op)) {
        throw std::runtime_error(
            "Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit Stringparametern");
      }
      throw std::runtime_error(unbekannterOperator(op) + "\n");
  }
}

}  // namespace zelvarrules_52_0
