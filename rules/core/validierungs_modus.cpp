/*
 * Fixes the reference time at construction, so each default-constructed mode reads the time anew.
 */
#include "rules/core/validierungs_modus.h"

#include "rules/core/deutsche_ortszeit.h"

namespace zelvarrules_52_0 {

ValidierungsModus::ValidierungsModus() : bezugszeit(getAktuelleZeit()) {}

}  // namespace zelvarrules_52_0
