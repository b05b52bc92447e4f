/*
 * Computes a check digit from the first twelve digits and compares it with the thirteenth. The
 * procedure name selects a branch, and the length guard at the entry protects the unchecked
 * indexing in the helpers. Characters are assumed to be digits; callers ensure that beforehand.
 */
#include "rules/feldtyp/pruefziffernverfahren.h"

#include <stdexcept>

namespace zelvarrules_52_0 {

namespace {

constexpr std::size_t kStellen = 12;

int ziffer(const std::string& wert, std::size_t i) { return wert[i] - '0'; }

int gewichteteSumme(const std::string& wert, const std::vector<int>& faktoren) {
  int summe = 0;
  for (std::size_t i = 0; i < kStellen; ++i) summe += ziffer(wert, i) * faktoren[i];
  return summe;
}

// A sum of 28 gives 2; a sum of 30 gives 0, since 10 is no digit.
int komplementMod10(int summe) { return summe % 10 == 0 ? 0 : 10 - summe % 10; }

int quersummeBisEinstellig(int t) {
  while (t > 9) {
    int summe = 0;
    for (; t > 0; t /= 10) summe += t % 10;
    t = summe;
  }
  return t;
}

int summeZweierVerfahren(const std::string& wert, const std::vector<int>& faktoren,
                         const std::vector<int>& summanden) {
  // The definition walks the summand list; a list longer than the twelve factors (and the
  // twelve digits before the check digit) stops after the twelfth position.
  const std::size_t stellen = summanden.size() < kStellen ? summanden.size() : kStellen;
  int summe = 0;
  for (std::size_t i = 0; i < stellen; ++i) {
    // Digit 8, summand 1 and factor 8 give 9 * 8 = 72, reduced to 9.
    const int zahl = ziffer(wert, i) + summanden[i];
    if (zahl < 0) throw std::domain_error("Parameter ist negativ.");
    const int t = (zahl % 10) * faktoren[i];
    if (t < 0) throw std::domain_error("Parameter ist negativ.");
    summe += quersummeBisEinstellig(t);
  }
  return summe;
}

}  // namespace

bool istPruefzifferGueltig(const std::string& verfahren, const std::string& wert,
                           const std::vector<int>& faktoren, const std::vector<int>& summanden) {
  if (wert.size() <= kStellen || faktoren.size() < kStellen) return false;
  const int pruefziffer = ziffer(wert, kStellen);
  if (verfahren == "11er-Verfahren") {
    const int rest = gewichteteSumme(wert, faktoren) % 11;
    // A remainder of 1 asks for 10, which no digit equals, so such a number is refused whatever
    // its last digit.
    return pruefziffer == (rest == 0 ? 0 : 11 - rest);
  }
  if (verfahren == "11er-Verfahren-NRW") {
    return pruefziffer == gewichteteSumme(wert, faktoren) % 11;
  }
  if (verfahren == "modifiziertes 11er-Verfahren") {
    int summe = 0;
    for (std::size_t i = 0; i < kStellen; ++i) {
      int t = ziffer(wert, i) * faktoren[i];
      // 16 becomes 7, like its digit sum, but 48 becomes 9 and not 12.
      if (t >= 10) t = t % 10 + 1;
      summe += t;
    }
    return pruefziffer == komplementMod10(summe);
  }
  if (verfahren == "2er-Verfahren") {
    return pruefziffer == komplementMod10(summeZweierVerfahren(wert, faktoren, summanden));
  }
  return false;
}

}  // namespace zelvarrules_52_0
