// The host objects a plug-in meets first: the host context handed to every service getter,
// and the plug-in registry handed to the plug-in's entry function.
// IPluginContext is opaque; the service it is given to owns it and deletes it.
// The registry receives references that live only during the call; it copies what it keeps.
// Both classes carry their type identity in the host library, so dynamic_cast and exceptions
// work across the boundary between host and plug-in.
#pragma once

#include <map>
#include <string>

#include "platform/visibility.h"

namespace ivra::plugin2::iface {

// Service types a plug-in registers.
constexpr int kServiceTypeSelectList = 1;
constexpr int kServiceTypeDataProcessing = 2;
constexpr int kServiceTypeProcessingInfo = 4;
constexpr int kServiceTypeSchemaResolver = 7;

class IVRA_EXPORT IPluginContext {
 public:
  virtual ~IPluginContext();
};

// Information map of one registration; keys ordered as byte strings.
using PluginInfo = std::map<std::string, std::string>;

class IVRA_EXPORT IPluginRegistry {
 public:
  virtual ~IPluginRegistry();
  // The plug-in's product version, file version and major version texts.
  virtual bool setVersions(const std::string& productVersion, const std::string& fileVersion,
                           const std::string& majorVersion) = 0;
  // One service: its type, the export name of its getter, the plug-in name and the
  // information map describing the form.
  virtual bool registerService(int serviceType, const std::string& getterName,
                               const std::string& pluginName, const PluginInfo& info) = 0;
};

}  // namespace ivra::plugin2::iface
