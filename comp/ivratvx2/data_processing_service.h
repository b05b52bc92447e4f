// UStVADataProcessingService is the host's entry into the checking of a UStVA submission:
// read, process and print one request. It refers to the process-wide form validator and owns
// its host context and its copy of the processing-information pairs.
// Read turns the transfer document into data blocks handed to the request; process runs the
// UStVA processing steps over them and answers their merged result code. Neither catches an
// exception: what the steps let through reaches the host. Print runs the print loop over the
// embedded or the external template (comp/ivratvx2/print/print_driver.h); the two reserved
// operations answer 610001018.
// A service object is used by one host thread at a time; services on several threads share
// only the validator and the host logger.
#pragma once

#include <cstdint>

#include "comp/ivratvx2/zelvar_data_processing_service.h"
#include "rules/core/runtime_interfaces.h"

namespace ivra::ustva {

// Result code of an operation the plug-in does not support.
constexpr int kNichtUnterstuetzt = 610001018;
// Result code of an internal failure, among them a call without definition data or result list.
constexpr int kInternerFehler = 610001032;

class UStVADataProcessingService : public tvx2::ZelvarDataProcessingService {
 public:
  // The validator and the compressed print template (constant data) are borrowed; the pairs
  // are copied; the context is owned.
  UStVADataProcessingService(const zelvarrules_52_0::IERValidator& validator,
                             const unsigned char* druckvorlage,
                             std::uint64_t druckvorlageKomprimiert,
                             std::uint64_t druckvorlageEntpackt,
                             const tvx2::ProcessingInfoPairs& pairs,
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
  const unsigned char* druckvorlage_;
  std::uint64_t druckvorlageKomprimiert_;
  std::uint64_t druckvorlageEntpackt_;
};

}  // namespace ivra::ustva
