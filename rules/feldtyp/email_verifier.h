// EMailVerifier (predefined type "EMail") checks an e-mail address: the usual local part,
// "@", a domain of dot-separated labels, and a last label that is a top-level domain of the
// embedded list (letter case does not matter). Uses no definition data, does not convert.
// Process-wide instance without state, safe from any thread.
#pragma once

#include <string>

#include "rules/feldtyp/feldtyp_vordefiniert.h"

namespace zelvarrules_52_0 {

class EMailVerifier : public NichtKonvertierenderFeldtyp {
 public:
  static const EMailVerifier& instanz();
  // 0 or 501.
  int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace zelvarrules_52_0
