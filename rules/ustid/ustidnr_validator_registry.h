// UstIdNrValidatorRegistry maps the two-letter prefix of an EU VAT id to the validator of that
// country (29 prefixes; Greece under "EL"; "GB" and "XI" share one rule). It also holds the
// German validator that admits a leading zero, used for economic identification numbers.
//
// The registry owns every validator; callers never delete what it hands out. It is created
// on the first getInstance call (thread-safe) and read-only afterwards, so any number of
// threads may look up and call validators at once.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "rules/ustid/ustidnr_validator.h"

namespace zelvarrules_52_0 {

class UstIdNrValidatorRegistry {
 public:
  static const UstIdNrValidatorRegistry& getInstance();

  // The validator registered under exactly this prefix (case-sensitive), or null.
  const IUstIdNrValidator* getValidator(const std::string& prefix) const;
  // The German validator that also accepts a rest beginning with 0.
  const IUstIdNrValidator* getDeutschlandValidatorMitNull() const;

  UstIdNrValidatorRegistry(const UstIdNrValidatorRegistry&) = delete;
  UstIdNrValidatorRegistry& operator=(const UstIdNrValidatorRegistry&) = delete;

 private:
  UstIdNrValidatorRegistry();
  void registriereUstIdNrValidatoren();

  std::map<std::string, std::unique_ptr<IUstIdNrValidator>> validatoren_;
  std::unique_ptr<IUstIdNrValidator> deutschlandMitNull_;
};

}  // namespace zelvarrules_52_0
