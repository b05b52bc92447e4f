#include "rules/feldtyp/idnr_verifier.h"

#include "rules/core/pattern.h"
#include "rules/fehler/feldtyp_vordefiniert_fehler_ids.h"
#include "rules/ustid/ustidnr_validator.h"

namespace zelvarrules_52_0 {

namespace {

using Ids = IFeldtypVordefiniertFehlerIds;

// Among the first ten digits exactly one digit occurs twice or three times, no digit more
// often, and the repeated digit never stands three times in a row.
bool ziffernhaeufigkeitOk(const std::string& zehn) {
  int anzahl[10] = {};
  for (char c : zehn) ++anzahl[c - '0'];
  int wiederholt = -1;
  for (int ziffer = 0; ziffer <= 9; ++ziffer) {
    if (anzahl[ziffer] > 3) return false;
    if (anzahl[ziffer] > 1) {
      if (wiederholt >= 0) return false;
      wiederholt = ziffer;
    }
  }
  if (wiederholt < 0) return false;
  const std::string dreimal(3, static_cast<char>('0' + wiederholt));
  return zehn.find(dreimal) == std::string::npos;
}

}  // namespace

const IdNrVerifier& IdNrVerifier::instanz() {
  static const IdNrVerifier verifier;
  return verifier;
}

int IdNrVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer* /*defdaten*/) const {
  static const Pattern kMuster("[0-9]{11}");
  if (wert.size() != 11) return Ids::kIdNrLaenge;
  PatternMatcher m(wert, kMuster);
  if (!m.matches()) return Ids::kIdNrZeichen;
  if (!ziffernhaeufigkeitOk(wert.substr(0, 10))) return Ids::kIdNrZiffernhaeufigkeit;
  const std::vector<int> ziffern = UstIdNrValidatorBase::toZiffern(wert);
  if (UstIdNrValidatorBase::iso7064Mod1110(ziffern, 10) != ziffern[10]) {
    return Ids::kIdNrPruefziffer;
  }
  return wert[0] == '0' ? Ids::kIdNrTestnummer : Ids::kGueltig;
}

}  // namespace zelvarrules_52_0
