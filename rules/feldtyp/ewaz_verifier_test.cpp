/*
 * Runs the file-number verifier against in-memory definition data and pins its error ids, both
 * conversions, their messages and the translation of pseudo-patterns. The data come from one
 * fixture function, so a value's outcome depends on the verifier's own tables plus the few Länder,
 * abbreviations and the one number pair entered there. Each test that needs data builds its own
 * copy and passes its address to the shared verifier. Conversions are compared by value and
 * message together, since a failure is reported only through the message.
 */
#include "rules/feldtyp/ewaz_verifier.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "rules/feldtyp/fake_defdaten_testutil.h"
#include "rules/feldtyp/verifier_testutil.h"

namespace zelvarrules_52_0 {
namespace {

const EWAzVerifier& verifier() { return EWAzVerifier::instanz(); }

// Berlin (11) and Schleswig-Holstein (21) file numbers are tax numbers: both Länder get the
// example format and the NRW procedure with the factors below.
FakeDefdaten defdaten() {
  // Both tax-number Länder share this procedure. The first five factors are 0, so the Land and
  // office digits add nothing, and 1127081508152 and 2171081508152 have the same check digit. The
  // digits 8150815 weighted with 2 to 8 give 16+3+20+0+48+7+40 = 134, which leaves 2 modulo 11,
  // the last digit of both.
  FakeVerfahren v;
  v.name = "11er-Verfahren-NRW";
  v.faktoren = {0, 0, 0, 0, 0, 2, 3, 4, 5, 6, 7, 8};
  FakeDefdaten d;
  d.land(11, FakeDefdaten::beispielFormat(), v).land(21, FakeDefdaten::beispielFormat(), v);
  // Lower-case "by" is entered on purpose: it lets a conversion test show that an abbreviation
  // confirmed by the data still fails when the verifier's table lacks it. "TH" must stay out,
  // because the same test uses it as the unknown one.
  for (const char* k : {"BY", "BW", "NI", "NW", "SL", "BB", "HE", "BE", "SH", "by"}) d.kuerzel(k);
  // The only office confirmed by the data. Without this pair 9199412345678901230 would be answered
  // like the 9198 row, with 1602.
  d.zahlenpaar(9199, 0);
  return d;
}

// The failing rows mostly change one thing in a valid number, so the expected id points at one
// rule. From 9102412345678901233, a last digit 4 gives 1603. A fifth digit 5 passes the form and
// gives 1606, while a 2 there is already a form error, 1601.
TEST(EWAzVerifier, Pruefen) {
  const FakeDefdaten d = defdaten();
  pruefeFaelle(verifier(),
               {
                   {"9102412345678901233", 0, "BY, procedure 0, Land number of one digit"},
                   {"2801412345678901236", 0, "BW, procedure 1"},
                   {"2601412345678901236", 0, "HE, procedure 1"},
                   {"2313412345678901231", 0, "NI, procedure 2"},
                   {"510151233567897", 0, "NW, procedure 4, starts with 5"},
                   {"1010412345678901236", 0, "SL"},
                   {"3046412345678901236", 0, "BB"},
                   {"1127081508152", 0, "BE, tax-number check"},
                   {"2171081508152", 0, "SH, tax-number check"},
                   {"9199412345678901230", 0, "office unknown to the table, confirmed by the data"},
                   {"910241234567890123", 1601, "BY with 18 digits"},
                   {"91024123456789012334", 1601, "BY with 20 digits"},
                   {"1210412345678901234", 1601, "no Land 12"},
                   {"X910412345678901234", 1601, "no leading number"},
                   {"510151234567896", 1601, "NW with ninth digit 4"},
                   {"2171000008157", 1601, "SH with 000 at the sixth to eighth digit"},
                   {"2171899008155", 1601, "SH with 899"},
                   {"9102212345678901233", 1601, "fifth digit outside 0, 4, 5"},
                   {"0910412345678901234", 1602, "starts with 09: Land 9, office 0910 unknown"},
                   {"9198412345678901233", 1602, "office unknown to table and data"},
                   {"9102512345678901233", 1606, "wrong fifth digit with right check digit"},
                   {"9102412345678901234", 1603, "wrong check digit"},
                   {"1127081508153", 1603, "BE with wrong tax-number check digit"},
               },
               &d);
}

TEST(EWAzVerifier, OhneDefdatenImmerAusnahme) {
  // The malformed "abc" shows that the null check comes before any look at the value: it throws
  // too, instead of answering 1601 or a conversion message.
  for (const char* wert : {"9102412345678901233", "abc"}) {
    EXPECT_THROW(verifier().pruefe(wert, nullptr), std::invalid_argument);
    EXPECT_THROW(verifier().konvertiereVonOberflaeche(wert, nullptr), std::invalid_argument);
    EXPECT_THROW(verifier().konvertiereZuOberflaeche(wert, nullptr), std::invalid_argument);
  }
  // The loop above already proves that this call throws, so this block only pins the text.
  try {
    verifier().pruefe("abc", nullptr);
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Der Parameter IDefdatenSteuernummer ist nullptr.");
  }
}

// The surface form leaves out what the verifier can restore from the abbreviation: the Land number
// and the fifth digit. 9102412345678901233 loses its leading 9 and the 4 after 102, leaving 102
// and 12345678901233 before "@BY". For BE, 1127081508152 loses 11 and the 0 after 27. Converting
// back must restore the same digits.
TEST(EWAzVerifier, KonvertierungBeideRichtungen) {
  const FakeDefdaten d = defdaten();
  struct Fall {
    const char* intern;
    const char* oberflaeche;
  };
  const Fall faelle[] = {
      {"9102412345678901233", "10212345678901233@BY"},
      {"2801412345678901236", "0112345678901236@BW"},
      {"510151233567897", "1011233567897@NW"},
      {"1010412345678901236", "01012345678901236@SL"},
      {"1127081508152", "2781508152@BE"},
      {"2171081508152", "7181508152@SH"},
  };
  for (const Fall& f : faelle) {
    const KonvertierErgebnis zu = verifier().konvertiereZuOberflaeche(f.intern, &d);
    EXPECT_EQ(zu.wert, f.oberflaeche) << f.intern;
    EXPECT_EQ(zu.meldung, "") << f.intern;
    const KonvertierErgebnis von = verifier().konvertiereVonOberflaeche(f.oberflaeche, &d);
    EXPECT_EQ(von.wert, f.intern) << f.oberflaeche;
    EXPECT_EQ(von.meldung, "") << f.oberflaeche;
  }
}

// A separator may be a blank, slash, dot or hyphen, mixed freely within one number, and it leaves
// no trace in the internal form.
TEST(EWAzVerifier, OberflaecheMitTrennern) {
  const FakeDefdaten d = defdaten();
  const char* const faelle[][2] = {
      {"102-123-4567-890-123-3@BY", "9102412345678901233"},
      {"102 123/4567.890-123-3@BY", "9102412345678901233"},
      {"101-123-3-56789-7@NW", "510151233567897"},
      {"27-815-08152@BE", "1127081508152"},
  };
  for (const auto& f : faelle) {
    const KonvertierErgebnis e = verifier().konvertiereVonOberflaeche(f[0], &d);
    EXPECT_EQ(e.wert, f[1]) << f[0];
    EXPECT_EQ(e.meldung, "") << f[0];
  }
}

// On failure the input comes back unchanged, so callers have to look at the message to tell a
// failure from a result. The same text is given for every cause listed here.
TEST(EWAzVerifier, OberflaecheNichtKonvertierbar) {
  const FakeDefdaten d = defdaten();
  const char* const faelle[] = {
      "10212345678901233",       // no "@"
      "10212345678901233@",      // nothing after "@"
      "10212345678901233@by",    // lower case: known to the data, not to the table
      "10212345678901233@TH",    // not known to the data
      "1021234567890123@BY",     // one digit short of the pattern
      "102--12345678901233@BY",  // two separators in a row
      "11012345678901236@SL",    // SL must start with the second digit of 10
  };
  for (const char* wert : faelle) {
    const KonvertierErgebnis e = verifier().konvertiereVonOberflaeche(wert, &d);
    EXPECT_EQ(e.wert, wert);
    EXPECT_EQ(e.meldung, "Sie haben ein ungültiges Aktenzeichen angegeben.") << wert;
  }
}

// The number differs from a valid one only in its check digit, which shows that this direction
// runs the full check first and not just the form. Its message differs from that of the opposite
// direction.
TEST(EWAzVerifier, ZuOberflaecheNurFuerGueltige) {
  const FakeDefdaten d = defdaten();
  const KonvertierErgebnis e = verifier().konvertiereZuOberflaeche("9102412345678901234", &d);
  EXPECT_EQ(e.wert, "9102412345678901234");
  EXPECT_EQ(e.meldung,
            "Konvertiere nur gültige Aktenzeichen. Sie haben ein ungültiges Aktenzeichen "
            "angegeben.");
}

// "-" becomes a character class allowing at most one separator, which is why two in a row are
// rejected in conversions. In "ZX" the valid "Z" comes first, so the exception must also arise in
// the middle of a pattern.
TEST(EWAzVerifier, PseudoMuster) {
  EXPECT_EQ(EWAzVerifier::uebersetzePseudoMuster("Z-9B@|"), "\\d[ \\/\\.-]{0,1}9[A-Z]@|");
  try {
    EWAzVerifier::uebersetzePseudoMuster("ZX");
    FAIL();
  } catch (const std::domain_error& e) {
    EXPECT_STREQ(e.what(), "Unhandled character in pseudo-regex encountered: 'X'");
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
