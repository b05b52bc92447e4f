// The four check-digit procedures of German tax numbers, applied to the thirteen-digit
// internal form: "11er-Verfahren", "11er-Verfahren-NRW", "modifiziertes 11er-Verfahren" and
// "2er-Verfahren". Factors and summands come from the host's definition data.
// Free functions without state; safe from any thread.
#pragma once

#include <string>
#include <vector>

namespace zelvarrules_52_0 {

// True when the thirteenth digit of the value is the check digit that the named procedure
// computes from the first twelve digits. An unknown name (the comparison is exact) gives
// false. The value must hold at least thirteen digits; faktoren must hold twelve entries.
// "2er-Verfahren" walks the summand list, at most twelve positions, and throws
// std::domain_error "Parameter ist negativ." for a negative sum of digit and summand or a
// negative product.
bool istPruefzifferGueltig(const std::string& verfahren, const std::string& wert,
                           const std::vector<int>& faktoren, const std::vector<int>& summanden);

}  // namespace zelvarrules_52_0
