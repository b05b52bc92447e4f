// IFeldtypVordefiniert is the verifier of one predefined field type (tax number, IBAN, e-mail
// address, ...): it checks a value and converts it between the form a user types (surface
// form) and the form stored in the data. A check answers an integer error id, 0 for a valid
// value; findings about the data are never exceptions. Verifiers throw only for missing or
// broken definition data and for patterns that do not compile.
//
// Every verifier is a process-wide object, created on first use and read-only afterwards, so
// any number of threads may call it at once. The definition data pointer may be null.
#pragma once

#include <string>

namespace zelvarrules_52_0 {

class IDefdatenSteuernummer;

// Result of a conversion: the converted value (the input value when the conversion failed)
// and the reason of a failure in German (empty on success).
struct KonvertierErgebnis {
  std::string wert;
  std::string meldung;
};

class IFeldtypVordefiniert {
 public:
  virtual ~IFeldtypVordefiniert() = default;
  // 0 for a valid value, otherwise the error id of the type.
  virtual int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const = 0;
  // Surface form to internal form.
  virtual KonvertierErgebnis konvertiereVonOberflaeche(
      const std::string& wert, const IDefdatenSteuernummer* defdaten) const = 0;
  // Internal form to surface form.
  virtual KonvertierErgebnis konvertiereZuOberflaeche(
      const std::string& wert, const IDefdatenSteuernummer* defdaten) const = 0;
};

// Base of the verifiers that do not convert: both conversions give the value unchanged with
// an empty message.
class NichtKonvertierenderFeldtyp : public IFeldtypVordefiniert {
 public:
  KonvertierErgebnis konvertiereVonOberflaeche(
      const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
  KonvertierErgebnis konvertiereZuOberflaeche(const std::string& wert,
                                              const IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace zelvarrules_52_0
