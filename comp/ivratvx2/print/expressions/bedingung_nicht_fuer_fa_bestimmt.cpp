/*
 * Combines four global variables into one answer, all of which must fit. It demands the live print
 * mode that Bedingung_istVorschau rules out, so the two cannot both hold for the same store.
 */
#include "comp/ivratvx2/print/expressions/bedingung_nicht_fuer_fa_bestimmt.h"

namespace ivra::print2 {

Bedingung_nichtFuerFABestimmt::~Bedingung_nichtFuerFABestimmt() = default;

bool Bedingung_nichtFuerFABestimmt::evaluate(FormatState* state) {
  BaseIntrusivePtr<FormatStateVariables> global;
  if (!getVariables(state, kScopeGlobal, global)) {
    throw PrintException(
        "Keine globalen Variablen gefunden - Bedingung nicht fuer FA bestimmt wird abgebrochen.",
        "comp/ivratvx2/print/expressions/Bedingung_nichtFuerFABestimmt", 33);
  }
  const std::string modus = leseBedingungsVariable(*global, "export.ivraprint.betriebsmodus");
  const std::string typ = leseBedingungsVariable(*global, "export.dokument.typ");
  // A store without a print mode counts as mode 0, which is not live.
  int druckmodus = kPrintModeUnknown;
  global->getIntVariable(getIVRAPRINT2_CONTEXT_PRINT_MODE(), druckmodus);
  const std::string signiert = leseBedingungsVariable(*global, "export.steuerfall.istSigniert");
  // The comparisons are exact: "Client" fails, and a missing signed flag reads as "" and counts as
  // not signed.
  return modus == "client" && typ != "FZD" && druckmodus == kPrintModeLive && signiert == "ja";
}

}  // namespace ivra::print2
