// UngueltigeDarstellungsInformationException reports an option value of a
// DarstellungsInformation that cannot be evaluated (a wrong separator, an unknown component
// order, options that must be given together). It carries only its message.
// Plain exception object: copy freely; no shared state.
#pragma once

#include <stdexcept>
#include <string>

namespace zelvarrules_52_0 {

class UngueltigeDarstellungsInformationException : public std::runtime_error {
 public:
  explicit UngueltigeDarstellungsInformationException(const std::string& meldung)
      : std::runtime_error(meldung) {}
};

}  // namespace zelvarrules_52_0
