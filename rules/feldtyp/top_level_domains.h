// The top-level domains of the root zone that e-mail addresses may end in, in the version of
// 22 April 2021: the published list as one text constant (version line first, then one domain
// a line in capital letters, "XN--" forms included), and the set of its domains in small
// letters, built once on first use and read-only afterwards (safe from any thread).
//
// The constant is generated from rules/feldtyp/tlds-2021042200.txt by tools/embed_tld_list.py.
#pragma once

#include <set>
#include <string>

namespace zelvarrules_52_0 {

extern const char* const kTopLevelDomainListe;

// The domains of kTopLevelDomainListe in small letters (ASCII), without the version line.
const std::set<std::string>& getTopLevelDomains();

}  // namespace zelvarrules_52_0
