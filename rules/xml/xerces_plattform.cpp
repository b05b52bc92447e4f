/*
 * Guards Initialize with a call_once flag: concurrent first callers wait until it has finished,
 * and an exception from it leaves the flag unset, so the next call tries again.
 */
#include "rules/xml/xerces_plattform.h"

#include <mutex>
#include <xercesc/util/PlatformUtils.hpp>

namespace zelvarrules_52_0 {

void stelleXercesBereit() {
  static std::once_flag einmal;
  std::call_once(einmal, [] { xercesc::XMLPlatformUtils::Initialize(); });
}

}  // namespace zelvarrules_52_0
