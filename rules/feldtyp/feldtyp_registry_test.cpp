/*
 * Compares the registry, the error catalogue and the VordefinierterFeldtyp wrapper with a table of
 * expected types written out by hand. Loops over that table check each type's verifier, key,
 * catalogue texts and conversion behaviour; separate tests cover unknown names and the wrapper's
 * results. Names and keys are repeated as literals instead of taken from the registry's constants,
 * so an accidental change of a constant shows up as a failure.
 */
#include "rules/feldtyp/feldtyp_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "rules/fehler/default_fehler_lookup.h"
#include "rules/feldtyp/bic_verifier.h"
#include "rules/feldtyp/datum_verifier.h"
#include "rules/feldtyp/email_verifier.h"
#include "rules/feldtyp/ewaz_verifier.h"
#include "rules/feldtyp/finanzamt_verifier.h"
#include "rules/feldtyp/iban_verifier.h"
#include "rules/feldtyp/idnr_verifier.h"
#include "rules/feldtyp/steuernummer_verifier.h"
#include "rules/feldtyp/straf_az_verifier.h"
#include "rules/feldtyp/ustidnr_verifier.h"
#include "rules/feldtyp/vordefinierter_feldtyp.h"

namespace zelvarrules_52_0 {
namespace {

// What the registry should answer for one type.
struct Typ {
  const char* name;
  const IFeldtypVordefiniert* verifier;
  const char* schluessel;
  // Must not be empty, because the key test takes the first id. Id 705 is left out, since it has a
  // key of its own.
  std::vector<int> fehlerIds;
  // True for the types whose conversions do real work; the pass-through test skips them.
  bool konvertiert;
};

// A type added to the registry is covered by the loops below only once it has a row here, with
// every id that needs a catalogue text.
std::vector<Typ> alleTypen() {
  return {
      {"IDNr", &IdNrVerifier::instanz(), "ungueltigeIDNummer", {701, 702, 703, 704}, false},
      {"Steuernummer",
       &SteuernummerVerifier::instanz(),
       "ungueltigeSteuernummer",
       {1001, 1002, 1003, 1004, 1005},
       true},
      {"Bundesfinanzamtsnummer",
       &BundesfinanzamtsnummerVerifier::instanz(),
       "ungueltigeBundesfinanzamtsnummer",
       {201, 202},
       false},
      {"Laenderkuerzel",
       &LaenderkuerzelVerifier::instanz(),
       "ungueltigesLaenderkuerzel",
       {801},
       false},
      {"UStIdNr",
       &UStIdNrVerifier::instanz(),
       "ungueltigeUStIDNr",
       {901, 902, 903, 904, 905},
       false},
      {"Bundessteuernummer",
       &BundessteuernummerVerifier::instanz(),
       "ungueltigeBundessteuernummer",
       {301},
       false},
      {"EMail", &EMailVerifier::instanz(), "ungueltigeEmail", {501}, false},
      {"IBAN", &IBANVerifier::instanz(), "ungueltigeIBAN", {601, 602, 603, 604}, false},
      {"BIC", &BICVerifier::instanz(), "ungueltigeBIC", {101, 102}, false},
      {"DATUM_MMJJ", &DatumMMJJVerifier::instanz(), "ungueltigesDatumMMJJ", {401}, false},
      {"DATUM_TTMMJJ", &DatumTTMMJJVerifier::instanz(), "ungueltigesDatumTTMMJJ", {401}, false},
      {"deutscheUStIdNr",
       &DeutscheUStIdNrVerifier::instanz(),
       "ungueltigeDeutscheUStIDNr",
       {1101, 1102, 1103},
       false},
      {"EinheitswertAktenzeichen",
       &EWAzVerifier::instanz(),
       "ungueltigesEinheitswertAktenzeichen",
       {1601, 1602, 1603, 1606},
       true},
      {"WirtschaftsIdentifikationsnummer",
       &WIdNrVerifier::instanz(),
       "ungueltigeWirtschaftsIdentifikationsnummer",
       {1701, 1702},
       false},
      {"StrafAktenzeichen",
       &StrafAzVerifier::instanz(),
       "ungueltigesStrafAktenzeichen",
       {1801, 1802},
       false},
      {"WirtschaftsIdentifikationsnummerU",
       &WIdNrUVerifier::instanz(),
       "ungueltigeWirtschaftsIdentifikationsnummerU",
       {1901, 1902},
       false},
      {"IBANinternational",
       &IBANinternationalVerifier::instanz(),
       "ungueltigeIBANinternational",
       {2001, 2002, 2003},
       false},
  };
}

TEST(FeldtypRegistry, JederNameHatSeinenVerifierUndSchluessel) {
  for (const Typ& t : alleTypen()) {
    // Compares addresses, so the registry must hand out the process-wide instance itself and not
    // an equal object.
    EXPECT_EQ(&getFeldtypVerifier(t.name), t.verifier) << t.name;
    const std::string* s = findeFeldtypFehlerSchluessel(t.name);
    // ASSERT instead of EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(s, nullptr) << t.name;
    EXPECT_EQ(*s, t.schluessel) << t.name;
    EXPECT_EQ(VordefinierterFeldtyp(t.name).getErrorKey(t.fehlerIds.front()), t.schluessel);
  }
}

TEST(FeldtypRegistry, JedeFehlerIdHatEinenKatalogtext) {
  const DefaultFehlerLookup lookup;
  for (const Typ& t : alleTypen()) {
    const VordefinierterFeldtyp typ(t.name);
    for (int id : t.fehlerIds) {
      // The nested macros report both a lookup that throws and one that returns an empty text, and
      // the loop goes on to the next id either way.
      EXPECT_NO_THROW(EXPECT_FALSE(lookup.getFehlertext(typ.getErrorKey(id), id).empty()))
          << t.name << " " << id;
    }
  }
  // Checked apart from the table because 705 is filed under "testIDNummer", not under the key of
  // the IDNr type.
  EXPECT_FALSE(lookup.getFehlertext(VordefinierterFeldtyp("IDNr").getErrorKey(705), 705).empty());
}

// Near misses in case or with a trailing blank must fail like wholly unknown names: "Datum_MMJJ"
// is not "DATUM_MMJJ".
TEST(FeldtypRegistry, UnbekannteNamen) {
  for (const char* name : {"Datum_MMJJ", "datum_mmjj", "", "IBAN ", "iban", "GR"}) {
    try {
      getFeldtypVerifier(name);
      // Unlike FAIL, this does not leave the test, so the remaining names are still tried.
      ADD_FAILURE() << name;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Ungueltiger Vordefinierter Typ") << name;
    }
    EXPECT_EQ(findeFeldtypFehlerSchluessel(name), nullptr) << name;
  }
}

TEST(VordefinierterFeldtyp, PruefenUeberDenVerifier) {
  EXPECT_EQ(VordefinierterFeldtyp("IBAN").pruefe("DE89370400440532013001", nullptr).getFehlerId(),
            604);
  // A valid value yields error id 0 and code 1. A result made from a bare code also answers error
  // id 0, so only hatFehlerId() tells "checked and valid" from "no error id present".
  const PruefErgebnis ok = VordefinierterFeldtyp("BIC").pruefe("DEUTDEFF", nullptr);
  EXPECT_EQ(ok.getFehlerId(), 0);
  EXPECT_EQ(ok.getCode(), 1);
  EXPECT_TRUE(ok.hatFehlerId());
  const PruefErgebnis code = PruefErgebnis::fromCode(2);
  EXPECT_EQ(code.getFehlerId(), 0);
  EXPECT_EQ(code.getCode(), 2);
  EXPECT_FALSE(code.hatFehlerId());
  // Without conversion a tax number in surface form fails on its form.
  EXPECT_EQ(VordefinierterFeldtyp("Steuernummer").pruefe("93815/08152@28", nullptr).getFehlerId(),
            1001);
}

// The constructor accepts any name; the lookup happens on use. Both uses throw std::runtime_error
// but with different texts, so the wrapper does not simply pass on the registry's message when
// asked for a key.
TEST(VordefinierterFeldtyp, UnbekannterNameScheitertErstBeimGebrauch) {
  const VordefinierterFeldtyp typ("Datum_MMJJ");
  EXPECT_EQ(typ.getTypName(), "Datum_MMJJ");
  try {
    typ.pruefe("12.99", nullptr);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Ungueltiger Vordefinierter Typ");
  }
  try {
    typ.getErrorKey(401);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "FeldtypName nicht unterstuetzt!");
  }
  // Works despite the unknown name, so 705 has to be handled before the name is looked up.
  EXPECT_EQ(typ.getErrorKey(705), "testIDNummer");
}

// The special key depends on the id alone, not on the type; 701 shows that other ids of IDNr keep
// the type's own key.
TEST(VordefinierterFeldtyp, TestnummerSchluesselFuerJedenTyp) {
  EXPECT_EQ(VordefinierterFeldtyp("EMail").getErrorKey(705), "testIDNummer");
  EXPECT_EQ(VordefinierterFeldtyp("IDNr").getErrorKey(705), "testIDNummer");
  EXPECT_EQ(VordefinierterFeldtyp("IDNr").getErrorKey(701), "ungueltigeIDNummer");
}

TEST(FeldtypRegistry, NurSteuernummerUndAktenzeichenKonvertieren) {
  for (const Typ& t : alleTypen()) {
    // These types cannot join in, as the calls below pass no definition data: EWAzVerifier, for
    // one, throws std::invalid_argument then.
    if (t.konvertiert) continue;
    // Includes a tax number in surface form, which a non-converting type must leave as it is.
    for (const char* wert : {"", "93815/08152@28", "x y"}) {
      const KonvertierErgebnis von = t.verifier->konvertiereVonOberflaeche(wert, nullptr);
      const KonvertierErgebnis zu = t.verifier->konvertiereZuOberflaeche(wert, nullptr);
      EXPECT_EQ(von.wert, wert) << t.name;
      EXPECT_EQ(von.meldung, "") << t.name;
      EXPECT_EQ(zu.wert, wert) << t.name;
      EXPECT_EQ(zu.meldung, "") << t.name;
    }
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
