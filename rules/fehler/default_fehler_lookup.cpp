/*
 * Forwards both kinds of lookup to the built-in catalogue and adds no checks of its own, so the
 * empty texts and exceptions promised in the header come from there.
 */
#include "rules/fehler/default_fehler_lookup.h"

#include "rules/fehler/fehlertext_katalog.h"

namespace zelvarrules_52_0 {

std::string DefaultFehlerLookup::getFehlertext(const std::string& errorKey,
                                               int32_t fehlerId) const {
  return FehlertextKatalog::eingebaut().getFehlertext(errorKey, fehlerId);
}

std::string DefaultFehlerLookup::getRuntimeFehlertext(int32_t runtimeFormalError) const {
  return FehlertextKatalog::eingebaut().getRuntimeFehlertext(runtimeFormalError);
}

}  // namespace zelvarrules_52_0
