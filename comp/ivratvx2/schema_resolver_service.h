// BaseResolverService hands the host the XML schemas of the form's transfer document: the
// name of the root schema, an optional second schema name, a version label, and for a schema
// name the schema's data as a zlib stream with its compressed and plain sizes. The service
// never inflates the data itself; the pointers it hands out point into constant data of the
// library (not owned by the service), which stay valid after the service is gone, until the
// library is unloaded. The service owns its host context.
// The schema map is filled before the service reaches the host and never changes afterwards,
// so several threads may query one service at once.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "comp/ivratvx2/base_plugin_service.h"
#include "comp/ivratvx2/embedded_schemas.h"
#include "host/plugin_services.h"

namespace ivra::tvx2 {

class BaseResolverService : public BasePluginService<plugin2::iface::ISchemaResolverService> {
 public:
  // The three names are borrowed constant texts that outlive the service; null for none.
  BaseResolverService(plugin2::iface::IPluginContext* context, const char* rootSchemaName,
                      const char* secondSchemaName, const char* versionLabel);

  // Enters entry i of the four parallel arrays for i = 0, 1, ... until data[i] is null. A
  // name already entered keeps its first entry.
  void addSchemas(const unsigned char* const* data, const char* const* names,
                  const std::uint32_t* compressedSizes, const std::uint32_t* plainSizes);

  // True and the name when there is one; false and the output untouched otherwise.
  bool getRootSchemaName(std::string& name) override;
  bool getSecondSchemaName(std::string& name) override;
  // Sets plainSize to 0 first. A known name (compared byte for byte: no other letter case, no
  // directory prefix) sets all three outputs and gives true; an unknown one gives false with
  // data and compressedSize untouched.
  bool resolveSchema(std::string name, const unsigned char*& data, std::uint64_t& plainSize,
                     std::uint64_t& compressedSize) override;
  // The version label, or "NN" without one.
  std::string getVersionLabel() override;
  // Always empty.
  std::string getSchemaInfo() override;

 private:
  struct SchemaEntry {
    const unsigned char* data;
    std::uint64_t compressedSize;
    std::uint64_t plainSize;
  };

  std::map<std::string, SchemaEntry> schemas_;
  const char* rootSchemaName_;
  const char* secondSchemaName_;
  const char* versionLabel_;
};

// The UStVA resolver's names: its root schema and its version label; it has no second schema.
inline constexpr char kUStVARootSchemaName[] = "zelvar11_UStA_201801_extern.xsd";
inline constexpr char kUStVASchemaVersionLabel[] = "UStVA (6.0-42.3-1)";

}  // namespace ivra::tvx2
