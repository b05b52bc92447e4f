// The VAT-id validators of the countries whose number has one fixed layout, in most cases a
// digit string with one weighted check digit. Each answers true only when every condition of
// its country holds. Stateless (the German one holds its leading-zero flag); read-only after
// construction and safe from any thread.
#pragma once

#include <string>

#include "rules/ustid/ustidnr_validator.h"

namespace zelvarrules_52_0 {

// Validator of the German VAT id: nine digits with an ISO 7064 MOD 11,10 check digit. The
// registered one rejects a leading zero; the one for economic ids admits it.
class DeutschlandValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  // True admits a number whose first digit is 0; the other conditions stay the same.
  explicit DeutschlandValidator(bool fuehrendeNullErlaubt)
      : fuehrendeNullErlaubt_(fuehrendeNullErlaubt) {}
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "DE"; }
  bool isFuehrendeNullErlaubt() const { return fuehrendeNullErlaubt_; }

 private:
  bool fuehrendeNullErlaubt_;
};

// An upper-case U, then eight digits, the last one the check digit.
class AustriaValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "AT"; }
};

// Ten characters starting with 0 or 1; the last two are a check number by 97.
class BelgienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "BE"; }
};

// Eight digits and a check letter; the first digits 7 and 8 and the start 12 are refused.
class ZypernValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "CY"; }
};

// Eight digits without a leading zero; the check digit is weighted into the sum rather than
// compared.
class DaenemarkValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "DK"; }
};

// Nine digits that start with 10, the ninth being the check digit.
class EstlandValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "EE"; }
};

class GriechenlandValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  // EL, not the ISO country code GR, under which the registry holds no validator.
  std::string getLaenderkennung() const override { return "EL"; }
};

// Eight digits; some seven-digit bodies have no valid check digit at all.
class FinnlandValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "FI"; }
};

// Eleven digits with the check scheme of the German number, run over ten digits instead of eight.
class KroatienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "HR"; }
};

// Eight digits, the last the mod-10 complement of the weighted first seven.
class UngarnValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "HU"; }
};

// Eleven digits: seven, a three-digit office number from a fixed set, and a check digit over the
// first ten.
class ItalienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "IT"; }
};

// Eight characters; the last two repeat the remainder by 89 of the first six.
class LuxemburgValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "LU"; }
};

// Eight characters: a six-digit number above 100000 and a check number from 1 to 37.
class MaltaValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "MT"; }
};

// Ten digits; a nine-digit body with remainder 10 has no valid number.
class PolenValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "PL"; }
};

// Nine digits; the check digit 0 covers two remainders.
class PortugalValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "PT"; }
};

// Five to ten digits, the only layout here of variable length.
class RumaenienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "RO"; }
};

// Twelve characters: ten digits, the tenth a check digit, then a suffix that must read as 1.
class SchwedenValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "SE"; }
};

// Eight digits without a leading zero; bodies whose weighted sum divides by 11 are refused.
class SlowenienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "SI"; }
};

// Ten digits divisible by 11 as one number, not starting with 0, with 2, 3, 4, 7, 8 or 9 in third
// place.
class SlowakeiValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool validate(const std::string& rest) const override;
  std::string getLaenderkennung() const override { return "SK"; }
};

}  // namespace zelvarrules_52_0
