/*
 * Checks, converts and compares dates and date ranges of form fields. A check takes the value in
 * presentation form, derives the matching pattern from the presentation options, completes and
 * strictly parses the value, and then applies the lower date bounds; the first failure is reported
 * and ends the check. Conversion is left to the presentation options, while comparison reads both
 * values with the internal pattern. The range format builds on the date format and reuses its
 * pattern, its messages and its comparison.
 */
#include "rules/format/format_definition_datum.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <stdexcept>

#include "rules/core/string_utils.h"
#include "rules/core/validation_logger.h"
#include "rules/fehler/fehler_schluessel.h"
#include "rules/fehler/formale_fehler_constants.h"
#include "rules/format/darstellungs_optionen.h"
#include "rules/format/datum_bereich.h"
#include "rules/format/datum_mit_muster.h"
#include "rules/format/datum_parser.h"
#include "rules/format/format_katalog.h"
#include "rules/meta/meta_data_validierung.h"

namespace zelvarrules_52_0 {

namespace {

namespace key = fehlerschluessel;
using Fehler = IFormaleFehlerConstants;

// Julian day number of 16 October 1583, the earliest date the forms accept.
constexpr long kErsterGueltigerTag = 2299527;

// Constructing a std::string from a null pointer is undefined, so null becomes the empty text
// here.
std::string text(const char* t) { return t == nullptr ? std::string() : std::string(t); }

// Maps German pattern letters to the internal ones: TT.MM.JJJJ becomes dd.MM.yyyy. M is the same
// in both.
std::string formatEigenschaft(const std::string& muster) {
  return replaceAll(replaceAll(muster, "T", "d"), "J", "y");
}

// The comparison is strict: 16 October 1583 passes, 15 October 1583 does not.
bool vorStichtag(const boost::posix_time::ptime& t) {
  return t.date().julian_day() < kErsterGueltigerTag;
}

// The sort key of a value; a value the pattern cannot take apart (an empty one, one shorter
// than the pattern, one the calendar cannot hold) has none and sorts equal to everything.
boost::posix_time::ptime sortierSchluessel(const DatumMitMuster& p) {
  // The catch is this wide because Boost's calendar errors, such as a bad day of month, derive
  // from std::out_of_range and not from std::runtime_error.
  try {
    return sortierZeitpunkt(p);
  } catch (const std::exception&) {
    return boost::posix_time::ptime(boost::posix_time::not_a_date_time);
  }
}

int vergleicheZeitpunkte(const boost::posix_time::ptime& a, const boost::posix_time::ptime& b) {
  if (a.is_not_a_date_time() || b.is_not_a_date_time()) return 0;
  if (a < b) return -1;
  if (b < a) return 1;
  return 0;
}

}  // namespace

std::string FormatDefinitionDatum::meldungsForm(const std::string& muster) {
  // Double letters are collapsed before they are expanded, so d.M.yyyy and dd.MM.yyyy both become
  // TT.MM.JJJJ; without that, dd would turn into TTTT. The step for "a" must stay last, since the
  // M step would otherwise double the letters in "AM/PM".
  std::string t = replaceAll(muster, "dd", "d");
  t = replaceAll(t, "d", "TT");
  t = replaceAll(t, "MM", "M");
  t = replaceAll(t, "M", "MM");
  t = replaceAll(t, "y", "J");
  return replaceAll(t, "a", "AM/PM");
}

FormatDefinitionDatum::FormatDefinitionDatum(const FormatBeschreibungDatum& b)
    : muster_(text(b.datumsMuster)),
      zusatzPruefung_(b.zusatzPruefung),
      teilbekanntheit_(b.teilbekanntheit) {
  // Minimum and maximum are equal because they describe the internal form, whose width is fixed by
  // the pattern: dd.MM.yyyy gives 10.
  const int laenge = static_cast<int>(replaceAll(muster_, "'", "").size());
  setzeEigenschaft(kEigenschaftFeldtyp, std::string("Datum"));
  setzeEigenschaft(kEigenschaftFormat, formatEigenschaft(muster_));
  setzeEigenschaft(kEigenschaftMinLaenge, laenge);
  setzeEigenschaft(kEigenschaftMaxLaenge, laenge);
}

int FormatDefinitionDatum::meldeDatum(const char* schluessel, int nummer,
                                      const std::string& darstellung,
                                      const FormatPruefKontext& kontext) const {
  // The pattern is put into the catalogue text first; reportFormatFehler then fills in the field
  // path. Its result is never 0, so callers return it directly as the outcome of the check.
  return reportFormatFehler(
      schluessel, replaceAll(katalogText(nummer), getPlatzhalter(), meldungsForm(darstellung)),
      kontext);
}

int FormatDefinitionDatum::pruefe(const FormatPruefKontext& kontext,
                                  const IMetaDataValidierung& meta) const {
  ValidationLogger* logger = kontext.getLogger();
  if (logger != nullptr && logger->isDebugEnabled()) logger->debug("Validiere Datum <###> .");
  // The context must carry presentation options, as they are dereferenced unchecked; the logger
  // may be null.
  const DarstellungsOptionen& optionen = *kontext.getDarstellung();
  const std::string darstellung = optionen.darstellungsMuster(muster_);
  DatumMitMuster datum{kontext.getWert(), darstellung};
  // Works on the local copy, so the context keeps the value as entered. Messages below use
  // darstellung and not the pattern in datum, which this call may have extended.
  vervollstaendige(datum, muster_, optionen.erlaubtSchlusspunkt(muster_), meta.getVZJahr());
  if (istTeilbekannt()) {
    if (!istParsebar(datum)) {
      return meldeDatum(key::kDatumFormatFalsch, Fehler::kDatumFormatFalsch, darstellung, kontext);
    }
    // An empty catalogue text means there is no objection to the unknown parts. They are then
    // replaced by standard values, since the strict parser below needs a complete date.
    const std::string teilText = katalogText(pruefeTeilbekanntheit(datum, teilbekanntheit_));
    if (!teilText.empty()) return reportFormatFehler(key::kDatumFalsch, teilText, kontext);
    ersetzeUnbekannteDurchStandard(datum);
  }
  boost::posix_time::ptime zeitpunkt;
  try {
    zeitpunkt = parseDatumStreng(datum);
  } catch (const std::runtime_error&) {
    return meldeDatum(key::kDatumFormatFalsch, Fehler::kDatumFormatFalsch, darstellung, kontext);
  }
  // Tested before the 1583 bound, so with zusatzPruefung_ a date in 1500 gets the 1900 message. A
  // date that passes here also passes the later bound.
  if (zusatzPruefung_ && zeitpunkt.date().year() < 1900) {
    return meldeDatum(key::kDatumFalsch, Fehler::kDatumVor1900, darstellung, kontext);
  }
  if (vorStichtag(zeitpunkt)) {
    return meldeDatum(key::kDatumFalsch, Fehler::kDatumVor1583, darstellung, kontext);
  }
  return 0;
}

std::string FormatDefinitionDatum::konvertiere(const std::string& wert,
                                               const DarstellungsOptionen& optionen,
                                               bool zuDarstellung,
                                               const IDefdatenSteuernummer*) const {
  if (wert.empty()) return wert;
  return zuDarstellung ? optionen.zuDarstellung(wert, muster_, istTeilbekannt())
                       : optionen.vonDarstellung(wert, muster_, istTeilbekannt());
}

int FormatDefinitionDatum::vergleiche(const std::string& a, const std::string& b) const {
  return vergleicheZeitpunkte(sortierSchluessel(DatumMitMuster{a, muster_}),
                              sortierSchluessel(DatumMitMuster{b, muster_}));
}

// The base constructor has already stored the properties of a single date; the calls below
// overwrite them. For dd.MM.yyyy with "-" the length becomes 10 + 1 + 10 = 21.
FormatDefinitionDatumBereich::FormatDefinitionDatumBereich(const FormatBeschreibungDatumBereich& b)
    : FormatDefinitionDatum(FormatBeschreibungDatum{b.datumsMuster, b.zusatzPruefung, 0}),
      bereichsTrenner_(text(b.bereichsTrenner)),
      bereichsModus_(b.bereichsModus) {
  const std::string muster = getMuster();
  const std::string format = formatEigenschaft(muster + bereichsTrenner_ + muster);
  const int laenge = static_cast<int>(format.size());
  setzeEigenschaft(kEigenschaftFeldtyp, std::string("DatumBereich"));
  setzeEigenschaft(kEigenschaftFormat, format);
  setzeEigenschaft(kEigenschaftMinLaenge, laenge);
  setzeEigenschaft(kEigenschaftMaxLaenge, laenge);
}

int FormatDefinitionDatumBereich::pruefe(const FormatPruefKontext& kontext,
                                         const IMetaDataValidierung& meta) const {
  const DarstellungsOptionen& optionen = *kontext.getDarstellung();
  const std::string darstellung = optionen.darstellungsMuster(getMuster());
  const std::string trenner = optionen.bereichTrenner(bereichsTrenner_);
  const std::string bereichsMuster = darstellung + trenner + darstellung;
  const std::string& wert = kontext.getWert();
  const std::size_t position = wert.find(trenner);
  if (position == std::string::npos) {
    return meldeDatum(key::kDatumBereichTrennerFehlt, Fehler::kDatumBereichFormatFalsch,
                      bereichsMuster, kontext);
  }
  // One half is empty: in "01.01.2024-" the separator is at 10, and 10 + 1 reaches the size of 11.
  if (position == 0 || position + trenner.size() >= wert.size()) {
    return meldeDatum(key::kDatumBereichFormatFalsch, Fehler::kDatumBereichFormatFalsch,
                      bereichsMuster, kontext);
  }
  boost::posix_time::ptime beginn;
  boost::posix_time::ptime ende;
  try {
    // Splitting also settles the years of yearless halves, so beginn and ende can be compared
    // below.
    const auto teile =
        splitDatumBereich(wert, trenner, darstellung, optionen.erlaubtSchlusspunkt(darstellung),
                          meta.getVZJahr(), bereichsModus_);
    beginn = parseDatumStreng(teile.first);
    ende = parseDatumStreng(teile.second);
  } catch (const std::runtime_error&) {
    return meldeDatum(key::kDatumBereichFormatFalsch, Fehler::kDatumBereichFormatFalsch,
                      bereichsMuster, kontext);
  }
  // Equal dates are accepted as a range of one day. From here on ende is not before beginn, so the
  // lower bounds need to test beginn alone.
  if (ende < beginn) {
    return meldeDatum(key::kDatumBereichNichtGueltig, Fehler::kDatumBereichNichtGueltig,
                      bereichsMuster, kontext);
  }
  if (zusatzPruefung()) {
    if (beginn.date().year() < 1900) {
      return meldeDatum(key::kDatumBereichDatumFalsch, Fehler::kDatumBereichVor1900, bereichsMuster,
                        kontext);
    }
    // A beginning from 1900 on lies after the 1583 bound, so that test can be skipped.
    return 0;
  }
  if (vorStichtag(beginn)) {
    return meldeDatum(key::kDatumBereichDatumFalsch, Fehler::kDatumBereichVor1583, bereichsMuster,
                      kontext);
  }
  return 0;
}

std::string FormatDefinitionDatumBereich::konvertiere(const std::string& wert,
                                                      const DarstellungsOptionen& optionen,
                                                      bool zuDarstellung,
                                                      const IDefdatenSteuernummer*) const {
  // An empty value holds no separator and no dates to convert, so it is passed through.
  if (wert.empty()) return wert;
  return zuDarstellung
             ? optionen.zuDarstellungBereich(wert, getMuster(), bereichsTrenner_, bereichsModus_)
             : optionen.vonDarstellungBereich(wert, getMuster(), bereichsTrenner_, bereichsModus_);
}

int FormatDefinitionDatumBereich::vergleiche(const std::string& a, const std::string& b) const {
  // Ranges are ordered by their beginning alone: 01.01.2024-05.01.2024 and 01.01.2024-31.01.2024
  // compare as 0. Without a separator find yields npos and substr keeps the whole text.
  const auto beginn = [this](const std::string& wert) {
    return wert.substr(0, wert.find(bereichsTrenner_));
  };
  return FormatDefinitionDatum::vergleiche(beginn(a), beginn(b));
}

}  // namespace zelvarrules_52_0
