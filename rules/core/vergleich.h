// The comparisons that the generated rules call through the runtime controller: numbers in
// three-valued logic (a true comparison that rests on missing input is UNBEKANNT, one on a
// faulty or invalid input FALSCH), dates and texts as plain booleans. Operator codes that the
// code generation should never produce raise std::runtime_error. Pure functions; any thread.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <string>

#include "rules/core/tvx_rational_number.h"
#include "rules/core/valid_type.h"

namespace zelvarrules_52_0 {

// Operator codes of the generated comparisons; 6 and 7 are unassigned. The tolerance codes
// are true when the numbers differ by more than 10, 5, 2 or 1.
enum Vergleichsoperator : int {
  GROESSER = 0,
  UNGLEICH = 1,
  KLEINER = 2,
  GLEICH = 3,
  GROESSER_GLEICH = 4,
  KLEINER_GLEICH = 5,
  TOLERANZ_10 = 8,
  TOLERANZ_5 = 9,
  TOLERANZ_2 = 10,
  TOLERANZ_1 = 11,
};

// FALSCH for an invalid or fehlerhaft operand (before the code is looked at); otherwise the
// comparison, rated UNBEKANNT when a flag points in the direction that could make it false.
ValidType vergleicheZahl(int op, const TVXRationalNumber& a, const TVXRationalNumber& b);
// The rating of a true inequality of a and b.
ValidType bewerteUngleich(const TVXRationalNumber& a, const TVXRationalNumber& b);
// False when either is not-a-date-time (before the code is looked at); codes 0 to 5 only.
bool vergleicheDatum(int op, const boost::posix_time::ptime& t1,
                     const boost::posix_time::ptime& t2);
// False when either is empty (before the code is looked at); only equality and inequality.
bool vergleicheText(int op, const std::string& s1, const std::string& s2);

}  // namespace zelvarrules_52_0
