// Two verifiers that ask the host's definition data: BundesfinanzamtsnummerVerifier
// (predefined type "Bundesfinanzamtsnummer", the four-digit number of a tax office) and
// LaenderkuerzelVerifier ("Laenderkuerzel", a Land or country abbreviation). Without
// definition data every value passes. Neither converts.
// Process-wide instances without state, safe from any thread; exceptions of the definition
// data pass to the caller.
#pragma once

#include <string>

#include "rules/feldtyp/feldtyp_vordefiniert.h"

namespace zelvarrules_52_0 {

class BundesfinanzamtsnummerVerifier : public NichtKonvertierenderFeldtyp {
 public:
  static const BundesfinanzamtsnummerVerifier& instanz();
  // 0, 201 (not four digits), 202 (unknown office).
  int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
};

class LaenderkuerzelVerifier : public NichtKonvertierenderFeldtyp {
 public:
  static const LaenderkuerzelVerifier& instanz();
  // 0 or 801 (unknown abbreviation).
  int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace zelvarrules_52_0
