// BICVerifier (predefined type "BIC") checks a bank identifier code of 8 or 11 characters
// whose country code (fifth and sixth character) is one of the countries of its table.
// Uses no definition data, does not convert. Process-wide instance without state, safe from
// any thread.
#pragma once

#include <string>

#include "rules/feldtyp/feldtyp_vordefiniert.h"

namespace zelvarrules_52_0 {

class BICVerifier : public NichtKonvertierenderFeldtyp {
 public:
  static const BICVerifier& instanz();
  // 0, 101 (form), 102 (country).
  int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace zelvarrules_52_0
