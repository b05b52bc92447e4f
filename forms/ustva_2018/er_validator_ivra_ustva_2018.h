// ERValidator_ivra_ustva_2018 is the validator of the UStVA 2018 form: the one object through
// which the rest of the system asks for the form's fixed module properties, checks a data
// set of the form and reads the form's meta data.
//
// This module carries the module properties; the form's meta data and rule set are not built
// into it, so checkAll and getMeta raise std::logic_error saying so.
//
// Creating a validator is cheap and builds nothing. The exported factory pair creates and
// destroys validators for any caller; the caller owns what the factory returns.
// getWert touches no shared state and may be called from several threads at once.
#pragma once

#include <string>

#include "platform/visibility.h"
#include "rules/core/runtime_interfaces.h"

namespace ivra_ustva_2018 {

class ERValidator_ivra_ustva_2018 : public zelvarrules_52_0::IERValidator {
 public:
  ERValidator_ivra_ustva_2018();
  ~ERValidator_ivra_ustva_2018() override;
  ERValidator_ivra_ustva_2018(const ERValidator_ivra_ustva_2018&) = delete;
  ERValidator_ivra_ustva_2018& operator=(const ERValidator_ivra_ustva_2018&) = delete;

  void checkAll(const zelvarrules_52_0::IDaten& daten,
                const zelvarrules_52_0::ApplikationsBedingungen& bedingungen,
                zelvarrules_52_0::IErgebnis& ergebnis,
                const zelvarrules_52_0::ValidierungsModus& modus,
                zelvarrules_52_0::ILogger& logger) const override;
  const zelvarrules_52_0::IMetaDatenartVZApp* getMeta() const override;
  // The module property of the key (compared byte for byte); any other key raises
  // std::runtime_error "Der Schlüssel wird nicht unterstützt!".
  boost::any getWert(const std::string& key) const override;
};

// A new validator, owned by the caller, who gives it back to the release function.
IVRA_EXPORT const ERValidator_ivra_ustva_2018* ErzeugeERValidator_ivra_ustva_2018();
// Destroys a validator of the factory; null is ignored.
IVRA_EXPORT void ReleaseERValidator_ivra_ustva_2018(const ERValidator_ivra_ustva_2018* validator);

}  // namespace ivra_ustva_2018
