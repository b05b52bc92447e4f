#include "rules/format/datums_optionen.h"

#include "rules/core/string_utils.h"
#include "rules/format/darstellungs_information.h"
#include "rules/format/ungueltige_darstellungs_information_exception.h"

namespace zelvarrules_52_0 {

namespace {

const char* const kReihenfolgen[] = {"JMT", "JTM", "MTJ", "MJT", "TMJ", "TJM"};

bool istReihenfolge(const std::string& text) {
  for (const char* r : kReihenfolgen) {
    if (text == r) return true;
  }
  return false;
}

// Presentation letter (J year, M month, T day) to pattern letter; the order has been
// validated before, so every letter is one of the three.
char musterBuchstabe(char buchstabe) {
  switch (buchstabe) {
    case 'J':
      return 'y';
    case 'T':
      return 'd';
    default:
      return 'M';
  }
}

bool gegeben(const std::string& text) { return text != "null"; }

}  // namespace

DatumsOptionen::DatumsOptionen(const DarstellungsInformation& information, int vzJahr)
    : datumTrenner_(information.get("DatumTrenner")),
      datumBereichTrenner_(information.get("DatumBereichTrenner")),
      nullenOptional_(false),
      vzJahr_(vzJahr) {
  const std::string reihenfolge = information.get("DatumReihenfolge");
  if (gegeben(reihenfolge)) {
    if (!istReihenfolge(reihenfolge)) {
      throw UngueltigeDarstellungsInformationException("Ungueltige Reihenfolge '" + reihenfolge +
                                                       "' fuer Datumsbestandteile.");
    }
    for (char c : reihenfolge) reihenfolge_.push_back(musterBuchstabe(c));
  }
  const std::string nullenOptional = information.get("DatumNullenOptional");
  nullenOptional_ = nullenOptional == "j";
  pruefe(nullenOptional);
}

void DatumsOptionen::pruefe(const std::string& nullenOptionalText) const {
  if (nullenOptionalText != "null" && nullenOptionalText != "j" && nullenOptionalText != "n") {
    throw UngueltigeDarstellungsInformationException(
        "Schluessel 'DatumNullenOptional' hat unzulaessigen Wert '" + nullenOptionalText + "'");
  }
  if (gegeben(datumTrenner_)) {
    if (datumTrenner_ == " ") {
      throw UngueltigeDarstellungsInformationException(
          "Datumstrenner darf nicht das Leerzeichen sein");
    }
    if (datumTrenner_.size() > 1) {
      throw UngueltigeDarstellungsInformationException(
          "Datumstrenner darf nur ein Zeichen umfassen ('" + datumTrenner_ + "')");
    }
  }
  if (gegeben(datumBereichTrenner_) && datumBereichTrenner_.size() != 1) {
    throw UngueltigeDarstellungsInformationException(
        "DatumsBereichtrenner darf nur ein Zeichen umfassen");
  }
  const int anzahlGegeben = (gegeben(datumTrenner_) ? 1 : 0) +
                            (gegeben(datumBereichTrenner_) ? 1 : 0) +
                            (reihenfolge_.empty() ? 0 : 1);
  if (anzahlGegeben != 0 && anzahlGegeben != 3) {
    throw UngueltigeDarstellungsInformationException(
        "Wenn fuer einen der Schluessel 'DatumTrenner', 'DatumBereichTrenner' "
        "oder 'DatumReihenfolge' ein Wert spezifiziert wird, muss fuer die anderen Schluessel "
        "auch ein Wert spezifiziert werden.");
  }
  if (nullenOptional_ && isNullOrEmpty(datumTrenner_)) {
    throw UngueltigeDarstellungsInformationException(
        "DatumNullenOptional gewaehlt, aber keinen DatumTrenner spezifiziert.");
  }
  if (gegeben(datumTrenner_) && datumTrenner_ == datumBereichTrenner_) {
    throw UngueltigeDarstellungsInformationException(
        "DatumTrenner und DatumBereichTrenner muessen verschieden sein.");
  }
}

std::string DatumsOptionen::darstellungsMuster(const std::string& internesMuster) const {
  if (internesMuster.find("HH") != std::string::npos ||
      (reihenfolge_.empty() && !nullenOptional_)) {
    return internesMuster;
  }
  if (reihenfolge_.empty()) {
    return replaceAll(replaceAll(internesMuster, "dd", "d"), "MM", "M");
  }
  std::vector<std::string> teile;
  for (char buchstabe : reihenfolge_) {
    if (internesMuster.find(buchstabe) == std::string::npos) continue;
    switch (buchstabe) {
      case 'y':
        teile.push_back("yyyy");
        break;
      case 'M':
        teile.push_back(nullenOptional_ ? "M" : "MM");
        break;
      default:
        teile.push_back(nullenOptional_ ? "d" : "dd");
        break;
    }
  }
  return join(teile, datumTrenner_);
}

}  // namespace zelvarrules_52_0
