/*
 * Splits the embedded list into lines and keeps the domains as a lower-case set.
 */
#include "rules/feldtyp/top_level_domains.h"

#include <vector>

#include "rules/core/string_utils.h"

namespace zelvarrules_52_0 {

const std::set<std::string>& getTopLevelDomains() {
  static const std::set<std::string> domains = [] {
    std::set<std::string> s;
    const std::vector<std::string> zeilen = split(kTopLevelDomainListe, '\n');
    // Index 0 is the version line; empty lines, such as after a final newline, are skipped.
    for (std::size_t i = 1; i < zeilen.size(); ++i) {
      if (!zeilen[i].empty()) s.insert(toLower(zeilen[i]));
    }
    return s;
  }();
  return domains;
}

}  // namespace zelvarrules_52_0
