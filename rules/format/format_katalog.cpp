/*
 * Both functions share one function-local static, which C++ initializes exactly once even when
 * several threads make the first call together.
 */
#include "rules/format/format_katalog.h"

#include "rules/fehler/default_fehler_lookup.h"

namespace zelvarrules_52_0 {

const DefaultFehlerLookup& formatFehlerLookup() {
  static const DefaultFehlerLookup lookup;
  return lookup;
}

std::string katalogText(int runtimeFormalError) {
  return formatFehlerLookup().getRuntimeFehlertext(runtimeFormalError);
}

}  // namespace zelvarrules_52_0
