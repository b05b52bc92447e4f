// BasePluginService is the base of every service the plug-in hands to its host: it owns the
// host context given to the service's getter for the service's whole life, deletes it with
// the service, and implements the last two operations of every service interface, which
// return that context.
// A service object is used by one host thread at a time.
#pragma once

#include "host/plugin_registry.h"

namespace ivra::tvx2 {

template <typename Interface>
class BasePluginService : public Interface {
 public:
  // Takes ownership of the context, which may be null.
  explicit BasePluginService(plugin2::iface::IPluginContext* context) : context_(context) {}

  ~BasePluginService() override {
    if (context_ != nullptr) {
      delete context_;
      context_ = nullptr;
    }
  }

  BasePluginService(const BasePluginService&) = delete;
  BasePluginService& operator=(const BasePluginService&) = delete;

  const plugin2::iface::IPluginContext* getContextConst() const override { return context_; }
  plugin2::iface::IPluginContext* getContext() override { return context_; }

 private:
  plugin2::iface::IPluginContext* context_;
};

}  // namespace ivra::tvx2
