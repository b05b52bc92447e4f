/*
 * Runs payloads built in code through a real ValidationCommand with the form's meta data and
 * compares what the result sink receives. A payload starts as one of three complete returns, is
 * altered by mit, ohne or ohneBereich, and goes to pruefe, which turns its paths into identifiers
 * and starts the run. pruefeFaelle does this for a table of cases, each with a fresh Lauf,
 * comparing rule findings exactly and in order but formal ones only by whether there are any.
 * Further tests cover the rule kinds, the trace lines and exceptions thrown inside a rule.
 */
#include "forms/ustva_2018/r_ivra_ustva_2018.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/any.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/lexical_cast.hpp>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/ustva_2018/erwartete_regeln_testutil.h"
#include "forms/ustva_2018/meta_ivra_ustva_2018.h"
#include "forms/ustva_2018/regel_rahmen.h"
#include "forms/ustva_2018/regel_tabellen.h"
#include "rules/core/aufzeichnender_logger_testutil.h"
#include "rules/core/daten_impl.h"
#include "rules/core/deutsche_ortszeit.h"
#include "rules/core/main_validator_controller.h"
#include "rules/core/rt_external_identifier.h"
#include "rules/core/validation_command.h"
#include "rules/core/validierungs_modus.h"

namespace ivra_ustva_2018 {
namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;
using zelvarrules_52_0::AufzeichnenderLogger;
using zelvarrules_52_0::DatenImpl;
using zelvarrules_52_0::IIdentifier;
using zelvarrules_52_0::RtExternalIdentifier;

// The constants build on each other, and dynamic initialisation within a file runs from top to
// bottom. Moving one above the constant it uses would read a string that is not yet constructed.
const std::string kAnm = "/Anmeldungssteuern";
const std::string kLieferant = kAnm + "/DatenLieferant";
const std::string kFall = kAnm + "/Steuerfall";
const std::string kUStVA = kFall + "/Umsatzsteuervoranmeldung";
const std::string kDf = kFall + "/Dauerfristverlaengerung";
const std::string kSvz = kFall + "/Umsatzsteuersondervorauszahlung";

// A finding as the result sink receives it.
struct Befund {
  int art;  // 0 error, 1 hint, 2 info
  std::string regel;
  std::string fehlerId;
  std::string feld;  // identifier name
  std::string text;
  // Lets EXPECT_EQ compare whole vectors of findings. The text takes part, so a changed message
  // fails a test just as a wrong field does.
  bool operator==(const Befund& o) const {
    return art == o.art && regel == o.regel && fehlerId == o.fehlerId && feld == o.feld &&
           text == o.text;
  }
};

// GoogleTest uses this operator to print findings when a comparison fails. Without it the message
// would show only raw bytes.
std::ostream& operator<<(std::ostream& os, const Befund& b) {
  return os << "{" << b.art << ", " << b.regel << ", " << b.fehlerId << ", " << b.feld << ", "
            << b.text << "}";
}

// Records every finding; the identifier of a rule finding must be the field's first
// occurrence without Datensatz index.
class Befunde : public zelvarrules_52_0::IErgebnis {
 public:
  // The three methods differ only in the number they hand to add, which is the one trace left of
  // the severity the run chose.
  void addInfo(const std::string& r, const std::string& id, const IIdentifier& i,
               const std::string& t) override {
    add(2, r, id, i, t);
  }
  void addHinweis(const std::string& r, const std::string& id, const IIdentifier& i,
                  const std::string& t) override {
    add(1, r, id, i, t);
  }
  void addFehler(const std::string& r, const std::string& id, const IIdentifier& i,
                 const std::string& t) override {
    add(0, r, id, i, t);
  }
  int getAnzahl() const override { return static_cast<int>(alle.size()); }

  std::vector<Befund> alle;
  // Findings of the rules, without those of the formal check.
  std::vector<Befund> regeln() const {
    // Filters by rule name and keeps the order of arrival, on which the exact comparisons of the
    // tests depend.
    std::vector<Befund> ergebnis;
    for (const Befund& b : alle) {
      if (b.regel != "formalePruefung") ergebnis.push_back(b);
    }
    return ergebnis;
  }
  // Whatever regeln leaves out is formal: three findings with one from a rule give 2.
  std::size_t formale() const { return alle.size() - regeln().size(); }

 private:
  void add(int art, const std::string& r, const std::string& id, const IIdentifier& i,
           const std::string& t) {
    // Formal findings are exempt from the identifier check. A rule finding on
    // "/Anmeldungssteuern/DatenLieferant/Name" must carry the indices {1, 1, 1}, one for each
    // slash. EXPECT lets the finding still be recorded, so the test reports both the wrong
    // identifier and the list.
    if (r != "formalePruefung") {
      EXPECT_EQ(i.getDatensatzIndex(), -2) << r;
      EXPECT_EQ(i.getIndices(), std::vector<int>(ebenen(i.getName()), 1)) << r;
    }
    alle.push_back({art, r, id, i.getName(), t});
  }
  // The number of slashes equals the number of path levels only because the paths begin with a
  // slash and do not end with one.
  static std::size_t ebenen(const std::string& pfad) {
    return static_cast<std::size_t>(std::count(pfad.begin(), pfad.end(), '/'));
  }
};

// Field values of a payload by element path; every element occurs once.
using Nutzdaten = std::map<std::string, std::string>;

// A complete monthly advance return for March 2018 of an enterprise.
Nutzdaten monatsanmeldung() {
  // The values are chosen so that no rule fires at the usual reference date of 10 April 2018:
  // March has ended by then, the year is 2018, and Kz09 has just five digits, which the
  // Unternehmer name below demands.
  return {
      {kAnm + "/Erstellungsdatum", "20180410"},
      {kLieferant + "/Name", "Muster Datenservice GmbH"},
      {kLieferant + "/Strasse", "Hauptstr. 1"},
      {kLieferant + "/PLZ", "10115"},
      {kLieferant + "/Ort", "Berlin"},
      {kFall + "/Unternehmer/Name", "Muster GmbH"},
      {kUStVA + "/Jahr", "2018"},
      {kUStVA + "/Zeitraum", "03"},
      {kUStVA + "/Steuernummer", "2893081508152"},
      {kUStVA + "/Kz09", "74931"},
      {kUStVA + "/Kz81", "10000"},
      {kUStVA + "/Kz83", "1900.00"},
  };
}

// An application for the Dauerfristverlaengerung 2018 without other case kinds.
Nutzdaten dauerfristverlaengerung() {
  Nutzdaten n = monatsanmeldung();
  for (auto it = n.begin(); it != n.end();) {
    // erase returns the next iterator, so the loop steps on by itself only when nothing was
    // removed. Incrementing an erased iterator would be undefined behaviour.
    it = it->first.rfind(kUStVA, 0) == 0 ? n.erase(it) : std::next(it);
  }
  n[kDf + "/Jahr"] = "2018";
  n[kDf + "/Steuernummer"] = "2893081508152";
  n[kDf + "/Kz09"] = "74931";
  return n;
}

// A Sondervorauszahlung 2018 without other case kinds.
Nutzdaten sondervorauszahlung() {
  // Starts from the Dauerfristverlaengerung, so the general part stays the same in all three
  // returns and only the container of the case kind is exchanged.
  Nutzdaten n = dauerfristverlaengerung();
  for (auto it = n.begin(); it != n.end();) {
    it = it->first.rfind(kDf, 0) == 0 ? n.erase(it) : std::next(it);
  }
  n[kSvz + "/Jahr"] = "2018";
  n[kSvz + "/Steuernummer"] = "2893081508152";
  n[kSvz + "/Kz09"] = "74931";
  n[kSvz + "/Kz38"] = "1200";
  return n;
}

// The text a field placeholder of a message resolves to.
std::string platzhalter(const std::string& pfad) {
  // "/Anmeldungssteuern/Steuerfall" becomes "$/Anmeldungssteuern[1]/Steuerfall[1]$". The index
  // stands on every level, matching the display path that Testdaten gives.
  std::string ergebnis = "$";
  std::size_t von = 1;
  while (von <= pfad.size()) {
    // At the last part find returns npos, which min cuts down to the length of the path. von then
    // becomes length + 1 and the loop ends.
    const std::size_t bis = std::min(pfad.find('/', von), pfad.size());
    ergebnis += "/" + pfad.substr(von, bis - von) + "[1]";
    von = bis + 1;
  }
  return ergebnis + "$";
}

ptime ortszeit(const char* text) { return time_from_string(text); }

// The payload as the host hands it over: its display path shows every element of the path
// with its occurrence, "/Anmeldungssteuern[1]/DatenLieferant[1]/Name[1]".
class Testdaten : public DatenImpl {
 public:
  // The messages contain this path, so the format here and the one in platzhalter must change
  // together.
  std::string getPfad(const IIdentifier* identifier) const override {
    if (identifier == nullptr) return std::string();
    const std::string& name = identifier->getName();
    std::string pfad;
    std::size_t ebene = 0;
    for (std::size_t von = 1; von <= name.size(); ++ebene) {
      const std::size_t bis = std::min(name.find('/', von), name.size());
      const std::vector<int>& indices = identifier->getIndices();
      // A level without an index shows "?" in place of a read past the end of the vector, so an
      // identifier that is too short becomes visible in the message text.
      pfad += "/" + name.substr(von, bis - von) + "[" +
              (ebene < indices.size() ? std::to_string(indices[ebene]) : std::string("?")) + "]";
      von = bis + 1;
    }
    return pfad;
  }
};

// Belongs to the caller and not to pruefe, so findings and log lines can still be read after a run
// that ended with an exception.
struct Lauf {
  Befunde befunde;
  AufzeichnenderLogger logger;
};

// Checks the payload through a validation run of the form's meta data with the given rule set
// (the form's own when null).
void pruefe(const Nutzdaten& nutzdaten, int regelart, const ptime& bezugszeit, Lauf& lauf,
            zelvarrules_52_0::IValidatorIntern* andereRegeln = nullptr) {
  Testdaten daten;
  for (const auto& [pfad, wert] : nutzdaten) {
    // One index 1 per path level and Datensatz index -2, the same form that Befunde demands of the
    // identifiers in rule findings.
    const RtExternalIdentifier id(
        pfad,
        std::vector<int>(static_cast<std::size_t>(std::count(pfad.begin(), pfad.end(), '/')), 1),
        -2);
    daten.addWert(&id, wert);
  }
  zelvarrules_52_0::ValidierungsModus modus;
  modus.regelart = regelart;
  modus.bezugszeit = bezugszeit;
  const Meta_ivra_ustva_2018& meta = getMetaInstanz();
  // Built even when another rule set is given, and in this scope, because the reference chosen
  // below may point to it until the run is over.
  R_ivra_ustva_2018 formRegeln(&meta);
  zelvarrules_52_0::IValidatorIntern& regeln = andereRegeln != nullptr ? *andereRegeln : formRegeln;
  zelvarrules_52_0::ValidationCommand kommando(regeln, modus, meta.getMetaDataValidierung(),
                                               lauf.logger);
  // An exception of the run is not caught here. The test with rule kind 7 counts on seeing it.
  kommando.run(daten, {}, lauf.befunde);
}

// Builds a finding of kind 0, an error. Hints are written out with a leading 1 instead.
Befund fehler(const std::string& regel, const std::string& id, const std::string& feld,
              const std::string& text) {
  return {0, regel, id, feld, text};
}

std::string angabenIm(const std::string& feld) {
  return "Bitte machen Sie Angaben im Feld '" + platzhalter(feld) + "'.";
}

// Takes the payload by value, so the caller's base payload stays as it was and can serve the next
// case. A path that does not occur is ignored by erase.
Nutzdaten ohne(Nutzdaten n, const std::vector<std::string>& pfade) {
  for (const std::string& p : pfade) n.erase(p);
  return n;
}

// Overwrites a value that is there and adds one that is not, so the same helper serves wrong
// values and additional fields.
Nutzdaten mit(Nutzdaten n, const Nutzdaten& werte) {
  for (const auto& [p, w] : werte) n[p] = w;
  return n;
}

// Without every value of the container.
Nutzdaten ohneBereich(Nutzdaten n, const std::string& container) {
  for (auto it = n.begin(); it != n.end();) {
    // The added slash limits the match to fields inside the container; a sibling whose name merely
    // begins with the same letters stays.
    it = it->first.rfind(container + "/", 0) == 0 ? n.erase(it) : std::next(it);
  }
  return n;
}

// A case of a rule family: a payload and the rule findings it must give, in order; formal
// tells whether the payload also carries a formal error (whose finding stands alone).
struct Fall {
  const char* fall;
  Nutzdaten nutzdaten;
  std::vector<Befund> erwartet;
  bool formal = false;
};

// The default reference time lies after the end of March 2018, so the period in monatsanmeldung
// gives no hint unless a case changes the period, the year or the reference time.
void pruefeFaelle(const std::vector<Fall>& faelle, int regelart = 3,
                  const char* bezugszeit = "2018-04-10 10:00:00") {
  for (const Fall& fall : faelle) {
    // A new Lauf for each case, because Befunde only collects and would otherwise carry findings
    // over into the next comparison.
    Lauf lauf;
    pruefe(fall.nutzdaten, regelart, ortszeit(bezugszeit), lauf);
    EXPECT_EQ(lauf.befunde.regeln(), fall.erwartet) << fall.fall;
    // Compares presence only: a case marked formal passes with one formal finding or several, and
    // an unmarked one must have none.
    EXPECT_EQ(lauf.befunde.formale() > 0, fall.formal) << fall.fall;
  }
}

// The last word of the list is a parameter because the expected message of the Sondervorauszahlung
// says "Mandant" where the other two case kinds say "Mandanten".
std::string kz09Text(const std::string& fallart, const char* mandant) {
  return std::string("Wenn Angaben zu den Bereichen Unternehmer, Berater, ") + mandant +
         " gemacht wurden, darf das Feld '" + platzhalter(fallart + "/Kz09") +
         "' ausschließlich die 5-stellige HerstellerID beinhalten.";
}

std::string kz23Text(const std::string& fallart) {
  return "Es wurde im Feld " + platzhalter(fallart + "/Kz23") +
         " angegeben, dass noch weitere oder abweichende Angaben oder Sachverhalte zu "
         "berücksichtigen sind. Im Feld " +
         platzhalter(fallart + "/Kz23_Begruendung") +
         " wurden jedoch keine Angaben gemacht oder umgekehrt.";
}

const char kJahrText[] = "Das Jahr muss dem Veranlagungszeitraum entsprechen.";
const char kKz09Pflicht[] = "Die Kennziffer 09 ist ein Pflichtfeld.";
const char kZukunftText[] =
    "Der angegebene Voranmeldungszeitraum liegt in der Zukunft. Die Steuern dürfen jedoch nicht "
    "für die Zukunft angemeldet werden. Bitte prüfen Sie Ihre Eingabe.";
const char kNichtBeendetText[] =
    "Der angegebene Voranmeldungszeitraum ist noch nicht beendet. Bitte prüfen Sie Ihre "
    "Eingabe.";
const char kFallartText[] =
    "Es darf nur entweder Umsatzsteuervoranmeldung, Dauerfristverlängerung oder "
    "Umsatzsteuersondervorauszahlung angegeben sein.";

// Both period rules report hints, kind 1, on the Zeitraum field. They differ in rule name, number
// and text.
Befund zukunft() {
  return {1, kUStVA + "/UStVA_Zeitraum_Zukunft", "11085134", kUStVA + "/Zeitraum", kZukunftText};
}
Befund nichtBeendet() {
  return {1, kUStVA + "/UStVA_Zeitraum_nicht_beendet", "11085136", kUStVA + "/Zeitraum",
          kNichtBeendetText};
}

TEST(UStVARegelnTest, TheCompleteReturnsGiveNoFindingAtAll) {
  const struct {
    const char* fall;
    Nutzdaten nutzdaten;
  } faelle[] = {
      {"monthly return", monatsanmeldung()},
      {"Dauerfristverlaengerung", dauerfristverlaengerung()},
      {"Sondervorauszahlung", sondervorauszahlung()},
  };
  for (const auto& fall : faelle) {
    Lauf lauf;
    pruefe(fall.nutzdaten, 3, ortszeit("2018-04-10 10:00:00"), lauf);
    // Looks at all findings, so a formal one fails the test too. The streamed front() is evaluated
    // only when the check fails, which means the list then has an element.
    EXPECT_TRUE(lauf.befunde.alle.empty()) << fall.fall << ": " << lauf.befunde.alle.front();
  }
}

// The document rules time themselves with Datensatz index 0, which the line shows; the
// per-occurrence rules run with index 1, which it leaves out.
TEST(UStVARegelnTest, WithTracingEveryRuleOfKindThreeWritesOneTimingLine) {
  Lauf lauf;
  lauf.logger.traceAn = true;
  pruefe(monatsanmeldung(), 3, ortszeit("2018-04-10 10:00:00"), lauf);
  std::vector<std::string> zeilen;
  for (const std::string& zeile : lauf.logger.texte("trace")) {
    // Keeps the part before ": ", which is the rule name with its optional (0). The measured time
    // differs from run to run and cannot be compared.
    if (zeile.rfind("mvk_", 0) == 0) zeilen.push_back(zeile.substr(0, zeile.find(": ")));
  }
  std::vector<std::string> erwartet;
  for (const ErwarteteRegel& r : kAlleRegeln) {
    // The order of kAlleRegeln is the expected order of execution. Only entries whose index is not
    // 1 get the suffix.
    erwartet.push_back(std::string(r.name) + (r.datensatzIndex == 1 ? "" : "(0)"));
  }
  EXPECT_EQ(zeilen, erwartet);
  EXPECT_TRUE(lauf.befunde.alle.empty());
}

TEST(UStVARegelnTest, MandatoryFieldRulesReportMissingFields) {
  const Nutzdaten monat = monatsanmeldung();
  const Nutzdaten df = dauerfristverlaengerung();
  const Nutzdaten svz = sondervorauszahlung();
  // Where a payload gives two findings, one missing value breaks two rules. Without Kz09 the
  // length rule fires because the Unternehmer name is present, and the mandatory rule fires as
  // well; once that name is removed too, only the second remains. The Kz83 value "1900.5" shows
  // the other limit: it fails the formal check, so the field counts as faulty, not as missing, and
  // no rule finding follows.
  pruefeFaelle({
      {"no creation date",
       ohne(monat, {kAnm + "/Erstellungsdatum"}),
       {fehler(kAnm + "/Erstellungsdatum_Pflichtfeld", "110085074", kAnm + "/Erstellungsdatum",
               "Das Erstellungsdatum ist ein Pflichtfeld.")}},
      {"no street of the data supplier",
       ohne(monat, {kLieferant + "/Strasse"}),
       {fehler(kLieferant + "/Strasse_Pflichtfeld", "110085076", kLieferant + "/Strasse",
               angabenIm(kLieferant + "/Strasse"))}},
      {"no data supplier at all",
       ohneBereich(monat, kLieferant),
       {fehler(kLieferant + "/Name_Pflichtfeld", "110085075", kLieferant + "/Name",
               angabenIm(kLieferant + "/Name")),
        fehler(kLieferant + "/Strasse_Pflichtfeld", "110085076", kLieferant + "/Strasse",
               angabenIm(kLieferant + "/Strasse")),
        fehler(kLieferant + "/PLZ_Pflichtfeld", "110085077", kLieferant + "/PLZ",
               angabenIm(kLieferant + "/PLZ")),
        fehler(kLieferant + "/Ort_Pflichtfeld", "110085078", kLieferant + "/Ort",
               angabenIm(kLieferant + "/Ort"))}},
      {"advance return without year",
       ohne(monat, {kUStVA + "/Jahr"}),
       {fehler(kUStVA + "/UStVA_Jahr_Pflichtfeld", "110085048", kUStVA + "/Jahr",
               angabenIm(kUStVA + "/Jahr"))}},
      {"advance return without period",
       ohne(monat, {kUStVA + "/Zeitraum"}),
       {fehler(kUStVA + "/UStVA_Zeitraum_Pflichtfeld", "110085037", kUStVA + "/Zeitraum",
               "Bitte machen Sie Angaben zum Anmeldungszeitraum.")}},
      {"advance return without tax number",
       ohne(monat, {kUStVA + "/Steuernummer"}),
       {fehler(kUStVA + "/UStVA_Steuernummer_Pflichtfeld", "110085044", kUStVA + "/Steuernummer",
               angabenIm(kUStVA + "/Steuernummer"))}},
      {"advance return without Kz09, with Unternehmer data",
       ohne(monat, {kUStVA + "/Kz09"}),
       {fehler(kFall + "/UStVA_Laenge_Kz09", "110085046", kUStVA + "/Kz09",
               kz09Text(kUStVA, "Mandanten")),
        fehler(kUStVA + "/UStVA_Kz09_Pflichtfeld", "110085045", kUStVA + "/Kz09", kKz09Pflicht)}},
      {"advance return without Kz09 or Unternehmer data",
       ohne(monat, {kUStVA + "/Kz09", kFall + "/Unternehmer/Name"}),
       {fehler(kUStVA + "/UStVA_Kz09_Pflichtfeld", "110085045", kUStVA + "/Kz09", kKz09Pflicht)}},
      {"advance return without Kz83",
       ohne(monat, {kUStVA + "/Kz83"}),
       {fehler(kUStVA + "/UStVA_Kz83_Gesamtsaldo_Pflichtfeld", "110085064", kUStVA + "/Kz83",
               angabenIm(kUStVA + "/Kz83"))}},
      {"a faulty Kz83 is not also missing", mit(monat, {{kUStVA + "/Kz83", "1900.5"}}), {}, true},
      {"Dauerfristverlaengerung without year",
       ohne(df, {kDf + "/Jahr"}),
       {fehler(kDf + "/Df_Jahr_Pflichtfeld", "110085048", kDf + "/Jahr",
               angabenIm(kDf + "/Jahr"))}},
      {"Dauerfristverlaengerung without tax number",
       ohne(df, {kDf + "/Steuernummer"}),
       {fehler(kDf + "/Steuernummer_Pflichtfeld", "110085044", kDf + "/Steuernummer",
               angabenIm(kDf + "/Steuernummer"))}},
      {"Dauerfristverlaengerung without Kz09",
       ohne(df, {kDf + "/Kz09"}),
       {fehler(kFall + "/Df_Kz09_Laenge", "110085046", kDf + "/Kz09", kz09Text(kDf, "Mandanten")),
        fehler(kDf + "/Df_Kz09_Pflichtfeld", "110085045", kDf + "/Kz09", kKz09Pflicht)}},
      {"Sondervorauszahlung without Kz38",
       ohne(svz, {kSvz + "/Kz38"}),
       {fehler(kSvz + "/Svz_Kz38_Pflichtfeld", "110085143", kSvz + "/Kz38",
               "Bitte machen Sie Angaben im Feld '" + platzhalter(kSvz + "/Kz38") +
                   "' (gegebenenfalls 0,-).")}},
      {"Sondervorauszahlung without year",
       ohne(svz, {kSvz + "/Jahr"}),
       {fehler(kSvz + "/Svz_Jahr_Pflichtfeld", "110085048", kSvz + "/Jahr",
               angabenIm(kSvz + "/Jahr"))}},
      {"Sondervorauszahlung without tax number",
       ohne(svz, {kSvz + "/Steuernummer"}),
       {fehler(kSvz + "/Steuernummer_Pflichtfeld", "110085044", kSvz + "/Steuernummer",
               angabenIm(kSvz + "/Steuernummer"))}},
      {"Sondervorauszahlung without Kz09",
       ohne(svz, {kSvz + "/Kz09"}),
       {fehler(kFall + "/Svz_Kz09_Laenge", "110085046", kSvz + "/Kz09", kz09Text(kSvz, "Mandant")),
        fehler(kSvz + "/Svz_Kz09_Pflichtfeld", "110085045", kSvz + "/Kz09", kKz09Pflicht)}},
  });
}

TEST(UStVARegelnTest, YearRulesCompareTheYearWithTheAssessmentPeriod) {
  // The reference date is 10 April 2018. With the year 2019 the period 03 lies ahead, so the hint
  // follows the year error. With 2017 it is long past and only the error remains. "18" fails the
  // formal check, and the year rule then keeps quiet about it.
  pruefeFaelle({
      {"advance return for 2017",
       mit(monatsanmeldung(), {{kUStVA + "/Jahr", "2017"}}),
       {fehler(kUStVA + "/UStVA_Jahr_gleich_VZ", "110085047", kUStVA + "/Jahr", kJahrText)}},
      {"advance return for 2019 lies in the future as well",
       mit(monatsanmeldung(), {{kUStVA + "/Jahr", "2019"}}),
       {fehler(kUStVA + "/UStVA_Jahr_gleich_VZ", "110085047", kUStVA + "/Jahr", kJahrText),
        zukunft()}},
      {"Dauerfristverlaengerung for 2017",
       mit(dauerfristverlaengerung(), {{kDf + "/Jahr", "2017"}}),
       {fehler(kDf + "/Df_Jahr_gleich_VZ", "110085130", kDf + "/Jahr", kJahrText)}},
      {"Sondervorauszahlung for 2017",
       mit(sondervorauszahlung(), {{kSvz + "/Jahr", "2017"}}),
       {fehler(kSvz + "/Svz_Jahr_gleich_VZ", "110085131", kSvz + "/Jahr", kJahrText)}},
      {"a year that fails its format",
       mit(monatsanmeldung(), {{kUStVA + "/Jahr", "18"}}),
       {},
       true},
  });
}

TEST(UStVARegelnTest, Kz09RulesWantTheManufacturerIdAloneWithAdviserData) {
  // More than the five digits alone, yet well-formed: the case without adviser data accepts it
  // with neither a rule finding nor a formal one.
  const std::string lang = "74931*Muster Software*Teil*drei*vier*fuenf";
  // The base payload names an Unternehmer, which is enough to trigger the rule. Removing it lets
  // the cases show that Mandant or Berater data trigger it on their own.
  const Nutzdaten ohneUnternehmer = ohne(monatsanmeldung(), {kFall + "/Unternehmer/Name"});
  pruefeFaelle({
      {"long form with Unternehmer data",
       mit(monatsanmeldung(), {{kUStVA + "/Kz09", lang}}),
       {fehler(kFall + "/UStVA_Laenge_Kz09", "110085046", kUStVA + "/Kz09",
               kz09Text(kUStVA, "Mandanten"))}},
      {"long form with Mandant data",
       mit(ohneUnternehmer, {{kUStVA + "/Kz09", lang}, {kFall + "/Mandant/Name", "Meier"}}),
       {fehler(kFall + "/UStVA_Laenge_Kz09", "110085046", kUStVA + "/Kz09",
               kz09Text(kUStVA, "Mandanten"))}},
      {"long form in the Dauerfristverlaengerung with Berater data",
       mit(ohne(dauerfristverlaengerung(), {kFall + "/Unternehmer/Name"}),
           {{kDf + "/Kz09", lang}, {kFall + "/Berater/Name", "Steuerbuero"}}),
       {fehler(kFall + "/Df_Kz09_Laenge", "110085046", kDf + "/Kz09", kz09Text(kDf, "Mandanten"))}},
      {"long form without Berater, Mandant or Unternehmer",
       mit(ohneUnternehmer, {{kUStVA + "/Kz09", lang}}),
       {}},
      {"five digits with Berater data",
       mit(ohneUnternehmer, {{kFall + "/Berater/Name", "Steuerbuero"}}),
       {}},
      {"a Kz09 that fails its format",
       mit(monatsanmeldung(), {{kUStVA + "/Kz09", "7493"}}),
       {},
       true},
  });
}

TEST(UStVARegelnTest, Kz23AndItsBegruendungGoTogether) {
  const struct {
    const char* fallart;
    std::string pfad;
    Nutzdaten nutzdaten;
    std::string regel;
  } fallarten[] = {
      {"UStVA", kUStVA, monatsanmeldung(), kUStVA + "/UStVA_Kz23_Begr_Gemeinsam"},
      {"Df", kDf, dauerfristverlaengerung(), kDf + "/Df_Kz23_Begr_Gemeinsam"},
      {"Svz", kSvz, sondervorauszahlung(), kSvz + "/Svz_Kz23_Begr_Gemeinsam"},
  };
  // The three case kinds have rules of their own under different names, but the same number and
  // wording, so one set of cases covers them.
  for (const auto& f : fallarten) {
    const std::string kz23 = f.pfad + "/Kz23";
    const std::string begruendung = f.pfad + "/Kz23_Begruendung";
    // The finding stands on Kz23 in both directions, even when Kz23 is the missing field and only
    // the Begruendung was given.
    const Befund befund = fehler(f.regel, "11085137", kz23, kz23Text(f.pfad));
    // pruefeFaelle names only the case in its messages. The trace adds the case kind, without
    // which three equal case names could not be told apart.
    SCOPED_TRACE(f.fallart);
    pruefeFaelle({
        {"Kz23 without Begruendung", mit(f.nutzdaten, {{kz23, "1"}}), {befund}},
        {"Begruendung without Kz23", mit(f.nutzdaten, {{begruendung, "Umzug"}}), {befund}},
        {"both", mit(f.nutzdaten, {{kz23, "1"}, {begruendung, "Umzug"}}), {}},
        {"a faulty Kz23 with Begruendung",
         mit(f.nutzdaten, {{kz23, "2"}, {begruendung, "Umzug"}}),
         {},
         true},
    });
  }
}

TEST(UStVARegelnTest, ExactlyOneCaseKindMustOccur) {
  // One and the same error covers none, two or three case kinds. It is placed on the tax number of
  // the Dauerfristverlaengerung even when the payload has no such container.
  const Befund befund =
      fehler(kFall + "/UStVA_Df_oder_Svz", "110085099", kDf + "/Steuernummer", kFallartText);
  // The second case kind is added with its year, tax number and Kz09, so its own mandatory rules
  // have nothing to report and the finding about the case kinds stands alone.
  const Nutzdaten beide = mit(monatsanmeldung(), {{kDf + "/Jahr", "2018"},
                                                  {kDf + "/Steuernummer", "2893081508152"},
                                                  {kDf + "/Kz09", "74931"}});
  pruefeFaelle({
      {"no case kind", ohneBereich(monatsanmeldung(), kUStVA), {befund}},
      {"advance return and Dauerfristverlaengerung", beide, {befund}},
      {"all three",
       mit(beide, {{kSvz + "/Jahr", "2018"},
                   {kSvz + "/Steuernummer", "2893081508152"},
                   {kSvz + "/Kz09", "74931"},
                   {kSvz + "/Kz38", "1200"}}),
       {befund}},
      {"only the Dauerfristverlaengerung", dauerfristverlaengerung(), {}},
      {"only the Sondervorauszahlung", sondervorauszahlung(), {}},
  });
}

TEST(UStVARegelnTest, PairedKennzahlenAreGivenTogether) {
  const struct {
    const char* a;
    const char* b;
    const char* regel;
    const char* id;
  } paare[] = {
      {"Kz35", "Kz36", "UStVA_Kz35_36_Gemeinsam", "110085065"},
      {"Kz46", "Kz47", "UStVA_Kz46_47_Gemeinsam", "110085066"},
      {"Kz52", "Kz53", "UStVA_Kz52_53_Gemeinsam", "110085067"},
      {"Kz73", "Kz74", "UStVA_Kz73_74_Gemeinsam", "110085068"},
      {"Kz76", "Kz80", "UStVA_Kz76_80_Gemeinsam", "110085069"},
      {"Kz78", "Kz79", "UStVA_Kz78_79_Gemeinsam", "110085073"},
      {"Kz84", "Kz85", "UStVA_Kz84_85_Gemeinsam", "110085072"},
      {"Kz95", "Kz98", "UStVA_Kz95_98_Gemeinsam", "110085070"},
      {"Kz94", "Kz96", "UStVA_Kz94_96_Gemeinsam", "110085071"},
  };
  // Both collect over the loop: each pass adds one half-filled pair and its finding. The last case
  // then expects all nine at once in table order, so the rows must stay in the order in which the
  // rules run, with Kz95 before Kz94.
  Nutzdaten alleHalb = monatsanmeldung();
  std::vector<Befund> alleBefunde;
  for (const auto& p : paare) {
    const std::string a = kUStVA + "/" + p.a;
    const std::string b = kUStVA + "/" + p.b;
    // The first field of the pair carries the finding in either direction, and the text names both
    // fields in table order.
    const Befund befund = fehler(kUStVA + "/" + p.regel, p.id, a,
                                 "Die Felder '" + platzhalter(a) + "' und '" + platzhalter(b) +
                                     "' sind gemeinsam einzugeben.");
    SCOPED_TRACE(p.regel);
    // "19.5" has one decimal place and fails the formal check. Both fields are filled in, so the
    // pair rule has nothing to add and only the formal finding is expected.
    pruefeFaelle({
        {"only the first", mit(monatsanmeldung(), {{a, "100"}}), {befund}},
        {"only the second, reported on the first",
         mit(monatsanmeldung(), {{b, "19.00"}}),
         {befund}},
        {"both", mit(monatsanmeldung(), {{a, "100"}, {b, "19.00"}}), {}},
        {"the second fails its format",
         mit(monatsanmeldung(), {{a, "100"}, {b, "19.5"}}),
         {},
         true},
    });
    alleHalb[a] = "100";
    alleBefunde.push_back(befund);
  }
  pruefeFaelle({{"every pair with its first field only", alleHalb, alleBefunde}});
}

// The period against the reference date: later periods lie in the future, the period that
// holds the reference date has not ended, earlier ones give nothing.
TEST(UStVARegelnTest, PeriodRulesAroundTheReferenceMonthAndQuarter) {
  // On 15 May, month 05 and quarter 42 contain the date and have not ended. Months 06 to 12 and
  // quarters 43 and 44 begin later, while 01 to 04 and 41 are over and give nothing. The other
  // dates test the edges: 1 January at midnight already belongs to 01 and 41, 31 March still
  // belongs to 03 and 41, and on 31 December nothing lies ahead.
  const struct {
    const char* bezugszeit;
    std::vector<std::string> zukunft;
    std::vector<std::string> nichtBeendet;
  } stichtage[] = {
      {"2018-05-15 10:00:00", {"06", "07", "08", "09", "10", "11", "12", "43", "44"}, {"05", "42"}},
      // Only the calendar date of a reference time counts.
      {"2018-05-15 23:59:59", {"06", "07", "08", "09", "10", "11", "12", "43", "44"}, {"05", "42"}},
      {"2018-01-01 00:00:00",
       {"02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "42", "43", "44"},
       {"01", "41"}},
      {"2018-03-31 12:00:00",
       {"04", "05", "06", "07", "08", "09", "10", "11", "12", "42", "43", "44"},
       {"03", "41"}},
      {"2018-12-31 08:00:00", {}, {"12", "44"}},
  };
  // All twelve months and four quarters are tried for every reference date, so codes absent from
  // both lists are checked to give no finding.
  const char* const codes[] = {"01", "02", "03", "04", "05", "06", "07", "08",
                               "09", "10", "11", "12", "41", "42", "43", "44"};
  for (const auto& s : stichtage) {
    for (const char* code : codes) {
      // No code stands in both lists of a date, so this holds one hint at most.
      std::vector<Befund> erwartet;
      auto enthaelt = [&](const std::vector<std::string>& v) {
        return std::find(v.begin(), v.end(), code) != v.end();
      };
      if (enthaelt(s.zukunft)) erwartet.push_back(zukunft());
      if (enthaelt(s.nichtBeendet)) erwartet.push_back(nichtBeendet());
      SCOPED_TRACE(std::string(s.bezugszeit) + " Zeitraum " + code);
      // Rule kind 1 limits the run to the period rules.
      pruefeFaelle(
          {{"period code", mit(monatsanmeldung(), {{kUStVA + "/Zeitraum", code}}), erwartet}}, 1,
          s.bezugszeit);
    }
  }
}

TEST(UStVARegelnTest, PeriodRulesLookAtTheYearFirst) {
  // The reference date is 15 May 2018. A later year makes even January a future period, and an
  // earlier year gives nothing even for month 05, which would count as not ended in 2018. Without
  // a year or a period there is nothing to compare, so the rules stay silent.
  const Nutzdaten monat = monatsanmeldung();
  // Rule kind 1 runs the two period rules alone; its formal check marks faulty values without
  // reporting them.
  pruefeFaelle(
      {
          {"a later year, even January",
           mit(monat, {{kUStVA + "/Zeitraum", "01"}, {kUStVA + "/Jahr", "2019"}}),
           {zukunft()}},
          {"a later year, first quarter",
           mit(monat, {{kUStVA + "/Zeitraum", "41"}, {kUStVA + "/Jahr", "2019"}}),
           {zukunft()}},
          {"an earlier year, the reference month",
           mit(monat, {{kUStVA + "/Zeitraum", "05"}, {kUStVA + "/Jahr", "2017"}}),
           {}},
          {"an earlier year, December",
           mit(monat, {{kUStVA + "/Zeitraum", "12"}, {kUStVA + "/Jahr", "2017"}}),
           {}},
          {"no year", ohne(mit(monat, {{kUStVA + "/Zeitraum", "06"}}), {kUStVA + "/Jahr"}), {}},
          {"no period", ohne(monat, {kUStVA + "/Zeitraum"}), {}},
          {"a period code outside the list", mit(monat, {{kUStVA + "/Zeitraum", "13"}}), {}},
          {"a period code of one digit", mit(monat, {{kUStVA + "/Zeitraum", "4"}}), {}},
          {"no advance return", mit(dauerfristverlaengerung(), {{kUStVA + "/Zeitraum", "06"}}), {}},
          // The missing creation date is no concern of rule kind 1.
          {"other faults",
           ohne(mit(monat, {{kUStVA + "/Zeitraum", "06"}}), {kAnm + "/Erstellungsdatum"}),
           {zukunft()}},
      },
      1, "2018-05-15 10:00:00");
}

// Without a test date the reference time is the current time in German local time: shortly
// before midnight UTC on New Year's Eve it is already 2019 in Germany, so December 2018 has
// ended.
TEST(UStVARegelnTest, TheReferenceDateIsTheGermanCalendarDay) {
  const Nutzdaten dezember = mit(monatsanmeldung(), {{kUStVA + "/Zeitraum", "12"}});
  // In winter German time is one hour ahead of UTC, so this instant is 00:30 on 1 January 2019
  // there.
  const ptime utc = time_from_string("2018-12-31 23:30:00");
  Lauf deutsch;
  pruefe(dezember, 1, zelvarrules_52_0::zuDeutscherOrtszeit(utc), deutsch);
  EXPECT_TRUE(deutsch.befunde.regeln().empty());
  // The same instant read as a German wall-clock time is still in December.
  Lauf wanduhr;
  // Passes the value without conversion, so the run takes it as 23:30 on 31 December. December
  // then still contains the reference date, and the hint must appear.
  pruefe(dezember, 1, utc, wanduhr);
  EXPECT_EQ(wanduhr.befunde.regeln(), std::vector<Befund>{nichtBeendet()});
}

TEST(UStVARegelnTest, RuleKindsSelectTheirGroupsOfRules) {
  // A missing creation date (document group), one incomplete pair (list A) and a future
  // period (list B).
  const Nutzdaten n =
      ohne(mit(monatsanmeldung(), {{kUStVA + "/Zeitraum", "06"}, {kUStVA + "/Kz35", "100"}}),
           {kAnm + "/Erstellungsdatum"});
  const Befund dokument =
      fehler(kAnm + "/Erstellungsdatum_Pflichtfeld", "110085074", kAnm + "/Erstellungsdatum",
             "Das Erstellungsdatum ist ein Pflichtfeld.");
  const Befund paar = fehler(kUStVA + "/UStVA_Kz35_36_Gemeinsam", "110085065", kUStVA + "/Kz35",
                             "Die Felder '" + platzhalter(kUStVA + "/Kz35") + "' und '" +
                                 platzhalter(kUStVA + "/Kz36") + "' sind gemeinsam einzugeben.");
  // The payload breaks one rule in each of the three groups, so the findings show which groups
  // ran. Kind 0 gives the document group and list A, kind 1 gives list B, kind 3 gives all of them
  // in that order, and kind 2 gives no finding.
  const struct {
    int regelart;
    std::vector<Befund> erwartet;
  } arten[] = {
      {0, {dokument, paar}},
      {1, {zukunft()}},
      {2, {}},
      {3, {dokument, paar, zukunft()}},
  };
  for (const auto& art : arten) {
    Lauf lauf;
    pruefe(n, art.regelart, ortszeit("2018-05-15 10:00:00"), lauf);
    EXPECT_EQ(lauf.befunde.regeln(), art.erwartet) << "Regelart " << art.regelart;
  }
  Lauf lauf;
  try {
    pruefe(n, 7, ortszeit("2018-05-15 10:00:00"), lauf);
    // Reached only if the run came back without an exception. Without this line a rule kind that
    // was silently accepted would pass the test.
    ADD_FAILURE() << "Regelart 7 ran";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Regelart 7 wird nicht unterstuetzt.");
  }
  // The run must fail before any rule has reported, so a caller never gets half a result from an
  // unsupported kind.
  EXPECT_TRUE(lauf.befunde.regeln().empty());
}

// A rule set whose first two rules meet a throwing built-in, in the form's frame and with the
// real controller; the third rule evaluates normally.
class WerfendeRegeln : public zelvarrules_52_0::IValidatorIntern {
 public:
  explicit WerfendeRegeln(std::function<void()> wirf) : wirf_(std::move(wirf)) {}
  void init(zelvarrules_52_0::MainValidatorController&) override {}
  void alleRegeln(zelvarrules_52_0::MainValidatorController& c,
                  const zelvarrules_52_0::ValidierungsModus&) override {
    const auto keineVorlagen = [] { return 0; };
    // The return value is never reached with the exceptions used here, but it gives the lambda the
    // bool result that the frame expects of a condition. It captures by reference, which holds
    // because the frames run inside this call.
    const auto werfend = [&](const zelvarrules_52_0::IterationState&, int) {
      wirf_();
      return true;
    };
    regelRahmen(c, kPaarRegeln[0].kopf, keineVorlagen, werfend);
    regelRahmen(c, kZeitraumZukunft.kopf, keineVorlagen, werfend);
    // Returns true, which counts as a violation, so this rule must report its ordinary message.
    // That shows the run goes on after the two exceptions before it.
    regelRahmen(c, kFallartRegel.kopf, keineVorlagen,
                [](const zelvarrules_52_0::IterationState&, int) { return true; });
  }

 private:
  std::function<void()> wirf_;
};

TEST(UStVARegelnTest, AnExceptionOfABuiltInBecomesTheRulesFindingWithTheRealController) {
  // Each row pairs an exception with the text its what() gives. For the Boost types the expected
  // text is taken from a fresh object, so the test does not depend on the library's wording.
  const struct {
    const char* art;
    std::function<void()> wirf;
    std::string text;
  } ausnahmen[] = {
      {"runtime_error", [] { throw std::runtime_error("NoSuchElement"); }, "NoSuchElement"},
      {"invalid_argument", [] { throw std::invalid_argument("zu kurz"); }, "zu kurz"},
      {"out_of_range", [] { throw std::out_of_range("invalid vector subscript"); },
       "invalid vector subscript"},
      {"bad_lexical_cast", [] { throw boost::bad_lexical_cast(); },
       boost::bad_lexical_cast().what()},
      {"bad_any_cast", [] { throw boost::bad_any_cast(); }, boost::bad_any_cast().what()},
  };
  const std::string prefix = "Es trat ein Fehler beim Auswerten der Datenprüfung auf: ";
  for (const auto& a : ausnahmen) {
    WerfendeRegeln regeln(a.wirf);
    Lauf lauf;
    // No exception may leave the run, in contrast to an unsupported rule kind. ASSERT ends the
    // test here because the findings of a broken run would say nothing.
    ASSERT_NO_THROW(pruefe(monatsanmeldung(), 3, ortszeit("2018-04-10 10:00:00"), lauf, &regeln))
        << a.art;
    // The exception replaces only the message. Rule name, number, field and severity still come
    // from the rule's own head, so the pair rule reports an error and the period rule a hint. The
    // third finding has its normal text without the prefix.
    const std::vector<Befund> erwartet = {
        fehler(kUStVA + "/UStVA_Kz35_36_Gemeinsam", "110085065", kUStVA + "/Kz35", prefix + a.text),
        {1, kUStVA + "/UStVA_Zeitraum_Zukunft", "11085134", kUStVA + "/Zeitraum", prefix + a.text},
        fehler(kFall + "/UStVA_Df_oder_Svz", "110085099", kDf + "/Steuernummer", kFallartText),
    };
    // Compares all findings, formal ones included. The payload is a complete return, so nothing
    // but the three rules may report.
    EXPECT_EQ(lauf.befunde.alle, erwartet) << a.art;
  }
}

}  // namespace
}  // namespace ivra_ustva_2018
