/*
 * Turns a condition's class name into one of three kinds and evaluates all of them in a single
 * predicate class that switches on the kind. A caller creates the condition, sets its parameters
 * and then evaluates it against a print state. Variable text is looked up during evaluation, so no
 * result is kept between calls.
 */
#include "host/print/engine_conditions.h"

#include <map>
#include <utility>
#include <vector>

namespace ivra::print2::host {

namespace {

constexpr char kQuelle[] = "host/print/engine_conditions";

class EngineBedingung : public FormatConditionalAssignmentPredicate {
 public:
  enum class Art { IstWahr, IstGesetzt, VariablenWert };

  EngineBedingung(Art art, std::string klasse) : art_(art), klasse_(std::move(klasse)) {}

  bool evaluate(FormatState* state) override {
    std::string variable;
    const bool mitVariable = getParameter("variable", variable);
    // Only this kind may go without a variable. A parameter that is given but empty still throws
    // below.
    if (art_ == Art::IstWahr && !mitVariable) return true;
    if (!mitVariable || variable.empty()) fehlt("variable", __LINE__);
    std::string wert;
    // With a null state nothing is read: wert stays empty and gesetzt stays false.
    const bool gesetzt = state != nullptr && readVariable(*state, variable, wert);
    switch (art_) {
      case Art::IstWahr:
        return wert == "ja" || wert == "true" || wert == "1";
      case Art::IstGesetzt:
        return gesetzt && !wert.empty();
      case Art::VariablenWert:
        break;
    }
    std::string erwartet;
    // "wert" takes precedence over "werte". Checking gesetzt keeps an unset variable from
    // equalling an empty "wert".
    if (getParameter("wert", erwartet)) return gesetzt && wert == erwartet;
    if (!getParameter("werte", erwartet)) fehlt("wert", __LINE__);
    std::vector<std::string> werte;
    PrintUtil_splitStringX(erwartet, ",", werte);
    // Whole pieces are compared: for "57,58" the text "58" matches at the second piece, "5" at
    // none.
    for (const std::string& w : werte) {
      if (w == wert) return true;
    }
    return false;
  }

 private:
  // Callers pass their own __LINE__, so the exception names the check that failed, not this throw.
  [[noreturn]] void fehlt(const std::string& parameter, int zeile) const {
    throw PrintException("Die Bedingung " + klasse_ + " braucht den Parameter \"" + parameter +
                             "\"",
                         kQuelle, zeile);
  }

  Art art_;
  std::string klasse_;
};

}  // namespace

BaseIntrusivePtr<FormatConditionalAssignmentPredicate> createEngineCondition(
    const std::string& klasse) {
  static const std::map<std::string, EngineBedingung::Art> kArten = {
      {"Bedingung_istWahr", EngineBedingung::Art::IstWahr},
      {"Bedingung_istGesetzt", EngineBedingung::Art::IstGesetzt},
      {"Bedingung_variablenWert", EngineBedingung::Art::VariablenWert}};
  auto it = kArten.find(klasse);
  if (it == kArten.end()) return BaseIntrusivePtr<FormatConditionalAssignmentPredicate>();
  return BaseIntrusivePtr<FormatConditionalAssignmentPredicate>(
      new EngineBedingung(it->second, klasse));
}

bool readVariable(const FormatState& state, const std::string& name, std::string& wert) {
  BaseIntrusivePtr<FormatStateVariables> store;
  // The global store is asked for only when there is no local one. A name missing from the local
  // store is not retried here, so falling through to the globals is up to that store's
  // getStringVariable.
  if (!state.getScopedVariables(kScopeLocal, store) &&
      !state.getScopedVariables(kScopeGlobal, store)) {
    return false;
  }
  return store->getStringVariable(name, wert);
}

}  // namespace ivra::print2::host
