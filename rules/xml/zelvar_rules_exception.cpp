/*
 * Leaves the message to the std::runtime_error base and stores just the three data-kind texts, so
 * getMessage rebuilds its string from what() and would end at a NUL inside the message. The
 * out-of-line destructors give the classes one place of definition.
 */
#include "rules/xml/zelvar_rules_exception.h"

#include <utility>

namespace zelvarrules_52_0 {

ZelvarRulesException::ZelvarRulesException(std::string anwendung, std::string version,
                                           std::string datenart, const std::string& message)
    : std::runtime_error(message),
      anwendung_(std::move(anwendung)),
      version_(std::move(version)),
      datenart_(std::move(datenart)) {}

ZelvarRulesException::~ZelvarRulesException() = default;

std::string ZelvarRulesException::getMessage() const { return what(); }

XMLException::~XMLException() = default;
ValidatorException::~ValidatorException() = default;

}  // namespace zelvarrules_52_0
