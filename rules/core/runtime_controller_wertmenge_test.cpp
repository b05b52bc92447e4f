/*
 * Runs the set, duplicate and overlap queries of a rule controller against small tables and
 * compares their three-valued answers WAHR, FALSCH and UNBEKANNT. The tests build field metadata
 * with listenMeta, put cell values into a Lauf, take its controller and query it with templates
 * that name a column and a range of lines. Cells that are never filled stand for empty fields, so
 * several expectations depend on what a table leaves out. The metadata is only read after it is
 * built, which lets several runs, even on different threads, use the same object.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "rules/core/runtime_controller.h"
#include "rules/core/runtime_controller_testutil.h"
#include "rules/format/format_definition_datum.h"
#include "rules/format/format_definition_string.h"
#include "rules/format/format_definition_zahl.h"

namespace zelvarrules_52_0 {
namespace {

using controllertest::feldRef;
using controllertest::instanz;
using controllertest::Lauf;
using controllertest::TestMetaDaten;
using controllertest::zustand;

const char kListe[] = "/Anmeldungssteuern/Steuerfall/Liste";
// The metadata receives the addresses of these formats, so they live at namespace scope and
// outlast each test's metadata.
const FormatDefinitionZahl kZahl(
    FormatBeschreibungZahl{true, true, true, -1, -1, -1, -1, -1, -1, -1, false, "", ""});
const FormatDefinitionDatumBereich kZeitraum(
    FormatBeschreibungDatumBereich{"dd.MM.yyyy", false, "-", 0});
const FormatDefinitionString kArt(FormatBeschreibungString{0, 0, 0, 0, "", "", false, false});

// Lines with number columns (Zahl, Zahl2), text columns without format (Text, Text2) and one
// with a string format (Art).
TestMetaDaten listenMeta() {
  TestMetaDaten meta;
  for (const char* pfad : {"/Anmeldungssteuern", "/Anmeldungssteuern/Steuerfall", kListe}) {
    meta.container(pfad);
  }
  meta.feld("Zahl", std::string(kListe) + "/Zahl", &kZahl);
  meta.feld("Zahl2", std::string(kListe) + "/Zahl2", &kZahl);
  meta.feld("Text", std::string(kListe) + "/Text");
  meta.feld("Text2", std::string(kListe) + "/Text2");
  meta.feld("Art", std::string(kListe) + "/Art", &kArt);
  meta.feld("Zeitraum", std::string(kListe) + "/Zeitraum", &kZeitraum);
  meta.feld("Zeitraum2", std::string(kListe) + "/Zeitraum2", &kZeitraum);
  return meta;
}

// Cell indices have four positions and only the last one, the line, varies. Lines count from 1.
RtInternalIdentifier zelle(const std::string& spalte, int zeile) {
  return instanz(spalte, {1, 1, 1, zeile});
}
// Both ends are inclusive: 1 to 3 covers three lines. The range may reach lines without a value,
// which is how the tests address empty fields.
RtIdentifierTemplate zeilen(const std::string& name, int von, int bis) {
  return feldRef(name, {{1, 1}, {1, 1}, {1, 1}, {von, bis}});
}
// The cell of the state's line.
RtIdentifierTemplate dieseZeile(const std::string& name) {
  // The -1 bounds leave the line open, so the state has to supply it. Use this with inZeile;
  // kZustand has only three indices and carries no line.
  return feldRef(name, {{1, 1}, {1, 1}, {1, 1}, {-1, -1}});
}
IterationState inZeile(int zeile) { return zustand({1, 1, 1, zeile}); }
const IterationState kZustand = zustand({1, 1, 1});

TVXRationalNumber zahl(const char* text, bool leer = false, bool unsicher = false,
                       bool fehlerhaft = false) {
  // The constructor takes the faulty mark first, while this helper takes leer first, so the
  // arguments are reordered here.
  return TVXRationalNumber(RationalNumber(std::string(text)), fehlerhaft, leer, unsicher, false);
}

TEST(RuntimeControllerWertmenge, OneValueAgainstAGivenSet) {
  const TestMetaDaten meta = listenMeta();
  Lauf lauf(meta);
  lauf.werte({{zelle("Zahl", 1), "7"}, {zelle("Text", 1), "B"}});
  RuntimeController& c = lauf.controller();
  const RtIdentifierTemplate z = zeilen("Zahl", 1, 1);
  const RtIdentifierTemplate leer = zeilen("Zahl", 2, 2);

  // Both answers are listed because one is not simply the negation of the other: a faulty member
  // makes both FALSCH, and a leer member gives FALSCH for "in" but UNBEKANNT for "not in".
  struct Fall {
    const char* was;
    TVXZahlenmenge menge;
    ValidType in;
    ValidType nichtIn;
  };
  // The field holds 7. The member 7,00 matches by value despite its decimals. A leer or unsicher
  // member never counts as a hit, but it might be the value, so "not in" stays open. With an empty
  // set nothing can match, so "not in" is WAHR.
  const Fall faelle[] = {
      {"equal member", {zahl("7,00")}, WAHR, FALSCH},
      {"equal member but leer", {zahl("7", true)}, FALSCH, UNBEKANNT},
      {"other member unsicher", {zahl("8", false, true)}, FALSCH, UNBEKANNT},
      {"faulty member", {zahl("1", false, false, true), zahl("9")}, FALSCH, FALSCH},
      {"no equal member", {zahl("1"), zahl("9")}, FALSCH, WAHR},
      {"empty set", {}, FALSCH, WAHR},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(c.istZahlInMenge(kZustand, z, f.menge), f.in) << f.was;
    EXPECT_EQ(c.istZahlNichtInMenge(kZustand, z, f.menge), f.nichtIn) << f.was;
    // Without a value in the field both questions are FALSCH, whatever the set contains, even for
    // the empty set.
    EXPECT_EQ(c.istZahlInMenge(kZustand, leer, f.menge), FALSCH) << f.was << ", empty field";
    EXPECT_EQ(c.istZahlNichtInMenge(kZustand, leer, f.menge), FALSCH) << f.was << ", empty field";
  }

  const RtIdentifierTemplate t = zeilen("Text", 1, 1);
  const std::set<TVXString> ab{TVXString("A", false, false), TVXString("B", false, false)};
  // Neither member equals B, but the leer one leaves the negative question undecided, as with
  // numbers.
  const std::set<TVXString> mitLeer{TVXString("", true, false), TVXString("C", false, false)};
  EXPECT_EQ(c.istTextInMenge(kZustand, t, ab), WAHR);
  EXPECT_EQ(c.istTextNichtInMenge(kZustand, t, ab), FALSCH);
  EXPECT_EQ(c.istTextInMenge(kZustand, t, mitLeer), FALSCH);
  EXPECT_EQ(c.istTextNichtInMenge(kZustand, t, mitLeer), UNBEKANNT);
  EXPECT_EQ(c.istTextNichtInMenge(kZustand, zeilen("Text", 2, 2), ab), FALSCH);
}

TEST(RuntimeControllerWertmenge, GroupAAgainstGroupBOrAList) {
  const TestMetaDaten meta = listenMeta();
  Lauf lauf(meta);
  // Zahl holds 7 and 3; Zahl2 holds 07 and 4 and an empty line 3; Text B and C.
  lauf.werte({{zelle("Zahl", 1), "7"},
              {zelle("Zahl", 2), "3"},
              {zelle("Zahl2", 1), "07"},
              {zelle("Zahl2", 2), "4"},
              {zelle("Zahl", 3), "5"},
              {zelle("Text", 1), "B"},
              {zelle("Text", 2), "C"}});
  RuntimeController& c = lauf.controller();
  const RtIdentifierTemplateList a = {zeilen("Zahl", 1, 2)};
  const RtIdentifierTemplateList b = {zeilen("Zahl2", 1, 2)};
  const RtIdentifierTemplateList bMitLeer = {zeilen("Zahl2", 1, 3)};
  const RtIdentifierTemplateList fremd = {zeilen("Zahl2", 2, 2)};

  // Numbers compare by value: 7 of A is 07 of B.
  EXPECT_EQ(c.einWertIn(kZustand, a, b), WAHR);
  EXPECT_EQ(c.keinWertIn(kZustand, a, b), FALSCH);
  // This and einWertIn can both be WAHR for the same groups, since one value of A is enough for
  // each: 7 is found in B and 3 is not.
  EXPECT_EQ(c.einWertNichtIn(kZustand, a, b), WAHR);  // 3 is not in B
  EXPECT_EQ(c.keinWertIn(kZustand, a, fremd), WAHR);
  EXPECT_EQ(c.keinWertIn(kZustand, a, bMitLeer), FALSCH);
  // 3 matches neither 07 nor 4, so only the empty line of B is left to decide, and the answer
  // stays open.
  EXPECT_EQ(c.keinWertIn(kZustand, {zeilen("Zahl", 2, 2)}, bMitLeer), UNBEKANNT);
  // The only A value, 7, is found in B, so the empty B line cannot make it a missing one.
  EXPECT_EQ(c.einWertNichtIn(kZustand, {zeilen("Zahl", 1, 1)}, bMitLeer), FALSCH);
  EXPECT_EQ(c.einWertNichtIn(kZustand, {zeilen("Zahl", 4, 4)}, b), FALSCH);  // no A value

  EXPECT_EQ(c.einWertInListe(kZustand, a, {}), FALSCH);
  EXPECT_EQ(c.einWertNichtInListe(kZustand, a, {}), WAHR);
  EXPECT_EQ(c.einWertInListe(kZustand, a, {"3,0"}), WAHR);
  EXPECT_EQ(c.keinWertInListe(kZustand, a, {"8", "9"}), WAHR);
  EXPECT_EQ(c.einWertInListe(kZustand, {zeilen("Text", 1, 2)}, {"C"}), WAHR);
  // Text is compared with regard to case: c does not match C.
  EXPECT_EQ(c.einWertInListe(kZustand, {zeilen("Text", 1, 2)}, {"c"}), FALSCH);

  // The caller's marks.
  const TVXZahlenmenge n = RuntimeController::alsZahlenmenge({"07"}, true);
  // With the flag set the text 07 becomes one number; with false the result is empty although the
  // same text is passed.
  EXPECT_EQ(n.size(), 1u);
  EXPECT_TRUE(RuntimeController::alsZahlenmenge({"07"}, false).empty());
  EXPECT_EQ(c.einWertInMengen(kZustand, a, n, {"07"}, false, true), WAHR);
  // The same sets gave WAHR one call earlier. The first mark alone turns the answer to UNBEKANNT,
  // even though 7 is in the set.
  EXPECT_EQ(c.einWertInMengen(kZustand, a, n, {"07"}, true, true), UNBEKANNT);
  EXPECT_EQ(c.keinWertInMengen(kZustand, a, n, {"07"}, false, true, true), FALSCH);
  // 3 is missing from the set, yet the first mark again keeps the answer open.
  EXPECT_EQ(c.einWertNichtInMengen(kZustand, a, n, {"07"}, true, false, true), UNBEKANNT);

  // The mark is set after the controller was obtained and still affects the queries below: the
  // same call with fremd was WAHR before.
  lauf.fehlerhaft(zelle("Zahl2", 2));
  EXPECT_EQ(c.keinWertIn(kZustand, a, fremd), FALSCH);  // a faulty B instance
  EXPECT_EQ(c.einWertIn(kZustand, a, b), WAHR);  // faulty B instances do not stop it
}

TEST(RuntimeControllerWertmenge, RepeatedValuesAndKeys) {
  struct Fall {
    const char* spalte;
    // Give each row at least two entries, because the failure message reads the second one.
    std::vector<const char*> werte;  // "" = no value in that line
    ValidType erwartet;
  };
  // Number columns compare by value: 0,50 equals ,5 and -0 equals 0, while -1 and 1 differ. The
  // 30-digit value exceeds any 64-bit integer, so it must be handled without overflow. In a text
  // column 007 and 7 are different strings.
  const Fall faelle[] = {
      {"Zahl", {"1", "2", "1"}, WAHR},
      {"Zahl", {"1", "2", ""}, FALSCH},
      {"Zahl", {"007", "7"}, WAHR},
      {"Zahl", {"0,50", ",5"}, WAHR},
      {"Zahl", {"-0", "0"}, WAHR},
      {"Zahl", {"1", "123456789012345678901234567890", "2"}, FALSCH},
      {"Zahl", {"123456789012345678901234567890", "2", "123456789012345678901234567890"}, WAHR},
      {"Zahl", {"-1", "1"}, FALSCH},
      {"Text", {"007", "7"}, FALSCH},
      {"Text", {"A", "B", "A"}, WAHR},
  };
  const TestMetaDaten meta = listenMeta();
  for (const Fall& f : faelle) {
    Lauf lauf(meta);
    std::vector<std::pair<RtInternalIdentifier, std::string>> werte;
    for (std::size_t i = 0; i < f.werte.size(); ++i) {
      // The line number comes from the position, so a skipped entry leaves a gap instead of moving
      // later values up.
      if (*f.werte[i] != '\0') werte.emplace_back(zelle(f.spalte, static_cast<int>(i) + 1), f.werte[i]);
    }
    lauf.werte(werte);
    // Counts the skipped entries too, so the queried range includes the empty lines.
    const int bis = static_cast<int>(f.werte.size());
    EXPECT_EQ(lauf.controller().hatDoppelteWerte(kZustand, {zeilen(f.spalte, 1, bis)}),
              f.erwartet)
        << f.spalte << " " << f.werte.front() << "/" << f.werte[1];
  }
  Lauf lauf(meta);
  // With no fields to look at there is nothing that could repeat, and the call answers FALSCH
  // instead of throwing.
  EXPECT_EQ(lauf.controller().hatDoppelteWerte(kZustand, {}), FALSCH);
}

// Lines (Text, Zahl): 1 and 2 are the same, 3 and 4 share the text and both lack the number,
// 5 is all empty, 6 differs, 7 is like 6 but without number.
Lauf& zeilenDaten(Lauf& lauf) {
  return lauf.werte({{zelle("Text", 1), "A"},
                     {zelle("Zahl", 1), "1"},
                     {zelle("Text", 2), "A"},
                     {zelle("Zahl", 2), "1,0"},
                     {zelle("Text", 3), "B"},
                     {zelle("Text", 4), "B"},
                     {zelle("Text", 6), "C"},
                     {zelle("Zahl", 6), "2"},
                     {zelle("Text", 7), "C"},
                     {zelle("Text2", 7), "x"}});
}

const RtIdentifierTemplateList kZeile = {dieseZeile("Text"), dieseZeile("Zahl")};
const bool kDoppelt[] = {false, true, true, true, true, false, false, false};

TEST(RuntimeControllerWertmenge, RepeatedLines) {
  const TestMetaDaten meta = listenMeta();
  Lauf lauf(meta);
  zeilenDaten(lauf);
  RuntimeController& c = lauf.controller();
  RepetitionNotUniqueErrorCache& cache = c.getZeilenCache("regel");
  for (int z = 1; z <= 7; ++z) {
    EXPECT_EQ(c.isZeileDoppelt(inZeile(z), kZeile, {}, cache, false), kDoppelt[z] ? WAHR : FALSCH)
        << "line " << z;
  }
  EXPECT_EQ(&c.getZeilenCache("regel"), &cache);
  // The first reference is used again after this second key is requested, so adding a cache must
  // not move the existing ones.
  EXPECT_NE(&c.getZeilenCache("andere Regel"), &cache);
  EXPECT_EQ(cache.get(inZeile(2).getIndices())->size(), 2u);

  Zeilenwerte a = c.getZeilenwerte(inZeile(3), kZeile);
  Zeilenwerte b = c.getZeilenwerte(inZeile(4), kZeile);
  // Comparing the two lines directly is stricter than isZeileDoppelt above: the texts agree, but
  // the missing numbers leave equality open.
  EXPECT_EQ(RuntimeController::vergleicheZeilen(a, b), UNBEKANNT);
  EXPECT_TRUE(c.getZeilenwerte(inZeile(5), kZeile).istLeer());
  lauf.fehlerhaft(zelle("Zahl", 6));
  // One faulty cell makes the whole line read as empty, although its text C is still there.
  EXPECT_TRUE(c.getZeilenwerte(inZeile(6), kZeile).istLeer());
}

// The cache of a rule belongs to its run: a second run over other data (or one on another
// thread at the same time) answers from its own lines.
TEST(RuntimeControllerWertmenge, RepeatedLinesAnswerPerRunAlsoConcurrently) {
  const TestMetaDaten meta = listenMeta();
  Lauf mitDoppel(meta);
  zeilenDaten(mitDoppel);
  Lauf ohneDoppel(meta);
  ohneDoppel.werte({{zelle("Text", 1), "A"}, {zelle("Text", 2), "Z"}});

  RuntimeController& c1 = mitDoppel.controller();
  RuntimeController& c2 = ohneDoppel.controller();
  EXPECT_EQ(c1.isZeileDoppelt(inZeile(2), kZeile, {}, c1.getZeilenCache("regel"), false), WAHR);
  EXPECT_EQ(c2.isZeileDoppelt(inZeile(2), kZeile, {}, c2.getZeilenCache("regel"), false), FALSCH);
  // The first run is asked again after the second one used the same rule name, so a cache shared
  // by name would show up here.
  EXPECT_EQ(c1.isZeileDoppelt(inZeile(1), kZeile, {}, c1.getZeilenCache("regel"), false), WAHR);

  // Sized before the threads start and never resized, so each thread can write its own int element
  // without a lock. A vector of bool would pack neighbours together and cause a data race.
  std::vector<int> fehler(8, 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < fehler.size(); ++t) {
    // t is captured by value because the loop goes on changing it. The two references stay valid
    // because the threads are joined before the test ends.
    threads.emplace_back([&meta, &fehler, t] {
      const bool doppel = t % 2 == 0;
      for (int runde = 0; runde < 20; ++runde) {
        Lauf lauf(meta);
        if (doppel) {
          zeilenDaten(lauf);
        } else {
          lauf.werte({{zelle("Text", 1), "A"}, {zelle("Text", 2), "Z"}});
        }
        RuntimeController& c = lauf.controller();
        for (int z = 1; z <= 7; ++z) {
          // The last argument alternates by round, and the expected answers are the same for both
          // settings.
          const ValidType r = c.isZeileDoppelt(inZeile(z), kZeile, {}, c.getZeilenCache("regel"),
                                               runde % 2 == 0);
          if (r != (doppel && kDoppelt[z] ? WAHR : FALSCH)) ++fehler[t];
        }
      }
    });
  }
  // All threads must finish before the counters are read.
  for (std::thread& thread : threads) thread.join();
  for (std::size_t t = 0; t < fehler.size(); ++t) EXPECT_EQ(fehler[t], 0) << "thread " << t;
}

TEST(RuntimeControllerWertmenge, CategoriesGuardTheirInputs) {
  const TestMetaDaten meta = listenMeta();
  Lauf lauf(meta);
  lauf.werte({{zelle("Zahl", 1), "7"}, {zelle("Art", 1), "A"}});
  RuntimeController& c = lauf.controller();
  const RtIdentifierTemplateList z = {zeilen("Zahl", 1, 1)};
  const RtIdentifierTemplateList art = {zeilen("Art", 1, 1)};
  const TVXString kategorie("K", false, false);
  // A free text has no codes in any category.
  EXPECT_EQ(c.istNichtInKategorien(kZustand, art, {kategorie}), WAHR);
  // A single leer category is enough to turn the WAHR above into FALSCH, even with a usable one
  // beside it.
  EXPECT_EQ(c.istNichtInKategorien(kZustand, art, {TVXString::LEER, kategorie}), FALSCH);
  EXPECT_EQ(c.istNichtInKategorien(kZustand, art, {kategorie, TVXString("", false, false)}),
            FALSCH);
  EXPECT_EQ(c.istNichtInKategorien(kZustand, z, {TVXString::LEER, kategorie}), FALSCH);
  EXPECT_EQ(c.istNichtInKategorien(kZustand, z, {kategorie, TVXString::FEHLERHAFT}), FALSCH);
  // A number format has no enumeration codes: the safe answer.
  EXPECT_EQ(c.istNichtInKategorien(kZustand, z, {kategorie}), FALSCH);
  EXPECT_EQ(c.istNichtInKategorien(kZustand, {zeilen("Zahl", 2, 2)}, {kategorie}), FALSCH);
  // An empty field list throws here, unlike in hatDoppelteWerte, so callers must pass at least one
  // field.
  EXPECT_THROW(c.istNichtInKategorien(kZustand, {}, {kategorie}), std::out_of_range);
}

TEST(RuntimeControllerWertmenge, OverlappingDateRanges) {
  const TestMetaDaten meta = listenMeta();
  Lauf lauf(meta);
  lauf.werte({{zelle("Zeitraum", 1), "01.01.2018-31.03.2018"},
              {zelle("Zeitraum", 2), "01.04.2018-30.06.2018"},
              {zelle("Zeitraum", 3), "30.06.2018-31.12.2018"},
              {zelle("Zeitraum2", 1), "15.02.2018-20.02.2018"}});
  RuntimeController& c = lauf.controller();
  EXPECT_EQ(c.ueberschneidenSichZeitraeume(kZustand, {zeilen("Zeitraum", 1, 2)}), FALSCH);
  EXPECT_EQ(c.ueberschneidenSichZeitraeume(kZustand, {zeilen("Zeitraum", 1, 4)}), WAHR);
  EXPECT_EQ(c.ueberschneidetZeitraum(kZustand, {zeilen("Zeitraum2", 1, 1)},
                                     {zeilen("Zeitraum", 2, 3)}),
            FALSCH);
  EXPECT_EQ(c.ueberschneidetZeitraum(kZustand, {zeilen("Zeitraum2", 1, 1)},
                                     {zeilen("Zeitraum", 1, 3)}),
            WAHR);
  EXPECT_EQ(c.ueberschneidetZeitraum(kZustand, {zeilen("Zeitraum2", 3, 3)},
                                     {zeilen("Zeitraum", 1, 3)}),
            FALSCH);
}

}  // namespace
}  // namespace zelvarrules_52_0
