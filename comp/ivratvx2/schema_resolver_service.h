// BaseResolverService hands the host the XML schemas of the form's transfer document.
// This library does not carry the embedded schemas: every resolver operation raises
// std::logic_error naming itself. The service owns its host context.
// A service object is used by one host thread at a time.
#pragma once

#include "comp/ivratvx2/base_plugin_service.h"
#include "host/plugin_services.h"

namespace ivra::tvx2 {

class BaseResolverService : public BasePluginService<plugin2::iface::ISchemaResolverService> {
 public:
  explicit BaseResolverService(plugin2::iface::IPluginContext* context);

  bool getRootSchemaName(std::string& name) override;
  bool getSecondSchemaName(std::string& name) override;
  bool resolveSchema(std::string name, const unsigned char*& data, std::uint64_t& plainSize,
                     std::uint64_t& compressedSize) override;
  std::string getVersionLabel() override;
  std::string getSchemaInfo() override;
};

}  // namespace ivra::tvx2
