// ValidType is the three-valued result of rule conditions: a rule reports its finding unless
// its condition is FALSCH, so UNBEKANNT stands for "true, but resting on missing or
// incomplete input". A plain enumeration; no state.
#pragma once

#include <cstdint>

namespace zelvarrules_52_0 {

enum ValidType : std::int32_t { WAHR = 0, UNBEKANNT = 1, FALSCH = 2 };

}  // namespace zelvarrules_52_0
