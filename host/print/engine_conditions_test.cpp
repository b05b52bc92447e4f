/*
 * Checks the engine's conditions through the factory, as a caller uses them: create by name, set
 * parameters, evaluate against a state. One test runs a table of results over a shared state with
 * a local context on top of the globals. The other covers names the factory does not know and
 * parameters that are missing.
 */
#include "host/print/engine_conditions.h"

#include <gtest/gtest.h>

namespace ivra::print2::host {
namespace {

// The state is filled once and only read by the cases, so their order does not matter.
TEST(EngineConditions, Matrix) {
  FormatState state;
  state.globalVariables()->setStringVariable("ja", "ja");
  state.globalVariables()->setStringVariable("true", "true");
  state.globalVariables()->setStringVariable("eins", "1");
  state.globalVariables()->setStringVariable("nein", "nein");
  state.globalVariables()->setStringVariable("leer", "");
  state.globalVariables()->setStringVariable("art", "58");
  // An integer variable, to show that conditions see its text: it counts as set and equals "2".
  state.globalVariables()->setIntVariable("zahl", 2);
  state.globalVariables()->setStringVariable("ueberdeckt", "global");
  // This context stays open for all cases, so the variables set only globally are read through it,
  // while "ueberdeckt" must give "lokal".
  state.openContext(false)->setStringVariable("ueberdeckt", "lokal");

  struct Fall {
    const char* klasse;
    std::vector<std::pair<std::string, std::string>> parameter;
    bool wahr;
  };
  // The pair with an empty "wert" separates unset from empty: "fehlt" is false because the
  // variable does not exist, "leer" is true because it exists with empty text.
  const Fall faelle[] = {
      {"Bedingung_istWahr", {}, true},
      {"Bedingung_istWahr", {{"variable", "ja"}}, true},
      {"Bedingung_istWahr", {{"variable", "true"}}, true},
      {"Bedingung_istWahr", {{"variable", "eins"}}, true},
      {"Bedingung_istWahr", {{"variable", "nein"}}, false},
      {"Bedingung_istWahr", {{"variable", "fehlt"}}, false},
      {"Bedingung_istGesetzt", {{"variable", "nein"}}, true},
      {"Bedingung_istGesetzt", {{"variable", "leer"}}, false},
      {"Bedingung_istGesetzt", {{"variable", "fehlt"}}, false},
      {"Bedingung_istGesetzt", {{"variable", "zahl"}}, true},
      {"Bedingung_variablenWert", {{"variable", "art"}, {"wert", "58"}}, true},
      {"Bedingung_variablenWert", {{"variable", "art"}, {"wert", "57"}}, false},
      {"Bedingung_variablenWert", {{"variable", "zahl"}, {"wert", "2"}}, true},
      {"Bedingung_variablenWert", {{"variable", "fehlt"}, {"wert", ""}}, false},
      {"Bedingung_variablenWert", {{"variable", "leer"}, {"wert", ""}}, true},
      {"Bedingung_variablenWert", {{"variable", "art"}, {"werte", "57,58"}}, true},
      {"Bedingung_variablenWert", {{"variable", "art"}, {"werte", "41,42"}}, false},
      {"Bedingung_variablenWert", {{"variable", "ueberdeckt"}, {"wert", "lokal"}}, true},
  };
  for (const Fall& fall : faelle) {
    auto bedingung = createEngineCondition(fall.klasse);
    // ASSERT rather than EXPECT, since a null condition would be dereferenced below.
    ASSERT_TRUE(bedingung) << fall.klasse;
    // Condition and parameters are new for each case, so no "wert" carries over into a "werte"
    // case.
    EntryMap parameter;
    std::string text = fall.klasse;
    for (const auto& p : fall.parameter) {
      parameter.setEntry(p.first, p.second);
      text += " " + p.first + "=" + p.second;
    }
    bedingung->setParameters(parameter);
    EXPECT_EQ(bedingung->evaluate(&state), fall.wahr) << text;
  }
}

TEST(EngineConditions, MissingParametersAndUnknownNames) {
  FormatState state;
  EXPECT_FALSE(createEngineCondition("Bedingung_istVorschau"));
  // Names are matched case-sensitively, so a lower-case first letter is enough to get null.
  EXPECT_FALSE(createEngineCondition("bedingung_istWahr"));
  for (const char* klasse : {"Bedingung_istGesetzt", "Bedingung_variablenWert"}) {
    // No parameters were set, so both kinds throw for the missing "variable".
    EXPECT_THROW(createEngineCondition(klasse)->evaluate(&state), PrintException) << klasse;
  }
  // Here "variable" is given but neither "wert" nor "werte". That "x" is not set in the state does
  // not turn the throw into a plain false.
  auto ohneWert = createEngineCondition("Bedingung_variablenWert");
  EntryMap nurVariable;
  nurVariable.setEntry("variable", "x");
  ohneWert->setParameters(nurVariable);
  EXPECT_THROW(ohneWert->evaluate(&state), PrintException);
}

}  // namespace
}  // namespace ivra::print2::host
