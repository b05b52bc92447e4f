/*
 * Exercises both tax-number verifiers through their process-wide instances, with fake definition
 * data that the tests build for themselves. The helpers supply a procedure with fixed weights and
 * a data set for the ordinary cases; tests that need another format or broken data assemble their
 * own. Errors in a value are expected as ids or messages, broken host data and wrong use as
 * exceptions whose exact text is compared. The pattern cache belongs to the shared instance and so
 * outlives a single test, but no expectation depends on what it already holds.
 */
#include "rules/feldtyp/steuernummer_verifier.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "rules/feldtyp/fake_defdaten_testutil.h"

namespace zelvarrules_52_0 {
namespace {

// The verifier hands out the placeholder $<fieldName>$ unreplaced, so it is part of the expected
// text.
const char* const kUngueltig =
    "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.";

// Twelve factors, one for each digit before the check digit. The five zeros take the office number
// and the fixed fifth digit out of the sum. For 2893081508152 the rest gives 8*2 + 1*3 + 5*4 + 0*5
// + 8*6 + 1*7 + 5*8 = 134, which leaves 2 modulo 11, the last digit of the value.
FakeVerfahren verfahren(const std::string& name) {
  FakeVerfahren v;
  v.name = name;
  v.faktoren = {0, 0, 0, 0, 0, 2, 3, 4, 5, 6, 7, 8};
  return v;
}

// Land 28 in the example format with the NRW procedure, and the federal Land 91.
FakeDefdaten beispielDefdaten(std::vector<std::string> negativmuster = {}) {
  // Offices are registered separately from the Land data: Land 91 gets a format and a procedure
  // here, but 2893 is the only known office.
  FakeDefdaten d;
  d.land(28, FakeDefdaten::beispielFormat(), verfahren("11er-Verfahren-NRW"),
         std::move(negativmuster))
      .land(91, FakeDefdaten::beispielFormat(), verfahren("11er-Verfahren"))
      .bufa(2893);
  return d;
}

const SteuernummerVerifier& verifier() { return SteuernummerVerifier::instanz(); }

// The rows fix the order of the checks. The values for 1002, 1003 and 1004 carry a check digit
// that is right under the NRW weights (2893098765436 sums to 182, which leaves 6), so these ids
// cannot come from the check digit.
TEST(SteuernummerVerifier, Pruefen) {
  // The second pattern, 081508, occurs inside the valid 2893081508152, whose row still expects 0:
  // a negative pattern has to match the whole value.
  const FakeDefdaten defdaten = beispielDefdaten({"2893098765436", "081508"});
  struct Fall {
    const char* wert;
    bool mitDefdaten;
    int fehlerId;
    const char* warum;
  };
  const Fall faelle[] = {
      {"2893081508152", false, 0, "only the pattern without definition data"},
      {"2894081508153", false, 0, "unknown office is not asked without definition data"},
      {"289308150815", false, 1001, "twelve digits"},
      {"2893181508152", false, 1001, "fifth digit not 0"},
      {"28930815O8152", false, 1001, "letter"},
      {"2893081508152", true, 0, "valid"},
      {"2893012345673", true, 0, "valid"},
      {"289308150815", true, 1001, "twelve digits"},
      {"3393081508152", true, 1002, "unknown office before any Land data (Land 33 is unknown)"},
      {"2893000008157", true, 1003, "district 000 with otherwise right check digit"},
      {"2893098765436", true, 1004, "negative pattern matches the whole value"},
      {"2893081508153", true, 1005, "wrong check digit"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(verifier().pruefe(f.wert, f.mitDefdaten ? &defdaten : nullptr), f.fehlerId)
        << f.wert << ": " << f.warum;
  }
}

// The checked value is valid in itself, so the exceptions can only come from the definition data.
TEST(SteuernummerVerifier, KaputteHostdaten) {
  const FakeDefdaten ungueltigesMuster = beispielDefdaten({"(28"});
  // The try block is there to compare the message. FAIL ends the test when nothing is thrown, and
  // an exception of another type is not caught here and fails the test as well.
  try {
    verifier().pruefe("2893081508152", &ungueltigesMuster);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Das Negativmuster \"(28\" hat eine ungueltige Syntax.");
  }

  FakeDefdaten elfFaktoren;
  FakeVerfahren v = verfahren("11er-Verfahren");
  // Leaves eleven factors where the procedure needs twelve.
  v.faktoren.pop_back();
  elfFaktoren.land(28, FakeDefdaten::beispielFormat(), v).bufa(2893);
  try {
    verifier().pruefe("2893081508152", &elfFaktoren);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "Der Array mit den im Pruefziffernverfahren notwendigen Faktoren hat nicht die "
                 "erwartete Laenge 12.");
  }
}

// In 2893081508152 the digits 1 and 2 are the Land, 1 to 4 the office number and 6 to 8 the
// district; the fifth digit belongs to none of them. The size is asserted first because the
// following lines index the recorded calls.
TEST(SteuernummerVerifier, VerfahrenBekommtLandBufaUndBezirk) {
  const FakeDefdaten defdaten = beispielDefdaten();
  ASSERT_EQ(verifier().pruefe("2893081508152", &defdaten), 0);
  ASSERT_EQ(defdaten.verfahrenAufrufe().size(), 1u);
  EXPECT_EQ(defdaten.verfahrenAufrufe()[0].land, 28);
  EXPECT_EQ(defdaten.verfahrenAufrufe()[0].bufa, 2893);
  EXPECT_EQ(defdaten.verfahrenAufrufe()[0].bezirk, 815);
}

// The groups are, in order, the office digits without the Land, the district, the distinguishing
// number, the check digit and the Land after the "@".
TEST(SteuernummerVerifier, OberflaechenmusterAusDemFormat) {
  EXPECT_EQ(SteuernummerVerifier::oberflaechenmusterText(FakeDefdaten::beispielFormat()),
            "([0-9]{2})([0-9]{3})/([0-9]{4})([0-9]{1})@([0-9]{2})");
}

// For 93815/08152@28 the Land 28 and the office digits 93 join to 2893, then follow the fixed 0,
// the district 815, the number 0815 and the check digit 2. The last pair shows that leading zeros
// survive in both directions.
TEST(SteuernummerVerifier, KonvertierungBeideRichtungen) {
  const FakeDefdaten defdaten = beispielDefdaten();
  const char* const paare[][2] = {
      {"93815/08152@28", "2893081508152"},
      {"93123/45673@28", "2893012345673"},
      {"93010/00003@28", "2893001000003"},
  };
  for (const auto& p : paare) {
    const KonvertierErgebnis intern = verifier().konvertiereVonOberflaeche(p[0], &defdaten);
    EXPECT_EQ(intern.wert, p[1]) << p[0];
    EXPECT_EQ(intern.meldung, "") << p[0];
    const KonvertierErgebnis oberflaeche = verifier().konvertiereZuOberflaeche(p[1], &defdaten);
    EXPECT_EQ(oberflaeche.wert, p[0]) << p[1];
    EXPECT_EQ(oberflaeche.meldung, "") << p[1];
  }
}

// A prefix with an escaped character does not round-trip: the pattern accepts "St." on the way in,
// while the way out produces the backslash too.
TEST(SteuernummerVerifier, KonvertierungMitPraefixUndTrennern) {
  FakeFormatierung f = FakeDefdaten::beispielFormat();
  f.praefix = "St\\.";
  f.trennerNachFinanzamt = " ";
  f.trennerVorPruefziffer = "-";
  FakeDefdaten defdaten;
  defdaten.land(28, f, verfahren("11er-Verfahren-NRW")).bufa(2893);
  EXPECT_EQ(verifier().konvertiereVonOberflaeche("St.93 815/0815-2@28", &defdaten).wert,
            "2893081508152");
  // The prefix is regular-expression text: the surface form writes it as given.
  EXPECT_EQ(verifier().konvertiereZuOberflaeche("2893081508152", &defdaten).wert,
            "St\\.93 815/0815-2@28");
}

// A value that cannot be converted comes back unchanged together with the message; nothing is
// thrown.
TEST(SteuernummerVerifier, OberflaecheNichtKonvertierbar) {
  const FakeDefdaten defdaten = beispielDefdaten();
  const char* const faelle[] = {
      "93815/08152@",     // nothing after "@"
      "93815/08152@2X",   // no number after "@"
      "93815/08152@+28",  // the office digits must equal the text after "@"
      "93815/08152@33",   // the definition data know no Land 33
      "938150/8152@28",   // separator in the wrong place
      "93815/08152@28@",  // no match of the whole value
  };
  for (const char* wert : faelle) {
    const KonvertierErgebnis e = verifier().konvertiereVonOberflaeche(wert, &defdaten);
    EXPECT_EQ(e.wert, wert);
    EXPECT_EQ(e.meldung, kUngueltig) << wert;
  }

  // With three office digits the pattern wants six digits before the slash, and "93815" has only
  // five.
  FakeFormatierung dreiStellen = FakeDefdaten::beispielFormat();
  dreiStellen.stellenFinanzamt = 3;
  FakeDefdaten andereDefdaten;
  andereDefdaten.land(28, dreiStellen, verfahren("11er-Verfahren-NRW"));
  EXPECT_EQ(verifier().konvertiereVonOberflaeche("93815/08152@28", &andereDefdaten).meldung,
            kUngueltig);
}

// A missing "@" throws, whereas an "@" with nothing usable after it, as in the test above, only
// yields a message.
TEST(SteuernummerVerifier, KonvertierungOhneDefdatenOderOhneLand) {
  const char* const ohne =
      "Die Convert-Methode im SteuernummerVerifier benoetigt eine gueltige defdatenSteuernummer! "
      "(IMetafeld::convert)";
  try {
    verifier().konvertiereVonOberflaeche("93815/08152@28", nullptr);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), ohne);
  }
  try {
    verifier().konvertiereZuOberflaeche("2893081508152", nullptr);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), ohne);
  }
  const FakeDefdaten defdaten = beispielDefdaten();
  try {
    verifier().konvertiereVonOberflaeche("93815/08152", &defdaten);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "Der uebergebene String \"93815/08152\" muss neben der Steuernummer in "
                 "Oberflaechendarstellung, getrennt durch das Zeichen '@', auch die "
                 "Bundeslandnummer enthalten.");
  }
}

// The value is checked before it is converted: its last digit is 3 where the weighted sum gives 2.
// The message differs from the one for unusable surface values.
TEST(SteuernummerVerifier, ZuOberflaecheNurFuerGueltige) {
  const FakeDefdaten defdaten = beispielDefdaten();
  const KonvertierErgebnis e = verifier().konvertiereZuOberflaeche("2893081508153", &defdaten);
  EXPECT_EQ(e.wert, "2893081508153");
  EXPECT_EQ(e.meldung, "Konvertiere nur gültige Steuernummmern.");
}

TEST(SteuernummerVerifier, HostlaengenDieNichtPassenGebenUngueltig) {
  struct Fall {
    int finanzamt;
    int bezirk;
    int unterscheidung;
    const char* oberflaeche;
    const char* warum;
  };
  // An office number has four digits, so five cannot be taken from it. In the second row the
  // district starts at index 5 and 3 + 9 digits would end at 17, beyond the thirteen of the value.
  const Fall faelle[] = {
      {5, 3, 4, "12893815/08152@28", "office part longer than an office number"},
      {2, 3, 9, "93815/0815200001@28", "district and distinguishing number beyond the value"},
  };
  for (const Fall& f : faelle) {
    FakeFormatierung format = FakeDefdaten::beispielFormat();
    format.stellenFinanzamt = f.finanzamt;
    format.stellenBezirk = f.bezirk;
    format.stellenUnterscheidungsnummer = f.unterscheidung;
    FakeDefdaten defdaten;
    defdaten.land(28, format, verfahren("11er-Verfahren-NRW")).bufa(2893);
    const KonvertierErgebnis zu = verifier().konvertiereZuOberflaeche("2893081508152", &defdaten);
    EXPECT_EQ(zu.wert, "2893081508152") << f.warum;
    EXPECT_EQ(zu.meldung, kUngueltig) << f.warum;
    const KonvertierErgebnis von = verifier().konvertiereVonOberflaeche(f.oberflaeche, &defdaten);
    // Only the first row fails from the surface side; the second matches its pattern, with ten
    // digits after the slash, and converts without a message.
    EXPECT_EQ(von.meldung, f.finanzamt > 4 ? kUngueltig : "") << f.warum;
  }
}

TEST(SteuernummerVerifier, GleichzeitigeKonvertierungen) {
  // Sized before the threads start, so the vector never reallocates and each thread writes only
  // its own element.
  std::vector<std::string> ergebnisse(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < ergebnisse.size(); ++i) {
    threads.emplace_back([&ergebnisse, i] {
      FakeFormatierung f = FakeDefdaten::beispielFormat();
      f.trennerNachBezirk = i % 2 == 0 ? "/" : "-";  // two patterns in the cache
      // Each thread has its own definition data because one object must serve only one call at a
      // time; what the threads share is the verifier and its cache.
      FakeDefdaten defdaten;
      defdaten.land(28, f, verfahren("11er-Verfahren-NRW")).bufa(2893);
      const std::string oberflaeche = std::string("93815") + f.trennerNachBezirk + "08152@28";
      for (int n = 0; n < 50; ++n) {
        ergebnisse[i] = verifier().konvertiereVonOberflaeche(oberflaeche, &defdaten).wert;
      }
    });
  }
  // The results may be read only after all threads have been joined.
  for (std::thread& t : threads) t.join();
  for (const std::string& e : ergebnisse) EXPECT_EQ(e, "2893081508152");
}

// Office 9116 is not among the known offices of the fake, yet the number passes. Its weighted sum
// is 168, which leaves 3, and 11 - 3 gives the check digit 8.
TEST(BundessteuernummerVerifier, Pruefen) {
  const FakeDefdaten defdaten = beispielDefdaten();
  const BundessteuernummerVerifier& v = BundessteuernummerVerifier::instanz();
  EXPECT_EQ(v.pruefe("12345", nullptr), 0) << "anything passes without definition data";
  EXPECT_EQ(v.pruefe("9116012345678", &defdaten), 0);
  EXPECT_EQ(v.pruefe("9116012345679", &defdaten), 301) << "wrong check digit";
  EXPECT_EQ(v.pruefe("9116112345678", &defdaten), 301) << "not a federal number";
  EXPECT_EQ(v.pruefe("9116000045678", &defdaten), 301) << "district 000";
  ASSERT_FALSE(defdaten.verfahrenAufrufe().empty());
  EXPECT_EQ(defdaten.verfahrenAufrufe().back().land, 91);
  // The federal pattern yields no office number, so the procedure receives -1.
  EXPECT_EQ(defdaten.verfahrenAufrufe().back().bufa, -1);
  // This type does not convert: the value comes back as it is, with an empty message.
  const KonvertierErgebnis k = v.konvertiereVonOberflaeche("9116012345678", &defdaten);
  EXPECT_EQ(k.wert, "9116012345678");
  EXPECT_EQ(k.meldung, "");
}

}  // namespace
}  // namespace zelvarrules_52_0
