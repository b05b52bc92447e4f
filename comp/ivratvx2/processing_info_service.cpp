/*
 * Stores the form's properties by exact name and lets the plug-in getter create such a store, fill
 * it from kProcessingInfoPairs and pass it to the host.
 */
#include "comp/ivratvx2/processing_info_service.h"

#include <memory>

#include "comp/ivratvx2/plugin_entry.h"
#include "comp/ivratvx2/processing_info_pairs.h"

namespace ivra::tvx2 {

ProcessingInfoService::ProcessingInfoService(plugin2::iface::IPluginContext* context)
    : BasePluginService(context) {}

bool ProcessingInfoService::getProperty(const std::string& name, std::string& value) {
  const auto it = properties_.find(name);
  if (it == properties_.end()) return false;
  value = it->second;
  return true;
}

void ProcessingInfoService::setProperty(const std::string& name, const std::string& value) {
  // emplace leaves an existing name alone, where operator[] would overwrite it.
  properties_.emplace(name, value);
}

}  // namespace ivra::tvx2

extern "C" ivra::plugin2::iface::IProcessingInfoService*
ivra_plugin_get_processinginformation_service_ustva(ivra::plugin2::iface::IPluginContext* context) {
  // Held here so that an exception while filling frees the object; release() then leaves it to the
  // caller.
  std::unique_ptr<ivra::plugin2::iface::IProcessingInfoService> service =
      std::make_unique<ivra::tvx2::ProcessingInfoService>(context);
  for (const auto& [name, value] : ivra::tvx2::kProcessingInfoPairs) {
    service->setProperty(name, value);
  }
  return service.release();
}
