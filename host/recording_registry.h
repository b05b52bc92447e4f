// RecordingRegistry is the stand-in host's plug-in registry: it copies every version report
// and every registration, in the order made, for the host tool and for tests to read back.
// One registry serves one entry-function call at a time; it is not thread-safe.
#pragma once

#include <string>
#include <vector>

#include "host/plugin_registry.h"
#include "platform/visibility.h"

namespace ivra::plugin2::host {

struct RecordedVersions {
  std::string productVersion;
  std::string fileVersion;
  std::string majorVersion;
};

struct RecordedRegistration {
  int serviceType = 0;
  std::string getterName;
  std::string pluginName;
  iface::PluginInfo info;
};

class IVRA_EXPORT RecordingRegistry : public iface::IPluginRegistry {
 public:
  bool setVersions(const std::string& productVersion, const std::string& fileVersion,
                   const std::string& majorVersion) override;
  bool registerService(int serviceType, const std::string& getterName,
                       const std::string& pluginName, const iface::PluginInfo& info) override;

  // Every version report, in order (a well-behaved plug-in makes exactly one).
  const std::vector<RecordedVersions>& versions() const { return versions_; }
  const std::vector<RecordedRegistration>& registrations() const { return registrations_; }

 private:
  std::vector<RecordedVersions> versions_;
  std::vector<RecordedRegistration> registrations_;
};

}  // namespace ivra::plugin2::host
