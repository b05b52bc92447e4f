/*
 * Hands the context to the base class, then copies the pairs into info_, and logs the creation
 * once both are in place.
 */
#include "comp/ivratvx2/zelvar_data_processing_service.h"

#include "comp/ivratvx2/host_logging.h"

namespace ivra::tvx2 {

ZelvarDataProcessingService::ZelvarDataProcessingService(const ProcessingInfoPairs& pairs,
                                                         plugin2::iface::IPluginContext* context)
    : BasePluginService(context), info_(pairs) {
  getLogger().log(1, "ZelvarDataProcessingService instanziiert");
}

}  // namespace ivra::tvx2
