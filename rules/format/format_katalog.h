// The catalogue texts that the field formats report: one process-wide DefaultFehlerLookup
// (stateless, created on first use) and the text of a runtime formal error number with
// "<fieldName>" still in it. Safe from any thread.
#pragma once

#include <string>

namespace zelvarrules_52_0 {

class DefaultFehlerLookup;

const DefaultFehlerLookup& formatFehlerLookup();

// DefaultFehlerLookup::getRuntimeFehlertext of the process-wide instance.
std::string katalogText(int runtimeFormalError);

}  // namespace zelvarrules_52_0
