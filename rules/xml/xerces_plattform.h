// One-time, thread-safe start of the Xerces-C platform for the rules runtime. Every class of
// the runtime that creates Xerces objects calls stelleXercesBereit first; the platform stays
// up for the life of the process.
#pragma once

namespace zelvarrules_52_0 {

void stelleXercesBereit();

}  // namespace zelvarrules_52_0
