// IBANVerifier (predefined type "IBAN") checks an IBAN of one of the 37 countries of its
// table; IBANinternationalVerifier ("IBANinternational") checks an IBAN of any country, with
// the country layouts it knows. Both test the ISO 7064 MOD 97-10 check digits. Neither uses
// definition data or converts.
// Process-wide instances without state of their own (country patterns come from the
// process-wide compiled-pattern cache), safe from any thread.
#pragma once

#include <string>

#include "rules/feldtyp/feldtyp_vordefiniert.h"

namespace zelvarrules_52_0 {

class IBANVerifier : public NichtKonvertierenderFeldtyp {
 public:
  static const IBANVerifier& instanz();
  // 0, 601 (form), 602 (country), 603 (country layout), 604 (check digits).
  int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
};

class IBANinternationalVerifier : public NichtKonvertierenderFeldtyp {
 public:
  static const IBANinternationalVerifier& instanz();
  // 0, 2001 (form), 2002 (country layout), 2003 (check digits).
  int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
};

// The MOD 97-10 test of an IBAN: the value from its fifth character on, then its first four,
// letters (either case) as 10 to 35, must leave remainder 1 modulo 97. Any other character
// fails.
bool istIbanPruefsummeGueltig(const std::string& iban);

}  // namespace zelvarrules_52_0
