/*
 * Decides from three global variables whether a print is a preview. The base helpers fetch the
 * store and read the texts, where a missing variable becomes "".
 */
#include "comp/ivratvx2/print/expressions/bedingung_ist_vorschau.h"

namespace ivra::print2 {

Bedingung_istVorschau::~Bedingung_istVorschau() = default;

bool Bedingung_istVorschau::evaluate(FormatState* state) {
  BaseIntrusivePtr<FormatStateVariables> global;
  if (!getVariables(state, kScopeGlobal, global)) {
    // The base has already logged its level-4 line by the time this is thrown.
    throw PrintException(
        "Keine globalen Variablen gefunden - Bedingung ist Voraschau wird abgebrochen.",
        "comp/ivratvx2/print/expressions/Bedingung_istVorschau", 33);
  }
  const std::string modus = leseBedingungsVariable(*global, "export.ivraprint.betriebsmodus");
  const std::string typ = leseBedingungsVariable(*global, "export.dokument.typ");
  // A store without a print mode counts as mode 0, which is not live.
  int druckmodus = kPrintModeUnknown;
  global->getIntVariable(getIVRAPRINT2_CONTEXT_PRINT_MODE(), druckmodus);
  // A missing document type passes, whereas a missing operating mode matches neither name and
  // gives false.
  return (modus == "client" || modus == "unbekannt") && typ != "FZD" &&
         druckmodus != kPrintModeLive;
}

}  // namespace ivra::print2
