/*
 * Checks, converts and orders the values of yes fields and yes/no fields. The constructors store
 * the format's own texts and publish them as properties; the other methods only read them. A check
 * first works out the effective texts, where a presentation option replaces the own text unless it
 * is "null", and uses them both for the comparison and in the message. Ordering looks at the own
 * texts only, so values have to be converted back before they are compared.
 */
#include "rules/format/format_definition_ja_nein.h"

#include <algorithm>

#include "rules/core/string_utils.h"
#include "rules/fehler/fehler_schluessel.h"
#include "rules/fehler/formale_fehler_constants.h"
#include "rules/format/darstellungs_optionen.h"
#include "rules/format/format_katalog.h"

namespace zelvarrules_52_0 {

namespace {

// A std::string must not be built from a null pointer, so a missing text becomes the empty one.
std::string text(const char* t) { return t == nullptr ? std::string() : std::string(t); }

// The presentation option when it is set, else the format's own text.
std::string wirksam(const DarstellungsOptionen* optionen, bool wahr, const std::string& eigen) {
  // Each text is decided on its own: with only the yes option set, "ja" replaces yes while no
  // keeps its own text. An empty option is not the same as "null" and does replace the text.
  if (optionen == nullptr) return eigen;
  const std::string& option = wahr ? optionen->wertWahr() : optionen->wertFalsch();
  return option == "null" ? eigen : option;
}

}  // namespace

FormatDefinitionJa::FormatDefinitionJa(const FormatBeschreibungJa& b)
    : wertWahr_(text(b.wertWahr)) {
  // Only one text is accepted, so minimum and maximum coincide. They describe the own text, not a
  // presentation text.
  const int laenge = static_cast<int>(wertWahr_.size());
  setzeEigenschaft(kEigenschaftFeldtyp, std::string("Ja"));
  setzeEigenschaft(kEigenschaftWertWahr, wertWahr_);
  setzeEigenschaft(kEigenschaftMinLaenge, laenge);
  setzeEigenschaft(kEigenschaftMaxLaenge, laenge);
}

// The comparison is exact, including case: "x" is refused where "X" is required.
int FormatDefinitionJa::pruefe(const FormatPruefKontext& kontext,
                               const IMetaDataValidierung&) const {
  const std::string wahr = wirksam(kontext.getDarstellung(), true, wertWahr_);
  if (kontext.getWert() == wahr) return 0;
  return reportFormatFehler(
      fehlerschluessel::kFeldJaFalsch,
      replaceAll(katalogText(IFormaleFehlerConstants::kFeldJaFalsch), "<trueValue>", wahr),
      kontext);
}

std::string FormatDefinitionJa::konvertiere(const std::string& wert,
                                            const DarstellungsOptionen& optionen,
                                            bool zuDarstellung,
                                            const IDefdatenSteuernummer*) const {
  // The value itself is not looked at beyond this point. With a yes option set, any non-empty
  // value turns into the yes text of the target form, so "Q" becomes "ja" as well.
  if (wert.empty() || optionen.wertWahr() == "null") return wert;
  return zuDarstellung ? optionen.wertWahr() : wertWahr_;
}

int FormatDefinitionJa::vergleiche(const std::string&, const std::string&) const { return 0; }

FormatDefinitionJaNein::FormatDefinitionJaNein(const FormatBeschreibungJaNein& b)
    : wertWahr_(text(b.wertWahr)), wertFalsch_(text(b.wertFalsch)) {
  // The two texts may differ in length: "true" and "0" give a minimum of 1 and a maximum of 4.
  const int a = static_cast<int>(wertWahr_.size());
  const int f = static_cast<int>(wertFalsch_.size());
  setzeEigenschaft(kEigenschaftFeldtyp, std::string("JaNein"));
  setzeEigenschaft(kEigenschaftWertWahr, wertWahr_);
  setzeEigenschaft(kEigenschaftWertFalsch, wertFalsch_);
  setzeEigenschaft(kEigenschaftMinLaenge, std::min(a, f));
  setzeEigenschaft(kEigenschaftMaxLaenge, std::max(a, f));
}

int FormatDefinitionJaNein::pruefe(const FormatPruefKontext& kontext,
                                   const IMetaDataValidierung&) const {
  const std::string wahr = wirksam(kontext.getDarstellung(), true, wertWahr_);
  const std::string falsch = wirksam(kontext.getDarstellung(), false, wertFalsch_);
  // Once an option replaces a text, the own text is no longer accepted, unless it equals one of
  // the effective texts.
  if (kontext.getWert() == wahr || kontext.getWert() == falsch) return 0;
  const std::string mitWahr =
      replaceAll(katalogText(IFormaleFehlerConstants::kFeldJaNeinFalsch), "<trueValue>", wahr);
  return reportFormatFehler(fehlerschluessel::kFeldJaNeinFalsch,
                            replaceAll(mitWahr, "<falseValue>", falsch), kontext);
}

std::string FormatDefinitionJaNein::konvertiere(const std::string& wert,
                                                const DarstellungsOptionen& optionen,
                                                bool zuDarstellung,
                                                const IDefdatenSteuernummer*) const {
  if (wert.empty()) return wert;
  const std::string& optionWahr = optionen.wertWahr();
  const std::string& optionFalsch = optionen.wertFalsch();
  // A value that matches neither text is returned unchanged.
  std::string ergebnis = wert;
  if (zuDarstellung) {
    // Both conditions test the original value, not the result so far. With own texts "1" and "2"
    // presented as "2" and "1", the value "1" becomes "2" and is not turned back by the next line.
    if (optionWahr != "null" && wert == wertWahr_) ergebnis = optionWahr;
    if (optionFalsch != "null" && wert == wertFalsch_) ergebnis = optionFalsch;
  } else {
    // The value equals the option as a whole, so the replacement yields exactly the own text. The
    // search text cannot be empty, since empty values have already been returned.
    if (optionWahr != "null" && wert == optionWahr) {
      ergebnis = replaceAll(ergebnis, optionWahr, wertWahr_);
    }
    if (optionFalsch != "null" && wert == optionFalsch) {
      ergebnis = replaceAll(ergebnis, optionFalsch, wertFalsch_);
    }
  }
  return ergebnis;
}

// Values other than the own yes text are all equal to one another, whether they are the no text or
// something unknown.
int FormatDefinitionJaNein::vergleiche(const std::string& a, const std::string& b) const {
  const bool aWahr = a == wertWahr_;
  const bool bWahr = b == wertWahr_;
  if (aWahr && !bWahr) return -1;
  if (bWahr && !aWahr) return 1;
  return 0;
}

}  // namespace zelvarrules_52_0
