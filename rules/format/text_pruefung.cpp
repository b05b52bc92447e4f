/*
 * Checks a text length against optional limits, reporting at most one finding, and orders texts
 * without regard to case. Neither function decodes text: the caller supplies the length, and the
 * comparison works on bytes.
 */
#include "rules/format/text_pruefung.h"

#include <algorithm>
#include <locale>

#include "rules/core/string_utils.h"
#include "rules/fehler/fehler_schluessel.h"
#include "rules/fehler/formale_fehler_constants.h"
#include "rules/format/format_definition.h"
#include "rules/format/format_katalog.h"

namespace zelvarrules_52_0 {
namespace {

using Fehler = IFormaleFehlerConstants;

// The facet converts byte by byte, so the length stays the same and a multi-byte UTF-8 character
// is not converted as a unit.
std::string grossbuchstaben(const std::string& text) {
  const std::locale locale;
  const auto& ctype = std::use_facet<std::ctype<char>>(locale);
  std::string ergebnis = text;
  if (!ergebnis.empty()) ctype.toupper(&ergebnis[0], &ergebnis[0] + ergebnis.size());
  return ergebnis;
}

}  // namespace

int pruefeTextLaenge(std::size_t laenge, int minLaenge, int maxLaenge,
                     const FormatPruefKontext& kontext) {
  // Testing for a positive limit first also protects the cast, which would turn -1 into a huge
  // minimum. With limits 1 and 10, length 11 passes here and is reported below.
  if (minLaenge > 0 && laenge < static_cast<std::size_t>(minLaenge)) {
    return reportFormatFehler(
        fehlerschluessel::kStringZuKurz,
        replaceAll(katalogText(Fehler::kStringZuKurz), "<minLength>", intToString(minLaenge)),
        kontext);
  }
  if (maxLaenge > 0 && laenge > static_cast<std::size_t>(maxLaenge)) {
    return reportFormatFehler(
        fehlerschluessel::kStringZuLang,
        replaceAll(katalogText(Fehler::kStringZuLang), "<maxLength>", intToString(maxLaenge)),
        kontext);
  }
  return 0;
}

int vergleicheOhneGrossKlein(const std::string& a, const std::string& b) {
  const std::string ga = grossbuchstaben(a);
  const std::string gb = grossbuchstaben(b);
  const std::size_t n = std::min(ga.size(), gb.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The explicit signed type makes the order independent of the platform's char: byte 0xC3
    // counts as -61 and sorts before "A" (65).
    const signed char ca = static_cast<signed char>(ga[i]);
    const signed char cb = static_cast<signed char>(gb[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (ga.size() == gb.size()) return 0;
  return ga.size() < gb.size() ? -1 : 1;
}

}  // namespace zelvarrules_52_0
