/*
 * Turns one field text into two dates and compares finished ranges. splitDatumBereich leads the
 * text path: it cuts the text, has the years chosen from the raw halves, then completes each half
 * with its own year. DatumBereich starts later, from time points already read, and keeps no link
 * to the text.
 */
#include "rules/format/datum_bereich.h"

#include <stdexcept>

#include "rules/core/vergleich.h"
#include "rules/format/datum_parser.h"

namespace zelvarrules_52_0 {

std::pair<std::string, std::string> teileBereich(const std::string& text,
                                                 const std::string& trenner) {
  if (trenner.empty()) {
    const std::size_t haelfte = text.size() / 2;
    return {text.substr(0, haelfte), text.substr(haelfte)};
  }
  const std::size_t pos = text.find(trenner);
  // A single date thus becomes a range from that date to itself.
  if (pos == std::string::npos) return {text, text};
  // The separator counts as one character.
  return {text.substr(0, pos), text.substr(pos + 1)};
}

namespace {

// The end lies before the start when both are completed with a common year; a half that
// does not read strictly means no wrap.
bool bereichUeberJahresgrenze(const std::string& muster, const std::string& a, const std::string& b,
                              bool schlusspunktErlaubt) {
  // One year for both halves makes only day and month decide when neither half names a year. 2000
  // is a leap year, so 29 February exists in it.
  constexpr int kVergleichsjahr = 2000;
  DatumMitMuster start{a, muster};
  DatumMitMuster ende{b, muster};
  vervollstaendige(start, muster, schlusspunktErlaubt, kVergleichsjahr);
  vervollstaendige(ende, muster, schlusspunktErlaubt, kVergleichsjahr);
  try {
    // Strictly before: two equal dates do not count as a wrap.
    return parseDatumStreng(ende) < parseDatumStreng(start);
  } catch (const std::runtime_error&) {
    return false;
  }
}

}  // namespace

std::pair<int, int> jahreFuerBereich(const std::string& muster, const std::string& a,
                                     const std::string& b, int bereichsModus, int jahr,
                                     bool schlusspunktErlaubt) {
  std::pair<int, int> jahre{jahr, jahr};
  // Mode 0 is tested first, which saves reading the dates.
  if (bereichsModus == 0 || !bereichUeberJahresgrenze(muster, a, b, schlusspunktErlaubt)) {
    return jahre;
  }
  // For 01.12. to 31.01. and jahr 2018, mode 2 gives 2017 and 2018, mode 1 gives 2018 and 2019.
  // Another mode leaves both years alone.
  if (bereichsModus == 2) jahre.first = jahr - 1;
  if (bereichsModus == 1) jahre.second = jahr + 1;
  return jahre;
}

std::pair<DatumMitMuster, DatumMitMuster> splitDatumBereich(const std::string& text,
                                                            const std::string& trenner,
                                                            const std::string& muster,
                                                            bool schlusspunktErlaubt, int jahr,
                                                            int bereichsModus) {
  const std::pair<std::string, std::string> teile = teileBereich(text, trenner);
  // Has to run before the halves are completed below, since it settles which year each one
  // receives.
  const std::pair<int, int> jahre =
      jahreFuerBereich(muster, teile.first, teile.second, bereichsModus, jahr, schlusspunktErlaubt);
  std::pair<DatumMitMuster, DatumMitMuster> ergebnis{{teile.first, muster}, {teile.second, muster}};
  vervollstaendige(ergebnis.first, muster, schlusspunktErlaubt, jahre.first);
  vervollstaendige(ergebnis.second, muster, schlusspunktErlaubt, jahre.second);
  return ergebnis;
}

DatumBereich::DatumBereich(const boost::posix_time::ptime& start,
                           const boost::posix_time::ptime& ende, ValidationLogger* logger)
    : start_(start), ende_(ende), logger_(logger) {
  // Only a missing value is refused. A reversed range can be constructed and is reported by
  // istGueltig().
  if (start_.is_not_a_date_time() || ende_.is_not_a_date_time()) {
    throw std::runtime_error(
        "Der Konstruktor DatumBereich darf nicht mit einem invaliden Datum aufgerufen werden.");
  }
}

bool DatumBereich::istGueltig() const { return vergleicheDatum(KLEINER_GLEICH, start_, ende_); }

bool DatumBereich::ueberschneidet(const DatumBereich& andere) const {
  // Validity comes first because a reversed range could satisfy both comparisons: 20 to 10 January
  // would pass against the whole of January. The comparisons include equality, so ranges sharing
  // just one boundary day overlap.
  return istGueltig() && andere.istGueltig() &&
         vergleicheDatum(GROESSER_GLEICH, ende_, andere.start_) &&
         vergleicheDatum(GROESSER_GLEICH, andere.ende_, start_);
}

// Stops at the first hit; an empty list gives false. A valid range that is itself in the list
// finds itself.
bool DatumBereich::ueberschneidetEinen(const std::vector<DatumBereich>& liste) const {
  for (const DatumBereich& andere : liste) {
    if (ueberschneidet(andere)) return true;
  }
  return false;
}

}  // namespace zelvarrules_52_0
