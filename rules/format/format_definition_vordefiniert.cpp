/*
 * Checks, converts and compares values of a predefined type by handing them to the verifier object
 * held in feldtyp_. In pruefe the verifier runs first; a nonzero error id is mapped to a key, then
 * to a catalogue text, and reported, while an accepted e-mail address goes on to the length check.
 * pruefeWert takes the same verdict without a context and therefore reports nothing.
 */
#include "rules/format/format_definition_vordefiniert.h"

#include <stdexcept>

#include "rules/core/string_utils.h"
#include "rules/fehler/default_fehler_lookup.h"
#include "rules/feldtyp/feldtyp_registry.h"
#include "rules/format/format_katalog.h"
#include "rules/format/text_pruefung.h"
#include "rules/format/utf8_text.h"

namespace zelvarrules_52_0 {

// A null type name becomes an empty one, since a std::string must not be built from a null
// pointer.
FormatDefinitionVordefiniert::FormatDefinitionVordefiniert(
    const FormatBeschreibungVordefiniert& beschreibung)
    : FormatDefinitionVordefiniert(
          beschreibung.minLaenge, beschreibung.maxLaenge,
          beschreibung.typName == nullptr ? std::string() : std::string(beschreibung.typName)) {}

FormatDefinitionVordefiniert::FormatDefinitionVordefiniert(int minLaenge, int maxLaenge,
                                                           const std::string& typName)
    : minLaenge_(minLaenge), maxLaenge_(maxLaenge), typName_(typName), feldtyp_(typName) {
  setzeEigenschaft(kEigenschaftFeldtyp, typName_);
  setzeEigenschaft(kEigenschaftMinLaenge, minLaenge_);
  setzeEigenschaft(kEigenschaftMaxLaenge, maxLaenge_);
}

const std::string& FormatDefinitionVordefiniert::fehlerSchluessel(int32_t fehlerId) const {
  const std::string& schluessel = feldtyp_.getErrorKey(fehlerId);
  // An id without a key cannot be reported, so it raises an exception naming the type instead of
  // passing as accepted.
  if (isNullOrEmpty(schluessel)) {
    throw std::runtime_error(
        replaceAll("Der vordefinierte Feldtyp '%s' wird nicht unterstuetzt.", "%s", typName_));
  }
  return schluessel;
}

int FormatDefinitionVordefiniert::pruefe(const FormatPruefKontext& kontext,
                                         const IMetaDataValidierung&) const {
  const PruefErgebnis ergebnis = feldtyp_.pruefeKontext(kontext);
  // A result without an error id is final: its code is returned as it stands, with no further
  // finding and no length check.
  if (!ergebnis.hatFehlerId()) return ergebnis.getCode();
  const int32_t fehlerId = ergebnis.getFehlerId();
  if (fehlerId != 0) {
    const std::string& schluessel = fehlerSchluessel(fehlerId);
    return reportFormatFehler(schluessel, formatFehlerLookup().getFehlertext(schluessel, fehlerId),
                              kontext);
  }
  if (typName_ == feldtypname::kEMail) {
    return pruefeTextLaenge(utf8Length(kontext.getWert()), minLaenge_, maxLaenge_, kontext);
  }
  return 0;
}

int FormatDefinitionVordefiniert::pruefeWert(const std::string& wert,
                                             const IDefdatenSteuernummer* defdaten) const {
  const PruefErgebnis ergebnis = feldtyp_.pruefe(wert, defdaten);
  if (ergebnis.getFehlerId() == 0) return 0;
  // Called for its exception alone; the key is not needed here.
  fehlerSchluessel(ergebnis.getFehlerId());
  return 1;
}

std::string FormatDefinitionVordefiniert::konvertiere(const std::string& wert,
                                                      const DarstellungsOptionen& optionen,
                                                      bool zuDarstellung,
                                                      const IDefdatenSteuernummer* defdaten) const {
  // Passes on the converted value and drops the message that accompanies it.
  return feldtyp_.konvertiere(wert, optionen, zuDarstellung, defdaten).wert;
}

int FormatDefinitionVordefiniert::vergleiche(const std::string& a, const std::string& b) const {
  return vergleicheOhneGrossKlein(a, b);
}

}  // namespace zelvarrules_52_0
