// The stand-in host's own header schemas: the transfer header and the Nutzdaten header that a
// form's root schema includes from the host's schema folder. They are minimal (just what the
// project's submissions carry), embedded byte for byte from host/schemas/ by the build.
// Each name is the schema's path below the host's schema folder, e.g.
// "ZelvarBasisSchema/Schema/th000011_extern.xsd". Constant data; readable from any thread.
#pragma once

#include <cstdint>

#include "platform/visibility.h"

namespace ivra::plugin2::host {

// Parallel arrays walked by index until the data pointer is null; the data is the plain
// text, so both sizes are equal.
struct HeaderSchemaTable {
  const unsigned char* const* data;
  const char* const* names;
  const std::uint32_t* storedSizes;
  const std::uint32_t* plainSizes;
};

IVRA_EXPORT extern const HeaderSchemaTable kHeaderSchemas;

}  // namespace ivra::plugin2::host
