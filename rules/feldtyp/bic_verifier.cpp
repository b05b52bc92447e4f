/*
 * Checks the form with one pattern and then looks up the captured country letters in a sorted
 * table. The form comes first, so a value that is wrong in both respects is reported as
 * kBicFormal.
 */
#include "rules/feldtyp/bic_verifier.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "rules/core/pattern.h"
#include "rules/fehler/feldtyp_vordefiniert_fehler_ids.h"

namespace zelvarrules_52_0 {

namespace {

using Ids = IFeldtypVordefiniertFehlerIds;

// Sorted.
const char* const kBicLaender[] = {
    "AD", "AT", "BE", "BG", "BL", "CH", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GB",
    "GF", "GI", "GP", "GR", "HR", "HU", "IE", "IS", "IT", "LI", "LT", "LU", "LV", "MC", "MF",
    "MQ", "MT", "NL", "NO", "PL", "PM", "PT", "RE", "RO", "SE", "SI", "SK", "SM", "VA", "YT",
};

// The comparison must go by strcmp, since comparing the pointers would order by address. It is
// case-sensitive: "de" passes the form but is not found among the capitals. A new entry must keep
// the table sorted or the search can miss countries.
bool istBicLand(const std::string& land) {
  return std::binary_search(std::begin(kBicLaender), std::end(kBicLaender), land.c_str(),
                            [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
}

}  // namespace

const BICVerifier& BICVerifier::instanz() {
  static const BICVerifier verifier;
  return verifier;
}

int BICVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer* /*defdaten*/) const {
  // For "DEUTDEFF" the parts are DEUT, DE and FF; the optional last group adds three characters,
  // which makes 11.
  static const Pattern kForm("[a-zA-Z]{4}([a-zA-Z]{2})[0-9a-zA-Z]{2}([0-9a-zA-Z]{3})?");
  PatternMatcher m(wert, kForm);
  if (!m.matches()) return Ids::kBicFormal;
  return istBicLand(m.group(1)) ? Ids::kGueltig : Ids::kBicLaendercode;
}

}  // namespace zelvarrules_52_0
