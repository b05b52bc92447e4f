#include "rules/format/datum_parser.h"

#include <algorithm>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "rules/core/string_utils.h"
#include "rules/format/datum_muster.h"

namespace zelvarrules_52_0 {

namespace {

const char kMusterBuchstaben[] = "ydMHms";

bool istMusterBuchstabe(char c) {
  return std::find(std::begin(kMusterBuchstaben), std::end(kMusterBuchstaben) - 1, c) !=
         std::end(kMusterBuchstaben) - 1;
}

std::string ohneQuotiertesT(const std::string& muster) { return replaceAll(muster, "'T'", "T"); }

// Component groups, replaced in this order.
const std::pair<const char*, const char*> kBestandteilAusdruecke[] = {
    {"MM", "([0-1][0-9])"}, {"M", "([0-1]?[0-9])"}, {"dd", "([0-3][0-9])"}, {"d", "([0-3]?[0-9])"},
    {"yyyy", "([0-9]{4})"}, {"HH", "([0-2][0-9])"}, {"mm", "([0-5][0-9])"}, {"ss", "([0-5][0-9])"},
};

bool nurZiffern(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::uint16_t alsZahl16(const std::string& ziffern) {
  const unsigned long zahl = std::stoul(ziffern);
  if (zahl > 0xFFFF) throw std::out_of_range("Zahl ausserhalb von 16 Bit: " + ziffern);
  return static_cast<std::uint16_t>(zahl);
}

int teil(const datumPartsList& parts, char buchstabe, int vorgabe) {
  const auto it = parts.find(buchstabe);
  return it == parts.end() ? vorgabe : static_cast<int>(it->second);
}

std::string zweistellig(int zahl) { return (zahl < 10 ? "0" : "") + std::to_string(zahl); }

}  // namespace

std::vector<char> trennzeichenVonMuster(const std::string& muster) {
  std::vector<char> trenner;
  for (char c : ohneQuotiertesT(muster)) {
    if (!istMusterBuchstabe(c)) trenner.push_back(c);
  }
  return trenner;
}

std::vector<char> bestandteileVonMuster(const std::string& muster) {
  if (muster == "yyyy") return {'y'};
  auto position = [&muster](const char* lang, const char* kurz) {
    const auto pos = muster.find(lang);
    return pos != std::string::npos || kurz == nullptr ? pos : muster.find(kurz);
  };
  const std::pair<std::string::size_type, char> gefunden[] = {
      {position("dd", "d"), 'd'},       {position("MM", "M"), 'M'},
      {position("yyyy", nullptr), 'y'}, {position("HH", nullptr), 'H'},
      {position("mm", nullptr), 'm'},   {position("ss", nullptr), 's'},
  };
  std::vector<std::pair<std::string::size_type, char>> vorhanden;
  for (const auto& g : gefunden) {
    if (g.first != std::string::npos) vorhanden.push_back(g);
  }
  std::sort(vorhanden.begin(), vorhanden.end());
  std::vector<char> buchstaben;
  for (const auto& v : vorhanden) buchstaben.push_back(v.second);
  return buchstaben;
}

namespace {

// The expression text of a date pattern: separators as "(.)", components as digit groups.
std::string regexText(const std::string& muster) {
  const std::vector<char> trenner = trennzeichenVonMuster(muster);
  std::string ausdruck;
  for (char c : ohneQuotiertesT(muster)) {
    if (std::find(trenner.begin(), trenner.end(), c) != trenner.end()) {
      ausdruck += "(.)";
    } else {
      ausdruck += c;
    }
  }
  for (const auto& ersetzung : kBestandteilAusdruecke) {
    ausdruck = replaceAll(ausdruck, ersetzung.first, ersetzung.second);
  }
  return ausdruck;
}

// One step of an expression whose every part has a fixed width: a group of digits, each
// position with its lowest allowed digit ("([0-1][0-9])", "([0-9]{4})"), a group of one
// character ("(.)"), or a letter that stands for itself.
struct FesterSchritt {
  enum class Art { kZiffern, kZeichen, kBuchstabe } art;
  std::string ziffernBis;  // kZiffern: the highest digit allowed at each position
  char buchstabe = 0;      // kBuchstabe
};

// The steps of the expression text when every part of it has a fixed width; nothing when a
// part is optional or of a kind not listed above (such an expression is matched by PCRE).
std::optional<std::vector<FesterSchritt>> festeSchritte(const std::string& ausdruck) {
  std::vector<FesterSchritt> schritte;
  std::size_t i = 0;
  const auto beginntMit = [&ausdruck, &i](const char* text) {
    return ausdruck.compare(i, std::char_traits<char>::length(text), text) == 0;
  };
  while (i < ausdruck.size()) {
    const char c = ausdruck[i];
    if (beginntMit("(.)")) {
      schritte.push_back({FesterSchritt::Art::kZeichen, "", 0});
      i += 3;
    } else if (beginntMit("([0-9]{4})")) {
      schritte.push_back({FesterSchritt::Art::kZiffern, "9999", 0});
      i += 10;
    } else if (beginntMit("([0-") && i + 12 <= ausdruck.size() &&
               ausdruck.compare(i + 5, 7, "][0-9])") == 0 && ausdruck[i + 4] >= '0' &&
               ausdruck[i + 4] <= '9') {
      schritte.push_back({FesterSchritt::Art::kZiffern, std::string{ausdruck[i + 4], '9'}, 0});
      i += 12;
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      schritte.push_back({FesterSchritt::Art::kBuchstabe, "", c});
      ++i;
    } else {
      return std::nullopt;
    }
  }
  return schritte;
}

// The groups of a match of the fixed steps over the whole text, as (start, length); false
// when the text does not match. Only for a text of printable ASCII characters, where one
// character is one byte and "." matches every character.
bool passtFest(const std::string& wert, const std::vector<FesterSchritt>& schritte,
               std::vector<std::pair<std::size_t, std::size_t>>& gruppen) {
  std::size_t i = 0;
  for (const FesterSchritt& schritt : schritte) {
    switch (schritt.art) {
      case FesterSchritt::Art::kZiffern: {
        const std::size_t laenge = schritt.ziffernBis.size();
        if (i + laenge > wert.size()) return false;
        for (std::size_t k = 0; k < laenge; ++k) {
          const char z = wert[i + k];
          if (z < '0' || z > schritt.ziffernBis[k]) return false;
        }
        gruppen.emplace_back(i, laenge);
        i += laenge;
        break;
      }
      case FesterSchritt::Art::kZeichen:
        if (i >= wert.size()) return false;
        gruppen.emplace_back(i, 1);
        ++i;
        break;
      case FesterSchritt::Art::kBuchstabe:
        if (i >= wert.size() || wert[i] != schritt.buchstabe) return false;
        ++i;
        break;
    }
  }
  return i == wert.size();
}

// Printable ASCII only: no line end or other control character, whatever "." makes of it.
bool nurEinfacheZeichen(const std::string& wert) {
  return std::all_of(wert.begin(), wert.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x20u && b < 0x7Fu;
  });
}

// What reading a date needs of its pattern: the compiled expression, its fixed steps where
// it has them, the separators and the component letters in the order they are written.
struct MusterTeile {
  const Pattern* ausdruck;  // null until a reading needs it
  std::optional<std::vector<FesterSchritt>> feste;
  std::vector<char> trenner;
  std::vector<char> buchstaben;
};

// Each thread remembers the patterns it asked for, so that a reading neither takes a pattern
// apart again nor takes the shared expression cache's lock.
MusterTeile& teileVon(const std::string& muster) {
  thread_local std::unordered_map<std::string, MusterTeile> bekannt;
  const auto it = bekannt.find(muster);
  if (it != bekannt.end()) return it->second;
  MusterTeile teile{nullptr, festeSchritte(regexText(muster)), trennzeichenVonMuster(muster),
                    bestandteileVonMuster(muster)};
  return bekannt.emplace(muster, std::move(teile)).first->second;
}

std::vector<std::uint16_t> leseZahlenNach(const std::string& wert, const std::string& muster,
                                          MusterTeile& teile) {
  const std::vector<char>& trenner = teile.trenner;
  std::size_t naechsterTrenner = 0;
  std::vector<std::uint16_t> zahlen;
  // Takes the text of the next group; false when the text is no date of the pattern.
  const auto nimm = [&](const std::string& text) {
    if (nurZiffern(text)) {
      zahlen.push_back(alsZahl16(text));
      return true;
    }
    if (naechsterTrenner < trenner.size() && text.size() == 1 &&
        text[0] == trenner[naechsterTrenner]) {
      ++naechsterTrenner;
      return true;
    }
    return false;
  };
  // A pattern of fixed-width parts reads a plain text without PCRE.
  if (teile.feste && nurEinfacheZeichen(wert)) {
    thread_local std::vector<std::pair<std::size_t, std::size_t>> gruppen;
    gruppen.clear();
    if (!passtFest(wert, *teile.feste, gruppen)) return {};
    zahlen.reserve(teile.buchstaben.size());
    for (const auto& gruppe : gruppen) {
      if (!nimm(wert.substr(gruppe.first, gruppe.second))) return {};
    }
    return zahlen;
  }
  if (teile.ausdruck == nullptr) teile.ausdruck = &getCachedPattern(regexText(muster));
  PatternMatcher matcher(wert, *teile.ausdruck);
  if (!matcher.matches()) return {};
  zahlen.reserve(teile.buchstaben.size());
  for (std::uint32_t gruppe = 1; gruppe < matcher.groupCount(); ++gruppe) {
    if (!nimm(matcher.group(gruppe))) return {};
  }
  return zahlen;
}

}  // namespace

Pattern musterZuRegex(const std::string& muster) { return Pattern(regexText(muster)); }

std::vector<std::uint16_t> leseZahlen(const std::string& wert, const std::string& muster) {
  return leseZahlenNach(wert, muster, teileVon(muster));
}

datumPartsList baueDatumPartsList(const DatumMitMuster& p) {
  MusterTeile& teile = teileVon(p.muster);
  const std::vector<char>& buchstaben = teile.buchstaben;
  if (buchstaben.empty()) return {};
  const std::vector<std::uint16_t> zahlen = leseZahlenNach(p.wert, p.muster, teile);
  if (zahlen.empty() || zahlen.size() != buchstaben.size()) return {};
  datumPartsList parts;
  for (std::size_t i = 0; i < buchstaben.size(); ++i) parts[buchstaben[i]] = zahlen[i];
  return parts;
}

bool istParsebar(const DatumMitMuster& p) { return !baueDatumPartsList(p).empty(); }

bool pruefeDatumParts(const datumPartsList& parts) {
  const bool hatMonat = parts.count('M') != 0;
  const bool hatJahr = parts.count('y') != 0;
  const int monat = teil(parts, 'M', 1);
  const int jahr = teil(parts, 'y', 1970);
  if (hatMonat && (monat < 1 || monat > 12)) return false;
  if (parts.count('d') != 0) {
    const int tag = teil(parts, 'd', 1);
    // Without a month any day up to 31, without a year February has 28 days.
    const int laenge = !hatMonat ? 31 : tageImMonat(monat, hatJahr ? jahr : 1900);
    if (tag < 1 || tag > laenge) return false;
  }
  if (hatJahr && (jahr < 1400 || jahr > 9999)) return false;
  return teil(parts, 'H', 0) <= 23 && teil(parts, 'm', 0) <= 59 && teil(parts, 's', 0) <= 59;
}

boost::posix_time::ptime zeitpunktAusParts(const datumPartsList& parts) {
  // The calendar raises bad_day_of_month, bad_month and bad_year for parts out of range.
  const boost::gregorian::date datum(static_cast<unsigned short>(teil(parts, 'y', 1970)),
                                     static_cast<unsigned short>(teil(parts, 'M', 1)),
                                     static_cast<unsigned short>(teil(parts, 'd', 1)));
  const long sekunden =
      teil(parts, 'H', 0) * 3600L + teil(parts, 'm', 0) * 60L + teil(parts, 's', 0);
  return boost::posix_time::ptime(datum) + boost::posix_time::seconds(sekunden);
}

boost::posix_time::ptime parseDatumStreng(const DatumMitMuster& p) {
  const datumPartsList parts = baueDatumPartsList(p);
  if (parts.empty()) {
    throw std::runtime_error("ParserFehler - es konnte keine \"datumPartsList\" aufgebaut werden.");
  }
  if (!pruefeDatumParts(parts)) {
    throw std::runtime_error(
        "ParserFehler - Die einzelnen Werte fuer Tag, Monat, Jahr, Stunde, Minute und Sekunde "
        "sind ungueltig.");
  }
  return zeitpunktAusParts(parts);
}

boost::posix_time::ptime buildDateTime(const DatumMitMuster& p) {
  return zeitpunktAusParts(baueDatumPartsList(p));
}

boost::posix_time::ptime parseDatum(DatumMitMuster p, int jahr) {
  try {
    ergaenzeJahr(p, jahr);
    return buildDateTime(p);
  } catch (const std::exception&) {
    return boost::posix_time::ptime(boost::posix_time::not_a_date_time);
  }
}

boost::posix_time::ptime parseDatumMitModus(DatumMitMuster p, TeilbekanntModus modus, int jahr) {
  try {
    // Completing the latest day reads the date already, so the calendar's range errors
    // (the year "0000" with the pattern "yyyy") arise here too.
    ergaenzeJahr(p, jahr);
    ergaenzeMonatUndTag(p, modus);
    return buildDateTime(p);
  } catch (const std::exception&) {
    return boost::posix_time::ptime(boost::posix_time::not_a_date_time);
  }
}

std::string formatiereDatum(const boost::posix_time::ptime& t, const std::string& muster) {
  if (t.is_special()) return "";
  const std::vector<char> buchstaben = bestandteileVonMuster(muster);
  const std::vector<char> trenner = trennzeichenVonMuster(muster);
  const boost::gregorian::date datum = t.date();
  const boost::posix_time::time_duration zeit = t.time_of_day();
  const int tag = datum.day();
  const int monat = datum.month();
  const int jahr = datum.year();
  if (buchstaben.empty()) {
    const std::string s = trenner.empty() ? "" : std::string(1, trenner[0]);
    return std::to_string(tag) + s + std::to_string(monat) + s + std::to_string(jahr);
  }
  std::string text;
  std::size_t naechsterTrenner = 0;
  for (std::size_t i = 0; i < buchstaben.size(); ++i) {
    switch (buchstaben[i]) {
      case 'H':
        text += zweistellig(static_cast<int>(zeit.hours()));
        break;
      case 'M':
        text += zweistellig(monat);
        break;
      case 'd':
        text += zweistellig(tag);
        break;
      case 'm':
        text += zweistellig(static_cast<int>(zeit.minutes()));
        break;
      case 's':
        text += zweistellig(static_cast<int>(zeit.seconds()));
        break;
      default:
        text += std::to_string(jahr);
        break;
    }
    if (i + 1 < buchstaben.size() && naechsterTrenner < trenner.size()) {
      text += trenner[naechsterTrenner++];
    }
  }
  if (!muster.empty() && !trenner.empty() && muster.back() == trenner.back()) {
    text += trenner.back();
  }
  return text;
}

}  // namespace zelvarrules_52_0
