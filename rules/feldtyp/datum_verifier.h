// Verifiers of the short dates with a two-digit year: DatumMMJJVerifier ("DATUM_MMJJ",
// MM.JJ) and DatumTTMMJJVerifier ("DATUM_TTMMJJ", TT.MM.JJ). A year divisible by 4 (00
// included) is a leap year. Neither uses definition data or converts.
// Process-wide instances without state, safe from any thread.
#pragma once

#include <string>

#include "rules/feldtyp/feldtyp_vordefiniert.h"

namespace zelvarrules_52_0 {

class DatumMMJJVerifier : public NichtKonvertierenderFeldtyp {
 public:
  static const DatumMMJJVerifier& instanz();
  // 0 or 401.
  int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
};

class DatumTTMMJJVerifier : public NichtKonvertierenderFeldtyp {
 public:
  static const DatumTTMMJJVerifier& instanz();
  // 0 or 401.
  int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace zelvarrules_52_0
