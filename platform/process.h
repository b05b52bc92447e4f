// Facts about the running process: its id and the processor time it has used.
// Both may be called from any thread.
#pragma once

#include <cstdint>

namespace ivra::platform {

// The operating system's id of this process.
std::uint32_t processId();

// The C library's processor clock (clock()), cut to its low 32 bits.
std::uint32_t processorClock();

}  // namespace ivra::platform
