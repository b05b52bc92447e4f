/*
 * Resolves the stored type name anew on each call: the check goes to the registered verifier, and
 * the id it reports is wrapped as a result.
 */
#include "rules/feldtyp/vordefinierter_feldtyp.h"

#include <stdexcept>
#include <utility>

#include "rules/fehler/fehler_schluessel.h"
#include "rules/fehler/feldtyp_vordefiniert_fehler_ids.h"
#include "rules/feldtyp/feldtyp_registry.h"

namespace zelvarrules_52_0 {

VordefinierterFeldtyp::VordefinierterFeldtyp(std::string typName) : typName_(std::move(typName)) {}

PruefErgebnis VordefinierterFeldtyp::pruefe(const std::string& wert,
                                            const IDefdatenSteuernummer* defdaten) const {
  return PruefErgebnis::fromFehlerId(getFeldtypVerifier(typName_).pruefe(wert, defdaten));
}

const std::string& VordefinierterFeldtyp::getErrorKey(int32_t fehlerId) const {
  // Static, because the method returns a reference that has to outlive the call.
  static const std::string kTestIdNummer = fehlerschluessel::kTestIDNummer;
  // Tested before the lookup, so this id also gets its key for a type name that has none.
  if (fehlerId == IFeldtypVordefiniertFehlerIds::kIdNrTestnummer) return kTestIdNummer;
  const std::string* schluessel = findeFeldtypFehlerSchluessel(typName_);
  if (schluessel == nullptr) throw std::runtime_error("FeldtypName nicht unterstuetzt!");
  return *schluessel;
}

}  // namespace zelvarrules_52_0
