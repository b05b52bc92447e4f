/*
 * Carries out the host's read, process and print calls for a UStVA submission by passing them on
 * to the shared tvx2 functions and the processing steps. The exported C function at the end builds
 * the service from the form validator, the embedded print template and the form's pairs. What the
 * constructor stores is only read by the calls, and a call's working objects, such as the XML
 * reader and the steps, are made inside it, so nothing of one request stays in the service for the
 * next.
 */
#include "comp/ivratvx2/data_processing_service.h"

#include <memory>

#include "comp/ivratvx2/er_validator_instance.h"
#include "comp/ivratvx2/host_logging.h"
#include "comp/ivratvx2/plugin_entry.h"
#include "comp/ivratvx2/print/embedded_print_template.h"
#include "comp/ivratvx2/print/print_driver.h"
#include "comp/ivratvx2/processing_info_pairs.h"
#include "comp/ivratvx2/steps/ustva_processing_steps.h"
#include "comp/ivratvx2/transfer_reader.h"
#include "rules/xml/exml_reader.h"

namespace ivra::ustva {

UStVADataProcessingService::UStVADataProcessingService(
    const zelvarrules_52_0::IERValidator& validator, const unsigned char* druckvorlage,
    std::uint64_t druckvorlageKomprimiert, std::uint64_t druckvorlageEntpackt,
    const tvx2::ProcessingInfoPairs& pairs, plugin2::iface::IPluginContext* context)
    : ZelvarDataProcessingService(pairs, context),
      validator_(validator),
      druckvorlage_(druckvorlage),
      druckvorlageKomprimiert_(druckvorlageKomprimiert),
      druckvorlageEntpackt_(druckvorlageEntpackt) {}

int UStVADataProcessingService::read(plugin2::iface::IProcessingRequest* request) {
  // The reader lives only for this call; readNutzdaten gets a plain pointer to it, and it is
  // destroyed on return or when an exception passes through.
  const auto reader = std::make_unique<zelvarrules_52_0::EXMLReader>(true);
  return tvx2::readNutzdaten(getContext(), request, reader.get(), false);
}

int UStVADataProcessingService::reserved2(plugin2::iface::IProcessingRequest* /*request*/) {
  return kNichtUnterstuetzt;
}

int UStVADataProcessingService::reserved3(plugin2::iface::IProcessingRequest* /*request*/) {
  return kNichtUnterstuetzt;
}

int UStVADataProcessingService::process(plugin2::iface::IProcessingRequest* request,
                                        plugin2::iface::IDefdaten* defdaten,
                                        plugin2::iface::IFehlerliste* fehlerliste) {
  // Every step relies on both; without them the run cannot report anything sound.
  if (defdaten == nullptr || fehlerliste == nullptr) {
    // Definition data are tested first, so a call that lacks both arguments logs only the message
    // about them. The return comes before the request is touched.
    tvx2::getLogger().log(4, defdaten == nullptr
                                 ? "Interner Fehler: Es wurden keine Definitionsdaten uebergeben"
                                 : "Interner Fehler: Es wurde keine Fehlerliste uebergeben");
    return kInternerFehler;
  }
  const std::string& datenart =
      request->getTransferDaten().getTransferHeader().getDatenart();
  // The steps are built for each call from the request's own datenart, which is read from its
  // transfer header.
  UStVAProcessingSteps schritte(validator_, datenart, getDataProcessingInfo());
  const tvx2::ProcessingContext context(getContext(), defdaten);
  return schritte.run(*request, context, *fehlerliste);
}

int UStVADataProcessingService::print(plugin2::iface::IProcessingRequest* request,
                                      plugin2::iface::IDefdaten* defdaten,
                                      ivra::print2::IPdfErstellung* pdfErstellung) {
  return tvx2::druckeAnfrage(getContext(), request, defdaten, pdfErstellung, druckvorlage_,
                             druckvorlageKomprimiert_, druckvorlageEntpackt_,
                             getDataProcessingInfo().getProperties(), &validator_);
}

}  // namespace ivra::ustva

// C linkage keeps the exported name unmangled, so that a host can look the function up by its
// plain name. The new service takes over the context, and the caller takes over the service and
// has to delete it.
extern "C" ivra::plugin2::iface::IZelvarDataProcessingService*
ivra_plugin_get_dataprocessing_service_ustva(ivra::plugin2::iface::IPluginContext* context) {
  const ivra::tvx2::EmbeddedPrintTemplateTable& vorlage = ivra::tvx2::kEmbeddedPrintTemplate;
  return new ivra::ustva::UStVADataProcessingService(
      ivra::ustva::getERValidator(), vorlage.data[0], vorlage.compressedSizes[0],
      vorlage.plainSizes[0], ivra::tvx2::kProcessingInfoPairs, context);
}
