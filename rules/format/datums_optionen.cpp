/*
 * Turns the date options of a presentation into checked settings and uses them to rewrite dates
 * and ranges between internal and presentation form. The constructor fills the members and then
 * runs pruefe, so the other methods rely on its rules, above all that order, date separator and
 * range separator come together or not at all. Conversions derive the presentation pattern with
 * darstellungsMuster and pass through konvertiere, which reads with one pattern and writes with
 * the other. Ranges are split first and each half is converted with its own year.
 */
#include "rules/format/datums_optionen.h"

#include "rules/core/string_utils.h"
#include "rules/format/darstellungs_information.h"
#include "rules/format/datum_bereich.h"
#include "rules/format/datum_muster.h"
#include "rules/format/datum_parser.h"
#include "rules/format/ungueltige_darstellungs_information_exception.h"

namespace zelvarrules_52_0 {

namespace {

// All six orders of J, M and T, so an accepted order names each component once and reihenfolge_
// holds either no or three entries.
const char* const kReihenfolgen[] = {"JMT", "JTM", "MTJ", "MJT", "TMJ", "TJM"};

bool istReihenfolge(const std::string& text) {
  for (const char* r : kReihenfolgen) {
    if (text == r) return true;
  }
  return false;
}

// The text "null" marks an absent option; an empty text counts as given.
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
    for (char c : reihenfolge) reihenfolge_.push_back(DatumsBestandteil::ausBuchstabe(c));
  }
  const std::string nullenOptional = information.get("DatumNullenOptional");
  nullenOptional_ = nullenOptional == "j";
  // Runs last because it reads reihenfolge_ and nullenOptional_. The raw text goes along since the
  // flag is false for "n", "null" and invalid texts alike.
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
    // An empty separator passes here, while the range separator below needs exactly one byte.
    if (datumTrenner_.size() > 1) {
      throw UngueltigeDarstellungsInformationException(
          "Datumstrenner darf nur ein Zeichen umfassen ('" + datumTrenner_ + "')");
    }
  }
  if (gegeben(datumBereichTrenner_) && datumBereichTrenner_.size() != 1) {
    throw UngueltigeDarstellungsInformationException(
        "DatumsBereichtrenner darf nur ein Zeichen umfassen");
  }
  // 0 keeps the internal order and separators, 3 replaces them, 1 or 2 are refused. Otherwise
  // darstellungsMuster could join the parts with the text "null".
  const int anzahlGegeben = (gegeben(datumTrenner_) ? 1 : 0) +
                            (gegeben(datumBereichTrenner_) ? 1 : 0) +
                            (reihenfolge_.empty() ? 0 : 1);
  if (anzahlGegeben != 0 && anzahlGegeben != 3) {
    throw UngueltigeDarstellungsInformationException(
        "Wenn fuer einen der Schluessel 'DatumTrenner', 'DatumBereichTrenner' "
        "oder 'DatumReihenfolge' ein Wert spezifiziert wird, muss fuer die anderen Schluessel "
        "auch ein Wert spezifiziert werden.");
  }
  // With optional zeros an empty separator leaves a date ambiguous: 1112024 could be 1.11.2024 or
  // 11.1.2024.
  if (nullenOptional_ && isNullOrEmpty(datumTrenner_)) {
    throw UngueltigeDarstellungsInformationException(
        "DatumNullenOptional gewaehlt, aber keinen DatumTrenner spezifiziert.");
  }
  // With equal separators a range such as 1.1.2024.2.1.2024 would not show where its first date
  // ends.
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
    // Without an order only the widths change and the internal separators stay: dd.MM.yyyy becomes
    // d.M.yyyy.
    return replaceAll(replaceAll(internesMuster, "dd", "d"), "MM", "M");
  }
  std::vector<std::string> teile;
  // Components missing from the internal pattern are skipped, so the order TMJ gives day and month
  // for a yearless pattern. The result is built from these parts alone: other characters of the
  // internal pattern are dropped.
  for (const DatumsBestandteil& bestandteil : reihenfolge_) {
    if (!bestandteil.istEnthaltenIn(internesMuster)) continue;
    if (bestandteil == BESTANDTEIL_JAHR) {
      teile.push_back("yyyy");
    } else if (bestandteil == BESTANDTEIL_MONAT) {
      teile.push_back(monatsMuster(nullenOptional_));
    } else {
      teile.push_back(tagesMuster(nullenOptional_));
    }
  }
  return join(teile, datumTrenner_);
}

std::string DatumsOptionen::bereichTrenner(const std::string& internerTrenner) const {
  return gegeben(datumBereichTrenner_) ? datumBereichTrenner_ : internerTrenner;
}

bool DatumsOptionen::erlaubtSchlusspunkt(const std::string& muster) const {
  // The size test also protects front() and back(), which are undefined on an empty order. The
  // final condition holds exactly for the orders with the day before the month: TMJ, TJM and JTM.
  if (datumTrenner_ != "." || !enthaeltTagMonatOhneJahr(muster) || reihenfolge_.size() != 3) {
    return false;
  }
  return reihenfolge_.front() == BESTANDTEIL_TAG || reihenfolge_.back() == BESTANDTEIL_MONAT;
}

// Unknown parts are replaced before buildDateTime reads the date, and the list of them, empty for
// fully known dates, serves to put them back into the written text. A yearless date is read with
// jahr added; the callers pass two patterns of the same date, so nach has no year either and jahr
// does not show in the result.
std::string DatumsOptionen::konvertiere(const std::string& wert, const std::string& von,
                                        const std::string& nach, bool teilbekannt, int jahr) const {
  DatumMitMuster datum{wert, von};
  std::vector<DatumsBestandteil> ersetzt;
  if (teilbekannt) ersetzt = ersetzeUnbekannteDurchStandard(datum);
  gleicheSchlusstrennerAn(datum);
  if (enthaeltTagMonatOhneJahr(datum.muster)) ergaenzeJahr(datum, jahr);
  DatumMitMuster ergebnis{formatiereDatum(buildDateTime(datum), nach), nach};
  stelleUnbekannteWiederHer(ergebnis, ersetzt);
  return ergebnis.wert;
}

std::string DatumsOptionen::zuDarstellung(const std::string& wert,
                                          const std::string& internesMuster,
                                          bool teilbekannt) const {
  return konvertiere(wert, internesMuster, darstellungsMuster(internesMuster), teilbekannt,
                     vzJahr_);
}

std::string DatumsOptionen::vonDarstellung(const std::string& wert,
                                           const std::string& internesMuster,
                                           bool teilbekannt) const {
  return konvertiere(wert, darstellungsMuster(internesMuster), internesMuster, teilbekannt,
                     vzJahr_);
}

std::string DatumsOptionen::zuDarstellungBereich(const std::string& wert,
                                                 const std::string& internesMuster,
                                                 const std::string& internerTrenner,
                                                 int bereichsModus) const {
  const auto teile = teileBereich(wert, internerTrenner);
  // The years come from both halves together, because one half alone cannot show whether the range
  // crosses into another year. Pattern and dot rule must match the form wert is in: internal here,
  // presentation in vonDarstellungBereich.
  const auto jahre = jahreFuerBereich(internesMuster, teile.first, teile.second, bereichsModus,
                                      vzJahr_, erlaubtSchlusspunkt(internesMuster));
  const std::string darstellung = darstellungsMuster(internesMuster);
  return konvertiere(teile.first, internesMuster, darstellung, false, jahre.first) +
         bereichTrenner(internerTrenner) +
         konvertiere(teile.second, internesMuster, darstellung, false, jahre.second);
}

std::string DatumsOptionen::vonDarstellungBereich(const std::string& wert,
                                                  const std::string& internesMuster,
                                                  const std::string& internerTrenner,
                                                  int bereichsModus) const {
  const std::string darstellung = darstellungsMuster(internesMuster);
  const auto teile = teileBereich(wert, bereichTrenner(internerTrenner));
  const auto jahre = jahreFuerBereich(darstellung, teile.first, teile.second, bereichsModus,
                                      vzJahr_, erlaubtSchlusspunkt(darstellung));
  return konvertiere(teile.first, darstellung, internesMuster, false, jahre.first) +
         internerTrenner +
         konvertiere(teile.second, darstellung, internesMuster, false, jahre.second);
}

int DatumsOptionen::minLaengeDatum(const std::string& internesMuster) const {
  // Apostrophes in the pattern are not counted. For d.M.yyyy the result is 8, the length of
  // 1.1.2024.
  return static_cast<int>(replaceAll(darstellungsMuster(internesMuster), "'", "").size());
}

int DatumsOptionen::maxLaengeDatum(const std::string& internesMuster) const {
  std::string darstellung = darstellungsMuster(internesMuster);
  // The closing dot counts only towards the maximum: dd.MM gives at least 5 and at most 6 bytes.
  if (erlaubtSchlusspunkt(darstellung)) darstellung += ".";
  return static_cast<int>(replaceAll(mitNullen(darstellung), "'", "").size());
}

int DatumsOptionen::minLaengeBereich(const std::string& internesMuster,
                                     const std::string& internerTrenner) const {
  return 2 * minLaengeDatum(internesMuster) +
         static_cast<int>(bereichTrenner(internerTrenner).size());
}

int DatumsOptionen::maxLaengeBereich(const std::string& internesMuster,
                                     const std::string& internerTrenner) const {
  // Each half may close with its own dot: dd.MM on both sides of a one-byte separator gives 2 * 6
  // + 1 = 13.
  return 2 * maxLaengeDatum(internesMuster) +
         static_cast<int>(bereichTrenner(internerTrenner).size());
}

}  // namespace zelvarrules_52_0
