/*
 * Runs the four verifiers through tables of value, expected error id and reason. No row passes
 * definition data, and the country validators are the real ones from the registry, so valid rows
 * need true check digits.
 */
#include "rules/feldtyp/ustidnr_verifier.h"

#include <gtest/gtest.h>

#include "rules/feldtyp/verifier_testutil.h"

namespace zelvarrules_52_0 {
namespace {

// Form comes before length: "DE13669597-" is 901, although its length would fit. The length rows
// sit just outside the limits, with 4 and 13 characters after FR. DE012345679 has the right check
// digit, so only its leading zero makes it invalid.
TEST(UStIdNrVerifier, Pruefen) {
  pruefeFaelle(UStIdNrVerifier::instanz(),
               {
                   {"DE136695976", 0, "German VAT id"},
                   {"ATU10223006", 0, "Austrian VAT id"},
                   {"NL004495445B01", 0, "Dutch VAT id"},
                   {"NL12345678+B31", 0, "Dutch VAT id with +"},
                   {"ELO94259216", 905, "letter where Greece wants digits"},
                   {"EL094259216", 0, "Greece under EL"},
                   {"de136695976", 901, "lower-case prefix"},
                   {"D1136695976", 901, "digit in the prefix"},
                   {"DE13669597-", 901, "hyphen"},
                   {"DE13669597", 902, "German with eight digits"},
                   {"DE1366959761", 902, "German with ten digits"},
                   {"FR1234", 903, "four characters after the prefix"},
                   {"FR1234567890123", 904, "thirteen characters after the prefix"},
                   {"ATU1022300+", 905, "+ outside the Netherlands"},
                   {"AT*10223006", 905, "* outside the Netherlands"},
                   {"NL12345678*B31", 905, "Dutch validator decides on *"},
                   {"XX123456789", 905, "prefix without validator"},
                   {"GR094259216", 905, "Greece under GR"},
                   {"DE136695977", 905, "wrong check digit"},
                   {"DE012345679", 905, "leading zero"},
               });
}

// The length is tested first, hence 1101 for a complete VAT id with prefix. A leading zero already
// fails the pattern here, so it is a form error and not 1103.
TEST(DeutscheUStIdNrVerifier, Pruefen) {
  pruefeFaelle(DeutscheUStIdNrVerifier::instanz(),
               {
                   {"136695976", 0, "valid"},
                   {"DE136695976", 1101, "with prefix: 11 bytes"},
                   {"13669597", 1101, "eight digits"},
                   {"012345679", 1102, "leading zero"},
                   {"13669597A", 1102, "letter"},
                   {"136695977", 1103, "wrong check digit"},
               });
}

// The same DE012345679 that is refused as a VAT id is valid here; with 8 as its last digit it
// fails on the check digit alone.
TEST(WIdNrVerifier, Pruefen) {
  pruefeFaelle(WIdNrVerifier::instanz(),
               {
                   {"DE136695976", 0, "valid"},
                   {"DE012345679", 0, "leading zero with right check digit"},
                   {"DE012345678", 1702, "leading zero, wrong check digit"},
                   {"DE136695977", 1702, "wrong check digit"},
                   {"136695976", 1701, "no prefix"},
                   {"AT136695976", 1701, "other prefix"},
                   {"DE13669597", 1701, "eight digits"},
               });
}

// The part after the hyphen is judged by form only, so 00000 gives 1901, while a wrong check digit
// in the first part gives 1902.
TEST(WIdNrUVerifier, Pruefen) {
  pruefeFaelle(WIdNrUVerifier::instanz(),
               {
                   {"DE136695976-00001", 0, "smallest distinguishing number"},
                   {"DE136695976-99999", 0, "largest distinguishing number"},
                   {"DE012345679-00010", 0, "leading zero"},
                   {"DE136695976-00000", 1901, "distinguishing number 00000"},
                   {"DE136695976-0001", 1901, "four digits"},
                   {"DE136695976", 1901, "no distinguishing number"},
                   {"DE136695977-00001", 1902, "wrong check digit"},
               });
}

}  // namespace
}  // namespace zelvarrules_52_0
