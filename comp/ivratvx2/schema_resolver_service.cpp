#include "comp/ivratvx2/schema_resolver_service.h"

#include "comp/ivratvx2/not_built.h"
#include "comp/ivratvx2/plugin_entry.h"

namespace ivra::tvx2 {

BaseResolverService::BaseResolverService(plugin2::iface::IPluginContext* context)
    : BasePluginService(context) {}

bool BaseResolverService::getRootSchemaName(std::string& /*name*/) {
  throwNotBuilt("BaseResolverService::getRootSchemaName");
}

bool BaseResolverService::getSecondSchemaName(std::string& /*name*/) {
  throwNotBuilt("BaseResolverService::getSecondSchemaName");
}

bool BaseResolverService::resolveSchema(std::string /*name*/, const unsigned char*& /*data*/,
                                        std::uint64_t& /*plainSize*/,
                                        std::uint64_t& /*compressedSize*/) {
  throwNotBuilt("BaseResolverService::resolveSchema");
}

std::string BaseResolverService::getVersionLabel() {
  throwNotBuilt("BaseResolverService::getVersionLabel");
}

std::string BaseResolverService::getSchemaInfo() {
  throwNotBuilt("BaseResolverService::getSchemaInfo");
}

}  // namespace ivra::tvx2

extern "C" ivra::plugin2::iface::ISchemaResolverService*
ivra_plugin_get_schema_resolver_service_ustva(ivra::plugin2::iface::IPluginContext* context) {
  return new ivra::tvx2::BaseResolverService(context);
}
