/*
 * Carries a print request from template to finished blocks. druckeAnfrage fetches the page
 * description, fills a fresh object factory and passes both to createPdfPerDataBlock, which walks
 * the request's block list in order. druckeBlock handles one block: it builds the file name and
 * the PrintDaten, calls the PDF object and turns exceptions into a result code. A nonzero code
 * travels back up unchanged and ends the loop, so blocks printed earlier stay printed and later
 * ones are not started.
 */
#include "comp/ivratvx2/print/print_driver.h"

#include <exception>
#include <memory>

#include "comp/ivratvx2/host_logging.h"
#include "comp/ivratvx2/print/basic_iterator_attendant.h"
#include "comp/ivratvx2/print/expressions/bedingung_ist_vorschau.h"
#include "comp/ivratvx2/print/expressions/bedingung_nicht_fuer_fa_bestimmt.h"
#include "comp/ivratvx2/print/fixations/ustva_vorbereitung.h"
#include "comp/ivratvx2/print/print_daten.h"
#include "comp/ivratvx2/print/print_utils.h"
#include "comp/ivratvx2/print/property_publisher_attendant.h"
#include "comp/ivratvx2/protocol_file_name.h"
#include "comp/ivratvx2/tvx_nutzdaten_liste.h"

namespace ivra::print2 {

// Each call hands the factory a new allocator that creates objects with the class's default
// constructor, so a class added here needs one.
void registriereDruckklassen(ObjectFactory& factory) {
  registerClass<ustva::UStVAVorbereitung>(factory, "UStVAVorbereitung");
  registerClass<BasicIteratorAttendant>(factory, "BasicIteratorAttendant");
  registerClass<PropertyPublisherAttendant>(factory, "PropertyPublisherAttendant");
  registerClass<Bedingung_nichtFuerFABestimmt>(factory, "Bedingung_nichtFuerFABestimmt");
  registerClass<Bedingung_istVorschau>(factory, "Bedingung_istVorschau");
}

}  // namespace ivra::print2

namespace ivra::tvx2 {

namespace {

void log(int level, const std::string& text) { getLogger().log(level, text); }

const char kAusnahme[] = "Es wurde eine Ausnahme beim Druck erzeugt und gefangen: ";

// One block's PDF call; an exception, also one of the print data's constructor, is 610001001.
int druckeBlock(plugin2::iface::IProcessingRequest* request, print2::IPdfErstellung* pdfErstellung,
                print2::ObjectFactory& factory, plugin2::iface::IDefdaten* defdaten,
                const ProcessingInfoPairs& processingInfo, const std::string& seitenbeschreibung,
                const zelvarrules_52_0::IERValidator* validator, TVXDaten& block, int index,
                int anzahl) {
  try {
    // Inside the try, so that a failure while the name or the print data are made counts as a
    // failure of this block.
    plugin2::iface::ITransferDaten& transferDaten = request->getTransferDaten();
    const bool mehrere = anzahl > 1;
    const std::string dateiname =
        makeProtocolFileName(transferDaten.getPdfDateiname(), block.getNutzdatenTicket(),
                             transferDaten.getPdfAusgabe() != nullptr, mehrere);
    // Lives on the stack for this one call, so the PDF object must not keep the pointer. The
    // "Beginn" line follows construction and is missing when the constructor throws. Its number
    // counts from 0.
    PrintDaten printDaten(&block, index, anzahl, validator, &transferDaten, dateiname, defdaten);
    log(1, "Beginn PDF-Erstellung des " + std::to_string(index) + "-ten Nutzdatenblocks");
    const int code = pdfErstellung->createPdf(request, &printDaten, factory, processingInfo,
                                              seitenbeschreibung, mehrere, nullptr, false);
    if (code != 0) {
      log(4, "Aufruf der PDF-Erstellung ist gescheitert, Fehlercode = " + std::to_string(code));
    }
    return code;
  } catch (const std::exception& e) {
    log(4, kAusnahme + std::string(e.what()));
    return kDruckFehler;
  }
}

}  // namespace

int createPdfPerDataBlock(plugin2::iface::IPluginContext* /*context*/,
                          plugin2::iface::IProcessingRequest* request,
                          print2::IPdfErstellung* pdfErstellung, print2::ObjectFactory& factory,
                          plugin2::iface::IDefdaten* defdaten,
                          const ProcessingInfoPairs& processingInfo,
                          const std::string& seitenbeschreibung,
                          const zelvarrules_52_0::IERValidator* validator) {
  // dynamic_cast turns a null pointer into null, so a missing request, missing data and a list of
  // another type end in the same branch.
  auto* liste =
      request == nullptr ? nullptr : dynamic_cast<TVXNutzdatenListe*>(request->getNutzdaten());
  if (liste == nullptr) {
    log(4, "Keine Nutzdaten vorhanden");
    return kDruckFehler;
  }
  const int anzahl = static_cast<int>(liste->size());
  log(2, "Beginne PDF-Erstellung von " + std::to_string(anzahl) + " Nutzdatenbloecken");
  // An empty list skips the loop and counts as success: the result is 0, with the begin and end
  // lines logged.
  for (int i = 0; i < anzahl; ++i) {
    const int code =
        druckeBlock(request, pdfErstellung, factory, defdaten, processingInfo, seitenbeschreibung,
                    validator, liste->at(static_cast<std::size_t>(i)), i, anzahl);
    if (code != 0) {
      log(2, "Beende PDF-Erstellung: Fehler sind aufgetreten");
      return code;
    }
    log(1, "Beende PDF-Erstellung des " + std::to_string(i) + "-ten Nutzdatenblocks: Keine Fehler");
  }
  log(2, "Beende PDF-Erstellung: Keine Fehler");
  return 0;
}

int druckeAnfrage(plugin2::iface::IPluginContext* context,
                  plugin2::iface::IProcessingRequest* request, plugin2::iface::IDefdaten* defdaten,
                  print2::IPdfErstellung* pdfErstellung, const unsigned char* vorlage,
                  std::uint64_t komprimiert, std::uint64_t entpackt,
                  const ProcessingInfoPairs& processingInfo,
                  const zelvarrules_52_0::IERValidator* validator) {
  // Checked first, because druckeBlock dereferences the pointer without a test of its own.
  if (pdfErstellung == nullptr) {
    log(4, "Interner Fehler: Es wurde kein Objekt zur PDF-Erstellung uebergeben");
    return kDruckFehler;
  }
  std::string seitenbeschreibung;
  try {
    // A false result means there is no usable template. The lookup has logged the reason itself,
    // so just the closing line is added here.
    if (!PrintUtils::getPageDescription(context, vorlage, komprimiert, entpackt,
                                        seitenbeschreibung)) {
      log(2, "Beende PDF-Erstellung: Fehler sind aufgetreten");
      return kDruckFehler;
    }
  } catch (const std::exception& e) {
    // The file-type query of a template path raises for a path it cannot examine.
    log(4, kAusnahme + std::string(e.what()));
    log(2, "Beende PDF-Erstellung: Fehler sind aufgetreten");
    return kDruckFehler;
  }
  // Filled before the loop, since each createPdf call receives this same factory, and local, so
  // nothing registered carries over to the next request.
  print2::ObjectFactory factory;
  print2::registriereDruckklassen(factory);
  return createPdfPerDataBlock(context, request, pdfErstellung, factory, defdaten, processingInfo,
                               seitenbeschreibung, validator);
}

}  // namespace ivra::tvx2
