/*
 * Walks the value once from left to right through sign, integer digits, separator and decimals,
 * and refuses it at the first part that breaks the shape.
 */
#include "rules/format/zahl_aufbau.h"

namespace zelvarrules_52_0 {

namespace {

bool istZiffer(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool hatAufbau(const std::string& wert, char trenner, const ZahlAufbau& aufbau) {
  const std::size_t ende = wert.size();
  std::size_t i = 0;
  if (i < ende && wert[i] == aufbau.vorzeichen) {
    ++i;
  } else if (aufbau.vorzeichen == '+') {
    // A required "+" is missing; a missing "-" is no error.
    return false;
  }
  const std::size_t vorkommaAnfang = i;
  while (i < ende && istZiffer(wert[i])) ++i;
  const std::size_t vorkomma = i - vorkommaAnfang;
  if (vorkomma == 0 || vorkomma > aufbau.maxVorkomma) return false;
  if (i == ende) return !aufbau.bruchPflicht;
  // The separator is no digit, so the integer digits end exactly here.
  if (!aufbau.mitBruch || wert[i] != trenner) return false;
  ++i;
  // Counted before the digits are checked: "1.2.3" counts 3 here and fails in the loop.
  const std::size_t nachkomma = ende - i;
  if (nachkomma < aufbau.minNachkomma || nachkomma > aufbau.maxNachkomma) return false;
  for (; i < ende; ++i) {
    if (!istZiffer(wert[i])) return false;
  }
  return true;
}

}  // namespace zelvarrules_52_0
