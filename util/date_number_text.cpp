#include "util/date_number_text.h"

namespace ivra::util::detail {

std::string paddedNumber(std::int64_t value, int width) {
  // The magnitude as unsigned, so the smallest 64-bit value has one as well.
  const std::uint64_t magnitude =
      value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  if (static_cast<int>(digits.size()) < width) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  }
  return value < 0 ? "-" + digits : digits;
}

}  // namespace ivra::util::detail
