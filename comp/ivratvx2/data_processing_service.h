// UStVADataProcessingService is the host's entry into the checking of a UStVA submission:
// read, process and print one request. It refers to the process-wide form validator and owns
// its host context.
// This library does not carry the reading, processing and printing of submissions: those
// three operations raise std::logic_error naming themselves. The two reserved operations
// answer 610001018 (not supported by this plug-in).
// A service object is used by one host thread at a time.
#pragma once

#include "comp/ivratvx2/base_plugin_service.h"
#include "host/plugin_services.h"
#include "rules/core/runtime_interfaces.h"

namespace ivra::ustva {

// Result code of an operation the plug-in does not support.
constexpr int kNichtUnterstuetzt = 610001018;

class UStVADataProcessingService
    : public tvx2::BasePluginService<plugin2::iface::IZelvarDataProcessingService> {
 public:
  // The validator is borrowed; the context is owned.
  UStVADataProcessingService(const zelvarrules_52_0::IERValidator& validator,
                             plugin2::iface::IPluginContext* context);

  int read(plugin2::iface::IProcessingRequest* request) override;
  int reserved2(plugin2::iface::IProcessingRequest* request) override;
  int reserved3(plugin2::iface::IProcessingRequest* request) override;
  int process(plugin2::iface::IProcessingRequest* request, plugin2::iface::IDefdaten* defdaten,
              plugin2::iface::IFehlerliste* fehlerliste) override;
  int print(plugin2::iface::IProcessingRequest* request, plugin2::iface::IDefdaten* defdaten,
            ivra::print2::IPdfErstellung* pdfErstellung) override;

  const zelvarrules_52_0::IERValidator& getValidator() const { return validator_; }

 private:
  const zelvarrules_52_0::IERValidator& validator_;
};

}  // namespace ivra::ustva
