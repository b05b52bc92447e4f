/*
 * Runs complete validations of small XML data sets against a hand-written rule set and checks
 * findings, log lines and exceptions. The function regelsatz sends its rules through regel, which
 * turns a std::runtime_error into a finding so that the next rule still runs. Validierung holds
 * data kind, data, mode, logger and sink for a test; the test adjusts them before calling lauf and
 * reads the sink afterwards. Tests that need other rules build their own Regelwerk and pass it to
 * a ValidationCommand together with the remaining parts of the fixture.
 */
#include "rules/core/validation_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "rules/core/aufzeichnender_logger_testutil.h"
#include "rules/core/ergebnis_facade.h"
#include "rules/core/iteration_range.h"
#include "rules/core/laufzeit_testutil.h"
#include "rules/core/logger_impl.h"
#include "rules/core/rt_identifier_template.h"

namespace zelvarrules_52_0 {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;
using laufzeittest::Regelwerk;

const char* const kPflichtRegel = "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/Df_Kz09_Pflichtfeld";
const char* const kKz09 = "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/Kz09";

// The four indices of 1 cover the three containers and the field itself, as in
// Anmeldungssteuern[1]/Steuerfall[1]/Dauerfristverlaengerung[1]/Kz09[1].
RtIdentifierTemplate feld(const std::string& name) {
  return RtIdentifierTemplateBuilder()
      .setName(name)
      .setFeld(1)
      .setErsterIndex(-2)
      .addIndex(1)
      .addIndex(1)
      .addIndex(1)
      .addIndex(1)
      .build();
}

// Here ebenen is the number of path levels down to the container, so the permanent extension takes
// 3 where a field below it takes 4.
RtIdentifierTemplate container(const std::string& pfad, int ebenen) {
  RtIdentifierTemplateBuilder builder;
  builder.setName(pfad).setFeld(0).setErsterIndex(-2);
  for (int i = 0; i < ebenen; ++i) builder.addIndex(1);
  return builder.build();
}

// One rule as the generated ones are framed: set the rule, time it, evaluate per state,
// record a finding or the exception.
void regel(MainValidatorController& c, const std::string& pfad, int schwere,
           const std::string& feldName, const std::string& fehlerId,
           const std::function<bool(const IterationState&)>& feuert,
           const std::string& meldung) {
  const std::int64_t token = c.startZeitmessung();
  c.setRule(pfad, schwere, false);
  // Start and end are equal, which leaves a single combination of indices to evaluate.
  const IterationRange bereich({-2, 1, 1, 1, 1}, {-2, 1, 1, 1, 1});
  // Only std::runtime_error is turned into a finding. Another type, such as std::out_of_range,
  // would leave regel, skip the remaining rules and end the run.
  try {
    for (IterationRangeIterator it = bereich.iterator(); it.hasNext();) {
      const IterationState zustand = it.next();
      if (feuert(zustand)) c.addResult(feldName, zustand, fehlerId, meldung);
    }
  } catch (const std::runtime_error& e) {
    // The failing state is local to the loop and gone here, so the finding is attached to the
    // start state of the range.
    c.addExceptionResult(feldName, bereich.getStartzustand(), fehlerId, e);
  }
  // Placed after the handler, so the running time is also logged for a rule whose evaluation
  // threw.
  c.logRegelLaufzeit(pfad, 1, token);
}

// The hand-written rule set: per occurrence of the root, the mandatory Kz09 of the
// permanent extension, a rule whose evaluation fails on the data, and a hint on Kz81.
void regelsatz(MainValidatorController& c, const ValidierungsModus&) {
  if (c.isElementVorhanden("Anmeldungssteuern", 0, 0) == FALSCH) return;
  // The cap of 1 matches the templates and the range in regel, whose indices are fixed at 1.
  for (int i = 1; i <= std::min(1, c.getMaxIndex(0)); ++i) {
    if (c.isElementVorhanden("Anmeldungssteuern", i, 0) == FALSCH) continue;
    regel(c, kPflichtRegel, 0, "Kz09_0", "110085045",
          [&c](const IterationState& s) {
            // UNBEKANNT counts as true in both conditions, so the rule is silenced only by a clear
            // FALSCH: Kz09 is certainly filled, or the container is certainly absent.
            return c.isLeer(s, {feld("Kz09_0")}) != FALSCH &&
                   c.isVorhanden(s, {container(laufzeittest::kDauerfrist, 3)}) != FALSCH;
          },
          "Das Feld $Kz09_0@-2@1@1@1@1$ muss angegeben werden, wenn $ Kz38_0@-2@1@1@1@1 $ "
          "angegeben ist.");
    // A date built from the data that the calendar cannot hold: no value, so no finding and
    // no end of the run.
    regel(c, "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kalender", 0, "Kz81_0",
          "110085046",
          [&c](const IterationState& s) {
            // With Kz81 = 30 the parts are 30, 2 and 2018, a day that February does not have.
            const TVXDate datum = RuntimeController::erzeugeDatum(
                c.getWertAlsZahl(s, feld("Kz81_0")), TVXRationalNumber("2"),
                TVXRationalNumber("2018"));
            // The rule stays silent only if comparing the missing date yields FALSCH; UNBEKANNT
            // would already produce a finding.
            return RuntimeController::vergleicheDaten(3, datum, c.getHeute()) != FALSCH;
          },
          "nie");
    // A date read from the data with a day its month does not have: the calendar's error.
    regel(c, "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Datum", 0, "Text_0",
          "110085049",
          [&c](const IterationState&) {
            // Text is 31.02.2018 in kMitDauerfrist, which raises an exception. Data without a Text
            // is expected to give no payload and therefore no finding.
            return c.getWertAlsDatumMitMuster(RtInternalIdentifier("Text_0", {1, 1, 1, 1}, -2),
                                              true, "dd.MM.yyyy")
                .hasWert();
          },
          "nie");
    // A text comparison with an operator texts do not have.
    regel(c, "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/Vergleich", 0, "Kz38_0",
          "110085048",
          [&c](const IterationState& s) {
            // Operator 0 is accepted for numbers, as the hint on Kz81 shows, but raises an
            // exception for the text 100 in Kz38.
            return RuntimeController::vergleicheString(0, c.getWertAlsString(s, feld("Kz38_0")),
                                                       "100") != FALSCH;
          },
          "nie");
    regel(c, "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Hinweis_Kz81", 1, "Kz81_0",
          "110085047",
          [&c](const IterationState& s) {
            // Fires for Kz81 = 30. The placeholder ending in .Wert is replaced by the value
            // instead of the path, giving "Kz81 ist 30."
            return RuntimeController::vergleicheZahlen(0, c.getWertAlsZahl(s, feld("Kz81_0")),
                                                       TVXRationalNumber("0")) != FALSCH;
          },
          "Kz81 ist $Kz81_0@-2@1@1@1@1.Wert$.");
  }
}

// Sets off four of the five rules in one run: Kz09 is missing beside a filled Kz38, Text names an
// impossible day, Kz38 is compared with an unsupported operator, and Kz81 triggers the hint. The
// Kalender rule stays silent.
const std::string kMitDauerfrist =
    "<Anmeldungssteuern art=\"UStVA\" version=\"201801\"><Steuerfall>"
    "<Umsatzsteuervoranmeldung><Kz81>30</Kz81><Text>31.02.2018</Text>"
    "</Umsatzsteuervoranmeldung>"
    "<Dauerfristverlaengerung><Kz38>100</Kz38></Dauerfristverlaengerung>"
    "</Steuerfall></Anmeldungssteuern>";

// The sink belongs to the fixture and not to the command, so entries a test adds before lauf are
// still there during the run, and findings can be read after the command is gone.
struct Validierung {
  explicit Validierung(const std::string& xml, bool k47dv = true)
      : datenart(k47dv), regeln(regelsatz), daten(laufzeittest::datenAusEXML(xml)) {}
  void lauf() {
    ValidationCommand command(regeln, modus, datenart.meta(), logger);
    command.run(*daten, bedingungen, ergebnis);
  }
  // Keeps the order of recording and repeats a name for each of its findings.
  std::vector<std::string> regelnMitBefund() const {
    std::vector<std::string> r;
    for (const Ergebnis& e : ergebnis.getErgebnisse()) r.push_back(e.regelname);
    return r;
  }

  laufzeittest::Datenart datenart;
  Regelwerk regeln;
  ValidierungsModus modus;
  AufzeichnenderLogger logger;
  ApplikationsBedingungen bedingungen;
  ErgebnisFacade ergebnis;
  std::unique_ptr<laufzeittest::PfadDaten> daten;
};

TEST(ValidationCommand, MissingMandatoryFieldGivesOneErrorWithItsResolvedText) {
  Validierung v(kMitDauerfrist);
  v.lauf();
  const std::vector<Ergebnis> e = v.ergebnis.getErgebnisse();
  // The five rules less the silent Kalender rule. The assertion stops the test here because the
  // entries are accessed by position below.
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].regelname, kPflichtRegel);
  EXPECT_EQ(e[0].fehlerkennung, "110085045");
  EXPECT_EQ(e[0].art, 0);
  EXPECT_EQ(e[0].identifier.getName(), kKz09);
  EXPECT_THAT(e[0].identifier.getIndices(), ElementsAre(1, 1, 1, 1));
  EXPECT_EQ(e[0].identifier.getDatensatzIndex(), -2);
  // Both placeholders come out as indexed paths, and the blanks inside the second one are dropped.
  EXPECT_EQ(e[0].text,
            "Das Feld $Anmeldungssteuern[1]/Steuerfall[1]/Dauerfristverlaengerung[1]/Kz09[1]$ muss "
            "angegeben werden, wenn $Anmeldungssteuern[1]/Steuerfall[1]/Dauerfristverlaengerung[1]/"
            "Kz38[1]$ angegeben ist.");
  // Each failing rule records one finding, and the next rule still runs.
  std::string kalender;
  // Takes the expected message from Boost itself, so the test does not depend on its wording. The
  // exception for a bad day derives from std::out_of_range; without a throw kalender stays empty
  // and the assertion below fails.
  try {
    boost::gregorian::date(2018, 2, 31);
  } catch (const std::out_of_range& fehler) {
    kalender = fehler.what();
  }
  ASSERT_FALSE(kalender.empty());
  EXPECT_EQ(e[1].regelname, "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Datum");
  EXPECT_EQ(e[1].text, "Es trat ein Fehler beim Auswerten der Datenprüfung auf: " + kalender);
  EXPECT_EQ(e[2].regelname, "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/Vergleich");
  EXPECT_EQ(e[2].identifier.getName(), "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/Kz38");
  EXPECT_EQ(e[2].text,
            "Es trat ein Fehler beim Auswerten der Datenprüfung auf: Fehlerhafte Codeerzeugung: Bei "
            "Strings sind nur die Vergleichsoperatoren '==' und '!=' erlaubt.");
  EXPECT_EQ(e[3].art, 1);
  EXPECT_EQ(e[3].text, "Kz81 ist 30.");
  EXPECT_EQ(v.regeln.inits, 1);
  EXPECT_EQ(v.regeln.laeufe, 1);
}

TEST(ValidationCommand, MandatoryFieldRuleStaysSilent) {
  struct Fall {
    const char* name;
    std::string xml;
    bool k47dv;
    std::vector<std::string> formal;
  };
  const std::vector<Fall> faelle = {
      // The container is absent.
      {"ohne Dauerfrist",
       "<Anmeldungssteuern><Steuerfall><Umsatzsteuervoranmeldung><Kz81>5</Kz81>"
       "</Umsatzsteuervoranmeldung></Steuerfall></Anmeldungssteuern>",
       true,
       {}},
      {"Kz09 angegeben",
       "<Anmeldungssteuern><Steuerfall><Dauerfristverlaengerung><Kz09>ja</Kz09><Kz38>1</Kz38>"
       "</Dauerfristverlaengerung></Steuerfall></Anmeldungssteuern>",
       true,
       {}},
      // The formal check already reported Kz09: no second finding for it.
      {"Kz09 formal falsch",
       "<Anmeldungssteuern><Steuerfall><Dauerfristverlaengerung><Kz09> ja</Kz09><Kz38>1</Kz38>"
       "</Dauerfristverlaengerung></Steuerfall></Anmeldungssteuern>",
       true,
       {"fuehrendesBlank"}},
      // Containers exist for the rules only through the ancestors of K47DV data kinds.
      {"ohne K47DV", kMitDauerfrist, false, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Validierung v(f.xml, f.k47dv);
    v.lauf();
    std::vector<std::string> formal;
    // Other rules may still report on these data, so only the mandatory-field rule is forbidden
    // and only the formal findings are collected.
    for (const Ergebnis& e : v.ergebnis.getErgebnisse()) {
      EXPECT_NE(e.regelname, kPflichtRegel);
      if (e.regelname == "formalePruefung") formal.push_back(e.fehlerkennung);
    }
    EXPECT_EQ(formal, f.formal);
  }
}

TEST(ValidationCommand, FormalCheckKindDecidesWhetherTheRulesRun) {
  const std::string mitFehler =
      "<Anmeldungssteuern><Steuerfall><Umsatzsteuervoranmeldung><Kz81>x</Kz81>"
      "</Umsatzsteuervoranmeldung></Steuerfall></Anmeldungssteuern>";
  struct Fall {
    int art;
    std::string xml;
    bool vorherFehler;
    bool laufen;
    const char* zeile;
  };
  // The same faulty Kz81 stops the rules under kind 1 but not under kinds 2 and 7. A null zeile
  // means that no closing message is expected.
  const std::vector<Fall> faelle = {
      {0, kMitDauerfrist, false, false, "Ende der Plausibilitaetspruefung, da nur formale Pruefung."},
      {1, kMitDauerfrist, false, true, nullptr},
      {1, mitFehler, false, false,
       "Ende der Plausibilitaetspruefung, da Fehlern in der formalen Pruefung"},
      // Errors already in the sink count.
      {1, kMitDauerfrist, true, false,
       "Ende der Plausibilitaetspruefung, da Fehlern in der formalen Pruefung"},
      {2, mitFehler, false, true, nullptr},
      {7, mitFehler, true, true, nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.art) + (f.vorherFehler ? " vorher" : ""));
    Validierung v(f.xml);
    v.modus.formalePruefungsart = f.art;
    // The closing messages are written only when info is enabled, so the logger has to be switched
    // on before the run.
    v.logger.infoAn = true;
    // This single entry is enough to stop kind 1, although the data themselves pass the formal
    // check.
    if (f.vorherFehler) v.ergebnis.addFehler("alt", "1", RtExternalIdentifier("x", {1}, -2), "alt");
    v.lauf();
    EXPECT_EQ(v.regeln.laeufe, f.laufen ? 1 : 0);
    EXPECT_EQ(v.regeln.inits, f.laufen ? 1 : 0);
    const std::vector<std::string> info = v.logger.texte("info");
    if (f.zeile != nullptr) {
      EXPECT_THAT(info, Contains(f.zeile));
    }
    // Counting exactly also proves that the line is absent when the rules are skipped.
    EXPECT_EQ(std::count(info.begin(), info.end(), "Starte alleRegeln"), f.laufen ? 1 : 0);
  }
}

TEST(ValidationCommand, RuleKindsOneAndTwoRunTheRulesWithoutFormalFindings) {
  const std::string mitFehler =
      "<Anmeldungssteuern><Steuerfall><Dauerfristverlaengerung><Kz09> ja</Kz09><Kz38>1</Kz38>"
      "</Dauerfristverlaengerung></Steuerfall></Anmeldungssteuern>";
  for (const int regelart : {1, 2}) {
    SCOPED_TRACE(regelart);
    Validierung v(mitFehler);
    v.modus.regelart = regelart;
    int gesehen = -1;
    // Wraps the usual rule set to note the mode it receives. The start value -1 would remain if
    // the rules were never called.
    Regelwerk regeln([&](MainValidatorController& c, const ValidierungsModus& modus) {
      gesehen = modus.regelart;
      regelsatz(c, modus);
    });
    ValidationCommand command(regeln, v.modus, v.datenart.meta(), v.logger);
    command.run(*v.daten, v.bedingungen, v.ergebnis);
    EXPECT_EQ(gesehen, regelart);
    // The faulty Kz09 is neither reported nor missing for the mandatory-field rule.
    EXPECT_THAT(v.regelnMitBefund(), Not(Contains("formalePruefung")));
    EXPECT_THAT(v.regelnMitBefund(), Not(Contains(kPflichtRegel)));
  }
}

TEST(ValidationCommand, LogLinesOfTheRun) {
  Validierung v(kMitDauerfrist);
  v.logger.traceAn = true;
  v.lauf();
  // "Starte alleRegeln" is written without asking the logger first.
  EXPECT_THAT(v.logger.texte("info"), Contains("Starte alleRegeln"));
  const std::vector<std::string> trace = v.logger.texte("trace");
  ASSERT_FALSE(trace.empty());
  // The total time is logged after the rules have returned, so it must be the last trace line,
  // behind the times of the single rules.
  EXPECT_THAT(trace.back(), StartsWith("Die Validierung der neuen Schnittstelle benoetigt : "));
  EXPECT_THAT(trace, Contains(StartsWith(std::string(kPflichtRegel) + ": ")));
}

TEST(ValidationCommand, ExceptionsOfTheRuleSetPassUnchangedAndFindingsStay) {
  Validierung v("<Anmeldungssteuern><Steuerfall><Umsatzsteuervoranmeldung><Kz81>x</Kz81>"
                "</Umsatzsteuervoranmeldung></Steuerfall></Anmeldungssteuern>");
  v.logger.traceAn = true;
  // Replaces the rules by one that fails outside regel, where nothing turns the exception into a
  // finding.
  Regelwerk regeln([](MainValidatorController&, const ValidierungsModus&) {
    throw std::runtime_error("Regelart 9 wird nicht unterstuetzt.");
  });
  ValidationCommand command(regeln, v.modus, v.datenart.meta(), v.logger);
  try {
    command.run(*v.daten, v.bedingungen, v.ergebnis);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Regelart 9 wird nicht unterstuetzt.");
  }
  // The one finding is the formal error for Kz81 = x, recorded before the rules started.
  EXPECT_EQ(v.ergebnis.getAnzahl(), 1);
  // The total time would be logged after the call that throws, so the line must not appear even
  // with trace enabled.
  for (const std::string& zeile : v.logger.texte("trace")) {
    EXPECT_THAT(zeile, Not(StartsWith("Die Validierung der neuen Schnittstelle")));
  }
}

TEST(ValidationCommand, ApplicationConditionsReachTheRules) {
  // The conditions hold only a pointer to this object. It is declared before the fixture and so
  // outlives it.
  class Immer : public IApplikationsBed {
   public:
    bool isErfuellt(const IDaten&, const IIdentifier&, std::set<const IIdentifier*>&,
                    const std::set<const IIdentifier*>&, ILogger&) override {
      return true;
    }
  } immer;
  Validierung v(kMitDauerfrist);
  v.bedingungen["IVRA_DV_Freigabedatum_pruefen"] = &immer;
  // Starts at a value other than the expected one, so WAHR can only come from the condition.
  ValidType antwort = UNBEKANNT;
  Regelwerk regeln([&](MainValidatorController& c, const ValidierungsModus&) {
    c.setRule("R", 0, false);
    c.pruefeApplikationsbedingung(antwort, "IVRA_DV_Freigabedatum_pruefen",
                                  RtInternalIdentifier("Kz81_0", {1, 1, 1, 1}, -2));
  });
  ValidationCommand command(regeln, v.modus, v.datenart.meta(), v.logger);
  command.run(*v.daten, v.bedingungen, v.ergebnis);
  EXPECT_EQ(antwort, WAHR);
}

TEST(ValidationCommand, ConcurrentRunsOverOneDataKindStayApart) {
  // The data kind is the only object of the validation that the threads share, and it is const.
  // Data belong to one thread; rules, mode, logger and sink are created anew for each run.
  const laufzeittest::Datenart datenart;
  const std::string ohneDauerfrist =
      "<Anmeldungssteuern><Steuerfall><Umsatzsteuervoranmeldung><Kz81>5</Kz81>"
      "</Umsatzsteuervoranmeldung></Steuerfall></Anmeldungssteuern>";
  // Sized in advance so that each thread writes its own element and the vector never reallocates.
  std::vector<int> befunde(4, -1);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The index t is captured by value because the loop variable changes while the threads are
    // running.
    threads.emplace_back([&, t] {
      const std::unique_ptr<laufzeittest::PfadDaten> daten =
          laufzeittest::datenAusEXML(t % 2 == 0 ? kMitDauerfrist : ohneDauerfrist);
      int summe = 0;
      for (int i = 0; i < 20; ++i) {
        Regelwerk regeln(regelsatz);
        ValidierungsModus modus;
        LoggerImpl logger;
        ErgebnisFacade ergebnis;
        ValidationCommand command(regeln, modus, datenart.meta(), logger);
        command.run(*daten, {}, ergebnis);
        // Over 20 runs this adds up to 20 * 4 = 80 for even t and 20 * 1 = 20 for odd t.
        summe += ergebnis.getAnzahl();
      }
      befunde[static_cast<std::size_t>(t)] = summe;
    });
  }
  // The results may be read only after every thread has been joined.
  for (std::thread& thread : threads) thread.join();
  // Four findings per run with the extension, the hint alone without it.
  EXPECT_THAT(befunde, ElementsAre(80, 20, 80, 20));
}

}  // namespace
}  // namespace zelvarrules_52_0
