/*
 * Matches the address as a whole and then looks up the last label of its domain in the set of
 * top-level domains. Both kinds of failure return the same code.
 */
#include "rules/feldtyp/email_verifier.h"

#include "rules/core/pattern.h"
#include "rules/core/string_utils.h"
#include "rules/fehler/feldtyp_vordefiniert_fehler_ids.h"
#include "rules/feldtyp/top_level_domains.h"

namespace zelvarrules_52_0 {

namespace {
using Ids = IFeldtypVordefiniertFehlerIds;
}  // namespace

const EMailVerifier& EMailVerifier::instanz() {
  static const EMailVerifier verifier;
  return verifier;
}

int EMailVerifier::pruefe(const std::string& wert,
                          const IDefdatenSteuernummer* /*defdaten*/) const {
  // Group 1 is the first label of the domain, group 2 the last one after a dot.
  static const Pattern kAdresse(
      R"re([a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@([a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?))re"
      R"re((?:\.([a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?))*)re");
  PatternMatcher m(wert, kAdresse);
  if (!m.matches()) return Ids::kEmailUngueltig;
  std::string tld = m.group(2);
  if (tld.empty()) tld = m.group(1);
  // The set holds lower-case names, so "DE" must be lowered before the lookup.
  return getTopLevelDomains().count(toLower(tld)) > 0 ? Ids::kGueltig : Ids::kEmailUngueltig;
}

}  // namespace zelvarrules_52_0
