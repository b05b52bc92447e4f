// Checks and comparisons that the text formats share: the length limits of a value in code
// points and the case-insensitive order of texts. Stateless; safe from any thread.
#pragma once

#include <cstddef>
#include <string>

namespace zelvarrules_52_0 {

class FormatPruefKontext;

// Reports "stringZuKurz" (catalogue text 46) when minLaenge > 0 and the length is smaller,
// else "stringZuLang" (47) when maxLaenge > 0 and it is greater; the result of the report,
// or 0 when the length fits.
int pruefeTextLaenge(std::size_t laenge, int minLaenge, int maxLaenge,
                     const FormatPruefKontext& kontext);

// Byte by byte after upper-casing in the process's current locale, bytes compared as signed
// 8-bit values, a proper prefix first: -1, 0 or 1.
int vergleicheOhneGrossKlein(const std::string& a, const std::string& b);

}  // namespace zelvarrules_52_0
