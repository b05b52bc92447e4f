/*
 * Defines the property keys of the formats and turns a failed check into a finding.
 * reportFormatFehler fills the field path into the text and hands it to addFormatFehler, which
 * writes to the result sink and yields the code that a check returns. The placeholder functions
 * work on text alone and report nothing.
 */
#include "rules/format/format_definition.h"

#include "rules/core/runtime_interfaces.h"
#include "rules/core/string_utils.h"

namespace zelvarrules_52_0 {

// A const at namespace scope is local to its source file unless declared extern before, so these
// definitions need the header's declarations to be visible elsewhere.
const std::string kEigenschaftFeldtyp = "Feldtyp";
const std::string kEigenschaftMinLaenge = "MinLaenge";
const std::string kEigenschaftMaxLaenge = "MaxLaenge";
const std::string kEigenschaftNachkommastellen = "Nachkommastellen";
const std::string kEigenschaftFormat = "Format";
const std::string kEigenschaftWertWahr = "WertWahr";
const std::string kEigenschaftWertFalsch = "WertFalsch";
const std::string kEigenschaftFehlertext = "Fehlertext";
const std::string kEigenschaftEnumerationWerte = "EnumerationWerte";
const std::string kEigenschaftEnumerationOberflaechenwerte = "EnumerationOberflaechenwerte";
const std::string kEigenschaftEnumerationCategoryValues = "EnumerationCategoryValues";
const std::string kEigenschaftSValue = "SValue";

namespace {

std::string pfadVon(const IDaten* daten, const IIdentifier* identifier) {
  return daten == nullptr ? std::string() : daten->getPfad(identifier);
}

}  // namespace

int addFormatFehler(IErgebnis* ergebnis, const std::string& fehlerSchluessel,
                    const IIdentifier* identifier, const std::string& text,
                    bool meldungUnterdrueckt) {
  // Suppression or a missing sink or identifier drops the message but not the return code, so the
  // caller still sees the value as invalid.
  if (!meldungUnterdrueckt && ergebnis != nullptr && identifier != nullptr) {
    ergebnis->addFehler("formalePruefung", fehlerSchluessel, *identifier, text);
  }
  return fehlerSchluessel == "testIDNummer" ? 2 : 1;
}

int reportFormatFehler(const std::string& fehlerSchluessel, const std::string& text,
                       const FormatPruefKontext& kontext) {
  const std::string gefuellt = fillFieldName(text, kontext.getDaten(), kontext.getIdentifier());
  return addFormatFehler(kontext.getErgebnis(), fehlerSchluessel, kontext.getIdentifier(), gefuellt,
                         kontext.isMeldungUnterdrueckt());
}

std::string fillFieldName(const std::string& text, const IDaten* daten,
                          const IIdentifier* identifier) {
  if (text.find("<fieldName>") == std::string::npos) return text;
  return replaceAll(text, "<fieldName>", pfadVon(daten, identifier));
}

std::string fillFieldPlaceholders(const std::string& text, const IDaten* daten,
                                  const IIdentifier* identifier, const std::string& wert) {
  // With path A/B and value 7, "$Feld$ = $Feld.Wert$" becomes "$A/B$ = 7". The value goes in
  // first, so a "$Feld$" inside it is replaced by the second pass too. Without data the path is
  // empty and "$$" remains.
  const std::string mitWert = replaceAll(text, "$Feld.Wert$", wert);
  return replaceAll(mitWert, "$Feld$", "$" + pfadVon(daten, identifier) + "$");
}

std::string fillFieldPlaceholders(const std::string& text, const FormatPruefKontext& kontext) {
  return fillFieldPlaceholders(text, kontext.getDaten(), kontext.getIdentifier(),
                               kontext.getWert());
}

}  // namespace zelvarrules_52_0
