// DefaultFehlerLookup gives the German texts of formal findings from the built-in error
// catalogue: by runtime formal error number (1 to 88) or by the error key and error id that a
// predefined field type's verifier answered. The texts carry the runtime's placeholders
// ("$<fieldName>$", "<maxLength>", ...), which the caller fills in.
// The class has no state: every instance reads the one process-wide catalogue, loaded on the
// first lookup that needs a text. Instances may be shared and used from several threads.
#pragma once

#include <cstdint>
#include <string>

#include "rules/fehler/feldtyp_vordefiniert_fehler_ids.h"
#include "rules/fehler/formale_fehler_constants.h"

namespace zelvarrules_52_0 {

class DefaultFehlerLookup : public IFeldtypVordefiniertFehlerIds, public IFormaleFehlerConstants {
 public:
  ~DefaultFehlerLookup() override = default;

  // fehlerId 0 gives the empty text. A key filed under the id -1 answers every id. Throws
  // std::runtime_error "Unbekannte Kombination aus errorKey '<key>' und fehlerId '<id>'\n"
  // for a combination the catalogue lacks.
  virtual std::string getFehlertext(const std::string& errorKey, int32_t fehlerId) const;

  // Number 0 gives the empty text. Throws std::runtime_error "Unbekannte fehlerId '<n>'\n"
  // for a number the catalogue lacks.
  virtual std::string getRuntimeFehlertext(int32_t runtimeFormalError) const;
};

}  // namespace zelvarrules_52_0
