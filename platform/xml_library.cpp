#include "platform/xml_library.h"

#include <xercesc/util/PlatformUtils.hpp>

namespace ivra::platform {

void ensureXercesInitialized() {
  // A function-local static is initialised exactly once, even under concurrent first calls;
  // when Initialize throws, the next call runs it again.
  static const bool initialized = [] {
    xercesc::XMLPlatformUtils::Initialize();
    return true;
  }();
  (void)initialized;
}

}  // namespace ivra::platform
