/*
 * Runs one table of IBANs through both verifiers, so that each row shows where the national and
 * the international check agree or part. Two further tests cover conversion, which leaves an IBAN
 * as it is, and the form and country results of the BIC check. The expected numbers are the error
 * ids, with 0 for a valid value.
 */
#include "rules/feldtyp/iban_verifier.h"

#include <gtest/gtest.h>

#include "rules/feldtyp/bic_verifier.h"
#include "rules/feldtyp/verifier_testutil.h"

namespace zelvarrules_52_0 {
namespace {

// The two ids stand side by side because the verifiers number their errors differently; warum
// appears in the failure message.
struct Fall {
  const char* wert;
  int iban;
  int international;
  const char* warum;
};

TEST(IBANVerifier, BeideVerifierUeberEineTabelle) {
  // To pin down one stage, a row must pass the stages before it. The zero account row goes further
  // and has correct check digits, so its 603 and 2002 can come from the account rule alone. The
  // last row has 31 characters after the check digits, one above the limit.
  const Fall faelle[] = {
      {"DE89370400440532013000", 0, 0, "published example"},
      {"GB29NWBK60161331926819", 0, 0, "published example"},
      {"NL91ABNA0417164300", 0, 0, "published example"},
      {"FR1420041010050500013M02606", 0, 0, "letter in the account part"},
      {"AT611904300234573201", 0, 0, "published example"},
      {"CH9300762011623852957", 0, 0, "published example"},
      {"IT60X0542811101000000123456", 0, 0, "published example"},
      {"PL61109010140000071219812874", 0, 0, "published example"},
      {"AD1200012030200359100100", 0, 0, "AD: own row, second table"},
      {"FI2112345600000785", 0, 0, "FI: both layouts have 18 characters"},
      {"VA59001123000012345678", 0, 0, "VA: own row; no row internationally"},
      {"VA15ABC123000012345678", 603, 0, "VA layout wrong: only the check digits count abroad"},
      {"BR9700360305000010009795493P1", 602, 0, "second table only"},
      {"SA0380000000608010167519", 602, 0, "second table only"},
      {"XX361234567890", 602, 0, "unknown country, right check digits"},
      {"de89370400440532013000", 602, 2001, "country in small letters"},
      {"DE68370400440000000000", 603, 2002, "German account number 0000000000"},
      {"GB29nwbk60161331926819", 603, 2002, "small letters where the layout asks for capitals"},
      {"DE8937040044053201300", 603, 2002, "one digit short"},
      {"FI211234560000078", 603, 2002, "Finland with 17 characters"},
      {"DE89370400440532013001", 604, 2003, "wrong check digits"},
      {"BR9700360305000010009795493P2", 602, 2003, "wrong check digits"},
      {"DE8", 601, 2001, "too short"},
      {"D189370400440532013000", 601, 2001, "digit in the country code"},
      {"DE89 3704 0044 0532 0130 00", 601, 2001, "blanks"},
      {"DE893704004405320130001234567890123", 601, 2001, "more than 30 after the check digits"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(IBANVerifier::instanz().pruefe(f.wert, nullptr), f.iban) << f.wert << ": " << f.warum;
    EXPECT_EQ(IBANinternationalVerifier::instanz().pruefe(f.wert, nullptr), f.international)
        << f.wert << ": " << f.warum;
  }
}

// The blank would make pruefe return 601, yet conversion hands the text back with an empty
// message: it does not validate.
TEST(IBANVerifier, KonvertiertNicht) {
  const KonvertierErgebnis e =
      IBANVerifier::instanz().konvertiereVonOberflaeche("DE89 3704", nullptr);
  EXPECT_EQ(e.wert, "DE89 3704");
  EXPECT_EQ(e.meldung, "");
}

// The form is judged before the country: "deutdeff" gets past 101 and fails with 102, whereas nine
// or ten characters stop at 101.
TEST(BICVerifier, Pruefen) {
  pruefeFaelle(BICVerifier::instanz(),
               {
                   {"DEUTDEFF", 0, "8 characters"},
                   {"DEUTDEFF500", 0, "11 characters"},
                   {"BNPAFRPPXXX", 0, "France"},
                   {"ABCDYTAA", 0, "last entry of the table"},
                   {"deutdeff", 102, "small letters pass the form, not the table"},
                   {"DEUTUSFF", 102, "country outside the table"},
                   {"DEUTDEFF5", 101, "9 characters"},
                   {"DEUTDEFF50", 101, "10 characters"},
                   {"DEU1DEFF", 101, "digit in the bank code"},
                   {"DEUTD3FF", 101, "digit in the country code"},
               });
}

}  // namespace
}  // namespace zelvarrules_52_0
