// StrafAzVerifier (predefined type "StrafAktenzeichen") checks a criminal-case file number of
// 17 characters: four digits, a capital D, twelve digits, the last one a check digit. Uses no
// definition data, does not convert. Process-wide instance without state, safe from any
// thread.
#pragma once

#include <cstdint>
#include <string>

#include "rules/feldtyp/feldtyp_vordefiniert.h"

namespace zelvarrules_52_0 {

class StrafAzVerifier : public NichtKonvertierenderFeldtyp {
 public:
  static const StrafAzVerifier& instanz();
  // 0, 1801 (form), 1802 (check digit).
  int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;

  // Check digit of the fifteen-digit number N of the file number: the product
  // N * 298765432 taken modulo 2^64 as a signed value (the established procedure wraps),
  // then (11 - P mod 11) mod 10 with the remainder of truncating division.
  static int pruefziffer(std::int64_t n);
};

}  // namespace zelvarrules_52_0
