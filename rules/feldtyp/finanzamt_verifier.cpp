/*
 * Checks federal tax office numbers and Land abbreviations by asking the host's definition data
 * whether they are known. Without such data both checks accept any value, even a malformed one.
 */
#include "rules/feldtyp/finanzamt_verifier.h"

#include "rules/core/pattern.h"
#include "rules/core/string_utils.h"
#include "rules/fehler/feldtyp_vordefiniert_fehler_ids.h"
#include "rules/feldtyp/defdaten_steuernummer.h"

namespace zelvarrules_52_0 {

namespace {
using Ids = IFeldtypVordefiniertFehlerIds;
}  // namespace

const BundesfinanzamtsnummerVerifier& BundesfinanzamtsnummerVerifier::instanz() {
  static const BundesfinanzamtsnummerVerifier verifier;
  return verifier;
}

int BundesfinanzamtsnummerVerifier::pruefe(const std::string& wert,
                                           const IDefdatenSteuernummer* defdaten) const {
  static const Pattern kMuster("[0-9]{4}");
  // Has to come first: it prevents the null dereference below and also skips the form check.
  if (defdaten == nullptr) return Ids::kGueltig;
  PatternMatcher m(wert, kMuster);
  // Tested before toInt, so a malformed value gets its own error id and is never converted to a
  // number.
  if (!m.matches()) return Ids::kBufaNrFormal;
  return defdaten->istBufaNrBekannt(toInt(wert)) ? Ids::kGueltig : Ids::kBufaNrUnbekannt;
}

const LaenderkuerzelVerifier& LaenderkuerzelVerifier::instanz() {
  static const LaenderkuerzelVerifier verifier;
  return verifier;
}

int LaenderkuerzelVerifier::pruefe(const std::string& wert,
                                   const IDefdatenSteuernummer* defdaten) const {
  if (defdaten == nullptr) return Ids::kGueltig;
  return defdaten->istLaenderkuerzelBekannt(wert) ? Ids::kGueltig : Ids::kLaenderkuerzelUnbekannt;
}

}  // namespace zelvarrules_52_0
