/*
 * Fills the code and text of an exception; the constructors without a code delegate with
 * kDefaultCode.
 */
#include "util/ivra_exception.h"

namespace ivra::exception {

IvraException::IvraException(const std::string& message) : IvraException(kDefaultCode, message) {}

IvraException::IvraException(const char* message) : IvraException(kDefaultCode, message) {}

IvraException::IvraException(int code, const std::string& message)
    : code_(code), message_(message) {}

// std::string must not be built from a null pointer, so the test comes first.
IvraException::IvraException(int code, const char* message)
    : code_(code), message_(message != nullptr ? message : "") {}

}  // namespace ivra::exception
