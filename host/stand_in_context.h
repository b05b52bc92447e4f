// StandInContext is the host context the stand-in host hands to a service getter. It carries
// nothing the plug-in reads; it only counts its own destruction in a counter the creator
// names, so that the host and tests can see that each service deletes its context once.
// The counter, when given, must outlive the context.
#pragma once

#include <atomic>

#include "host/plugin_registry.h"
#include "platform/visibility.h"

namespace ivra::plugin2::host {

class IVRA_EXPORT StandInContext : public iface::IPluginContext {
 public:
  explicit StandInContext(std::atomic<int>* destroyed = nullptr) : destroyed_(destroyed) {}
  ~StandInContext() override;
  StandInContext(const StandInContext&) = delete;
  StandInContext& operator=(const StandInContext&) = delete;

 private:
  std::atomic<int>* destroyed_;
};

}  // namespace ivra::plugin2::host
