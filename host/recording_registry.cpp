/*
 * Appends a copy of each version report and registration to its own vector. Nothing is checked or
 * merged, so both calls return true and a repeated call simply adds another entry.
 */
#include "host/recording_registry.h"

namespace ivra::plugin2::host {

bool RecordingRegistry::setVersions(const std::string& productVersion,
                                    const std::string& fileVersion,
                                    const std::string& majorVersion) {
  versions_.push_back({productVersion, fileVersion, majorVersion});
  return true;
}

bool RecordingRegistry::registerService(int serviceType, const std::string& getterName,
                                        const std::string& pluginName,
                                        const iface::PluginInfo& info) {
  registrations_.push_back({serviceType, getterName, pluginName, info});
  return true;
}

}  // namespace ivra::plugin2::host
