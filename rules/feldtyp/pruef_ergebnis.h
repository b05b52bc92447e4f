// PruefErgebnis is the result of checking a value of a predefined field type: either an
// error id of the type's verifier (0 = valid) or a plain result code of the format check.
// Plain value: copy freely, share read-only across threads.
#pragma once

#include <cstdint>

namespace zelvarrules_52_0 {

class PruefErgebnis {
 public:
  // {id, 1, true}
  static PruefErgebnis fromFehlerId(int32_t fehlerId) { return PruefErgebnis(fehlerId, 1, true); }
  // {0, code, false}
  static PruefErgebnis fromCode(int32_t code) { return PruefErgebnis(0, code, false); }

  int32_t getFehlerId() const { return fehlerId_; }
  int32_t getCode() const { return code_; }
  bool hatFehlerId() const { return hatFehlerId_; }

 private:
  PruefErgebnis(int32_t fehlerId, int32_t code, bool hatFehlerId)
      : fehlerId_(fehlerId), code_(code), hatFehlerId_(hatFehlerId) {}

  int32_t fehlerId_;
  int32_t code_;
  bool hatFehlerId_;
};

}  // namespace zelvarrules_52_0
