/*
 * Wraps getpid and clock, casting each result to 32 unsigned bits.
 */
#include "platform/process.h"

#include <time.h>
#include <unistd.h>

namespace ivra::platform {

std::uint32_t processId() { return static_cast<std::uint32_t>(getpid()); }

std::uint32_t processorClock() { return static_cast<std::uint32_t>(clock()); }

}  // namespace ivra::platform
