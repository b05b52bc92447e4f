/*
 * Table tests for four verifiers of identifying numbers and abbreviations. The first two run
 * without definition data, since their rules depend on the value alone. The other two run twice,
 * first without data, where any text passes, and then against a FakeDefdaten filled with a few
 * known entries.
 */
#include <gtest/gtest.h>

#include "rules/feldtyp/fake_defdaten_testutil.h"
#include "rules/feldtyp/finanzamt_verifier.h"
#include "rules/feldtyp/idnr_verifier.h"
#include "rules/feldtyp/straf_az_verifier.h"
#include "rules/feldtyp/verifier_testutil.h"

namespace zelvarrules_52_0 {
namespace {

// The rows follow the order of the checks: length in bytes, characters, digit frequency, check
// digit, test number. "01213456781" starts with 0 but yields 704, because the check digit is
// judged before the leading zero. The frequency rule looks at the first ten digits, so the
// eleventh does not count as a repeat.
TEST(IdNrVerifier, Pruefen) {
  pruefeFaelle(IdNrVerifier::instanz(),
               {
                   {"65929970489", 0, "one digit three times, not in a row"},
                   {"86095742719", 0, "one digit twice"},
                   {"47036892816", 0, "one digit twice"},
                   {"11213456783", 0, "repeated digit three times, not in a row"},
                   {"6592997048", 703, "ten digits"},
                   {"659299704890", 703, "twelve digits"},
                   {"6592997048A", 701, "eleven characters with a letter"},
                   {"65929970\xC3\xA4", 703, "ten bytes: eight digits and a two-byte character"},
                   {"659299704\xC3\xA4", 701, "eleven bytes with a two-byte character"},
                   {"01234567896", 702, "every digit different"},
                   {"12131415676", 702, "one digit four times"},
                   {"11234567820", 702, "two digits twice each"},
                   {"11123456780", 702, "repeated digit three times in a row"},
                   {"65929970488", 704, "wrong check digit"},
                   {"01213456780", 705, "valid test number"},
                   {"01213456781", 704, "test number with wrong check digit"},
               });
}

// The first two pairs fix the wrapped product as the accepted one: for 1234D56789012345 the digit
// 7 passes and 5 fails. Arithmetic in a wider type would reverse those rows.
TEST(StrafAzVerifier, Pruefen) {
  pruefeFaelle(StrafAzVerifier::instanz(),
               {
                   {"1234D567890123457", 0, "check digit from the wrapped product"},
                   {"1234D567890123455", 1802, "check digit of the exact product"},
                   {"9999D999999999995", 0, "largest number, wrapped"},
                   {"9999D999999999997", 1802, "largest number, exact product"},
                   {"0001D000000000009", 0, "small number, no wrap"},
                   {"1234d567890123457", 1801, "small d"},
                   {"1234D56789012345", 1801, "16 characters"},
                   {"1234D5678901234577", 1801, "18 characters"},
                   {"12345567890123457", 1801, "no D"},
               });
}

TEST(BundesfinanzamtsnummerVerifier, Pruefen) {
  FakeDefdaten defdaten;
  // Written 102 because a C++ literal 0102 would be octal, that is 66. The value "0102" still
  // needs its zero to have four digits.
  defdaten.bufa(2893).bufa(102);
  const BundesfinanzamtsnummerVerifier& v = BundesfinanzamtsnummerVerifier::instanz();
  pruefeFaelle(v, {{"abc", 0, "anything passes without definition data"}});
  pruefeFaelle(v,
               {{"2893", 0, "known"},
                {"0102", 0, "known, read as a decimal number"},
                {"abc", 201, "letters"},
                {"289", 201, "three digits"},
                {"28931", 201, "five digits"},
                {"2894", 202, "unknown"}},
               &defdaten);
}

// The comparison is exact, and an empty value counts as unknown and not as absent.
TEST(LaenderkuerzelVerifier, Pruefen) {
  FakeDefdaten defdaten;
  defdaten.kuerzel("BY");
  const LaenderkuerzelVerifier& v = LaenderkuerzelVerifier::instanz();
  pruefeFaelle(v, {{"irgendwas", 0, "anything passes without definition data"}});
  pruefeFaelle(v, {{"BY", 0, "known"}, {"by", 801, "other letter case"}, {"", 801, "empty"}},
               &defdaten);
}

}  // namespace
}  // namespace zelvarrules_52_0
