/*
 * Checks the controller's three-valued answers, counts and index results against small recorded
 * runs. A test describes its fields in a TestMetaDaten object, builds a Lauf on it, records values
 * and faults there and then questions the controller that the Lauf hands out. References and an
 * iteration state choose the instances to look at. Table tests build a new Lauf for each row, so
 * nothing recorded for one row can affect the next.
 */
#include "rules/core/runtime_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/core/bound_field_reference.h"
#include "rules/core/index_konstanten.h"
#include "rules/core/runtime_controller_testutil.h"

namespace zelvarrules_52_0 {
namespace {

using controllertest::containerRef;
using controllertest::feldRef;
using controllertest::instanz;
using controllertest::Lauf;
using controllertest::TestMetaDaten;
using controllertest::zustand;

// The paths nest: root, Steuerfall, then three siblings. An instance of a sibling therefore
// carries three indices, and a field below it a fourth.
const char kRoot[] = "/Anmeldungssteuern";
const char kSteuerfall[] = "/Anmeldungssteuern/Steuerfall";
const char kUsta[] = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung";
const char kDfv[] = "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung";
const char kListe[] = "/Anmeldungssteuern/Steuerfall/Liste";

// A small data kind shaped like the return: fields three levels below the root, and a list
// of five lines.
TestMetaDaten formMeta(bool k47dv = true) {
  TestMetaDaten meta;
  // Decides whether containers are recorded along with their fields. The default suits tests that
  // ask about containers; one test switches it off to show the contrast.
  meta.k47dv = k47dv;
  for (const char* pfad : {kRoot, kSteuerfall, kUsta, kDfv, kListe}) meta.container(pfad);
  for (const char* kz : {"Kz09", "Kz10", "Kz83", "Kz86"}) {
    meta.feld(kz, std::string(kUsta) + "/" + kz);
  }
  // The sole field of its container. No test records it, which leaves a container that is known
  // but never occurs.
  meta.feld("Kz26", std::string(kDfv) + "/Kz26");
  meta.feld("Betrag", std::string(kListe) + "/Betrag");
  meta.feld("Text", std::string(kListe) + "/Text");
  return meta;
}

// The one instance of a single field: all four indices are 1. kzRef describes the same instance as
// a reference, with ranges that start and end at 1.
RtInternalIdentifier kz(const std::string& name) { return instanz(name, {1, 1, 1, 1}); }
RtIdentifierTemplate kzRef(const std::string& name) {
  return feldRef(name, {{1, 1}, {1, 1}, {1, 1}, {1, 1}});
}
// The line number is the fourth index, and betragZeilen spans a range in that same layer.
RtInternalIdentifier betrag(int zeile) { return instanz("Betrag", {1, 1, 1, zeile}); }
RtIdentifierTemplate betragZeilen(int von, int bis) {
  return feldRef("Betrag", {{1, 1}, {1, 1}, {1, 1}, {von, bis}});
}

// Shared by tests whose references spell out their indices, so the same state serves fields, lines
// and containers.
const IterationState kZustand = zustand({1, 1, 1});

// The mandatory-field rules fire when the field is empty and its container occurs; with the
// K47DV flag containers occur only through the ancestors the registry adds for their fields.
TEST(RuntimeControllerPflichtfeld, ContainerPresentOnlyThroughAncestorsOfItsFields) {
  const TestMetaDaten meta = formMeta();
  Lauf lauf(meta);
  // One recorded field is enough: the positive container answers below follow from the path of
  // Kz83.
  lauf.werte({{kz("Kz83"), "100"}});
  RuntimeController& c = lauf.controller();

  // Kz09 was never recorded. An empty field answers UNBEKANNT, not WAHR, and this is the first
  // half of a mandatory-field rule.
  EXPECT_EQ(c.isLeer(kZustand, {kzRef("Kz09")}), UNBEKANNT);
  // The next three checks climb the path of Kz83 from its container to the root, with one index
  // layer fewer at each step.
  EXPECT_EQ(c.isVorhanden(kZustand, {containerRef(kUsta, {{1, 1}, {1, 1}, {1, 1}})}), WAHR);
  EXPECT_EQ(c.isVorhanden(kZustand, {containerRef(kSteuerfall, {{1, 1}, {1, 1}})}), WAHR);
  EXPECT_EQ(c.isVorhanden(kZustand, {containerRef(kRoot, {{1, 1}})}), WAHR);
  // No field of this container was given: the rule for Kz26 stays silent.
  EXPECT_EQ(c.isVorhanden(kZustand, {containerRef(kDfv, {{1, 1}, {1, 1}, {1, 1}})}), FALSCH);
  // Both zeros are wildcards: any occurrence in any Datensatz. The following lines ask for a
  // definite occurrence, of which only number 1 exists.
  EXPECT_EQ(c.isElementVorhanden("Anmeldungssteuern", 0, 0), WAHR);
  EXPECT_EQ(c.isElementVorhanden("Anmeldungssteuern", 1, 0), WAHR);
  EXPECT_EQ(c.isElementVorhanden("Anmeldungssteuern", 2, 0), FALSCH);
  EXPECT_EQ(c.isElementVorhanden("Unbekannt", 0, 0), FALSCH);
  // Level 0 is the first layer below the Datensatz, where index 1 is the highest recorded.
  EXPECT_EQ(c.getMaxIndex(0), 1);
}

TEST(RuntimeControllerPflichtfeld, WithoutK47DVNoContainerIsAddedAndContainersAreNotTested) {
  const TestMetaDaten meta = formMeta(false);
  Lauf lauf(meta);
  // Records a value and a fault in the same container, so neither can be overlooked for lack of
  // data.
  lauf.werte({{kz("Kz83"), "100"}}).fehlerhaft(kz("Kz10"));
  RuntimeController& c = lauf.controller();

  // The same question gives WAHR in the previous test; the metadata flag is what makes the
  // difference.
  EXPECT_EQ(c.isVorhanden(kZustand, {containerRef(kUsta, {{1, 1}, {1, 1}, {1, 1}})}), FALSCH);
  // The container holds a faulty field, but only K47DV data kinds look inside containers.
  EXPECT_EQ(c.getFeldstatus(instanz(kUsta, {1, 1, 1}), true), OhneWert);
}

TEST(RuntimeControllerPflichtfeld, FaultyFieldIsNeitherEmptyNorPresentAndMakesItsContainerFaulty) {
  const TestMetaDaten meta = formMeta();
  Lauf lauf(meta);
  // The container holds one good and one faulty field, which allows the two ways of asking for its
  // status to differ at the end of the test.
  lauf.werte({{kz("Kz83"), "100"}}).fehlerhaft(kz("Kz09"));
  RuntimeController& c = lauf.controller();

  EXPECT_EQ(c.getFeldstatus(kz("Kz09"), false), Fehlerhaft);
  // Together with the next check this pins the third state: the same field is not empty and not
  // present.
  EXPECT_EQ(c.isLeer(kZustand, {kzRef("Kz09")}), FALSCH);
  EXPECT_EQ(c.isVorhanden(kZustand, {kzRef("Kz09")}), FALSCH);
  EXPECT_EQ(c.isAngegeben(kZustand, {kzRef("Kz09")}), FALSCH);
  // With containers the faulty field counts inside its container instance.
  const RtIdentifierTemplate usta = containerRef(kUsta, {{1, 1}, {1, 1}, {1, 1}});
  EXPECT_EQ(c.isLeer(kZustand, {usta}), FALSCH);
  EXPECT_EQ(c.getFeldstatus(instanz(kUsta, {1, 1, 1}), true), Fehlerhaft);
  // Asked with false the container counts as present through Kz83. Asked with true, as on the line
  // before, the fault of Kz09 inside it prevails.
  EXPECT_EQ(c.getFeldstatus(instanz(kUsta, {1, 1, 1}), false), MitWert);
}

TEST(RuntimeControllerExistenz, EmptyTemplateList) {
  const TestMetaDaten meta = formMeta();
  Lauf lauf(meta);
  RuntimeController& c = lauf.controller();
  const RtIdentifierTemplateList keine;

  // With no reference there is no counterexample, so "all present" holds. "One present" needs a
  // witness and fails.
  EXPECT_EQ(c.isVorhanden(kZustand, keine), WAHR);
  EXPECT_EQ(c.isEinerVorhanden(kZustand, keine), FALSCH);
  EXPECT_EQ(c.isLeer(kZustand, keine), UNBEKANNT);
  EXPECT_EQ(c.isEinerLeer(kZustand, keine), FALSCH);
  EXPECT_EQ(c.isTeilweiseGefuellt(kZustand, keine), FALSCH);
  EXPECT_EQ(c.isMehrAlsEinerVorhanden(kZustand, keine), FALSCH);
  // Follows from isLeer, which calls an empty list empty, so the case "none" applies.
  EXPECT_EQ(c.isNichtGenauEinerVorhanden(kZustand, keine), UNBEKANNT);
  EXPECT_TRUE(c.isKeinerVorhanden(kZustand, keine));
  // Zero values out of zero expected is a complete count. The result is a plain 0 without the leer
  // mark.
  for (const TVXRationalNumber& n :
       {c.anzahl(kZustand, keine), c.anzahlGleich("1", kZustand, keine)}) {
    EXPECT_EQ(n.getWert(), RationalNumber(0));
    EXPECT_FALSE(n.isLeer() || n.isFehlerhaft() || !n.hasWert());
  }
}

// The answers over one list of fields, each row a data set.
TEST(RuntimeControllerExistenz, TableOverFilledEmptyAndFaultyFields) {
  // The answer columns stand in the order in which the loop below checks them.
  struct Fall {
    const char* name;
    std::vector<std::string> gefuellt;
    std::vector<std::string> fehlerhaft;
    ValidType vorhanden, einer, leer, einerLeer, teilweise, mehrAlsEiner, nichtGenauEiner;
  };
  // In "eines fehlerhaft" the third field is neither present nor empty, so isVorhanden,
  // isEinerLeer and isTeilweiseGefuellt are all FALSCH. In "nur fehlerhaft" two fields are empty,
  // so isEinerLeer is UNBEKANNT, but the fault keeps isLeer and isNichtGenauEinerVorhanden at
  // FALSCH.
  const Fall faelle[] = {
      {"keines", {}, {}, FALSCH, FALSCH, UNBEKANNT, UNBEKANNT, FALSCH, FALSCH, UNBEKANNT},
      {"eines", {"Kz09"}, {}, FALSCH, WAHR, FALSCH, UNBEKANNT, UNBEKANNT, FALSCH, FALSCH},
      {"zwei", {"Kz09", "Kz10"}, {}, FALSCH, WAHR, FALSCH, UNBEKANNT, UNBEKANNT, WAHR, WAHR},
      {"alle", {"Kz09", "Kz10", "Kz86"}, {}, WAHR, WAHR, FALSCH, FALSCH, FALSCH, WAHR, WAHR},
      {"eines fehlerhaft", {"Kz09", "Kz10"}, {"Kz86"}, FALSCH, WAHR, FALSCH, FALSCH, FALSCH, WAHR,
       WAHR},
      {"nur fehlerhaft", {}, {"Kz86"}, FALSCH, FALSCH, FALSCH, UNBEKANNT, FALSCH, FALSCH, FALSCH},
  };
  const RtIdentifierTemplateList felder{kzRef("Kz09"), kzRef("Kz10"), kzRef("Kz86")};
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const TestMetaDaten meta = formMeta();
    Lauf lauf(meta);
    // Kz83 is filled in each row but not among the fields asked about. It gives the row "keines" a
    // run with data and shows that a neighbouring field does not count.
    std::vector<std::pair<RtInternalIdentifier, std::string>> werte{{kz("Kz83"), "1"}};
    for (const std::string& name : fall.gefuellt) werte.push_back({kz(name), "5"});
    lauf.werte(werte);
    for (const std::string& name : fall.fehlerhaft) lauf.fehlerhaft(kz(name));
    RuntimeController& c = lauf.controller();
    EXPECT_EQ(c.isVorhanden(kZustand, felder), fall.vorhanden);
    EXPECT_EQ(c.isEinerVorhanden(kZustand, felder), fall.einer);
    EXPECT_EQ(c.isLeer(kZustand, felder), fall.leer);
    EXPECT_EQ(c.isEinerLeer(kZustand, felder), fall.einerLeer);
    EXPECT_EQ(c.isTeilweiseGefuellt(kZustand, felder), fall.teilweise);
    EXPECT_EQ(c.isMehrAlsEinerVorhanden(kZustand, felder), fall.mehrAlsEiner);
    EXPECT_EQ(c.isNichtGenauEinerVorhanden(kZustand, felder), fall.nichtGenauEiner);
    // Faults do not count as present, so the filled fields alone decide: true for "keines" and for
    // "nur fehlerhaft".
    EXPECT_EQ(c.isKeinerVorhanden(kZustand, felder), fall.gefuellt.empty());
  }
}

// The rule on the case kinds counts the given ones and fires unless exactly one is given.
TEST(RuntimeControllerAnzahl, NoneOneTwoAndAllCaseKinds) {
  struct Fall {
    std::vector<std::string> gefuellt;
    int anzahl;
    bool leer;
    ValidType ungleichEins;
  };
  // Three fields are expected, so counts 0 to 2 are leer and 3 is not. Compared with 1, a leer 0
  // gives UNBEKANNT because more could follow, a leer 1 gives FALSCH, and a leer 2 is already
  // WAHR.
  const Fall faelle[] = {
      {{}, 0, true, UNBEKANNT},
      {{"Kz10"}, 1, true, FALSCH},
      {{"Kz10", "Kz86"}, 2, true, WAHR},
      {{"Kz09", "Kz10", "Kz86"}, 3, false, WAHR},
  };
  const RtIdentifierTemplateList arten{kzRef("Kz09"), kzRef("Kz10"), kzRef("Kz86")};
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.anzahl);
    const TestMetaDaten meta = formMeta();
    Lauf lauf(meta);
    std::vector<std::pair<RtInternalIdentifier, std::string>> werte{{kz("Kz83"), "1"}};
    for (const std::string& name : fall.gefuellt) werte.push_back({kz(name), "1"});
    lauf.werte(werte);
    RuntimeController& c = lauf.controller();
    const TVXRationalNumber n = c.anzahl(kZustand, arten);
    EXPECT_EQ(n.getWert(), RationalNumber(fall.anzahl));
    EXPECT_EQ(n.getLeer(), fall.leer);
    // An unfilled field makes a count leer but not unsicher, which takes a filter, and not faulty.
    EXPECT_FALSE(n.getUnsicher() || n.isFehlerhaft());
    EXPECT_EQ(c.vergleicheZahlen(UNGLEICH, n, TVXRationalNumber("1")), fall.ungleichEins);
  }
}

TEST(RuntimeControllerAnzahl, RepeatableLinesThreeOfFiveFilled) {
  const TestMetaDaten meta = formMeta();
  Lauf lauf(meta);
  lauf.werte({{betrag(1), "1"}, {betrag(2), "2"}, {betrag(4), "4"}});
  RuntimeController& c = lauf.controller();
  const RtIdentifierTemplateList zeilen{betragZeilen(1, 5)};

  const TVXRationalNumber n = c.anzahl(kZustand, zeilen);
  EXPECT_EQ(n.getWert(), RationalNumber(3));
  EXPECT_TRUE(n.getLeer());
  EXPECT_EQ(c.isVorhanden(kZustand, zeilen), FALSCH);
  EXPECT_EQ(c.isEinerVorhanden(kZustand, zeilen), WAHR);
  EXPECT_EQ(c.isTeilweiseGefuellt(kZustand, zeilen), UNBEKANNT);
  // Line 5 may still hold a value the range did not see: leer.
  const TVXRationalNumber hoechster = c.getHoechstenIndexMitWert(kZustand, zeilen);
  EXPECT_EQ(hoechster.getWert(), RationalNumber(4));
  EXPECT_TRUE(hoechster.getLeer());
  EXPECT_EQ(c.anzahlGleich("2", kZustand, zeilen).getWert(), RationalNumber(1));
  EXPECT_EQ(c.anzahlGleich(TVXRationalNumber("4"), kZustand, zeilen).getWert(),
            RationalNumber(1));
}

TEST(RuntimeControllerAnzahl, OneFaultyLineMakesTheCountsFaultyButNotTheExistenceTest) {
  const TestMetaDaten meta = formMeta();
  Lauf lauf(meta);
  // The fault sits between two good lines, inside the range that is counted.
  lauf.werte({{betrag(1), "1"}, {betrag(3), "3"}}).fehlerhaft(betrag(2));
  RuntimeController& c = lauf.controller();
  const RtIdentifierTemplateList zeilen{betragZeilen(1, 3)};

  EXPECT_TRUE(c.anzahl(kZustand, zeilen).isFehlerhaft());
  EXPECT_TRUE(c.anzahlGleich("1", kZustand, zeilen).isFehlerhaft());
  EXPECT_TRUE(c.getHoechstenIndexMitWert(kZustand, zeilen).isFehlerhaft());
  EXPECT_EQ(c.isEinerVorhanden(kZustand, zeilen), WAHR);
}

// Lines the data never reached are cut off by the highest recorded line: they still count as
// expected, so the count of a partly filled list is leer.
TEST(RuntimeControllerAnzahl, CountsBeyondThirtyTwoBitsStayExpected) {
  const TestMetaDaten meta = formMeta();
  Lauf lauf(meta);
  // A single recorded line keeps the walk tiny after the cut, however wide the reference is.
  lauf.werte({{instanz("Betrag", {1, 1, 1, 1}), "1"}});
  RuntimeController& c = lauf.controller();
  // 65536 x 65536 combinations: 2^32, which a 32-bit count wraps to 0.
  const RtIdentifierTemplate weit = feldRef("Betrag", {{1, 1}, {1, 65536}, {1, 1}, {1, 65536}});
  BoundFieldReference gebunden(weit, kZustand);
  EXPECT_EQ(gebunden.getCombinationCount(), std::int64_t{1} << 32);
  const TVXRationalNumber n = c.anzahl(kZustand, {weit});
  EXPECT_EQ(n.getWert(), RationalNumber(1));
  // 1 < 2^32 makes the count leer. With an expected count wrapped to 0, 1 < 0 would be false and
  // the list would pass as complete.
  EXPECT_TRUE(n.getLeer());
}

// Each layer is cut to what the run recorded: the Datensatz layer to the top element's
// Datensätze, inner layers to their highest index, a field's last layer to the highest line.
TEST(RuntimeControllerBegrenzung, CutsEveryLayerToTheRecordedIndices) {
  const TestMetaDaten meta = formMeta();
  Lauf lauf(meta);
  lauf.werte({{RtInternalIdentifier("Betrag", {1, 1, 1, 3}, 1), "3"},
              {RtInternalIdentifier("Betrag", {1, 1, 2, 1}, 2), "1"}});
  RuntimeController& c = lauf.controller();
  // Takes the Datensatz layer first and adds the others in order, so schichten needs at least one
  // entry. The table passes feld 1 for fields and 0 for containers.
  const auto ref = [](const std::string& name, int feld, std::vector<LayerSpec> schichten) {
    RtIdentifierTemplateBuilder b;
    b.setName(name).setFeld(feld).setErsterIndexRange(schichten[0].from, schichten[0].to);
    for (std::size_t i = 1; i < schichten.size(); ++i) {
      b.addIndexRange(schichten[i].from, schichten[i].to);
    }
    return b.build();
  };
  // The vector ende lists the upper end of each layer after the cut, Datensatz first.
  struct Fall {
    const char* name;
    RtIdentifierTemplate referenz;
    bool geschnitten;
    std::vector<int> ende;
  };
  // In the first row the upper ends 5, 1, 1, 9, 9 shrink to 2, 1, 1, 2, 3. The container's last
  // layer goes from 7 to 2, the highest third index, and not to 3, the highest line. In the last
  // row the single index 7 stays although nothing was recorded there.
  const Fall faelle[] = {
      {"field: Datensatz and last line cut",
       ref("Betrag", 1, {{1, 5}, {1, 1}, {1, 1}, {1, 9}, {1, 9}}), true, {2, 1, 1, 2, 3}},
      {"field within the recorded indices", ref("Betrag", 1, {{1, 2}, {1, 1}, {1, 1}, {1, 2}, {1, 3}}),
       false, {2, 1, 1, 2, 3}},
      {"container: its last layer is an inner level",
       ref(kListe, 0, {{1, 1}, {1, 1}, {1, 1}, {1, 7}}), true, {1, 1, 1, 2}},
      {"single instances stay", ref("Betrag", 1, {{7, 7}, {1, 1}, {1, 1}, {5, 5}, {8, 8}}), false,
       {7, 1, 1, 5, 8}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    BoundFieldReference gebunden(fall.referenz, zustand({}));
    // The return value must be true just when a layer got shorter, because zaehleGleiche marks its
    // count as incomplete on the strength of it.
    EXPECT_EQ(c.begrenzeAufVorhandeneIndizes(gebunden), fall.geschnitten);
    EXPECT_EQ(gebunden.getRange().getEnd(), fall.ende);
  }
}

TEST(RuntimeControllerStruktur, GroupsCountOnceEachFilledOuterInstance) {
  const TestMetaDaten meta = formMeta();
  Lauf lauf(meta);
  // Line 1 has both fields, line 2 none, line 3 only its text.
  lauf.werte({{instanz("Betrag", {1, 1, 1, 1}), "1"},
              {instanz("Text", {1, 1, 1, 1}), "a"},
              {instanz("Text", {1, 1, 3, 1}), "c"}});
  RuntimeController& c = lauf.controller();
  // Outer: the list's three lines; inner: the two fields of a line.
  RtIdentifierTemplateGruppen gruppen;
  // The inner references repeat the outer range 1 to 3 in their third layer, which ties the fields
  // of a line to that line.
  gruppen[containerRef(kListe, {{1, 1}, {1, 1}, {1, 3}})] = {
      feldRef("Betrag", {{1, 1}, {1, 1}, {1, 3}, {1, 1}}),
      feldRef("Text", {{1, 1}, {1, 1}, {1, 3}, {1, 1}})};
  const TVXRationalNumber n = c.anzahlGefuellterGruppen(zustand({1}), gruppen);
  EXPECT_EQ(n.getWert(), RationalNumber(2));
  EXPECT_TRUE(n.getLeer());
}

// A table of lines below the root: indices [1, line].
TestMetaDaten tabelleMeta() {
  TestMetaDaten meta;
  meta.container("/Tabelle");
  meta.feld("Pos", "/Tabelle/Pos");
  meta.feld("Menge", "/Tabelle/Menge");
  return meta;
}

// Builds the three indices that zeilenNichtAufsteigend insists on, with the line in third place.
IterationState zeile(int z) { return IterationState({INDEX_NONE, 1, z}, std::string()); }

TEST(RuntimeControllerStruktur, LinesNotFilledInAscendingOrder) {
  // The fields of the state's line.
  const RtIdentifierTemplateList felder{feldRef("Pos", {{-1, -1}, {-1, -1}}),
                                        feldRef("Menge", {{-1, -1}, {-1, -1}})};
  const TestMetaDaten meta = tabelleMeta();
  Lauf lauf(meta);
  lauf.werte({{instanz("Pos", {1, 3}), "x"}, {instanz("Menge", {1, 1}), "1"}});
  RuntimeController& c = lauf.controller();
  EXPECT_EQ(c.zeilenNichtAufsteigend(zeile(1), felder), FALSCH);
  EXPECT_EQ(c.zeilenNichtAufsteigend(zeile(3), felder), UNBEKANNT);
  // Line 2 itself is empty: nothing to complain about there.
  EXPECT_EQ(c.zeilenNichtAufsteigend(zeile(2), felder), FALSCH);
  // One index is too few to name a line, and the call throws before it looks at any data.
  EXPECT_THROW(c.zeilenNichtAufsteigend(zustand({1}), felder), std::invalid_argument);

  Lauf gefuellt(meta);
  gefuellt.werte({{instanz("Pos", {1, 3}), "x"}, {instanz("Menge", {1, 2}), "2"}});
  EXPECT_EQ(gefuellt.controller().zeilenNichtAufsteigend(zeile(3), felder), FALSCH);
}

TEST(RuntimeControllerStruktur, IndexSequencesWithAndWithoutGaps) {
  const TestMetaDaten meta = tabelleMeta();
  // Fixes the first index at 1 and spans the second, so instances under other first indices do not
  // enter the second check.
  const RtIdentifierTemplateList positionen{feldRef("Pos", {{1, 1}, {1, 5}})};
  struct Fall {
    std::vector<std::vector<int>> instanzen;
    ValidType lueckenhaft;
    ValidType lueckenlos;
  };
  // In the first row the first indices are {1, 2, 3} and the second ones under 1 are {1, 2}: no
  // gaps. In the second row both sets are {1, 3}. In the third the first index is just 1, but the
  // second sequence starts at 2, so both answers are FALSCH.
  const Fall faelle[] = {
      {{{1, 1}, {1, 2}, {2, 1}, {3, 1}}, FALSCH, UNBEKANNT},
      {{{1, 1}, {1, 3}, {3, 1}}, UNBEKANNT, FALSCH},
      {{{1, 2}}, FALSCH, FALSCH},
  };
  for (const Fall& fall : faelle) {
    Lauf lauf(meta);
    std::vector<std::pair<RtInternalIdentifier, std::string>> werte;
    for (const std::vector<int>& indices : fall.instanzen) werte.push_back({instanz("Pos", indices), "p"});
    lauf.werte(werte);
    RuntimeController& c = lauf.controller();
    EXPECT_EQ(c.isIndexfolgeLueckenhaft("Tabelle", INDEX_NONE), fall.lueckenhaft);
    EXPECT_EQ(c.isIndexfolgeLueckenlos(zustand({}), positionen), fall.lueckenlos);
  }
  // Without data there is no sequence, and neither "with gaps" nor "without gaps" is claimed.
  Lauf leer(meta);
  EXPECT_EQ(leer.controller().isIndexfolgeLueckenhaft("Tabelle", INDEX_NONE), FALSCH);
  EXPECT_EQ(leer.controller().isIndexfolgeLueckenlos(zustand({}), positionen), FALSCH);
}

TEST(RuntimeControllerStruktur, ElementsIndicesAndCounters) {
  const TestMetaDaten meta = formMeta();
  Lauf lauf(meta);
  lauf.werte({{kz("Kz09"), "12345"}, {betrag(4), "4"}});
  RuntimeController& c = lauf.controller();

  EXPECT_EQ(c.getIndex(kZustand, kzRef("Kz09")).getWert(), RationalNumber(1));
  // Kz10 has no value, so getIndex is faulty. The next check shows that getAufgeloesterIndex gives
  // the position without asking for a value.
  EXPECT_TRUE(c.getIndex(kZustand, kzRef("Kz10")).isFehlerhaft());
  EXPECT_EQ(c.getAufgeloesterIndex(kZustand, kzRef("Kz10")).getWert(), RationalNumber(1));
  // Comes from the fourth line of the list; the other recorded field ends in index 1.
  EXPECT_EQ(c.getMaxZeile(), 4);
  EXPECT_EQ(c.getMaxDatensatzIndex(), 0);
  const TVXRationalNumber elemente = c.anzahlElemente("Anmeldungssteuern", INDEX_NONE);
  EXPECT_EQ(elemente.getWert(), RationalNumber(1));
  // Element counts are leer whatever the data, and an unknown element on the next line gives 0
  // instead of a fault.
  EXPECT_TRUE(elemente.getLeer());
  EXPECT_EQ(c.anzahlElemente("Unbekannt", INDEX_NONE).getWert(), RationalNumber(0));
  EXPECT_EQ(c.isElementNichtVorhanden("Anmeldungssteuern", 0, 0), FALSCH);
  // An unknown element is absent and has no fault, so the answer is UNBEKANNT, the strongest this
  // function gives.
  EXPECT_EQ(c.isElementNichtVorhanden("Unbekannt", 0, 0), UNBEKANNT);
  EXPECT_EQ(c.isElementVorhanden("Anmeldungssteuern", 1, INDEX_NONE), WAHR);
  EXPECT_EQ(c.isElementVorhanden("Anmeldungssteuern", 1, 3), FALSCH);
  // Special indices without a state or key stay as they are.
  EXPECT_EQ(c.loeseSonderindexAuf("Anmeldungssteuern", INDEX_KEY_LAYER,
                                  IterationState({}, std::string()), RtIdentifierTemplate()),
            INDEX_KEY_LAYER);
  // An ordinary number passes through unchanged, even though no seventh occurrence was recorded.
  EXPECT_EQ(c.loeseSonderindexAuf("Anmeldungssteuern", 7, kZustand, RtIdentifierTemplate()), 7);
}

// The table's lines are keyed by the value of their index field "Schluessel".
TEST(RuntimeControllerStruktur, KeyedPositionsOfElementsAndInstances) {
  TestMetaDaten meta = tabelleMeta();
  meta.indexFeld("Schluessel", "/Tabelle/Schluessel");
  Lauf lauf(meta);
  // Key "A" belongs to first index 1 and key "B" to first index 2. The fault is placed in line
  // "A", where the last case of this test uses it as a key source.
  lauf.werte({{instanz("Schluessel", {1, 1}), "A"},
              {instanz("Schluessel", {2, 1}), "B"},
              {instanz("Pos", {2, 1}), "p"}})
      .fehlerhaft(instanz("Menge", {1, 1}));
  RuntimeController& c = lauf.controller();

  // The state carries the key itself, and its second index says that this layer is addressed by
  // key.
  const IterationState schluesselB({INDEX_NONE, INDEX_KEY_LAYER}, "B");
  EXPECT_EQ(c.loeseSonderindexAuf("Tabelle", INDEX_KEY_LAYER, schluesselB, RtIdentifierTemplate()),
            2);
  // "C" was never recorded. The marker differs from INDEX_KEY_LAYER, so a failed search can be
  // told from a search that did not take place.
  EXPECT_EQ(c.loeseSonderindexAuf("Tabelle", INDEX_KEY_LAYER,
                                  IterationState({INDEX_NONE, INDEX_KEY_LAYER}, "C"),
                                  RtIdentifierTemplate()),
            INDEX_KEY_NOT_FOUND);
  EXPECT_EQ(c.isElementVorhanden("Tabelle", INDEX_KEY_LAYER, INDEX_NONE, schluesselB,
                                 RtIdentifierTemplate()),
            WAHR);
  RtIdentifierTemplateBuilder b;
  const RtIdentifierTemplate perLiteral = b.setName("Pos")
                                              .setFeld(1)
                                              .setErsterIndex(INDEX_NONE)
                                              .addIndex(INDEX_BY_KEY)
                                              .addIndex(1)
                                              .setSemanticIndexLiteral("A")
                                              .build();
  // The state is empty, so the key can come only from the literal "A" in the reference, which
  // stands at position 1.
  EXPECT_EQ(c.loeseSonderindexAuf("Tabelle", INDEX_BY_KEY, zustand({}), perLiteral), 1);
  // The instance in line "B" has its value; a key the recorded lines do not hold counts as
  // an error of the reference.
  const RtInternalIdentifier inB("Pos", {INDEX_BY_KEY, 1}, INDEX_NONE, "", SemanticIndexSpec("B"));
  EXPECT_EQ(c.getFeldstatus(inB, false), MitWert);
  // Key "B" leads to first index 2, where Pos holds "p"; line "A" has no Pos at all.
  EXPECT_EQ(c.getWertAlsString(inB).getText(), "p");
  const RtInternalIdentifier inC("Pos", {INDEX_BY_KEY, 1}, INDEX_NONE, "", SemanticIndexSpec("C"));
  EXPECT_EQ(c.getFeldstatus(inC, false), Fehlerhaft);
  EXPECT_TRUE(c.getWertAlsString(inC).isFehlerhaft());
  // A key taken from a faulty field makes the keyed instance faulty though its own value was
  // accepted.
  const RtInternalIdentifier perFeld("Pos", {INDEX_BY_KEY, 1}, INDEX_NONE, "",
                                     SemanticIndexSpec(instanz("Menge", {1, 1})));
  EXPECT_EQ(c.getFeldstatus(perFeld, false), Fehlerhaft);
}

// A filter makes a true answer uncertain and a count leer and unsicher.
TEST(RuntimeControllerExistenz, FilteredReferencesAnswerUncertainly) {
  // Accepts each instance, so the weaker answers below result from the presence of a filter and
  // not from instances it removed.
  struct AlleZeilen : IterationFilter {
    bool accept(const IterationState&) override { return true; }
  } filter;
  RtIdentifierTemplateBuilder b;
  // The builder receives a plain pointer, so the filter object must stay alive as long as the
  // reference is used.
  const RtIdentifierTemplate gefiltert = b.setName("Betrag")
                                             .setFeld(1)
                                             .setErsterIndex(INDEX_NONE)
                                             .addIndex(1)
                                             .addIndex(1)
                                             .addIndex(1)
                                             .addIndexRange(1, 3)
                                             .setFilter(&filter)
                                             .build();
  const TestMetaDaten meta = formMeta();
  Lauf lauf(meta);
  // All three lines are filled. The same reference without a filter would give WAHR and a complete
  // count of 3.
  lauf.werte({{betrag(1), "1"}, {betrag(2), "2"}, {betrag(3), "3"}});
  RuntimeController& c = lauf.controller();
  EXPECT_EQ(c.isVorhanden(kZustand, {gefiltert}), UNBEKANNT);
  EXPECT_EQ(c.isEinerVorhanden(kZustand, {gefiltert}), UNBEKANNT);
  EXPECT_EQ(c.isMehrAlsEinerVorhanden(kZustand, {gefiltert}), UNBEKANNT);
  const TVXRationalNumber n = c.anzahl(kZustand, {gefiltert});
  EXPECT_EQ(n.getWert(), RationalNumber(3));
  EXPECT_TRUE(n.getLeer() && n.getUnsicher());
  EXPECT_TRUE(c.anzahlGleich("2", kZustand, {gefiltert}).getUnsicher());
}

TEST(RuntimeControllerStruktur, ConflictingUsbNumbersStopTheRule) {
  TestMetaDaten meta = tabelleMeta();
  meta.feld("Usb", "/Tabelle/Usb");
  meta.usbIndexFelder = {"/Tabelle/Usb"};
  // The highest USB number the metadata allows for this field; the 7 used below lies within it.
  meta.maxUsb["Usb"] = 99;
  Lauf korrekt(meta);
  EXPECT_TRUE(korrekt.controller().sindUsbIndexFelderKorrekt());
  // Without a conflict nothing may be logged as a reason for skipping the rule.
  EXPECT_TRUE(korrekt.controller().gruende.empty());

  Lauf doppelt(meta);
  // The same number 7 is registered for Datensatz 1 and Datensatz 2, which is the conflict the
  // mapper reports.
  doppelt.registry().registriereUsb(RtInternalIdentifier("Usb", {1, 1}, 1), "7");
  doppelt.registry().registriereUsb(RtInternalIdentifier("Usb", {1, 1}, 2), "7");
  EXPECT_FALSE(doppelt.controller().sindUsbIndexFelderKorrekt());
  EXPECT_EQ(doppelt.controller().gruende,
            std::vector<std::string>{"Regel wird nicht ausgewertet, da nicht alle USB Index "
                                     "Felder korrekt angegeben sind."});
}

TEST(RuntimeControllerZeit, RuleTimingWritesItsLineOnlyWhenTracing) {
  const TestMetaDaten meta = formMeta();
  Lauf lauf(meta);
  RuntimeController& c = lauf.controller();
  // The token 0 stands for "not measuring". Handing it back to logRegelLaufzeit must write
  // nothing.
  EXPECT_EQ(c.startZeitmessung(), 0);
  c.logRegelLaufzeit("mvk_UStVA_Laenge_Kz09", 1, 0);
  EXPECT_TRUE(lauf.logger().zeilen.empty());

  // Switched on before the measurement starts, since startZeitmessung decides on the token.
  lauf.logger().traceAn = true;
  const std::int64_t token = c.startZeitmessung();
  EXPECT_NE(token, 0);
  c.logRegelLaufzeit("mvk_UStVA_Laenge_Kz09", 1, token);
  // Has to be an ASSERT: the next line reads element 0, which would be undefined if nothing had
  // been written.
  ASSERT_EQ(lauf.logger().texte("trace").size(), 1u);
  // Compares just the beginning of the line, because the measured time after it differs from run
  // to run.
  EXPECT_EQ(lauf.logger().texte("trace")[0].rfind("mvk_UStVA_Laenge_Kz09: ", 0), 0u);
}

}  // namespace
}  // namespace zelvarrules_52_0
