// IdNrVerifier (predefined type "IDNr") checks the eleven-digit personal tax identification
// number: digit-frequency rule and ISO 7064 MOD 11,10 check digit; a valid number that starts
// with 0 is a test number (705, reported under its own key). Uses no definition data, does not
// convert. Process-wide instance without state, safe from any thread.
#pragma once

#include <string>

#include "rules/feldtyp/feldtyp_vordefiniert.h"

namespace zelvarrules_52_0 {

class IdNrVerifier : public NichtKonvertierenderFeldtyp {
 public:
  static const IdNrVerifier& instanz();
  // 0, 701 (characters), 702 (digit frequency), 703 (length), 704 (check digit), 705 (test
  // number).
  int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace zelvarrules_52_0
