/*
 * Implements the pass-through conversions: input returned as a copy, message empty, definition
 * data ignored, so a null pointer makes no difference.
 */
#include "rules/feldtyp/feldtyp_vordefiniert.h"

namespace zelvarrules_52_0 {

KonvertierErgebnis NichtKonvertierenderFeldtyp::konvertiereVonOberflaeche(
    const std::string& wert, const IDefdatenSteuernummer* /*defdaten*/) const {
  return {wert, ""};
}

KonvertierErgebnis NichtKonvertierenderFeldtyp::konvertiereZuOberflaeche(
    const std::string& wert, const IDefdatenSteuernummer* /*defdaten*/) const {
  return {wert, ""};
}

}  // namespace zelvarrules_52_0
