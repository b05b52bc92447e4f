// The verifiers of the predefined types that end in an EU VAT-id check: UStIdNrVerifier
// ("UStIdNr", a VAT id of any EU prefix), DeutscheUStIdNrVerifier ("deutscheUStIdNr", the
// nine digits of a German VAT id), WIdNrVerifier ("WirtschaftsIdentifikationsnummer", "DE"
// and nine digits) and WIdNrUVerifier ("WirtschaftsIdentifikationsnummerU", the same with
// "-" and a five-digit distinguishing number). They check the form and leave the country
// part to the validators of UstIdNrValidatorRegistry. None uses definition data or converts.
// Process-wide instances without state, safe from any thread.
#pragma once

#include <string>

#include "rules/feldtyp/feldtyp_vordefiniert.h"

namespace zelvarrules_52_0 {

class UStIdNrVerifier : public NichtKonvertierenderFeldtyp {
 public:
  static const UStIdNrVerifier& instanz();
  // 0, 901 (form), 902 (German length), 903 (too short), 904 (too long), 905 (invalid).
  int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
};

class DeutscheUStIdNrVerifier : public NichtKonvertierenderFeldtyp {
 public:
  static const DeutscheUStIdNrVerifier& instanz();
  // 0, 1101 (length), 1102 (form), 1103 (invalid).
  int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
};

class WIdNrVerifier : public NichtKonvertierenderFeldtyp {
 public:
  static const WIdNrVerifier& instanz();
  // 0, 1701 (form), 1702 (invalid).
  int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
};

class WIdNrUVerifier : public NichtKonvertierenderFeldtyp {
 public:
  static const WIdNrUVerifier& instanz();
  // 0, 1901 (form), 1902 (invalid).
  int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace zelvarrules_52_0
