// Ordered sets of rule numbers (value sets of the generated rules, the distinct numbers of an
// aggregation, the parsed members of a text set). The order is that of the numbers' values;
// TVXRationalNumber's operator< is false for every invalid value, which would give a set no
// strict weak order, so invalid values sort first here and count as equal to each other.
// Flags do not take part: two members with the same value are one member.
// Plain values: copy freely; a set is private to its user.
#pragma once

#include <set>

#include "rules/core/tvx_rational_number.h"

namespace zelvarrules_52_0 {

struct ZahlenmengenOrdnung {
  bool operator()(const TVXRationalNumber& a, const TVXRationalNumber& b) const {
    const bool aUngueltig = a.getWert().isWertUngueltig();
    const bool bUngueltig = b.getWert().isWertUngueltig();
    if (aUngueltig || bUngueltig) return aUngueltig && !bUngueltig;
    return a < b;
  }
};

using TVXZahlenmenge = std::set<TVXRationalNumber, ZahlenmengenOrdnung>;

}  // namespace zelvarrules_52_0
