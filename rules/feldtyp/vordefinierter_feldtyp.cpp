#include "rules/feldtyp/vordefinierter_feldtyp.h"

#include <stdexcept>
#include <utility>

#include "rules/core/string_utils.h"
#include "rules/fehler/fehler_schluessel.h"
#include "rules/fehler/feldtyp_vordefiniert_fehler_ids.h"
#include "rules/feldtyp/feldtyp_registry.h"
#include "rules/format/darstellungs_optionen.h"
#include "rules/format/format_definition.h"

namespace zelvarrules_52_0 {

VordefinierterFeldtyp::VordefinierterFeldtyp(std::string typName) : typName_(std::move(typName)) {}

PruefErgebnis VordefinierterFeldtyp::pruefe(const std::string& wert,
                                            const IDefdatenSteuernummer* defdaten) const {
  return PruefErgebnis::fromFehlerId(getFeldtypVerifier(typName_).pruefe(wert, defdaten));
}

namespace {

// The types whose values have a display form that differs from the stored one.
bool istSteuernummerTyp(const std::string& typName) {
  return typName == feldtypname::kSteuernummer || typName == feldtypname::kBundessteuernummer ||
         typName == feldtypname::kEinheitswertAktenzeichen;
}

}  // namespace

PruefErgebnis VordefinierterFeldtyp::pruefeKontext(const FormatPruefKontext& kontext) const {
  const IDefdatenSteuernummer* defdaten = kontext.getDefdaten();
  const IFeldtypVordefiniert& verifier = getFeldtypVerifier(typName_);
  FormatPruefKontext kopie = kontext;
  if (istSteuernummerTyp(typName_) && kontext.getDarstellung() != nullptr &&
      kontext.getDarstellung()->konvertiereSteuernummer()) {
    const KonvertierErgebnis intern =
        verifier.konvertiereVonOberflaeche(kontext.getWert(), defdaten);
    if (!isNullOrEmpty(intern.meldung)) {
      // Reported under the type's own key (any id but the test-number id gives it).
      const std::string& typSchluessel = getErrorKey(IFeldtypVordefiniertFehlerIds::kGueltig);
      return PruefErgebnis::fromCode(reportFormatFehler(typSchluessel, intern.meldung, kontext));
    }
    kopie.setWert(intern.wert);
  }
  return PruefErgebnis::fromFehlerId(verifier.pruefe(kopie.getWert(), defdaten));
}

KonvertierErgebnis VordefinierterFeldtyp::konvertiere(const std::string& wert,
                                                      const DarstellungsOptionen& optionen,
                                                      bool zuOberflaeche,
                                                      const IDefdatenSteuernummer* defdaten) const {
  if (wert.empty()) return {wert, "Wert mit der Laenge 0 wird nicht konvertiert."};
  if (!istSteuernummerTyp(typName_) || !optionen.konvertiereSteuernummer()) return {wert, ""};
  const IFeldtypVordefiniert& verifier = getFeldtypVerifier(typName_);
  return zuOberflaeche ? verifier.konvertiereZuOberflaeche(wert, defdaten)
                       : verifier.konvertiereVonOberflaeche(wert, defdaten);
}

const std::string& VordefinierterFeldtyp::getErrorKey(int32_t fehlerId) const {
  static const std::string kTestIdNummer = fehlerschluessel::kTestIDNummer;
  if (fehlerId == IFeldtypVordefiniertFehlerIds::kIdNrTestnummer) return kTestIdNummer;
  const std::string* schluessel = findeFeldtypFehlerSchluessel(typName_);
  if (schluessel == nullptr) throw std::runtime_error("FeldtypName nicht unterstuetzt!");
  return *schluessel;
}

}  // namespace zelvarrules_52_0
