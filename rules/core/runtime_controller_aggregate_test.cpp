/*
 * Runs the aggregate built-ins on small in-memory lists and checks the value together with the
 * flags that tell whether missing data could still change it. Each test builds metadata for one
 * list, fills a Lauf with cells given as strings and calls its controller over line ranges that
 * match the data, reach past it or meet empty cells. Faults are added to the same Lauf after the
 * fault-free expectations, because they affect later calls. The static overloads take plain
 * collections and need no run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/core/runtime_controller.h"
#include "rules/core/runtime_controller_testutil.h"
#include "rules/format/format_definition_datum.h"
#include "rules/format/format_definition_zahl.h"

namespace zelvarrules_52_0 {
namespace {

using controllertest::feldRef;
using controllertest::instanz;
using controllertest::Lauf;
using controllertest::TestMetaDaten;
using controllertest::zustand;

const char kListe[] = "/Anmeldungssteuern/Steuerfall/Liste";

// Just the sign flag varies, so a signed and an unsigned run of the same data differ for that
// reason alone.
FormatBeschreibungZahl zahlFormat(bool vorzeichen) {
  return {vorzeichen, true, false, -1, -1, -1, -1, -1, -1, -1, false, "", ""};
}
const FormatDefinitionZahl kMitVorzeichen(zahlFormat(true));
const FormatDefinitionZahl kOhneVorzeichen(zahlFormat(false));
const FormatDefinitionDatum kDatum(FormatBeschreibungDatum{"dd.MM.yyyy", false, 0});

// A list of lines with a number column (signed or not), a second number column, a text and a
// date column; the data hold the lines they are given.
TestMetaDaten listenMeta(const IFormatDefinition* betragFormat) {
  TestMetaDaten meta;
  for (const char* pfad : {"/Anmeldungssteuern", "/Anmeldungssteuern/Steuerfall", kListe}) {
    meta.container(pfad);
  }
  meta.feld("Betrag", std::string(kListe) + "/Betrag", betragFormat);
  meta.feld("Menge", std::string(kListe) + "/Menge", &kOhneVorzeichen);
  meta.feld("Text", std::string(kListe) + "/Text");
  meta.feld("Datum", std::string(kListe) + "/Datum", &kDatum);
  return meta;
}

// The three outer indexes stay 1 and match kZustand, so a cell is told apart by column and line:
// zelle("Betrag", 3) has the indexes 1, 1, 1, 3.
RtInternalIdentifier zelle(const std::string& spalte, int zeile) {
  return instanz(spalte, {1, 1, 1, zeile});
}
// Both ends of the range count, so 1 to 5 refers to five lines whether or not the data hold them.
RtIdentifierTemplateList spalte(const std::string& name, int von, int bis) {
  return {feldRef(name, {{1, 1}, {1, 1}, {1, 1}, {von, bis}})};
}
const IterationState kZustand = zustand({1, 1, 1});

// Requires a result without a fault, so faulty results are checked directly with isFehlerhaft.
void expectZahl(const TVXRationalNumber& r, int wert, bool leer, bool unsicher,
                const std::string& was) {
  EXPECT_EQ(r.getWert(), RationalNumber(wert)) << was;
  EXPECT_EQ(r.getLeer(), leer) << was;
  EXPECT_EQ(r.getUnsicher(), unsicher) << was;
  EXPECT_FALSE(r.isFehlerhaft()) << was;
}

// Five lines are referenced, the data hold three: the range is cut to them, and the sum may
// only grow (leer), or also shrink (unsicher) when the column's format allows a sign.
TEST(RuntimeControllerAggregate, SumOverARangeCutToTheData) {
  for (const bool vorzeichen : {false, true}) {
    const TestMetaDaten meta = listenMeta(vorzeichen ? &kMitVorzeichen : &kOhneVorzeichen);
    Lauf lauf(meta);
    lauf.werte({{zelle("Betrag", 1), "10"}, {zelle("Betrag", 2), "20"}, {zelle("Betrag", 3), "30"}});
    RuntimeController& c = lauf.controller();
    const std::string was = vorzeichen ? "signed" : "unsigned";
    expectZahl(c.summe(kZustand, spalte("Betrag", 1, 5)), 60, true, vorzeichen, was + " cut");
    expectZahl(c.summe(kZustand, spalte("Betrag", 1, 3)), 60, false, false, was + " exact");
    expectZahl(c.maximum(kZustand, spalte("Betrag", 1, 5)), 30, true, false, was + " max");
    // A lost line could hold less than 10, which makes the minimum unsicher, while for the maximum
    // it could hold more than 30, which makes it leer.
    expectZahl(c.minimum(kZustand, spalte("Betrag", 1, 5)), 10, false, true, was + " min");
    expectZahl(c.minimum(kZustand, spalte("Betrag", 1, 3)), 10, false, false, was + " min exact");
  }
}

TEST(RuntimeControllerAggregate, EmptyAndFaultyInstances) {
  const TestMetaDaten meta = listenMeta(&kOhneVorzeichen);
  Lauf lauf(meta);
  // Line 2 has a number but no text, line 1 a text but no number.
  lauf.werte({{zelle("Text", 1), "A"}, {zelle("Betrag", 2), "7"}, {zelle("Text", 3), "B"},
              {zelle("Text", 4), "A"}, {zelle("Betrag", 4), "5"}});
  RuntimeController& c = lauf.controller();

  expectZahl(c.ersterWertZahl(kZustand, spalte("Betrag", 1, 4)), 7, false, true, "first empty");
  expectZahl(c.ersterWertZahl(kZustand, spalte("Betrag", 2, 3)), 7, false, false, "first 7");
  expectZahl(c.summe(kZustand, spalte("Betrag", 1, 4)), 12, true, false, "empty lines");
  expectZahl(c.anzahlVerschiedenerTexte(kZustand, spalte("Text", 1, 4)), 2, true, false,
             "A, empty, B, A");
  expectZahl(c.anzahlVerschiedenerTexte(kZustand, spalte("Text", 3, 4)), 2, false, false,
             "B, A");
  EXPECT_EQ(c.ersterWertText(kZustand, spalte("Text", 2, 4)).getText(), "B");
  EXPECT_TRUE(c.ersterWertText(kZustand, spalte("Menge", 1, 4)).isLeer());
  EXPECT_EQ(c.ersterWertText(kZustand, {}).getText(), "");

  lauf.fehlerhaft(zelle("Betrag", 3)).fehlerhaft(zelle("Text", 2));
  EXPECT_TRUE(c.summe(kZustand, spalte("Betrag", 1, 4)).isFehlerhaft());
  EXPECT_TRUE(c.ersterWertZahl(kZustand, spalte("Betrag", 1, 4)).isFehlerhaft());
  EXPECT_TRUE(c.anzahlVerschiedenerTexte(kZustand, spalte("Text", 1, 4)).isFehlerhaft());
  EXPECT_TRUE(c.ersterWertText(kZustand, spalte("Text", 1, 4)).isFehlerhaft());
  // The column holds numbers, but the fault check comes before any value is read as a date.
  EXPECT_TRUE(c.maxDatum(kZustand, spalte("Betrag", 3, 3)).isFehlerhaft());
}

TEST(RuntimeControllerAggregate, DistinctNumbersCompareByValue) {
  const TestMetaDaten meta = listenMeta(&kMitVorzeichen);
  Lauf lauf(meta);
  // Three pairs of equal values in different spelling: six cells give 3 as numbers and 6 as texts.
  lauf.werte({{zelle("Betrag", 1), "007"},
              {zelle("Betrag", 2), "7"},
              {zelle("Betrag", 3), "0,50"},
              {zelle("Betrag", 4), ",5"},
              {zelle("Betrag", 5), "-0"},
              {zelle("Betrag", 6), "0"}});
  expectZahl(lauf.controller().anzahlVerschiedenerZahlen(kZustand, spalte("Betrag", 1, 6)), 3,
             false, false, "7, 0.5 and 0");
  expectZahl(lauf.controller().anzahlVerschiedenerTexte(kZustand, spalte("Betrag", 1, 6)), 6,
             false, false, "as texts all differ");
}

TEST(RuntimeControllerAggregate, DatesOfAColumn) {
  const TestMetaDaten meta = listenMeta(&kOhneVorzeichen);
  Lauf lauf(meta);
  lauf.werte({{zelle("Datum", 1), "03.05.2018"},
              {zelle("Datum", 2), "01.02.2018"},
              {zelle("Datum", 3), "03.05.2018"}});
  RuntimeController& c = lauf.controller();
  const boost::posix_time::ptime mai(boost::gregorian::date(2018, 5, 3));
  const boost::posix_time::ptime februar(boost::gregorian::date(2018, 2, 1));
  EXPECT_EQ(c.maxDatum(kZustand, spalte("Datum", 1, 3)), TVXDate(mai, false, false));
  EXPECT_EQ(c.minDatum(kZustand, spalte("Datum", 1, 3)), TVXDate(februar, false, false));
  EXPECT_EQ(c.maxDatum(kZustand, spalte("Datum", 1, 4)), TVXDate(mai, true, false));
  EXPECT_EQ(c.ersterWertDatum(kZustand, spalte("Datum", 2, 3)), TVXDate(februar, false, false));
  expectZahl(c.anzahlVerschiedenerDaten(kZustand, spalte("Datum", 1, 3)), 2, false, false,
             "two distinct dates");
}

TEST(RuntimeControllerAggregate, CollectionsAndSumOfProducts) {
  TVXZahlenmenge zahlen;
  for (const char* t : {"4", "-3", "12"}) zahlen.insert(TVXRationalNumber(t));
  expectZahl(RuntimeController::maximum(zahlen), 12, false, false, "max of a set");
  expectZahl(RuntimeController::minimum(zahlen), -3, false, false, "min of a set");
  expectZahl(RuntimeController::maximum(TVXZahlenmenge()), 0, false, false, "empty set");
  const boost::posix_time::ptime tag(boost::gregorian::date(2018, 1, 9));
  // The entry without a value does not displace the real date.
  EXPECT_EQ(RuntimeController::maxDatum({TVXDate::OHNE_WERT, TVXDate(tag, false, false)}),
            TVXDate(tag, false, false));
  EXPECT_EQ(RuntimeController::minDatum({}), TVXDate::OHNE_WERT);

  const TestMetaDaten meta = listenMeta(&kMitVorzeichen);
  Lauf lauf(meta);
  lauf.werte({{zelle("Betrag", 1), "2"},
              {zelle("Menge", 1), "3"},
              {zelle("Betrag", 2), "-1,5"},
              {zelle("Menge", 2), "4"}});
  RuntimeController& c = lauf.controller();
  RtIdentifierTemplateList paare = spalte("Betrag", 1, 2);
  paare.push_back(spalte("Menge", 1, 2).front());
  expectZahl(c.summeDerProdukte(kZustand, paare), 0, false, false, "2*3 - 1.5*4");
  // One reference pairs successive instances of its own walk.
  expectZahl(c.summeDerProdukte(kZustand, spalte("Menge", 1, 2)), 12, false, false, "3*4");
  expectZahl(c.summeDerProdukte(kZustand, {}), 0, false, false, "no references");
  paare = spalte("Betrag", 1, 5);
  paare.push_back(spalte("Menge", 1, 5).front());
  // Both ranges shrink to two lines, so the value is again 6 - 6 = 0, now with both flags set.
  expectZahl(c.summeDerProdukte(kZustand, paare), 0, true, true, "cut ranges");
  lauf.fehlerhaft(zelle("Menge", 2));
  EXPECT_TRUE(c.summeDerProdukte(kZustand, paare).isFehlerhaft());
}

}  // namespace
}  // namespace zelvarrules_52_0
