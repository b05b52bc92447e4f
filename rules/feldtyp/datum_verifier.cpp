/*
 * Both checks first match the value against a fixed-width pattern and then test the numbers it
 * holds. The pattern guarantees digits at known positions, so the substr and toInt calls after it
 * need no checks of their own. A wrong form and an impossible date give the same code.
 */
#include "rules/feldtyp/datum_verifier.h"

#include "rules/core/pattern.h"
#include "rules/core/string_utils.h"
#include "rules/fehler/feldtyp_vordefiniert_fehler_ids.h"

namespace zelvarrules_52_0 {

namespace {

using Ids = IFeldtypVordefiniertFehlerIds;

bool istMonat(int monat) { return monat >= 1 && monat <= 12; }

}  // namespace

const DatumMMJJVerifier& DatumMMJJVerifier::instanz() {
  static const DatumMMJJVerifier verifier;
  return verifier;
}

int DatumMMJJVerifier::pruefe(const std::string& wert,
                              const IDefdatenSteuernummer* /*defdaten*/) const {
  // The month part also lets 00 and 13 to 19 through; istMonat refuses those afterwards.
  static const Pattern kMuster("^[0-1][0-9]\\.[0-9]{2}$");
  PatternMatcher m(wert, kMuster);
  if (!m.matches()) return Ids::kDatumKurzUngueltig;
  return istMonat(toInt(wert.substr(0, 2))) ? Ids::kGueltig : Ids::kDatumKurzUngueltig;
}

const DatumTTMMJJVerifier& DatumTTMMJJVerifier::instanz() {
  static const DatumTTMMJJVerifier verifier;
  return verifier;
}

int DatumTTMMJJVerifier::pruefe(const std::string& wert,
                                const IDefdatenSteuernummer* /*defdaten*/) const {
  static const Pattern kMuster("^[0-3][0-9]\\.[0-1][0-9]\\.[0-9]{2}$");
  PatternMatcher m(wert, kMuster);
  if (!m.matches()) return Ids::kDatumKurzUngueltig;
  const int tag = toInt(wert.substr(0, 2));
  const std::string mm = wert.substr(3, 2);
  const int monat = toInt(mm);
  const int jahr = toInt(wert.substr(6, 2));
  // mm has two digits, so the commas keep a hit from spanning two entries. April gives "04" and is
  // found, May gives "05" and is not.
  const bool dreissigTage = std::string("04,06,09,11").find(mm) != std::string::npos;
  // "29.02.23" fails because 23 % 4 is 3, while "29.02.00" passes with 0. The pattern lets days up
  // to 39 through, hence the upper limits. Months 00 and 13 to 19 are treated like months of 31
  // days until istMonat refuses them.
  const bool ungueltig =
      tag == 0 || (monat == 2 && tag >= 30) || (monat == 2 && tag == 29 && jahr % 4 != 0) ||
      (dreissigTage && tag >= 31) || (!dreissigTage && monat != 2 && tag >= 32) || !istMonat(monat);
  return ungueltig ? Ids::kDatumKurzUngueltig : Ids::kGueltig;
}

}  // namespace zelvarrules_52_0
