/*
 * Runs the rule walk against a recording controller and compares what it logged with a table of
 * expected rules. RegelControllerAttrappe keeps the calls, findings and timing lines of one run,
 * and its answers can be set per call text or as a default, so a fresh one is made for each run.
 * The table kAlleRegeln must stand in the order of kind 3: indices 0 to 5 are the document group,
 * 6 to 35 list A and 36 to 37 list B. Tests address rules by these indices, so a rule added or
 * moved in a group shifts them.
 */
#include "forms/ustva_2018/regel_ablauf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/any.hpp>
#include <boost/lexical_cast.hpp>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/ustva_2018/erwartete_regeln_testutil.h"
#include "forms/ustva_2018/regel_controller_attrappe_testutil.h"

namespace ivra_ustva_2018 {
namespace {

using zelvarrules_52_0::FALSCH;
using zelvarrules_52_0::UNBEKANNT;
using zelvarrules_52_0::WAHR;

// Builds the index state a finding should carry: -2 in front, then a 1 for each level. For ebenen
// = 3 the result is {-2, 1, 1, 1}.
std::vector<int> zustandFuer(int ebenen) {
  std::vector<int> zustand(static_cast<std::size_t>(ebenen) + 1, 1);
  zustand[0] = -2;
  return zustand;
}

// Names come in run order. A rule left by an exception that escapes it has no timing line and so
// is absent here.
std::vector<std::string> namenDerLaufzeiten(const RegelControllerAttrappe& c) {
  std::vector<std::string> namen;
  for (const auto& l : c.laufzeiten) namen.push_back(l.regel);
  return namen;
}

// Takes the half-open range [von, bis) of the expected table, so namen(0, 6) gives the entries 0
// to 5. The bounds are not checked; bis must not exceed the table size.
std::vector<std::string> namen(std::size_t von, std::size_t bis) {
  std::vector<std::string> ergebnis;
  for (std::size_t i = von; i < bis; ++i) ergebnis.push_back(kAlleRegeln[i].name);
  return ergebnis;
}

// The built-ins one rule called: the calls after its setRule up to the next setRule or the
// end of the run.
std::vector<std::string> aufrufeDerRegel(const RegelControllerAttrappe& c,
                                         const std::string& pfad) {
  std::vector<std::string> ergebnis;
  bool drin = false;
  for (const std::string& a : c.aufrufe) {
    // isElementVorhanden ends a rule's section too, because it comes from the occurrence loop and
    // not from a rule. Without it the last document rule would also collect the calls the loop
    // makes before list A starts.
    if (a.rfind("setRule ", 0) == 0 || a.rfind("isElementVorhanden", 0) == 0) {
      if (drin) break;
      // The whole text must match, so a path that is only a prefix of another does not open a
      // section. If the rule never ran, the result stays empty.
      drin = a == "setRule " + pfad;
      continue;
    }
    if (drin) ergebnis.push_back(a);
  }
  return ergebnis;
}

// With every built-in answering UNBEKANNT every rule fires: each finding shows the rule's
// path, severity, id, reported field, first occurrence and message, and each timing line the
// rule's name in the order of the groups.
TEST(RegelAblaufTest, EveryRuleOfKindThreeFiresWithItsOwnConstantsInOrder) {
  RegelControllerAttrappe c;
  // Kind 3 is the one kind that runs both the document group and both lists, so one run covers the
  // whole table.
  alleRegelnDerArt(c, 3);
  // The sizes are asserted and not just expected, because the loop below indexes both vectors with
  // the table's index.
  ASSERT_EQ(c.befunde.size(), std::size(kAlleRegeln));
  ASSERT_EQ(c.laufzeiten.size(), std::size(kAlleRegeln));
  for (std::size_t i = 0; i < std::size(kAlleRegeln); ++i) {
    const ErwarteteRegel& e = kAlleRegeln[i];
    const auto& b = c.befunde[i];
    EXPECT_EQ(b.regel, e.pfad) << e.name;
    EXPECT_EQ(b.schwere, e.schwere) << e.name;
    EXPECT_EQ(b.fehlerId, e.fehlerId) << e.name;
    EXPECT_EQ(b.feld, e.feld) << e.name;
    EXPECT_EQ(b.zustand, zustandFuer(e.ebenen)) << e.name;
    EXPECT_EQ(b.meldung, e.meldung) << e.name;
    EXPECT_TRUE(b.ausnahme.empty()) << e.name;
    EXPECT_EQ(c.laufzeiten[i].regel, e.name);
    EXPECT_EQ(c.laufzeiten[i].datensatzIndex, e.datensatzIndex) << e.name;
  }
  // Each timing line closes the bracket its own start opened.
  for (std::size_t i = 0; i < c.laufzeiten.size(); ++i) {
    EXPECT_EQ(c.laufzeiten[i].token, static_cast<std::int64_t>(i + 1)) << c.laufzeiten[i].regel;
  }
  // The keep-Datensatz-index flag is false in every rule.
  for (const std::string& a : c.aufrufe) EXPECT_EQ(a.find(" behalten"), std::string::npos) << a;
}

// Checks the selection by the names in the timing lines. The expected counts are 6 + 30 = 36 rules
// for kind 0, 2 for kind 1, none for kind 2 and 38 for kind 3.
TEST(RegelAblaufTest, RuleKindsSelectTheirGroups) {
  const std::vector<std::string> dokument = namen(0, 6);
  const std::vector<std::string> listeA = namen(6, 36);
  const std::vector<std::string> listeB = namen(36, 38);
  // Takes the first list by value because it appends to it; dokument and listeA are used again for
  // the next case.
  auto verbunden = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const struct {
    int regelart;
    std::vector<std::string> erwartet;
  } faelle[] = {
      {0, verbunden(dokument, listeA)},
      {1, listeB},
      {2, {}},
      {3, verbunden(verbunden(dokument, listeA), listeB)},
  };
  for (const auto& fall : faelle) {
    RegelControllerAttrappe c;
    alleRegelnDerArt(c, fall.regelart);
    EXPECT_EQ(namenDerLaufzeiten(c), fall.erwartet) << "Regelart " << fall.regelart;
    // With the default answer each rule that runs also fires, so there must be as many findings as
    // timing lines.
    EXPECT_EQ(c.befunde.size(), fall.erwartet.size()) << "Regelart " << fall.regelart;
  }
}

// The empty call log shows that not even the root element is asked for.
TEST(RegelAblaufTest, RuleKindTwoTouchesNothing) {
  RegelControllerAttrappe c;
  alleRegelnDerArt(c, 2);
  EXPECT_TRUE(c.aufrufe.empty());
}

TEST(RegelAblaufTest, AnUnsupportedRuleKindThrowsBeforeAnyRule) {
  // The values include both neighbours of the supported range 0 to 3.
  for (int regelart : {-1, 4, 7, 100}) {
    // The controller is created outside the try block so that its logs can still be read after the
    // exception.
    RegelControllerAttrappe c;
    try {
      alleRegelnDerArt(c, regelart);
      // Reached only when nothing was thrown; without it a missing exception would pass unnoticed.
      ADD_FAILURE() << "no exception for Regelart " << regelart;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()),
                "Regelart " + std::to_string(regelart) + " wird nicht unterstuetzt.");
    }
    EXPECT_TRUE(c.aufrufe.empty()) << regelart;
    EXPECT_TRUE(c.laufzeiten.empty()) << regelart;
  }
}

// The per-occurrence lists run once for occurrence 1 when the root element is there, whatever
// maximum index the data records, and not at all without it.
TEST(RegelAblaufTest, TheOccurrenceLoopVisitsAtMostTheFirstRootElement) {
  // wurzel is the answer for the root element as a whole, ersteWurzel the one for occurrence 1,
  // and regeln the expected number of timing lines: 38 for everything, 6 when only the document
  // group runs, 2 for list B alone.
  const struct {
    const char* fall;
    zelvarrules_52_0::ValidType wurzel;
    zelvarrules_52_0::ValidType ersteWurzel;
    int maxIndex;
    int regelart;
    std::size_t regeln;
  } faelle[] = {
      {"complete data, kind 3", WAHR, WAHR, 1, 3, 38},
      {"maximum index 3, kind 3", WAHR, WAHR, 3, 3, 38},
      {"maximum index 3, kind 1", WAHR, WAHR, 3, 1, 2},
      {"no root element, kind 3", FALSCH, FALSCH, 1, 3, 6},
      {"no root element, kind 0", FALSCH, FALSCH, 1, 0, 6},
      {"no root element, kind 1", FALSCH, FALSCH, 1, 1, 0},
      {"root element without occurrence 1, kind 3", WAHR, FALSCH, 1, 3, 6},
  };
  for (const auto& fall : faelle) {
    RegelControllerAttrappe c;
    c.wurzelVorhanden = fall.wurzel;
    // Occurrence 1 gets an answer of its own under its call text, so the last case can have a root
    // element and still lack its first occurrence.
    c.antworten["isElementVorhanden Anmeldungssteuern 1 0"] = fall.ersteWurzel;
    c.maxIndex = fall.maxIndex;
    alleRegelnDerArt(c, fall.regelart);
    EXPECT_EQ(c.laufzeiten.size(), fall.regeln) << fall.fall;
    for (std::size_t i = 0; i < c.laufzeiten.size(); ++i) {
      // Document rules are logged with index 0, loop rules with index 1. Kind 1 has no document
      // group, so its first lines already belong to the loop.
      const bool dokumentRegel = fall.regelart != 1 && i < 6;
      EXPECT_EQ(c.laufzeiten[i].datensatzIndex, dokumentRegel ? 0 : 1) << fall.fall;
    }
    std::vector<std::string> schleife;
    for (const std::string& a : c.aufrufe) {
      if (a.rfind("isElementVorhanden", 0) == 0 || a.rfind("getMaxIndex", 0) == 0) {
        schleife.push_back(a);
      }
    }
    // Also pins the loop's own calls. Without a root element the maximum index is not even read;
    // with one, only occurrence 1 is asked for, so a recorded maximum of 3 must not produce calls
    // for 2 or 3.
    std::vector<std::string> erwartet = {"isElementVorhanden Anmeldungssteuern 0 0"};
    if (fall.wurzel != FALSCH) {
      erwartet.push_back("getMaxIndex 0");
      erwartet.push_back("isElementVorhanden Anmeldungssteuern 1 0");
    }
    EXPECT_EQ(schleife, erwartet) << fall.fall;
  }
}

// The built-ins of a rule are called in the form's order, and the first FALSCH ends the
// evaluation without a finding.
TEST(RegelAblaufTest, ConditionsEvaluateLeftToRightAndStopAtTheFirstFalsch) {
  const std::string df = "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung";
  const std::string ustva = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung";
  const std::string dfJahr = df + "/Df_Jahr_Pflichtfeld";
  const std::string ort = "/Anmeldungssteuern/DatenLieferant/Ort_Pflichtfeld";
  const std::string dfJahrVz = df + "/Df_Jahr_gleich_VZ";
  const std::string svzKz09 = "/Anmeldungssteuern/Steuerfall/Svz_Kz09_Laenge";
  const std::string ustvaKz23 = ustva + "/UStVA_Kz23_Begr_Gemeinsam";
  const std::string paar = ustva + "/UStVA_Kz76_80_Gemeinsam";
  const std::string fallart = "/Anmeldungssteuern/Steuerfall/UStVA_Df_oder_Svz";
  const std::string zukunft = ustva + "/UStVA_Zeitraum_Zukunft";
  const std::string berater = "/Anmeldungssteuern/Steuerfall/Berater";
  // antworten overrides single answers by call text, and the rest stay UNBEKANNT. aufrufe is the
  // complete expected sequence, so a call too many fails as well as one missing. For dfJahr,
  // FALSCH on "isLeer Jahr_0" means "isVorhanden" is never called, while the two ort cases show
  // that UNBEKANNT and WAHR both let the rule fire. In the first zukunft case the first year
  // comparison already decides, so the second is not made.
  const struct {
    std::string pfad;
    std::map<std::string, zelvarrules_52_0::ValidType> antworten;
    std::vector<std::string> aufrufe;
    bool feuert;
  } faelle[] = {
      {dfJahr, {}, {"isLeer Jahr_0", "isVorhanden " + df}, true},
      {dfJahr, {{"isLeer Jahr_0", FALSCH}}, {"isLeer Jahr_0"}, false},
      {dfJahr, {{"isVorhanden " + df, FALSCH}}, {"isLeer Jahr_0", "isVorhanden " + df}, false},
      {ort, {}, {"isLeer Ort_0"}, true},
      {ort, {{"isLeer Ort_0", WAHR}}, {"isLeer Ort_0"}, true},
      {dfJahrVz,
       {},
       {"isAngegeben Jahr_0", "getVeranlagungszeitraum", "getWertAlsDatum Jahr_0",
        "vergleicheDaten 1", "isVorhanden " + df},
       true},
      {dfJahrVz, {{"isAngegeben Jahr_0", FALSCH}}, {"isAngegeben Jahr_0"}, false},
      {dfJahrVz,
       {{"vergleicheDaten 1", FALSCH}},
       {"isAngegeben Jahr_0", "getVeranlagungszeitraum", "getWertAlsDatum Jahr_0",
        "vergleicheDaten 1"},
       false},
      {svzKz09,
       {},
       {"isEinerVorhanden " + berater, "getLaenge Kz09_1", "vergleicheZahlen 1 5",
        "isVorhanden /Anmeldungssteuern/Steuerfall/Umsatzsteuersondervorauszahlung"},
       true},
      {svzKz09, {{"isEinerVorhanden " + berater, FALSCH}}, {"isEinerVorhanden " + berater}, false},
      {svzKz09,
       {{"vergleicheZahlen 1 5", FALSCH}},
       {"isEinerVorhanden " + berater, "getLaenge Kz09_1", "vergleicheZahlen 1 5"},
       false},
      {ustvaKz23, {}, {"isTeilweiseGefuellt Kz23_2"}, true},
      {ustvaKz23, {{"isTeilweiseGefuellt Kz23_2", FALSCH}}, {"isTeilweiseGefuellt Kz23_2"}, false},
      {paar, {}, {"isTeilweiseGefuellt Kz76", "isVorhanden " + ustva}, true},
      {paar, {{"isTeilweiseGefuellt Kz76", FALSCH}}, {"isTeilweiseGefuellt Kz76"}, false},
      {paar,
       {{"isVorhanden " + ustva, FALSCH}},
       {"isTeilweiseGefuellt Kz76", "isVorhanden " + ustva},
       false},
      {fallart, {}, {"anzahl " + ustva, "vergleicheZahlen 1 1"}, true},
      {fallart,
       {{"vergleicheZahlen 1 1", FALSCH}},
       {"anzahl " + ustva, "vergleicheZahlen 1 1"},
       false},
      {zukunft,
       {},
       {"isVorhanden " + ustva, "isAngegeben Jahr_2", "isAngegeben Zeitraum",
        "getWertAlsDatum Jahr_2", "getJahr", "getHeute", "getJahr", "vergleicheZahlen 0 0"},
       true},
      {zukunft,
       {{"isAngegeben Zeitraum", FALSCH}},
       {"isVorhanden " + ustva, "isAngegeben Jahr_2", "isAngegeben Zeitraum"},
       false},
      // A past year: neither later nor equal, so no period code is looked at.
      {zukunft,
       {{"vergleicheZahlen 0 0", FALSCH}, {"vergleicheZahlen 3 0", FALSCH}},
       {"isVorhanden " + ustva, "isAngegeben Jahr_2", "isAngegeben Zeitraum",
        "getWertAlsDatum Jahr_2", "getJahr", "getHeute", "getJahr", "vergleicheZahlen 0 0",
        "getWertAlsDatum Jahr_2", "getJahr", "getHeute", "getJahr", "vergleicheZahlen 3 0"},
       false},
  };
  for (const auto& fall : faelle) {
    RegelControllerAttrappe c;
    c.antworten = fall.antworten;
    // Kind 3 is needed because the cases mix document rules with rules of both lists. An override
    // can change other rules that make the same call, so only the calls and the finding of the
    // rule under test are compared.
    alleRegelnDerArt(c, 3);
    EXPECT_EQ(aufrufeDerRegel(c, fall.pfad), fall.aufrufe) << fall.pfad;
    bool gefeuert = false;
    // Any finding under the path counts, including one that records an exception; the exact call
    // list above is what ties it to the condition.
    for (const auto& b : c.befunde) gefeuert = gefeuert || b.regel == fall.pfad;
    EXPECT_EQ(gefeuert, fall.feuert) << fall.pfad;
  }
}

// The period rules compare the codes in their own order: "liegt in der Zukunft" skips "41"
// and "01" (those periods have always begun) and asks "component < n"; "nicht beendet" asks
// "component == n" for every code.
TEST(RegelAblaufTest, PeriodRulesWalkTheirCodesInOrder) {
  RegelControllerAttrappe c;
  // With FALSCH as the default no code comparison succeeds, so each rule has to go through its
  // codes to the last one. The four WAHR answers only open the way there: the preconditions hold
  // and the second year comparison matches, while the first, "vergleicheZahlen 0 0", stays FALSCH.
  c.antwort = FALSCH;
  for (const char* vorbedingung :
       {"isVorhanden /Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung", "isAngegeben Jahr_2",
        "isAngegeben Zeitraum", "vergleicheZahlen 3 0"}) {
    c.antworten[vorbedingung] = WAHR;
  }
  alleRegelnDerArt(c, 1);
  auto codes = [&](const std::string& pfad) {
    std::vector<std::string> ergebnis;
    for (const std::string& a : aufrufeDerRegel(c, pfad)) {
      // 19 is the length of the prefix "vergleicheString 3 ", so "vergleicheString 3 42" yields
      // "42". Changing the prefix means changing the number.
      if (a.rfind("vergleicheString 3 ", 0) == 0) ergebnis.push_back(a.substr(19));
    }
    return ergebnis;
  };
  const std::string ustva = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung";
  // 14 codes are expected here and 16 below. They are compared as text, so the leading zero of
  // "02" matters.
  EXPECT_EQ(codes(ustva + "/UStVA_Zeitraum_Zukunft"),
            (std::vector<std::string>{"42", "43", "44", "02", "03", "04", "05", "06", "07", "08",
                                      "09", "10", "11", "12"}));
  EXPECT_EQ(codes(ustva + "/UStVA_Zeitraum_nicht_beendet"),
            (std::vector<std::string>{"41", "42", "43", "44", "01", "02", "03", "04", "05", "06",
                                      "07", "08", "09", "10", "11", "12"}));
  // No finding means that neither rule was cut short by a match or by an exception.
  EXPECT_TRUE(c.befunde.empty());
}

// A built-in that throws on odd data ends only its own rule: the rule records the exception
// as its finding on its reported field, first occurrence, own id and severity, and the run
// goes on with the next rule.
TEST(RegelRahmenTest, AnyStandardExceptionBecomesTheRulesFindingAndTheRunGoesOn) {
  // wirf throws the concrete type and text is what the finding should record. For the two Boost
  // exceptions the text is read from a fresh object, so the test does not depend on the library's
  // wording.
  const struct {
    const char* art;
    std::function<void()> wirf;
    std::string text;
  } ausnahmen[] = {
      {"runtime_error", [] { throw std::runtime_error("Laufzeitfehler"); }, "Laufzeitfehler"},
      {"invalid_argument", [] { throw std::invalid_argument("ungueltig"); }, "ungueltig"},
      {"out_of_range", [] { throw std::out_of_range("ausserhalb"); }, "ausserhalb"},
      {"bad_lexical_cast", [] { throw boost::bad_lexical_cast(); },
       boost::bad_lexical_cast().what()},
      {"bad_any_cast", [] { throw boost::bad_any_cast(); }, boost::bad_any_cast().what()},
  };
  // aufruf must equal the logged call text exactly. betroffen lists the rules that make this call;
  // a further rule making it would have to be added here.
  const struct {
    const char* aufruf;
    std::vector<std::size_t> betroffen;  // indices into kAlleRegeln
  } stellen[] = {
      // The first built-in of the first rule.
      {"isLeer Erstellungsdatum", {0}},
      // A later term of a condition, in the Dauerfristverlaengerung Kz09 rule only.
      {"getLaenge Kz09_0", {7}},
      // Only the two hint rules read the reference date.
      {"getHeute", {36, 37}},
  };
  for (const auto& ausnahme : ausnahmen) {
    for (const auto& stelle : stellen) {
      RegelControllerAttrappe c;
      // The hook captures the loop variables by reference, which works because the controller
      // lives no longer than the loop body. It throws on each match, so "getHeute" hits both rules
      // 36 and 37.
      c.vorAufruf = [&](const std::string& text) {
        if (text == stelle.aufruf) ausnahme.wirf();
      };
      ASSERT_NO_THROW(alleRegelnDerArt(c, 3)) << ausnahme.art << " at " << stelle.aufruf;
      // The count stays at 38 because an affected rule records its exception in place of its
      // normal finding, not in addition to it.
      ASSERT_EQ(c.befunde.size(), std::size(kAlleRegeln)) << ausnahme.art;
      // The timing line is written after the rule returns, so a full count shows that the
      // exception was caught inside the rule.
      EXPECT_EQ(c.laufzeiten.size(), std::size(kAlleRegeln)) << ausnahme.art;
      for (std::size_t i = 0; i < std::size(kAlleRegeln); ++i) {
        const ErwarteteRegel& e = kAlleRegeln[i];
        const auto& b = c.befunde[i];
        const bool betroffen = std::find(stelle.betroffen.begin(), stelle.betroffen.end(), i) !=
                               stelle.betroffen.end();
        EXPECT_EQ(b.regel, e.pfad) << ausnahme.art << " " << e.name;
        EXPECT_EQ(b.schwere, e.schwere) << ausnahme.art << " " << e.name;
        EXPECT_EQ(b.fehlerId, e.fehlerId) << ausnahme.art << " " << e.name;
        EXPECT_EQ(b.feld, e.feld) << ausnahme.art << " " << e.name;
        EXPECT_EQ(b.zustand, zustandFuer(e.ebenen)) << ausnahme.art << " " << e.name;
        // Exception text and message exclude each other. For "getLaenge Kz09_0" entry 7 has the
        // text and an empty message, and the other 37 have their message and no text.
        EXPECT_EQ(b.ausnahme, betroffen ? ausnahme.text : "") << ausnahme.art << " " << e.name;
        EXPECT_EQ(b.meldung, betroffen ? "" : e.meldung) << ausnahme.art << " " << e.name;
      }
    }
  }
}

// Something that is not a std::exception is no finding about the data: it ends the group,
// and the rule it left gets no timing line.
TEST(RegelRahmenTest, AForeignExceptionLeavesTheRuleSet) {
  RegelControllerAttrappe c;
  c.vorAufruf = [](const std::string& text) {
    // This call belongs to the third document rule, so exactly two rules finish before the int is
    // thrown.
    if (text == "isLeer Strasse") throw 42;
  };
  EXPECT_THROW(alleRegelnDerArt(c, 3), int);
  // fuehreRegelAus logs the time after the rule's check, with nothing to close the bracket on the
  // way out, so the third rule has started a measurement but leaves no line.
  EXPECT_EQ(namenDerLaufzeiten(c), namen(0, 2));
  // The two findings of the finished rules remain; the third rule adds none, and the lists are not
  // reached.
  EXPECT_EQ(c.befunde.size(), 2u);
}

}  // namespace
}  // namespace ivra_ustva_2018
