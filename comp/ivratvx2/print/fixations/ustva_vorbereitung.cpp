/*
 * Turns one tax return into the variables its print template reads. The execute method first needs
 * the data set service and then the print data; lacking either, it stops before it touches the
 * export map. After that a local BaseFixation2 writes the shared values and the sender blocks, and
 * a loop over the table of case kinds picks the code, year, period and tax number for the
 * remaining exports. Field paths are built by appending names to fixed prefixes.
 */
#include "comp/ivratvx2/print/fixations/ustva_vorbereitung.h"

#include "comp/ivratvx2/host_logging.h"
#include "comp/ivratvx2/print/fixations/base_fixation2.h"
#include "comp/ivratvx2/tvx_identifier.h"

namespace ivra::ustva {

const char kDruckPluginName[] = "ivratvx2";
// Stored as written, commas and blanks included; the test compares this exact text and also
// expects a version line reading 42.3.2.
const char kDruckPluginVersion[] = "42, 3, 2, 0";

namespace {

using print2::BaseIntrusivePtr;
using print2::SimplyTypedMap;

const char kSteuerfall[] = "/Anmeldungssteuern/Steuerfall/";

// The case kinds in the order they are tried, with their codes.
struct Unterfall {
  const char* name;
  const char* code;
};
// Order is the precedence: the search stops at the first match, so an advance return beats a
// permanent extension in the same data. Two kinds share code 57, so the code alone does not
// identify the kind.
constexpr Unterfall kUnterfaelle[] = {
    {"Umsatzsteuervoranmeldung", "58"},
    {"Dauerfristverlaengerung", "57"},
    {"Umsatzsteuersondervorauszahlung", "57"},
};

// A null map gives an empty string, and the lookup's result is not checked, so a missing heading
// does not stop the export.
std::string leseText(const SimplyTypedMap* map, const std::string& name) {
  std::string wert;
  if (map != nullptr) map->getStringVariable(name, wert);
  return wert;
}

// The first instance of a field of a case kind: one index 1 per path level.
std::string wertVon(plugin2::iface::IPrintDaten& printDaten, const std::string& unterfall,
                    const char* feld) {
  // For the year of an advance return the path is
  // /Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Jahr: four levels, hence four indices.
  // A deeper field would need a longer list.
  return printDaten.getWert(
      tvx2::TVXIdentifier(kSteuerfall + unterfall + "/" + feld, {1, 1, 1, 1}));
}

// The prefix must end in a slash, because the field names are appended directly.
print2::businesslogic::SenderFeldPfade senderPfade(const std::string& basis) {
  print2::businesslogic::SenderFeldPfade p;
  p.bezeichnung = basis + "Bezeichnung";
  p.vorname = basis + "Vorname";
  p.name = basis + "Name";
  p.strasse = basis + "Str";
  p.hausnummer = basis + "Hausnummer";
  p.hausnummerZusatz = basis + "HNrZusatz";
  p.plz = basis + "PLZ";
  p.ort = basis + "Ort";
  p.land = basis + "Land";
  p.auslandsPlz = basis + "AuslandsPLZ";
  p.postfach = basis + "Postfach";
  p.postfachPlz = basis + "PostfachPLZ";
  p.postfachOrt = basis + "PostfachOrt";
  p.grosskundenPlz = basis + "GKPLZ";
  p.telefon = basis + "Telefon";
  p.email = basis + "Email";
  return p;
}

}  // namespace

UStVAVorbereitung::UStVAVorbereitung() = default;
UStVAVorbereitung::~UStVAVorbereitung() = default;

void UStVAVorbereitung::execute(print2::FormatState* state, std::vector<std::string> argumente,
                                SimplyTypedMap* konfiguration, SimplyTypedMap* exportMap) {
  BaseIntrusivePtr<print2::DataSetServiceIVrADataImpl> service;
  if (!getDataSetService(state, service)) return;
  BaseIntrusivePtr<print2::FormatStateVariables> global;
  // A missing global store skips only these two variables; the exports below still run.
  if (getVariables(state, print2::kScopeGlobal, global)) {
    global->setStringVariable("ivra.print.PluginName", kDruckPluginName);
    global->setStringVariable("ivra.print.PluginVersion", kDruckPluginVersion);
  }
  plugin2::iface::IPrintDaten* printDaten = service->getPrintDaten();
  if (printDaten == nullptr) {
    tvx2::getLogger().log(4, "Keine Steuerfalldaten vorhanden. Klasse nicht funktionsfaehig!");
    return;
  }

  print2::businesslogic::BaseFixation2 basis;
  basis.execute(state, argumente, konfiguration, exportMap);
  basis.exportTaxpayerNames(service, konfiguration, exportMap);
  basis.exportFinanzamtName(printDaten, exportMap);

  const std::string lieferant = "/Anmeldungssteuern/DatenLieferant/";
  basis.exportSenderFromPaths(state, konfiguration, exportMap, 1,
                              leseText(konfiguration, "absender.datenlieferant.ueberschrift"),
                              lieferant + "Name", lieferant + "Strasse", lieferant + "PLZ",
                              lieferant + "Ort", lieferant + "Telefon", lieferant + "Email");
  // The result decides the adviser's number: 3 after an entrepreneur block, otherwise 2, so that
  // block 2 is not left empty in between.
  const bool mitUnternehmer =
      basis.exportSender(state, konfiguration, exportMap, 2,
                         leseText(konfiguration, "absender.unternehmer.ueberschrift"),
                         senderPfade(std::string(kSteuerfall) + "Unternehmer/"));
  basis.exportSender(state, konfiguration, exportMap, mitUnternehmer ? 3 : 2,
                     leseText(konfiguration, "absender.berater.ueberschrift"),
                     senderPfade(std::string(kSteuerfall) + "Berater/"));

  // The first case kind whose year is filled decides.
  std::string code;
  std::string jahr;
  std::string zeitraum;
  std::string steuernummer;
  for (const Unterfall& unterfall : kUnterfaelle) {
    jahr = wertVon(*printDaten, unterfall.name, "Jahr");
    // An empty year counts as an absent case kind, and its other fields are not read.
    if (jahr.empty()) continue;
    zeitraum = wertVon(*printDaten, unterfall.name, "Zeitraum");
    steuernummer = wertVon(*printDaten, unterfall.name, "Steuernummer");
    code = unterfall.code;
    break;
  }
  // Only logged, not fatal: the exports below still run with an empty code, year, period and tax
  // number.
  if (code.empty()) tvx2::getLogger().log(4, "Weder UStVA, UStDfV noch UStSV");

  exportMap->setStringVariable("export.meta.unterfallart", code);
  exportMap->setStringVariable("export.steuerfall.anmeldetyp", code);
  basis.exportPeriod(exportMap, "export.anmeldungszeitraum", jahr, zeitraum);
  basis.convertSteuernummer(printDaten->getDefdaten(), steuernummer, konfiguration, exportMap,
                            "export.steuernummer");
  basis.exportOutputFileName(printDaten->getTransferDaten(), jahr, steuernummer, exportMap);
}

void UStVAVorbereitung::afterExecute(print2::FormatState* /*state*/) {}

}  // namespace ivra::ustva
