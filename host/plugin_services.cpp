#include "host/plugin_services.h"

namespace ivra::plugin2::iface {

// Out of line, so that the type information of the interfaces lives in the host library only.
IZelvarDataProcessingService::~IZelvarDataProcessingService() = default;
IProcessingInfoService::~IProcessingInfoService() = default;
ISchemaResolverService::~ISchemaResolverService() = default;
ISelectListService::~ISelectListService() = default;

}  // namespace ivra::plugin2::iface
