// The run and header variables of BaseFixation2, and its field and debug variables.
#include "comp/ivratvx2/print/fixations/base_fixation2.h"

#include "comp/ivratvx2/host_logging.h"
#include "util/conversion.h"
#include "util/ivra_date.h"
#include "util/string_utils.h"

namespace ivra::print2::businesslogic {

// Given as the origin in the PrintExceptions thrown below, together with a number that differs for
// each place.
const char kBaseFixation2Quelle[] = "comp/ivratvx2/print/fixations/BaseFixation2";

namespace {

// Serves as result and as guard: exportSignedFlag writes it to the global variables and leaves a
// value it finds there alone. kBetriebsmodusExport works the same way, while kBetriebsmodus is
// just read.
const char kIstSigniert[] = "export.steuerfall.istSigniert";
const char kBetriebsmodusExport[] = "export.ivraprint.betriebsmodus";
const char kBetriebsmodus[] = "ivra.betriebsmodus";

void log(int level, const std::string& text) { tvx2::getLogger().log(level, text); }

// Drops the answer whether the variable exists, so a caller cannot tell a missing variable from an
// empty one. Where that matters, the code asks hasVariable first.
std::string leseText(const FormatStateVariables& store, const std::string& name) {
  std::string wert;
  store.getStringVariable(name, wert);
  return wert;
}

// Accepts a null map and returns an empty text for it, so callers may pass on a configuration that
// is not there.
std::string leseText(const SimplyTypedMap* map, const std::string& name) {
  std::string wert;
  if (map != nullptr) map->getStringVariable(name, wert);
  return wert;
}

// Does not test for null, so printDaten must be set. The header comes back as a reference into the
// transfer data, not as a copy.
const plugin2::iface::ITransferHeader& kopf(plugin2::iface::IPrintDaten* printDaten) {
  return printDaten->getTransferDaten()->getTransferHeader();
}

struct Druckmodus {
  int nummer;
  const char* name;
  const char* hinweis;
};

// Searched by number in exportPrintMode, so the order of the rows has no meaning. LIVE has a
// single blank as its hint, not an empty text.
constexpr Druckmodus kDruckmodi[] = {
    {kPrintModeUnknown, "UNKNOWN", "Unbekannter Druckmodus"},
    {kPrintModePreview, "PREVIEW", "*** Vorschau ***"},
    {kPrintModeLive, "LIVE", " "},
    {kPrintModeDebug, "DEBUG", "*** Debugversion ***"},
};

}  // namespace

// A missing or unreadable variable gives kPrintModeUnknown; the reset also discards anything the
// failed call may have written. Numbers outside the table are returned as they are, and
// exportPrintMode reports those as invalid.
int leseDruckmodus(const FormatStateVariables& global) {
  int modus = kPrintModeUnknown;
  if (!global.getIntVariable(getIVRAPRINT2_CONTEXT_PRINT_MODE(), modus)) modus = kPrintModeUnknown;
  return modus;
}

BaseFixation2::BaseFixation2() = default;
BaseFixation2::~BaseFixation2() = default;

// Service, print data and global variables are fetched first, and a PrintException ends the run
// before anything is exported if one is missing. The steps below rely on that and mostly do not
// check again. exportMap must not be null, whereas konfiguration may be, in which case no field
// variables are exported.
void BaseFixation2::execute(FormatState* state, std::vector<std::string> /*argumente*/,
                            SimplyTypedMap* konfiguration, SimplyTypedMap* exportMap) {
  BaseIntrusivePtr<DataSetServiceIVrADataImpl> service;
  if (!getDataSetService(state, service)) {
    throw PrintException("DataSetService nicht vorhanden - BaseFixation wird abgebrochen",
                         kBaseFixation2Quelle, 99);
  }
  plugin2::iface::IPrintDaten* printDaten = service->getPrintDaten();
  if (printDaten == nullptr) {
    throw PrintException(
        "Keine Steuerfalldaten vorhanden. Besteht eine IVrAData Anbindung? Klasse nicht "
        "funktionsfaehig - BaseFixation wird abgebrochen",
        kBaseFixation2Quelle, 104);
  }
  BaseIntrusivePtr<FormatStateVariables> global;
  if (!getVariables(state, kScopeGlobal, global)) {
    throw PrintException("Keine globalen Variablen gefunden - BaseFixation wird abgebrochen",
                         kBaseFixation2Quelle, 111);
  }
  exportSignedFlag(global, printDaten);
  {
    // exportTestFlag resets the reference it is given. This second one is spent instead, so
    // service keeps the object alive whose printDaten is used further down.
    BaseIntrusivePtr<DataSetServiceIVrADataImpl> weitereReferenz = service;
    exportTestFlag(weitereReferenz, exportMap);
  }
  exportOperatingMode(state, global);
  exportPrintVersion(printDaten, global, konfiguration, exportMap);
  exportHashcode(kopf(printDaten).getHashcode(), exportMap);
  exportTransmissionTime(printDaten, exportMap);
  // The two calls read separate lists from the configuration and differ otherwise in the flag that
  // marks the fields as optional.
  exportFieldVariables(state, konfiguration, exportMap, "feldvariablen.feldids", false);
  exportFieldVariables(state, konfiguration, exportMap, "feldvariablen.feldids.optional", true);
  exportFieldValues(state, exportMap, "IvraPrintDebugVariable");
  exportPrintMode(leseDruckmodus(*global), exportMap);
  exportMap->setStringVariable("export.meta.copyright", "");
}

void BaseFixation2::afterExecute(FormatState* /*state*/) {}

// Null is logged and then thrown, so a caller that gets an answer also knows that printDaten is
// set. exportSignedFlag relies on this before it reads the header.
bool BaseFixation2::checkSteuerfall(plugin2::iface::IPrintDaten* printDaten) {
  if (printDaten == nullptr) {
    log(4, "Kein Steuerfall übergeben!");
    throw PrintException("Kein Steuerfall übergeben! - Abbruch.", kBaseFixation2Quelle, 653);
  }
  const plugin2::iface::ITransferHeader& header = kopf(printDaten);
  log(1, "Steuerfall Versandart: " + header.getVersandart());
  return header.isSigniert();
}

void BaseFixation2::exportSignedFlag(BaseIntrusivePtr<FormatStateVariables>& global,
                                     plugin2::iface::IPrintDaten* printDaten) {
  // A fresh object, so that a derived class's answer does not decide the signed flag.
  const bool signiert = BaseFixation2().checkSteuerfall(printDaten);
  // A flag already in the global variables wins over the header. The check above has run by then,
  // so missing print data still throw in that case.
  if (global->hasVariable(kIstSigniert)) {
    log(1, "Ausdruck gilt bereits als signiert: " + leseText(*global, kIstSigniert));
    return;
  }
  log(1, "Steuerfall Versandart: " + kopf(printDaten).getVersandart());
  global->setStringVariable(kIstSigniert, signiert ? "ja" : "nein");
  log(1, signiert ? "Ausdruck gilt als signiert" : "Ausdruck gilt als nicht signiert");
}

void BaseFixation2::exportTestFlag(BaseIntrusivePtr<DataSetServiceIVrADataImpl>& service,
                                   SimplyTypedMap* exportMap) {
  const plugin2::iface::ITransferHeader& header = kopf(service->getPrintDaten());
  const std::string& testmerker = header.getTestmerker();
  exportMap->setStringVariable("datensatz.testmerker", testmerker);
  log(1, "Testmerker: " + testmerker);
  log(1, "Hersteller: " + header.getHerstellerId());
  // A comparison of text, not of numbers: an empty marker, a single zero and nine zeros mean no
  // test case. Any other text does, even 00.
  const bool testfall = !testmerker.empty() && testmerker != "0" && testmerker != "000000000";
  log(1, testfall ? "Steuerfall ist ein Testfall" : "Steuerfall ist kein Testfall");
  exportMap->setStringVariable("export.steuerfall.istTestfall", testfall ? "ja" : "nein");
  // Empties the caller's reference too, as the parameter is passed by reference. The header and
  // testmerker must not be used after this.
  service.reset();
}

void BaseFixation2::exportOperatingMode(FormatState* state,
                                        BaseIntrusivePtr<FormatStateVariables>& global) {
  {
    // Checks that the service exists and nothing more; the block releases the reference again at
    // once.
    BaseIntrusivePtr<DataSetServiceIVrADataImpl> service;
    if (!getDataSetService(state, service)) {
      throw PrintException("DataSetService nicht vorhanden - exportOperatingMode wird abgebrochen",
                           kBaseFixation2Quelle, 157);
    }
  }
  // A mode that is already set stays, and neither onClientMode nor onServerMode is called for it.
  if (global->hasVariable(kBetriebsmodusExport)) return;
  // Without a setting the client mode is assumed, with a message at level 3. This path returns
  // early and so skips the closing log line.
  if (!global->hasVariable(kBetriebsmodus)) {
    log(3, std::string("Betriebsmodus per Variable ") + kBetriebsmodus +
               " NICHT angegeben - Annahme: Client - Betrieb");
    global->setStringVariable(kBetriebsmodusExport, "client");
    onClientMode(global);
    return;
  }
  // Text that is not a number becomes 0 and ends in the branch for unknown modes, just like a
  // number other than 1 or 2.
  const int nummer = util::toIntOrDefault(leseText(*global, kBetriebsmodus), 0);
  std::string modus;
  if (nummer == 1) {
    modus = "server";
    // The mode is stored before the hook runs, here and in the client branches, so the hook can
    // already read it from the global variables.
    global->setStringVariable(kBetriebsmodusExport, modus);
    onServerMode(global);
  } else if (nummer == 2) {
    modus = "client";
    global->setStringVariable(kBetriebsmodusExport, modus);
    onClientMode(global);
  } else {
    // An unknown mode is recorded and logged as an error, but it does not stop the run and calls
    // no hook.
    modus = "unbekannt";
    global->setStringVariable(kBetriebsmodusExport, modus);
    log(4, "Unbekannter Betriebsmodus von ivraprint: " + std::to_string(nummer));
  }
  log(1, "IVrAPrint Betriebsmodus: " + modus);
}

// Hooks for work that depends on the mode. They get the global variables by reference and do
// nothing in this class.
void BaseFixation2::onClientMode(BaseIntrusivePtr<FormatStateVariables>& /*global*/) {}
void BaseFixation2::onServerMode(BaseIntrusivePtr<FormatStateVariables>& /*global*/) {}

void BaseFixation2::exportPrintVersion(plugin2::iface::IPrintDaten* printDaten,
                                       BaseIntrusivePtr<FormatStateVariables>& global,
                                       SimplyTypedMap* /*konfiguration*/,
                                       SimplyTypedMap* exportMap) {
  // An empty footer leaves its variable unset, whereas the version text below is set in any case,
  // even if the three parts it is built from are empty.
  const std::string& fusstext = printDaten->getTransferDaten()->getFusstext();
  if (!fusstext.empty()) exportMap->setStringVariable("export.meta.fusstext", fusstext);
  const std::string printVersion = leseText(*global, "ivra.print.ivraPrintVersion");
  const std::string pluginName = leseText(*global, "ivra.print.PluginName");
  const std::string pluginVersion = leseText(*global, "ivra.print.PluginVersion");
  // With print version "2,1,0,345", plug-in name "checkABC" and plug-in version "1, 4, 0, 7" the
  // text is "gedruckt mit IVrA-Print 2.1.0/ABC 1.4.0".
  exportMap->setStringVariable("export.meta.programmversion",
                               "gedruckt mit IVrA-Print " + convertText(printVersion) + "/" +
                                   stripCheckPrefix(pluginName) + " " + convertText(pluginVersion));
}

// Cuts the text at its last comma, then turns the remaining commas into points and removes blanks:
// "1, 4, 0, 7" becomes "1.4.0". A text without a comma loses nothing but its blanks.
std::string BaseFixation2::convertText(const std::string& text) {
  const std::size_t komma = text.rfind(',');
  const std::string vorne = komma == std::string::npos ? text : text.substr(0, komma);
  return util::replaceAll(util::replaceAll(vorne, ",", "."), " ", "");
}

// Removes the prefix once and only in this lower-case spelling. A text shorter than the prefix,
// even an empty one, compares as unequal and is returned unchanged.
std::string BaseFixation2::stripCheckPrefix(const std::string& text) {
  static const std::string kCheck = "check";
  return text.compare(0, kCheck.size(), kCheck) == 0 ? text.substr(kCheck.size()) : text;
}

void BaseFixation2::exportHashcode(const std::string& hashcode, SimplyTypedMap* exportMap) {
  if (!hashcode.empty()) exportMap->setStringVariable("export.hashcode", hashcode);
}

void BaseFixation2::exportTransmissionTime(plugin2::iface::IPrintDaten* printDaten,
                                           SimplyTypedMap* exportMap) {
  // Missing print data are just logged here, not thrown, and the test has to come before kopf,
  // which would dereference the pointer.
  if (printDaten == nullptr) {
    log(4, "Steuerfall ist nicht gesetzt!");
    return;
  }
  const std::string& zeitpunkt = kopf(printDaten).getUebermittlungszeitpunkt();
  if (zeitpunkt.empty()) {
    log(1, "Uebermittlungszeitpunkt nicht gesetzt!");
    return;
  }
  util::IvraDate datum;
  util::IvraDate::parseTimestamp(zeitpunkt, datum);
  const std::string tag = datum.format("%d.%m.%Y");
  // Day and time are two variables, and either stays unset if its formatted text is empty.
  if (!tag.empty()) exportMap->setStringVariable("export.meta.datenuebermittlung.datum", tag);
  const std::string zeit = datum.format("%H:%M:%S");
  if (!zeit.empty()) exportMap->setStringVariable("export.meta.datenuebermittlung.zeit", zeit);
}

// Sets name and hint in every case, so a template can rely on both. A mode listed in the table as
// unknown and a number not listed at all are told apart by UNKNOWN and UNGUELTIG, and both are
// logged at level 4.
void BaseFixation2::exportPrintMode(int druckmodus, SimplyTypedMap* exportMap) {
  for (const Druckmodus& modus : kDruckmodi) {
    if (modus.nummer != druckmodus) continue;
    exportMap->setStringVariable("export.druckmodus", modus.name);
    exportMap->setStringVariable("export.druckmodus.hinweis", modus.hinweis);
    if (druckmodus == kPrintModeUnknown) log(4, "Unbekannter Druckmodus");
    return;
  }
  exportMap->setStringVariable("export.druckmodus", "UNGUELTIG");
  exportMap->setStringVariable("export.druckmodus.hinweis", "Ungueltiger Druckmodus");
  log(4, "Ungueltiger Druckmodus");
}

void BaseFixation2::exportOutputFileName(plugin2::iface::ITransferDaten* transferDaten,
                                         const std::string& jahr, const std::string& steuernummer,
                                         SimplyTypedMap* exportMap) {
  // The parts follow each other without separators: year 2018, Datenart "D" and tax number 123
  // give 2018D123.pdf, or 2018D123_Preview.pdf for a preview.
  std::string name = jahr + transferDaten->getTransferHeader().getDatenart() + steuernummer;
  if (transferDaten->isVorschau()) name += "_Preview";
  exportMap->setStringVariable("ivraprint.output.filename", name + ".pdf");
}

// The name parameters are keys into the configuration, not texts. Without teilen the choice is
// between nameC and nameD, and the signature line is exported from nameE; with teilen it is
// between nameA and nameB, and no signature line is set.
void BaseFixation2::exportBlockDescription(bool teilen, bool ersteVariante,
                                           const std::string& nameA, const std::string& nameB,
                                           const std::string& nameC, const std::string& nameD,
                                           const std::string& nameE, SimplyTypedMap* konfiguration,
                                           SimplyTypedMap* exportMap) {
  static const std::string kBeschreibung = "export.block103031.beschreibung";
  if (!teilen) {
    exportMap->setStringVariable(kBeschreibung,
                                 leseText(konfiguration, ersteVariante ? nameC : nameD));
    exportMap->setStringVariable("export.block1030.unterschriftlinie",
                                 leseText(konfiguration, nameE));
    return;
  }
  // Read from the export map, so the document type has to be exported before this method is
  // called. If it is missing, the text is exported in one piece.
  const std::string dokumentTyp = leseText(exportMap, "export.dokument.typ");
  const std::string text = leseText(konfiguration, ersteVariante ? nameA : nameB);
  if (dokumentTyp != "FZD" && dokumentTyp != "FZDoMStB" && dokumentTyp != "KEeU") {
    exportMap->setStringVariable(kBeschreibung, text);
    return;
  }
  // One variable per sentence: each piece keeps its "." and loses the blank behind it.
  std::size_t anfang = 0;
  // "Eins. Zwei. Drei." gives "Eins." as .1, "Zwei." as .2 and, after the loop, "Drei." as .3. The
  // search is for a point and a blank, so an abbreviation followed by a blank splits as well.
  unsigned int k = 1;
  for (std::size_t ende = text.find(". "); ende != std::string::npos;
       ende = text.find(". ", anfang)) {
    exportMap->setStringVariable(kBeschreibung + "." + std::to_string(k++),
                                 text.substr(anfang, ende + 1 - anfang));
    // Steps over both the point and the blank, so the next piece starts with its first letter.
    anfang = ende + 2;
  }
  // The rest behind the last split, which is the whole text as .1 if nothing was split.
  exportMap->setStringVariable(kBeschreibung + "." + std::to_string(k), text.substr(anfang));
  // The unnumbered variable gets a dash, so it is still defined when the text sits in the numbered
  // ones.
  exportMap->setStringVariable(kBeschreibung, "-");
}

void BaseFixation2::exportUnterfallart(const std::string& unterfallart, SimplyTypedMap* exportMap) {
  exportMap->setStringVariable("export.meta.unterfallart", unterfallart);
}

void BaseFixation2::exportFieldVariables(FormatState* state, SimplyTypedMap* konfiguration,
                                         SimplyTypedMap* exportMap, const std::string& listenName,
                                         bool optional) {
  std::string liste;
  // No configuration or no such list means there is nothing to export, and that is not an error.
  if (konfiguration == nullptr || !konfiguration->getStringVariable(listenName, liste)) return;
  const std::string prefix = leseText(konfiguration, "prefix.feldvariablen");
  std::vector<std::string> pfade;
  PrintUtil_splitStringX(liste, ",", pfade);
  for (const std::string& pfad : pfade) {
    // The exported name is the prefix followed by the path as listed: with prefix "feld." the path
    // /A/B becomes "feld./A/B". A missing prefix is empty, and the path alone is the name.
    exportDataField(state, pfad, exportMap, prefix + pfad, optional, "");
  }
}

// Exports debug variables from fields numbered basisName.1, basisName.2 and so on, in debug mode
// only. Problems are logged at most and never thrown here, so execute goes on without these
// variables.
void BaseFixation2::exportFieldValues(FormatState* state, SimplyTypedMap* exportMap,
                                      const std::string& basisName) {
  BaseIntrusivePtr<DataSetServiceIVrADataImpl> service;
  if (!getDataSetService(state, service)) return;
  if (service->getPrintDaten() == nullptr) {
    log(4,
        "Keine Steuerfalldaten vorhanden. Besteht eine IVrAData Anbindung? Klasse nicht "
        "funktionsfaehig!");
    return;
  }
  BaseIntrusivePtr<FormatStateVariables> global;
  if (!getVariables(state, kScopeGlobal, global)) return;
  if (leseDruckmodus(*global) != kPrintModeDebug) {
    log(1,
        "Debug-Variablen wurden nicht gesetzt, da diese Funktionalitaet nur im Druckmodus "
        ">DEBUG< moeglich ist!");
    return;
  }
  // The numbering must have no gaps: the first number without a field ends the loop, so with
  // fields 1, 2 and 4 the fourth is not reached.
  for (unsigned int k = 1;; ++k) {
    BaseIntrusivePtr<DataField> feld;
    if (!service->getDataField(basisName + "." + std::to_string(k), feld)) break;
    // A field of another kind gives a null pointer and thus an empty item. It is logged and
    // skipped, and the loop goes on with the next number.
    auto* itemFeld = dynamic_cast<DataItemDataField*>(feld.get());
    const BaseIntrusivePtr<AbstractDataItem> item =
        itemFeld != nullptr ? itemFeld->getDataItem() : BaseIntrusivePtr<AbstractDataItem>();
    if (!item) {
      log(4,
          "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator kann nur mit "
          "dem neuen Data API benutzt werden!");
      continue;
    }
    std::string variable;
    // The item's property called basisName holds the name of the variable to set, and the field
    // supplies the value. A field with value 5 whose property reads "x.y" sets x.y to 5.
    if (item->getProperty(basisName, variable)) {
      exportMap->setStringVariable(variable, feld->getWert());
    } else {
      log(4, "Bei Feld mit ID >" + basisName + "< ist die Eigenschaft >" + item->getInformation() +
                 "< nicht gesetzt.Konnte Wert nicht laden - Feld wird ignoriert");
    }
  }
}

}  // namespace ivra::print2::businesslogic
