/*
 * Runs both short-date verifiers over tables of a value and its expected code, 0 or 401. The
 * tables mix values that fail the pattern with values that pass it and fail the range checks,
 * because the code alone does not tell the two apart.
 */
#include "rules/feldtyp/datum_verifier.h"

#include <gtest/gtest.h>

#include "rules/feldtyp/verifier_testutil.h"

namespace zelvarrules_52_0 {
namespace {

// "00.99", "13.99" and "19.99" match the pattern and are refused by the month range. "1.99",
// "12/99", "12.999" and the empty value already fail the pattern.
TEST(DatumMMJJVerifier, Pruefen) {
  pruefeFaelle(DatumMMJJVerifier::instanz(), {{"12.99", 0},
                                              {"01.00", 0},
                                              {"00.99", 401},
                                              {"13.99", 401},
                                              {"19.99", 401},
                                              {"1.99", 401},
                                              {"12/99", 401},
                                              {"12.999", 401},
                                              {"", 401}});
}

// "32.01.21", "00.01.21" and "01.13.21" get past the pattern and need the calendar check, whereas
// "40.01.21" and "01.20.21" fail on their first digit of day or month. The February rows cover
// both sides of the leap-year rule, and April and November stand for the months of 30 days.
TEST(DatumTTMMJJVerifier, Pruefen) {
  pruefeFaelle(DatumTTMMJJVerifier::instanz(), {
                                                   {"29.02.00", 0},
                                                   {"29.02.24", 0},
                                                   {"28.02.23", 0},
                                                   {"29.02.23", 401},
                                                   {"30.02.24", 401},
                                                   {"31.04.21", 401},
                                                   {"30.04.21", 0},
                                                   {"31.05.21", 0},
                                                   {"31.11.21", 401},
                                                   {"31.12.21", 0},
                                                   {"32.01.21", 401},
                                                   {"00.01.21", 401},
                                                   {"01.13.21", 401},
                                                   {"01.00.21", 401},
                                                   {"1.1.21", 401},
                                                   {"01.01.2021", 401},
                                                   {"40.01.21", 401},
                                                   {"01.20.21", 401},
                                               });
}

}  // namespace
}  // namespace zelvarrules_52_0
