// The one process-wide validator of the UStVA 2018 form, shared by the entry function and
// the services. Created on the first call (thread-safe); creating it builds nothing else.
// It lives until the library is unloaded; callers borrow it.
#pragma once

#include "rules/core/runtime_interfaces.h"

namespace ivra::ustva {

const zelvarrules_52_0::IERValidator& getERValidator();

}  // namespace ivra::ustva
