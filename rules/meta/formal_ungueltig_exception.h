// FormalUngueltigException: a value that MetaFeld::konvertiere cannot convert because it is
// formally invalid in the form it is given in. A plain copyable value, caught by value.
#pragma once

#include <stdexcept>
#include <string>

namespace zelvarrules_52_0 {

class FormalUngueltigException : public std::runtime_error {
 public:
  explicit FormalUngueltigException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zelvarrules_52_0
