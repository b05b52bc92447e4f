/*
 * Reads and rewrites the day, month and year inside a date text with the help of the pattern that
 * travels with it. Reading and replacing locate a component the same way: by its piece index when
 * the pattern has a separator, otherwise by the positions of its letter. Filling unknown parts,
 * ordering and checking build on that lookup, while completing a pair adds text to the value and
 * the pattern side by side so that they stay aligned. The pair is changed in place, and nothing
 * but the constant components outlives a call.
 */
#include "rules/format/datum_mit_muster.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <stdexcept>
#include <utility>

#include "rules/core/string_utils.h"
#include "rules/format/datum_muster.h"
#include "rules/format/datum_parser.h"

namespace zelvarrules_52_0 {

// These are built during static initialization, so static initializers in other translation units
// must not rely on them.
const DatumsBestandteil BESTANDTEIL_JAHR('y', "0000");
const DatumsBestandteil BESTANDTEIL_MONAT('M', "00");
const DatumsBestandteil BESTANDTEIL_TAG('d', "00");
const DatumsBestandteil BESTANDTEIL_STUNDE('H', "00");

namespace {

bool enthaelt(const std::string& text, char c) { return text.find(c) != std::string::npos; }

// Index of the first separator-delimited piece of the pattern that holds the letter.
std::size_t stueckIndex(const std::string& muster, const std::string& trenner, char buchstabe) {
  // Only the first character of the separator is used, so callers check that it is not empty. For
  // "dd.MM.yyyy" and '.', the letter M gives 1.
  const std::vector<std::string> stuecke = split(muster, trenner[0]);
  for (std::size_t i = 0; i < stuecke.size(); ++i) {
    if (enthaelt(stuecke[i], buchstabe)) return i;
  }
  // Reached also when the letter itself serves as separator: in "yyyyMMddHH" the first character
  // other than M, d and y is H, and splitting there leaves no piece with an H.
  throw std::runtime_error("Illegales TeilbekanntesDatum " + muster + ", " + trenner);
}

}  // namespace

DatumsBestandteil::DatumsBestandteil(char buchstabe, std::string platzhalter)
    : buchstabe_(buchstabe), platzhalter_(std::move(platzhalter)) {}

bool DatumsBestandteil::istEnthaltenIn(const std::string& muster) const {
  return enthaelt(muster, buchstabe_);
}

// J and T map to the pattern letters y and d. The references name constants of this file, so
// callers may keep them.
const DatumsBestandteil& DatumsBestandteil::ausBuchstabe(char buchstabe) {
  switch (buchstabe) {
    case 'J':
      return BESTANDTEIL_JAHR;
    case 'M':
      return BESTANDTEIL_MONAT;
    case 'T':
      return BESTANDTEIL_TAG;
    default:
      throw std::runtime_error(std::string("Unerlaubte Eingabe ") + buchstabe);
  }
}

bool operator==(const DatumsBestandteil& a, const DatumsBestandteil& b) {
  return a.getBuchstabe() == b.getBuchstabe();
}

TeilbekanntModus getTeilbekanntModus(bool fruehestens) {
  return fruehestens ? TeilbekanntModus::FRUEHESTENS : TeilbekanntModus::SPAETESTENS;
}

int modusWert(TeilbekanntModus modus) { return static_cast<int>(modus); }

std::string monatsText(TeilbekanntModus modus) {
  return modus == TeilbekanntModus::FRUEHESTENS ? "01" : "12";
}

std::string bestandteilText(const DatumMitMuster& p, const DatumsBestandteil& k) {
  // Both lookups below need the letter: stueckIndex would throw and find would return npos.
  if (!k.istEnthaltenIn(p.muster)) return "";
  const std::string trenner = trennerVonMuster(p.muster);
  if (!trenner.empty()) {
    const std::size_t i = stueckIndex(p.muster, trenner, k.getBuchstabe());
    const std::vector<std::string> stuecke = split(p.wert, trenner[0]);
    return i < stuecke.size() ? stuecke[i] : "";
  }
  // For M in "yyyyMMdd" these are 4 and 5, so "20181224" yields the two characters "12".
  const std::size_t erste = p.muster.find(k.getBuchstabe());
  const std::size_t letzte = p.muster.rfind(k.getBuchstabe());
  // substr cuts at the value's end and raises std::out_of_range before its start.
  return p.wert.substr(erste, letzte - erste + 1);
}

// The comparison is exact: a single "0" or an empty text does not count as unknown here.
bool istUnbekannt(const DatumMitMuster& p, const DatumsBestandteil& k) {
  return bestandteilText(p, k) == k.getPlatzhalter();
}

bool istJahrUnbekannt(const DatumMitMuster& p) { return istUnbekannt(p, BESTANDTEIL_JAHR); }

// Works on a copy, so the value stays as it was whenever false is returned. False means either
// that the place was not found or that the text was already there.
bool ersetzeBestandteil(DatumMitMuster& p, const DatumsBestandteil& k, const std::string& text) {
  const std::string trenner = trennerVonMuster(p.muster);
  std::string neu = p.wert;
  if (!trenner.empty()) {
    const std::size_t i = stueckIndex(p.muster, trenner, k.getBuchstabe());
    std::vector<std::string> stuecke = split(p.wert, trenner[0]);
    if (i >= stuecke.size()) return false;
    stuecke[i] = text;
    neu = join(stuecke, trenner[0]);
  } else {
    const std::size_t erste = p.muster.find(k.getBuchstabe());
    // A start equal to the value's length is allowed and appends the text; a start beyond it would
    // make replace throw.
    if (erste == std::string::npos || erste > neu.size()) return false;
    // Overwrites as many characters as the new text has, so without a separator the text must be
    // as wide as the component or its neighbours are damaged.
    neu.replace(erste, text.size(), text);
  }
  const bool geaendert = neu != p.wert;
  p.wert = std::move(neu);
  return geaendert;
}

bool ersetzeWennUnbekannt(DatumMitMuster& p, const DatumsBestandteil& k, const std::string& text) {
  if (!k.istEnthaltenIn(p.muster) || !istUnbekannt(p, k)) return false;
  return ersetzeBestandteil(p, k, text);
}

std::vector<DatumsBestandteil> ersetzeUnbekannteDurchStandard(DatumMitMuster& p) {
  const std::pair<const DatumsBestandteil*, const char*> standard[] = {
      {&BESTANDTEIL_TAG, "01"}, {&BESTANDTEIL_MONAT, "01"}, {&BESTANDTEIL_JAHR, "2000"}};
  std::vector<DatumsBestandteil> ersetzt;
  // The steps don't depend on each other; their order only fixes the order of the returned list,
  // which stelleUnbekannteWiederHer takes to undo them.
  for (const auto& s : standard) {
    if (ersetzeWennUnbekannt(p, *s.first, s.second)) ersetzt.push_back(*s.first);
  }
  return ersetzt;
}

void stelleUnbekannteWiederHer(DatumMitMuster& p, const std::vector<DatumsBestandteil>& liste) {
  // Placeholders are as wide as the standard texts they replace, so nothing shifts in a value
  // without separators.
  for (const DatumsBestandteil& k : liste) ersetzeBestandteil(p, k, k.getPlatzhalter());
}

void ersetzeUnbekannteTeile(DatumMitMuster& p, TeilbekanntModus modus) {
  // The month goes first because the last day depends on it. The day becomes "01" before the value
  // is read as a date: "00.00.2018" passes through "00.12.2018" and "01.12.2018" to "31.12.2018".
  ersetzeWennUnbekannt(p, BESTANDTEIL_MONAT, monatsText(modus));
  if (ersetzeWennUnbekannt(p, BESTANDTEIL_TAG, "01") && modus == TeilbekanntModus::SPAETESTENS) {
    ersetzeBestandteil(p, BESTANDTEIL_TAG, letzterTagText(p));
  }
}

std::string letzterTagText(const DatumMitMuster& p) {
  return std::to_string(static_cast<int>(buildDateTime(p).date().end_of_month().day()));
}

void ergaenzeJahr(DatumMitMuster& p, int jahr) {
  if (enthaelt(p.muster, 'y') || enthaelt(p.muster, 'H')) return;
  const std::string trenner = trennerVonMuster(p.muster);
  // Only the pattern is tested, yet both texts get the separator, so they must already agree on a
  // closing one.
  if (!endsWith(p.muster, trenner)) {
    p.muster += trenner;
    p.wert += trenner;
  }
  p.muster += "yyyy";
  p.wert += std::to_string(jahr);
}

void ergaenzeMonatUndTag(DatumMitMuster& p, TeilbekanntModus modus) {
  if (enthaelt(p.muster, 'H')) return;
  const std::string trenner = trennerVonMuster(p.muster);
  if (!enthaelt(p.muster, 'M')) {
    p.muster = "MM" + trenner + p.muster;
    p.wert = monatsText(modus) + trenner + p.wert;
  }
  // The month has been added by now, so the last day can be worked out. The value gets a temporary
  // day "01" to match the extended pattern: "05.2018" is read as "01.05.2018" and gives "31".
  if (!enthaelt(p.muster, 'd')) {
    p.muster = "dd" + trenner + p.muster;
    const std::string tag = modus == TeilbekanntModus::FRUEHESTENS
                                ? "01"
                                : letzterTagText({"01" + trenner + p.wert, p.muster});
    p.wert = tag + trenner + p.wert;
  }
}

void gleicheSchlusstrennerAn(DatumMitMuster& p) {
  const std::string trenner = trennerVonMuster(p.muster);
  const bool wertEndet = endsWith(p.wert, trenner);
  const bool musterEndet = endsWith(p.muster, trenner);
  if (wertEndet && !musterEndet) p.muster += trenner;
  if (musterEndet && !wertEndet) p.wert += trenner;
}

void vervollstaendige(DatumMitMuster& p, const std::string& q, bool schlusspunktErlaubt, int jahr) {
  // Aligning comes first, because ergaenzeJahr would otherwise add a second separator to "24.12."
  // under "dd.MM".
  if (schlusspunktErlaubt) gleicheSchlusstrennerAn(p);
  if (enthaeltTagMonatOhneJahr(q)) ergaenzeJahr(p, jahr);
}

boost::posix_time::ptime sortierZeitpunkt(const DatumMitMuster& p) {
  if (enthaelt(p.muster, 'H')) return buildDateTime(p);
  const datumPartsList parts = baueDatumPartsList(p);
  auto teil = [&parts](char buchstabe, int vorgabe) {
    const auto it = parts.find(buchstabe);
    return it == parts.end() ? vorgabe : static_cast<int>(it->second);
  };
  int tag = teil('d', 1);
  int monat = teil('M', 1);
  int jahr = teil('y', 1970);
  // Starts at 4 and drops by one for each unknown part; it becomes the number of milliseconds
  // before the end of the day.
  int k = 4;
  if (!enthaelt(p.muster, 'y') || istJahrUnbekannt(p)) {
    // Puts unknown years behind ordinary ones. 4000 is a leap year, so 29 February without a year
    // remains a valid date.
    jahr = 4000;
    k = 3;
  }
  if (!enthaelt(p.muster, 'M') || istUnbekannt(p, BESTANDTEIL_MONAT)) {
    monat = 12;
    --k;
  }
  if (!enthaelt(p.muster, 'd') || istUnbekannt(p, BESTANDTEIL_TAG)) {
    // Needs the final month and year, so the day is settled last.
    tag = tageImMonat(monat, jahr);
    --k;
  }
  // The calendar raises its range errors for day, month and year.
  const boost::gregorian::date datum(static_cast<unsigned short>(jahr),
                                     static_cast<unsigned short>(monat),
                                     static_cast<unsigned short>(tag));
  const boost::posix_time::ptime mitternacht(datum);
  if (k == 4) return mitternacht;
  // "00.00.2018" ends with k = 2, which is 31 December 2018 at 23:59:59.998, still within that
  // day.
  return mitternacht + boost::posix_time::hours(24) - boost::posix_time::milliseconds(k);
}

int pruefeTeilbekanntheit(const DatumMitMuster& p, int art) {
  const std::string y = bestandteilText(p, BESTANDTEIL_JAHR);
  const std::string m = bestandteilText(p, BESTANDTEIL_MONAT);
  const std::string d = bestandteilText(p, BESTANDTEIL_TAG);
  // The raw texts are compared, so "0" and "00" stay distinct: a single zero gets its own error
  // numbers. A component absent from the pattern reads as "" and matches none of these.
  const bool jahrNull = y == "0000";
  const bool monatUnbekannt = m == "00" || m == "0";
  const bool tagUnbekannt = d == "00" || d == "0";
  switch (art) {
    case 0:  // Bekannt
      return 0;
    case 1:  // TagOptional
      // The first match wins, so "0.0.2018" reports 61 for the day and not 55 for the month.
      if (d == "0") return 61;
      if (m == "0") return 55;
      if (m == "00") return 54;
      if (jahrNull) return 56;
      return 0;
    case 2:  // MonatOptional
      if (d == "0") return m == "00" ? 62 : 61;
      if (m == "0") return d == "00" ? 60 : 58;
      // An unknown month requires an unknown day: "00.00.2018" passes, "01.00.2018" gives 57.
      if (m == "00" && d != "00") return 57;
      if (jahrNull) return 56;
      return 0;
    case 3:  // JahrOptional
      // An unknown year requires both other parts to be unknown. Past these two lines, jahrNull
      // therefore implies an unknown day and month.
      if (jahrNull && !monatUnbekannt) return 59;
      if (jahrNull && !tagUnbekannt) return 59;
      if (jahrNull && d == "0") return 62;
      if (d == "0") return monatUnbekannt ? 62 : 61;
      if (m == "0") {
        if (d == "00") return jahrNull ? 63 : 60;
        return 58;
      }
      if (m == "00" && d != "00") return 57;
      return 0;
    default:
      throw std::runtime_error("Unbekannte Art der Teilbekanntheit: '" + std::to_string(art));
  }
}

}  // namespace zelvarrules_52_0
