#include "comp/ivratvx2/data_processing_service.h"

#include "comp/ivratvx2/er_validator_instance.h"
#include "comp/ivratvx2/not_built.h"
#include "comp/ivratvx2/plugin_entry.h"

namespace ivra::ustva {

UStVADataProcessingService::UStVADataProcessingService(
    const zelvarrules_52_0::IERValidator& validator, plugin2::iface::IPluginContext* context)
    : BasePluginService(context), validator_(validator) {}

int UStVADataProcessingService::read(plugin2::iface::IProcessingRequest* /*request*/) {
  tvx2::throwNotBuilt("UStVADataProcessingService::read");
}

int UStVADataProcessingService::reserved2(plugin2::iface::IProcessingRequest* /*request*/) {
  return kNichtUnterstuetzt;
}

int UStVADataProcessingService::reserved3(plugin2::iface::IProcessingRequest* /*request*/) {
  return kNichtUnterstuetzt;
}

int UStVADataProcessingService::process(plugin2::iface::IProcessingRequest* /*request*/,
                                        plugin2::iface::IDefdaten* /*defdaten*/,
                                        plugin2::iface::IFehlerliste* /*fehlerliste*/) {
  tvx2::throwNotBuilt("UStVADataProcessingService::process");
}

int UStVADataProcessingService::print(plugin2::iface::IProcessingRequest* /*request*/,
                                      plugin2::iface::IDefdaten* /*defdaten*/,
                                      ivra::print2::IPdfErstellung* /*pdfErstellung*/) {
  tvx2::throwNotBuilt("UStVADataProcessingService::print");
}

}  // namespace ivra::ustva

extern "C" ivra::plugin2::iface::IZelvarDataProcessingService*
ivra_plugin_get_dataprocessing_service_ustva(ivra::plugin2::iface::IPluginContext* context) {
  return new ivra::ustva::UStVADataProcessingService(ivra::ustva::getERValidator(), context);
}
