// Number texts of the date and time formats: decimal, padded with zeros on the left to a
// minimum width, a minus sign in front of the padded digits. Plain functions; thread-safe.
#pragma once

#include <cstdint>
#include <string>

namespace ivra::util::detail {

// "7" with width 3 gives "007", -5 with width 2 gives "-05"; longer numbers are not cut.
std::string paddedNumber(std::int64_t value, int width);

}  // namespace ivra::util::detail
