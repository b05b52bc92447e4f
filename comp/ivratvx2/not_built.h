// The failure of a service operation whose processing this library does not carry: it raises
// std::logic_error naming the operation, so a caller never mistakes it for a result.
#pragma once

namespace ivra::tvx2 {

[[noreturn]] void throwNotBuilt(const char* operation);

}  // namespace ivra::tvx2
