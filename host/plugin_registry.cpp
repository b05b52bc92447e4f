#include "host/plugin_registry.h"

namespace ivra::plugin2::iface {

// Out of line, so that the type information of the interfaces lives in the host library only.
IPluginContext::~IPluginContext() = default;
IPluginRegistry::~IPluginRegistry() = default;

}  // namespace ivra::plugin2::iface
