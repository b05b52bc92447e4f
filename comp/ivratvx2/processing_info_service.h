// ProcessingInfoService answers the host's questions about the processing properties of the
// form: a name/value store of texts, filled by its getter from the processing-information
// pairs. Names are compared exactly; a name once stored keeps its first value.
// One object is not locked: calls on it must not overlap while one of them stores a value.
#pragma once

#include <map>
#include <string>

#include "comp/ivratvx2/base_plugin_service.h"
#include "host/plugin_services.h"

namespace ivra::tvx2 {

class ProcessingInfoService : public BasePluginService<plugin2::iface::IProcessingInfoService> {
 public:
  // Starts empty; owns the context.
  explicit ProcessingInfoService(plugin2::iface::IPluginContext* context);

  bool getProperty(const std::string& name, std::string& value) override;
  void setProperty(const std::string& name, const std::string& value) override;

 private:
  std::map<std::string, std::string> properties_;
};

}  // namespace ivra::tvx2
