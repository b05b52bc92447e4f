// The date parser reads a date or date-and-time text against its pattern into a time point
// and writes a time point with a pattern. A reading turns the pattern into an anchored regular
// expression (compiled once per process through the pattern cache; an expression of
// fixed-width parts is matched directly against a printable ASCII value), collects the numbers
// of the components into a datumPartsList and builds the time point from it. The strict reading validates every part
// and raises "ParserFehler" messages; the lenient reading fills missing parts with defaults
// and lets the calendar's range errors through; parseDatum and parseDatumMitModus never fail.
// No shared state; any thread.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "rules/core/pattern.h"
#include "rules/format/datum_mit_muster.h"

namespace zelvarrules_52_0 {

// Component letter ('d', 'M', 'y', 'H', 'm', 's') to the number read from the text; empty
// when the text cannot be taken apart.
using datumPartsList = std::map<char, std::uint16_t>;

// The separator characters in pattern order, with repetitions ("'T'" counts as 'T').
std::vector<char> trennzeichenVonMuster(const std::string& muster);
// The component letters in pattern order ("dd" or the first 'd', "MM" or the first 'M',
// "yyyy", "HH", "mm", "ss"); "yyyy" alone is the year.
std::vector<char> bestandteileVonMuster(const std::string& muster);
// The pattern as an expression over the whole text: separators as "(.)", components as digit
// groups.
Pattern musterZuRegex(const std::string& muster);
// The numbers of the text in order; empty when the text does not match or a separator differs
// from the pattern's.
std::vector<std::uint16_t> leseZahlen(const std::string& wert, const std::string& muster);

datumPartsList baueDatumPartsList(const DatumMitMuster& p);
bool istParsebar(const DatumMitMuster& p);
// Month 1 to 12, day within its month, year 1400 to 9999, hour up to 23, minute and second
// up to 59; each test only for a present part.
bool pruefeDatumParts(const datumPartsList& parts);
// Day, month and year default to 1, 1 and 1970, the time to 0; the calendar raises its range
// errors; an hour of 24 or more carries into the following day.
boost::posix_time::ptime zeitpunktAusParts(const datumPartsList& parts);

// Raises std::runtime_error when the text cannot be taken apart or a part is invalid.
boost::posix_time::ptime parseDatumStreng(const DatumMitMuster& p);
// Lenient: an empty parts list gives 1 January 1970 00:00; range errors propagate.
boost::posix_time::ptime buildDateTime(const DatumMitMuster& p);
// The year completed, then read leniently; no value instead of any failure.
boost::posix_time::ptime parseDatum(DatumMitMuster p, int jahr);
// Year, month and day completed by the mode, then read leniently; no value when the reading
// fails.
boost::posix_time::ptime parseDatumMitModus(DatumMitMuster p, TeilbekanntModus modus, int jahr);

// The time point written with the pattern in the classic locale: components with two digits
// (the year in full), separators between them, a closing separator kept. "" for a special
// time point.
std::string formatiereDatum(const boost::posix_time::ptime& t, const std::string& muster);

}  // namespace zelvarrules_52_0
