// Test helper: a controller with the built-ins the form's rules call, answering from switches
// the test sets and recording every call, every timing line and every finding. It lets the
// rule frame and the dispatch be tested without a validation run behind them.
// Not thread-safe; one per test.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "rules/core/iteration_state.h"
#include "rules/core/rt_identifier_template.h"
#include "rules/core/tvx_date.h"
#include "rules/core/tvx_rational_number.h"
#include "rules/core/tvx_string.h"
#include "rules/core/valid_type.h"

namespace ivra_ustva_2018 {

// The condition built-ins go through aufruf, which records the call text and looks up its answer.
// With the default UNBEKANNT, which nichtFalsch lets pass, a condition runs on instead of stopping
// early; a test stops it at a chosen call by mapping that text to FALSCH.
class RegelControllerAttrappe {
 public:
  struct Befund {
    std::string regel;
    int schwere;
    std::string feld;
    // Index vector of the reported state; for a field at depth 4 the frame's first occurrence is
    // -2, 1, 1, 1, 1.
    std::vector<int> zustand;
    std::string fehlerId;
    std::string meldung;
    // The what() text of the exception handed to addExceptionResult; empty for addResult.
    std::string ausnahme;
  };
  // Carries the token instead of a duration, so a test can match a timing line to its start.
  struct Laufzeit {
    std::string regel;
    int datensatzIndex;
    std::int64_t token;
  };

  // Answer of every test and comparison built-in unless antworten names the call.
  zelvarrules_52_0::ValidType antwort = zelvarrules_52_0::UNBEKANNT;
  // By call text, e.g. "isLeer Erstellungsdatum" (built-in and its first template's name).
  std::map<std::string, zelvarrules_52_0::ValidType> antworten;
  // Called with the call text before every built-in answers; may throw.
  std::function<void(const std::string&)> vorAufruf;
  // isElementVorhanden of the root, unless antworten names the call.
  zelvarrules_52_0::ValidType wurzelVorhanden = zelvarrules_52_0::WAHR;
  int maxIndex = 1;

  // Holds setRule and the built-ins in call order. Findings and timing lines go only to their own
  // vectors.
  std::vector<std::string> aufrufe;
  std::vector<Befund> befunde;
  std::vector<Laufzeit> laufzeiten;

  // Rule and severity are remembered because the result calls do not carry them; each finding is
  // stamped with the values of the latest setRule.
  void setRule(const std::string& regel, int schwere, bool behalteDatensatzIndex) {
    regel_ = regel;
    schwere_ = schwere;
    aufrufe.push_back("setRule " + regel + (behalteDatensatzIndex ? " behalten" : ""));
  }
  void addResult(const std::string& feld, const zelvarrules_52_0::IterationState& zustand,
                 const std::string& fehlerId, const std::string& meldung) {
    befunde.push_back({regel_, schwere_, feld, zustand.getIndices(), fehlerId, meldung, ""});
  }
  // Copies the what() text, since the exception need not outlive the frame's catch block. The
  // message stays empty, which tells this finding from an ordinary one.
  void addExceptionResult(const std::string& feld, const zelvarrules_52_0::IterationState& zustand,
                          const std::string& fehlerId, const std::exception& fehler) {
    befunde.push_back({regel_, schwere_, feld, zustand.getIndices(), fehlerId, "", fehler.what()});
  }

  // Tokens count up from 1, so 0 is never handed out and each start can be told apart.
  std::int64_t startZeitmessung() { return ++token_; }
  void logRegelLaufzeit(const std::string& regel, int datensatzIndex, std::int64_t token) {
    laufzeiten.push_back({regel, datensatzIndex, token});
  }
  // Looks up its own answer because the fallback is wurzelVorhanden, not antwort. The key includes
  // both numbers, so an entry in antworten must name index and data set too.
  zelvarrules_52_0::ValidType isElementVorhanden(const std::string& name, int index, int ds) {
    const std::string text =
        "isElementVorhanden " + name + " " + std::to_string(index) + " " + std::to_string(ds);
    aufrufe.push_back(text);
    const auto it = antworten.find(text);
    return it == antworten.end() ? wurzelVorhanden : it->second;
  }
  int getMaxIndex(int ebene) {
    aufrufe.push_back("getMaxIndex " + std::to_string(ebene));
    return maxIndex;
  }

  using Liste = zelvarrules_52_0::RtIdentifierTemplateList;
  using Vorlage = zelvarrules_52_0::RtIdentifierTemplate;
  using Zustand = zelvarrules_52_0::IterationState;

  zelvarrules_52_0::ValidType isLeer(const Zustand& z, const Liste& l) {
    return test("isLeer", z, l);
  }
  zelvarrules_52_0::ValidType isVorhanden(const Zustand& z, const Liste& l) {
    return test("isVorhanden", z, l);
  }
  zelvarrules_52_0::ValidType isAngegeben(const Zustand& z, const Liste& l) {
    return test("isAngegeben", z, l);
  }
  zelvarrules_52_0::ValidType isEinerVorhanden(const Zustand& z, const Liste& l) {
    return test("isEinerVorhanden", z, l);
  }
  zelvarrules_52_0::ValidType isTeilweiseGefuellt(const Zustand& z, const Liste& l) {
    return test("isTeilweiseGefuellt", z, l);
  }
  // The number is a fixed placeholder and the answer from test is dropped. What a rule concludes
  // from a count is steered through the vergleicheZahlen switch instead.
  zelvarrules_52_0::TVXRationalNumber anzahl(const Zustand& z, const Liste& l) {
    test("anzahl", z, l);
    return zelvarrules_52_0::TVXRationalNumber(0, false, false, false, false);
  }
  // The single reference is wrapped in a list so that test can take the name from its front.
  zelvarrules_52_0::TVXRationalNumber getLaenge(const Zustand& z, const Vorlage& v) {
    test("getLaenge", z, {v});
    return zelvarrules_52_0::TVXRationalNumber(0, false, false, false, false);
  }
  zelvarrules_52_0::TVXDate getWertAlsDatum(const Zustand& z, const Vorlage& v) {
    test("getWertAlsDatum", z, {v});
    return zelvarrules_52_0::TVXDate::OHNE_WERT;
  }
  zelvarrules_52_0::TVXString getWertAlsString(const Zustand& z, const Vorlage& v) {
    test("getWertAlsString", z, {v});
    return zelvarrules_52_0::TVXString::LEER;
  }
  zelvarrules_52_0::TVXDate getVeranlagungszeitraum() {
    aufruf("getVeranlagungszeitraum");
    return zelvarrules_52_0::TVXDate::OHNE_WERT;
  }
  zelvarrules_52_0::TVXDate getHeute() {
    aufruf("getHeute");
    return zelvarrules_52_0::TVXDate::OHNE_WERT;
  }
  // The date is not part of the text, so the year of the return and that of the reference date are
  // both recorded as plain "getJahr".
  zelvarrules_52_0::TVXRationalNumber getJahr(const zelvarrules_52_0::TVXDate&) {
    aufruf("getJahr");
    return zelvarrules_52_0::TVXRationalNumber(0, false, false, false, false);
  }
  zelvarrules_52_0::TVXRationalNumber getMonat(const zelvarrules_52_0::TVXDate&) {
    aufruf("getMonat");
    return zelvarrules_52_0::TVXRationalNumber(0, false, false, false, false);
  }
  zelvarrules_52_0::TVXRationalNumber getQuartal(const zelvarrules_52_0::TVXDate&) {
    aufruf("getQuartal");
    return zelvarrules_52_0::TVXRationalNumber(0, false, false, false, false);
  }
  // Only the operator and the right operand enter the key; the left one is a placeholder in rule
  // runs and would distinguish nothing.
  zelvarrules_52_0::ValidType vergleicheZahlen(int op, const zelvarrules_52_0::TVXRationalNumber&,
                                               const zelvarrules_52_0::TVXRationalNumber& b) {
    return aufruf("vergleicheZahlen " + std::to_string(op) + " " + b.getWert().alsBruchText());
  }
  // The key holds the operator alone: the inequality test of JahrRegel is "vergleicheDaten 1".
  zelvarrules_52_0::ValidType vergleicheDaten(int op, const zelvarrules_52_0::TVXDate&,
                                              const zelvarrules_52_0::TVXDate&) {
    return aufruf("vergleicheDaten " + std::to_string(op));
  }
  // The compared code is in the key, so a test can pick the matching period row by answering
  // FALSCH for the others.
  zelvarrules_52_0::ValidType vergleicheString(int op, const zelvarrules_52_0::TVXString&,
                                               const std::string& b) {
    return aufruf("vergleicheString " + std::to_string(op) + " " + b);
  }

 private:
  // Only the first reference names the call: a pair check is keyed by its first field, and the
  // state is ignored.
  zelvarrules_52_0::ValidType test(const std::string& builtin, const Zustand& z, const Liste& l) {
    (void)z;
    // Calling front() on an empty list is undefined, so such a call is recorded with an empty name
    // after the space.
    return aufruf(builtin + " " + (l.empty() ? std::string() : l.front().getName()));
  }
  // Records first, then runs the hook, then looks up the answer. A call whose hook throws is
  // therefore still in aufrufe, and a hook may change antworten for the very call it sees.
  zelvarrules_52_0::ValidType aufruf(const std::string& text) {
    aufrufe.push_back(text);
    // An empty std::function would throw when called. An exception thrown by a set hook during a
    // condition reaches the catch in regelRahmen and ends up in addExceptionResult.
    if (vorAufruf) vorAufruf(text);
    const auto it = antworten.find(text);
    return it == antworten.end() ? antwort : it->second;
  }

  // Until the first setRule, findings would carry an empty rule name and severity 0.
  std::string regel_;
  int schwere_ = 0;
  std::int64_t token_ = 0;
};

}  // namespace ivra_ustva_2018
