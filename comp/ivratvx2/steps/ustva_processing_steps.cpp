/*
 * Turns the form's meta data into a fixed sequence of checks and enrichments, which the
 * constructor builds once and run replays for a request. The order of the add calls is the order
 * of the steps. The block steps are gathered in a list of their own that the loop step applies to
 * each block. The year in the meta value "VZ" decides how the payload version must be written and
 * whether the kind is checked.
 */
#include "comp/ivratvx2/steps/ustva_processing_steps.h"

#include <boost/any.hpp>

#include "comp/ivratvx2/steps/block_checks.h"
#include "comp/ivratvx2/steps/enrichment_steps.h"
#include "comp/ivratvx2/steps/rabe_check.h"
#include "comp/ivratvx2/steps/submission_checks.h"
#include "comp/ivratvx2/steps/tvx_validator.h"
#include "util/utf8_string.h"

namespace ivra::ustva {
namespace {

using namespace tvx2;

// The year from which the payload version is the plain year and its kind is not checked.
constexpr int kJahrOhneArtPruefung = 2021;
// Rule numbers under which a wrong payload version or kind appears in the error list.
constexpr int kRegelVersion = 170;
constexpr int kRegelArt = 150;

// The three case kinds of the form, each a section under /Anmeldungssteuern/Steuerfall.
constexpr const char* kFallarten[] = {"Umsatzsteuervoranmeldung", "Dauerfristverlaengerung",
                                      "Umsatzsteuersondervorauszahlung"};

// The path has four parts, and each gets the index 1, so the first occurrence on every level is
// addressed.
TVXIdentifier fallfeld(const char* fallart, const char* feld) {
  return TVXIdentifier(std::string("/Anmeldungssteuern/Steuerfall/") + fallart + "/" + feld,
                       {1, 1, 1, 1});
}

}  // namespace

UStVAProcessingSteps::UStVAProcessingSteps(const zelvarrules_52_0::IERValidator& validator,
                                           const std::string& datenart, DataProcessingInfo& info)
    : schritte_(datenart + "-Verarbeitung") {
  // Dereferenced unchecked, so the validator has to supply meta data.
  const zelvarrules_52_0::IMetaDatenartVZApp& meta = *validator.getMeta();
  const std::string jahrText =
      util::utf8str::keepDigits(boost::any_cast<std::string>(meta.getWert("VZ")));
  const int jahr = std::stoi(jahrText);

  schritte_.add(new CheckMaxNumSammeldaten(info, 0));
  schritte_.add(new CheckNutzdatenTickets());
  schritte_.add(new CheckPrintWriteAccess());
  auto* vergleiche = new NutzdatenComparisons("UStVA-Sammeldaten-Vergleich");
  schritte_.add(new CheckSammeldaten(vergleiche));
  vergleiche->add(new CompareBundesland(kAbweichendesBundesland));
  vergleiche->add(new CompareContent(
      "NutzdatenHeader/@version", &TVXDaten::getNutzdatenHeaderVersion, kAbweichendeHeaderVersion));
  auto* block = new NutzdatenProcessingSteps(std::string());
  schritte_.add(new LoopNutzdaten(block));
  schritte_.add(new AnreichernEmpfaenger());

  block->add(new CheckNdhZusatzInfo());
  block->add(new CheckRabeDaten(meta, false, false, std::string()));
  // For 2018 the version must read "201801" and the kind is checked; for 2021 it must read "2021"
  // and the kind check is left out.
  const bool nurJahr = jahr >= kJahrOhneArtPruefung;
  block->add(new CheckContent(
      "nutzdatenVersion", &TVXDaten::getNutzdatenVersion, nurJahr ? jahrText : jahrText + "01",
      kRegelVersion,
      std::string("Element Anmeldungssteuern Attribut version: gueltige Notation: ") +
          (nurJahr ? "yyyy" : "yyyy01") +
          ". Das Jahr yyyy muss der Jahresangabe im Steuerfallabschnitt entsprechen."));
  if (!nurJahr) {
    block->add(new CheckContent(
        "nutzdatenArt", &TVXDaten::getNutzdatenArt,
        boost::any_cast<std::string>(meta.getWert("Datenart")), kRegelArt,
        "Die im Attribut 'art' des Elements 'Anmeldungssteuern' angegebene Anmeldesteuerart "
        "passt nicht zur Datenart im Transferheader."));
  }
  // The tree is built before any block is known, so there is one step for each case kind.
  for (const char* fallart : kFallarten)
    block->add(new CheckStNr(fallfeld(fallart, "Steuernummer")));
  block->add(new CheckEingefuegtKennzeichen(meta));
  // Placed before the Kennzahl 09 enrichment, so the rules see the block without the values which
  // that adds.
  block->add(new TvxValidator(validator, true));
  for (const char* fallart : kFallarten)
    block->add(new AnreichernKennzahl09(fallfeld(fallart, "Kz09")));
  block->add(new CheckEmpfaenger(info));
}

int UStVAProcessingSteps::run(plugin2::iface::IProcessingRequest& request,
                              const ProcessingContext& context,
                              plugin2::iface::IFehlerliste& fehlerliste) {
  return schritte_.run(request, context, fehlerliste);
}

}  // namespace ivra::ustva
