/*
 * Checks VAT ids and related numbers in two stages. Each verifier first matches the form, and
 * partly the length, with patterns compiled once, and then passes the digits or characters after
 * the prefix to a country validator from the shared registry. The stages must keep their order,
 * since cutting off the prefix relies on the form and the first failing check decides the error
 * id.
 */
#include "rules/feldtyp/ustidnr_verifier.h"

#include "rules/core/pattern.h"
#include "rules/fehler/feldtyp_vordefiniert_fehler_ids.h"
#include "rules/ustid/ustidnr_validator_registry.h"

namespace zelvarrules_52_0 {

namespace {

using Ids = IFeldtypVordefiniertFehlerIds;

bool passt(const std::string& wert, const Pattern& muster) {
  PatternMatcher m(wert, muster);
  return m.matches();
}

// A prefix without a validator counts as not accepted, so "XX123456789" ends as invalid.
bool akzeptiert(const IUstIdNrValidator* validator, const std::string& rest) {
  return validator != nullptr && validator->validate(rest);
}

const UstIdNrValidatorRegistry& registry() { return UstIdNrValidatorRegistry::getInstance(); }

}  // namespace

const UStIdNrVerifier& UStIdNrVerifier::instanz() {
  static const UStIdNrVerifier verifier;
  return verifier;
}

int UStIdNrVerifier::pruefe(const std::string& wert,
                            const IDefdatenSteuernummer* /*defdaten*/) const {
  static const Pattern kMitSonderzeichen("[A-Z]{2}[a-zA-Z0-9\\+\\*]*");
  static const Pattern kOhneSonderzeichen("[A-Z]{2}[a-zA-Z0-9]*");
  // Guarantees at least two characters, without which substr(2) could throw. "DE" alone passes
  // here and fails on its length.
  if (!passt(wert, kMitSonderzeichen)) return Ids::kUstIdNrFormal;
  const std::string prefix = wert.substr(0, 2);
  const std::string rest = wert.substr(2);
  if (prefix == "DE") {
    if (rest.size() != 9) return Ids::kUstIdNrDeutschLaenge;
  } else if (rest.size() <= 4) {
    // Other prefixes need 5 to 12 characters after the prefix.
    return Ids::kUstIdNrZuKurz;
  } else if (rest.size() >= 13) {
    return Ids::kUstIdNrZuLang;
  }
  // "+" and "*" occur only in Dutch VAT ids.
  if (prefix != "NL" && !passt(wert, kOhneSonderzeichen)) return Ids::kUstIdNrUngueltig;
  return akzeptiert(registry().getValidator(prefix), rest) ? Ids::kGueltig : Ids::kUstIdNrUngueltig;
}

const DeutscheUStIdNrVerifier& DeutscheUStIdNrVerifier::instanz() {
  static const DeutscheUStIdNrVerifier verifier;
  return verifier;
}

int DeutscheUStIdNrVerifier::pruefe(const std::string& wert,
                                    const IDefdatenSteuernummer* /*defdaten*/) const {
  static const Pattern kMuster("[1-9]{1}[0-9]{8}");
  // Comes before the pattern, which would otherwise report a wrong length as a form error. The
  // size counts bytes.
  if (wert.size() != 9) return Ids::kDeutscheUStIdNrLaenge;
  if (!passt(wert, kMuster)) return Ids::kDeutscheUStIdNrFormat;
  return akzeptiert(registry().getValidator("DE"), wert) ? Ids::kGueltig
                                                         : Ids::kDeutscheUStIdNrUngueltig;
}

const WIdNrVerifier& WIdNrVerifier::instanz() {
  static const WIdNrVerifier verifier;
  return verifier;
}

int WIdNrVerifier::pruefe(const std::string& wert,
                          const IDefdatenSteuernummer* /*defdaten*/) const {
  static const Pattern kMuster("DE[0-9]{9}");
  if (!passt(wert, kMuster)) return Ids::kWIdNrFormal;
  // Unlike the "DE" validator used above, this one accepts a leading zero, as in DE012345679.
  return akzeptiert(registry().getDeutschlandValidatorMitNull(), wert.substr(2))
             ? Ids::kGueltig
             : Ids::kWIdNrUngueltig;
}

const WIdNrUVerifier& WIdNrUVerifier::instanz() {
  static const WIdNrUVerifier verifier;
  return verifier;
}

int WIdNrUVerifier::pruefe(const std::string& wert,
                           const IDefdatenSteuernummer* /*defdaten*/) const {
  // The alternatives place the first non-zero digit at each of the five positions, which admits
  // 00001 to 99999 and excludes 00000.
  static const Pattern kMuster(
      "(DE[0-9]{9})-(0000[1-9]|000[1-9][0-9]|00[1-9][0-9]{2}|0[1-9][0-9]{3}|[1-9][0-9]{4})");
  PatternMatcher m(wert, kMuster);
  if (!m.matches()) return Ids::kWIdNrUFormal;
  // Group 1 still holds "DE"; the validator gets the nine digits after it.
  return akzeptiert(registry().getDeutschlandValidatorMitNull(), m.group(1).substr(2))
             ? Ids::kGueltig
             : Ids::kWIdNrUUngueltig;
}

}  // namespace zelvarrules_52_0
