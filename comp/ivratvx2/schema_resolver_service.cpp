/*
 * Serves schema lookups from a map filled from four parallel arrays. The exported factory at the
 * end builds the service, enters the embedded table and only then gives the pointer out, so a
 * caller meets a complete map. A lookup hands back a stored pointer and two sizes, so no schema
 * bytes are copied.
 */
#include "comp/ivratvx2/schema_resolver_service.h"

#include <memory>

#include "comp/ivratvx2/plugin_entry.h"

namespace ivra::tvx2 {

BaseResolverService::BaseResolverService(plugin2::iface::IPluginContext* context,
                                         const char* rootSchemaName, const char* secondSchemaName,
                                         const char* versionLabel)
    : BasePluginService(context),
      rootSchemaName_(rootSchemaName),
      secondSchemaName_(secondSchemaName),
      versionLabel_(versionLabel) {}

void BaseResolverService::addSchemas(const unsigned char* const* data, const char* const* names,
                                     const std::uint32_t* compressedSizes,
                                     const std::uint32_t* plainSizes) {
  // The null in data is the only end mark: the other arrays need an entry for each index before it
  // and are not read at the null itself.
  for (std::size_t i = 0; data[i] != nullptr; ++i) {
    // SchemaEntry takes the compressed size before the plain one, the reverse of resolveSchema's
    // outputs; both are integers, so a mix-up would still compile.
    schemas_.emplace(names[i], SchemaEntry{data[i], compressedSizes[i], plainSizes[i]});
  }
}

bool BaseResolverService::getRootSchemaName(std::string& name) {
  if (rootSchemaName_ == nullptr) return false;
  name = rootSchemaName_;
  return true;
}

bool BaseResolverService::getSecondSchemaName(std::string& name) {
  if (secondSchemaName_ == nullptr) return false;
  name = secondSchemaName_;
  return true;
}

bool BaseResolverService::resolveSchema(std::string name, const unsigned char*& data,
                                        std::uint64_t& plainSize, std::uint64_t& compressedSize) {
  plainSize = 0;
  const auto found = schemas_.find(name);
  if (found == schemas_.end()) return false;
  data = found->second.data;
  plainSize = found->second.plainSize;
  compressedSize = found->second.compressedSize;
  return true;
}

std::string BaseResolverService::getVersionLabel() {
  return versionLabel_ == nullptr ? "NN" : versionLabel_;
}

std::string BaseResolverService::getSchemaInfo() { return std::string(); }

}  // namespace ivra::tvx2

extern "C" ivra::plugin2::iface::ISchemaResolverService*
ivra_plugin_get_schema_resolver_service_ustva(ivra::plugin2::iface::IPluginContext* context) {
  // The unique_ptr frees the service if filling the map throws; release() then leaves deletion to
  // the caller.
  auto service = std::make_unique<ivra::tvx2::BaseResolverService>(
      context, ivra::tvx2::kUStVARootSchemaName, nullptr, ivra::tvx2::kUStVASchemaVersionLabel);
  const ivra::tvx2::EmbeddedSchemaTable& table = ivra::tvx2::kEmbeddedSchemas;
  service->addSchemas(table.data, table.names, table.compressedSizes, table.plainSizes);
  return service.release();
}
