// The VAT-id validators of the countries whose number has several admissible layouts,
// letters with a value of their own, or an encoded date. The rules of "BG", "CZ" and "LV"
// read today's date, so their answers can change at a turn of the year.
// Stateless (the British one holds its prefix); safe from any thread.
#pragma once

#include <string>
#include <utility>

#include "rules/ustid/ustidnr_validator.h"

namespace zelvarrules_52_0 {

// One rule for the prefixes "GB" and "XI"; the object answers the prefix it was made for.
class BritannienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  explicit BritannienValidator(std::string laenderkennung)
      : laenderkennung_(std::move(laenderkennung)) {}
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return laenderkennung_; }

 private:
  std::string laenderkennung_;
};

class BulgarienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "BG"; }
};

class TschechienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "CZ"; }
};

class SpanienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "ES"; }
};

class FrankreichValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "FR"; }
};

class IrlandValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "IE"; }
};

class LitauenValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "LT"; }
};

class LettlandValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "LV"; }
};

class NiederlandeValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "NL"; }
};

}  // namespace zelvarrules_52_0
