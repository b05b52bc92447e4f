// VordefinierterFeldtyp is the predefined type held by the format of a predefined field: it
// checks values through the verifier registered for its type name and turns an error id into
// the error key of its type. Constructed from the type name, immutable afterwards; it owns no
// verifier. An unknown name fails only when a verifier or key is asked for.
// Read-only after construction: share across threads freely.
#pragma once

#include <cstdint>
#include <string>

#include "rules/feldtyp/pruef_ergebnis.h"

namespace zelvarrules_52_0 {

class IDefdatenSteuernummer;

class VordefinierterFeldtyp {
 public:
  explicit VordefinierterFeldtyp(std::string typName);

  const std::string& getTypName() const { return typName_; }

  // fromFehlerId of the verifier's check. Throws std::runtime_error
  // "Ungueltiger Vordefinierter Typ" for an unknown type name.
  PruefErgebnis pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const;

  // 705 gives "testIDNummer" whatever the type; otherwise the type's key. Throws
  // std::runtime_error "FeldtypName nicht unterstuetzt!" for a type without a key. The text
  // lives as long as the library.
  const std::string& getErrorKey(int32_t fehlerId) const;

 private:
  std::string typName_;
};

}  // namespace zelvarrules_52_0
